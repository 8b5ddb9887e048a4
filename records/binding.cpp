#include "records/binding.h"

namespace {
// Byte length of the first `chars` characters of a UTF-8 text (the whole text when shorter).
size_t Utf8Prefix(std::string_view text, size_t chars)
{
    size_t i = 0;
    for (size_t n = 0; n < chars && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}
} // namespace

// A buffer holds its width in characters: texts are UTF-8 here, and a
// column of n characters must take n letters whatever their byte length.
void CRecordBinding::SetText(size_t row, std::string_view value)
{
    CBoundValue v;
    const auto& col = m_columns.at(row - 1);
    const size_t room = col.bufferSize > 0 ? Utf8Prefix(value, static_cast<size_t>(col.bufferSize - 1)) : value.size();
    if (value.size() > room) {
        v.text.assign(value.substr(0, room));
        v.status = kBindTruncated;
    } else {
        v.text.assign(value);
        v.status = kBindOK;
    }
    m_values.at(row - 1) = std::move(v);
}

void CRecordBinding::SetWholeText(size_t row, std::string_view value)
{
    CBoundValue v;
    v.text.assign(value);
    v.status = kBindOK;
    m_values.at(row - 1) = std::move(v);
}

void CRecordBinding::SetInteger(size_t row, long long value)
{
    CBoundValue v;
    v.integer = value;
    v.real = static_cast<double>(value);
    v.status = kBindOK;
    m_values.at(row - 1) = std::move(v);
}

void CRecordBinding::SetDouble(size_t row, double value)
{
    CBoundValue v;
    v.real = value;
    v.integer = static_cast<long long>(value);
    v.status = kBindOK;
    m_values.at(row - 1) = std::move(v);
}

void CRecordBinding::SetDate(size_t row, const CDateTime& value)
{
    CBoundValue v;
    v.date = value;
    v.status = value.GetStatus() == EDateStatus::Null ? kBindNull : kBindOK;
    m_values.at(row - 1) = std::move(v);
}

void CRecordBinding::ClearRow()
{
    for (auto& v : m_values) v = CBoundValue{};
}
