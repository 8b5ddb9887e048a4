/*
 * Packs a dragged queue row into text and unpacks it again. The four fields are joined by line
 * feeds: origin, row index, order number and activity line. The origin combines a process id with
 * the queue's address, which tells apart queues that exist at the same time.
 */
#include "commands/queue_drag_row.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace {

bool ReadInt(const std::string& text, int& out)
{
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed, so "12x" fails although 12 was parsed.
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string QueueDragOrigin(long long processId, const void* queue)
{
    // Two hex digits per pointer byte, plus one spare character.
    char address[2 * sizeof(std::uintptr_t) + 1] = {};
    const auto [end, ec] =
        std::to_chars(address, address + sizeof(address) - 1, reinterpret_cast<std::uintptr_t>(queue), 16);
    (void)ec;
    return std::to_string(processId) + ":" + std::string(address, end);
}

std::string EncodeQueueDragRow(const SQueueDragRow& row)
{
    return row.origin + "\n" + std::to_string(row.row) + "\n" + row.orno + "\n" + std::to_string(row.acln);
}

std::optional<SQueueDragRow> DecodeQueueDragRow(const std::string& bytes)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', from)) {
        fields.push_back(bytes.substr(from, at - from));
        from = at + 1;
    }
    fields.push_back(bytes.substr(from));
    // An order number containing a line feed would give five fields and be refused.
    if (fields.size() != 4 || fields[0].empty()) return std::nullopt;
    SQueueDragRow row;
    row.origin = fields[0];
    row.orno = fields[2];
    if (!ReadInt(fields[1], row.row) || row.row < 0) return std::nullopt;
    if (!ReadInt(fields[3], row.acln)) return std::nullopt;
    return row;
}
