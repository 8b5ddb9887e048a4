/*
 * Stores a row's cells packed together: texts end to end in one buffer with an end offset per
 * column, and sort keys in a short vector with a bit per column telling which cells have one. A
 * write therefore has to shift what lies behind it, so that later cells still read the same.
 */
#include "queue/queue_row.h"

#include <bit>

namespace {
bool InRange(int column) { return column >= 0 && column < kMaxQueueColumns; }
} // namespace

std::string_view CQueueRow::Text(int column) const
{
    if (!InRange(column)) return {};
    const std::size_t begin = Begin(column);
    return std::string_view(m_texts).substr(begin, m_ends[column] - begin);
}

void CQueueRow::SetText(int column, std::string_view text)
{
    if (!InRange(column)) return;
    const std::size_t begin = Begin(column);
    const std::size_t old = m_ends[column] - begin;
    m_texts.replace(begin, old, text);
    // Cells are written left to right, so this mostly appends and shifts
    // the ends of empty cells.
    const std::int64_t delta = static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(old);
    // With texts "ab" and "c" the ends are 2, 3, 3 and so on; setting column 0 to "abcd" makes
    // them 4, 5, 5.
    for (int c = column; c < kMaxQueueColumns; ++c)
        m_ends[c] = static_cast<std::uint32_t>(static_cast<std::int64_t>(m_ends[c]) + delta);
}

int CQueueRow::Image(int column) const
{
    // Kept apart as an int, because swatch indexes outgrow the int8_t of the other columns.
    if (column == 0) return m_swatch;
    return InRange(column) ? m_images[column] : -1;
}

void CQueueRow::SetImage(int column, int image)
{
    if (column == 0)
        m_swatch = image;
    else if (InRange(column))
        m_images[column] = static_cast<std::int8_t>(image < 0 || image > 127 ? kNoImage : image);
}

int CQueueRow::KeySlot(int column) const
{
    // With keys on columns 3 and 9, column 9 has one set bit below it and so uses slot 1. The
    // shift needs a column of 0 to 63, so callers check the range first.
    const std::uint64_t below = (std::uint64_t{1} << column) - 1;
    return std::popcount(m_keyed & below);
}

std::optional<double> CQueueRow::Key(int column) const
{
    if (!InRange(column) || !(m_keyed & (std::uint64_t{1} << column))) return std::nullopt;
    return m_keys[KeySlot(column)];
}

void CQueueRow::SetKey(int column, std::optional<double> key)
{
    if (!InRange(column)) return;
    const std::uint64_t bit = std::uint64_t{1} << column;
    const auto slot = m_keys.begin() + KeySlot(column);
    if (m_keyed & bit) {
        if (key) {
            *slot = *key;
            return;
        }
        // Key and bit go together, or the slots of later columns would point at the wrong keys.
        m_keys.erase(slot);
        m_keyed &= ~bit;
    } else if (key) {
        m_keys.insert(slot, *key);
        m_keyed |= bit;
    }
}

void CQueueRow::SetCell(int column, const QueueCell& cell, bool columnShowsImage)
{
    SetText(column, cell.text);
    SetKey(column, cell.hasKey ? std::optional<double>(cell.key) : std::nullopt);
    if (columnShowsImage && cell.image >= 0) SetImage(column, cell.image);
}
