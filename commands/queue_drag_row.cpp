#include "commands/queue_drag_row.h"

#include <charconv>

namespace {

bool ReadInt(const std::string& text, int& out)
{
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string EncodeQueueDragRow(const SQueueDragRow& row)
{
    return std::to_string(row.row) + "\n" + row.orno + "\n" + std::to_string(row.acln);
}

std::optional<SQueueDragRow> DecodeQueueDragRow(const std::string& bytes)
{
    const std::size_t first = bytes.find('\n');
    if (first == std::string::npos) return std::nullopt;
    const std::size_t second = bytes.find('\n', first + 1);
    if (second == std::string::npos || bytes.find('\n', second + 1) != std::string::npos) return std::nullopt;
    SQueueDragRow row;
    row.orno = bytes.substr(first + 1, second - first - 1);
    if (!ReadInt(bytes.substr(0, first), row.row) || row.row < 0) return std::nullopt;
    if (!ReadInt(bytes.substr(second + 1), row.acln)) return std::nullopt;
    return row;
}
