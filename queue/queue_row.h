#pragma once
// One row of the queue as it was written: every cell's text, the images of
// the image cells, the sort keys that dates and statuses carry beside their
// text, and the row's flash code. A big queue holds tens of thousands of
// rows, so a row keeps its texts in one UTF-8 buffer and its keys only for
// the cells that have one, instead of an object per cell. No Qt here.
#include "queue/queue_columns.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CQueueRow {
public:
    CQueueRow() { m_images.fill(kNoImage); }

    // Cells outside 0..kMaxQueueColumns-1 read empty and ignore writes.
    std::string_view Text(int column) const;
    void SetText(int column, std::string_view text);
    // -1 when the cell shows no image. Column 0's image is the row's swatch,
    // whose index grows with the rows written.
    int Image(int column) const;
    void SetImage(int column, int image);
    std::optional<double> Key(int column) const;
    void SetKey(int column, std::optional<double> key);
    // Text, image (when the column shows one and the cell has one) and key of
    // a cell of columns 2 and up.
    void SetCell(int column, const QueueCell& cell, bool columnShowsImage);

    // The flash image the row blinks with (2 or 3), 0 when it does not flash.
    int Flash() const { return m_flash; }
    void SetFlash(int code) { m_flash = static_cast<std::int8_t>(code); }

private:
    static constexpr std::int8_t kNoImage = -1;
    std::size_t Begin(int column) const { return column == 0 ? 0 : m_ends[column - 1]; }
    int KeySlot(int column) const;

    std::string m_texts;  // the cells' texts one after another
    std::array<std::uint32_t, kMaxQueueColumns> m_ends{};  // where each cell's text ends in m_texts
    std::vector<double> m_keys;  // the keys of the set bits of m_keyed, in column order
    std::uint64_t m_keyed = 0;
    int m_swatch = -1;
    std::array<std::int8_t, kMaxQueueColumns> m_images{};  // cells 1 and up
    std::int8_t m_flash = 0;
};
