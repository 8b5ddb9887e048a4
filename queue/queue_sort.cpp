#include "queue/queue_sort.h"

#include "queue/queue_columns.h"
#include "queue/queue_model.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <optional>

namespace {

QString CellText(const CQueueModel& model, int row, int column)
{
    const std::string_view text = model.Row(row).Text(column);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A number of the cell; none for a text that holds no number ("NA", ""),
// which sorts before every number.
std::optional<double> Number(const CQueueModel& model, int row, int column, int sortType)
{
    if (sortType == kSortDateTime || sortType == kSortStatus) return model.Row(row).Key(column);
    bool ok = false;
    const QString text = CellText(model, row, column).trimmed();
    const double value = sortType == kSortInteger ? static_cast<double>(text.toLongLong(&ok)) : text.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// Each row's key is worked out once, not at every comparison.
template <class KeyOf, class Less>
void SortBy(std::vector<int>& order, bool ascending, KeyOf keyOf, Less less)
{
    std::vector<decltype(keyOf(0))> keys;
    keys.reserve(order.size());
    for (int row : order) keys.push_back(keyOf(row));
    if (ascending)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(keys[a], keys[b]); });
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(keys[b], keys[a]); });
}

// A number's bits, ordered as the numbers are: the sign flipped for the
// positive ones, every bit for the negative ones.
std::uint64_t OrderedBits(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value);
    return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// The numbers' order by their bits, a byte at a time from the lowest: each
// pass is stable and linear, and a byte the keys all share is skipped. A
// comparison sort of a queue of a hundred thousand rows took a growing share
// of its fill. Rows without a number come first, in their order; descending
// reverses the numbers, not the order of equal ones, and puts those rows last.
void SortByNumber(std::vector<int>& order, bool ascending, const std::vector<std::optional<double>>& keys)
{
    std::vector<int> none, rows;
    std::vector<std::uint64_t> bits;
    for (const int row : order) {
        const std::optional<double>& key = keys[static_cast<std::size_t>(row)];
        if (!key) {
            none.push_back(row);
            continue;
        }
        rows.push_back(row);
        bits.push_back(ascending ? OrderedBits(*key) : ~OrderedBits(*key));
    }
    std::vector<int> rowsOut(rows.size());
    std::vector<std::uint64_t> bitsOut(bits.size());
    for (int shift = 0; shift < 64; shift += 8) {
        std::size_t counts[257] = {};
        for (const std::uint64_t b : bits) ++counts[((b >> shift) & 0xFF) + 1];
        if (std::any_of(std::begin(counts) + 1, std::end(counts), [&](std::size_t c) { return c == bits.size(); }))
            continue;
        for (int i = 1; i < 257; ++i) counts[i] += counts[i - 1];
        for (std::size_t i = 0; i < bits.size(); ++i) {
            const std::size_t at = counts[(bits[i] >> shift) & 0xFF]++;
            rowsOut[at] = rows[i];
            bitsOut[at] = bits[i];
        }
        rows.swap(rowsOut);
        bits.swap(bitsOut);
    }
    order.clear();
    if (ascending) order.insert(order.end(), none.begin(), none.end());
    order.insert(order.end(), rows.begin(), rows.end());
    if (!ascending) order.insert(order.end(), none.begin(), none.end());
}

} // namespace

std::vector<int> QueueSortOrder(const CQueueModel& model, int column, bool ascending, int sortType)
{
    const int count = model.Count();
    if (sortType == kSortNone || column < 0 || column >= model.columnCount() || count < 2) return {};
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    switch (sortType) {
    case kSortInteger:
    case kSortDecimal:
    case kSortDateTime:
    case kSortStatus: {
        std::vector<std::optional<double>> keys;
        keys.reserve(order.size());
        for (const int row : order) keys.push_back(Number(model, row, column, sortType));
        SortByNumber(order, ascending, keys);
        break;
    }
    case kSortText:
        // Names: as the planner reads them, case aside.
        SortBy(
            order, ascending, [&](int row) { return CellText(model, row, column).toLower(); },
            [](const QString& x, const QString& y) { return QString::localeAwareCompare(x, y) < 0; });
        break;
    default:
        // Codes: character by character.
        SortBy(
            order, ascending, [&](int row) { return CellText(model, row, column); },
            [](const QString& x, const QString& y) { return x < y; });
        break;
    }
    return order;
}

void CQueueModel::Sort(int column, bool ascending, int sortType)
{
    const std::vector<int> order = QueueSortOrder(*this, column, ascending, sortType);
    if (order.empty()) return;
    SyncOrderPrints();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> place(order.size());
    std::vector<CQueueRow> rows;
    std::vector<std::uint64_t> prints;
    rows.reserve(order.size());
    prints.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        place[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        rows.push_back(std::move(m_rows[static_cast<std::size_t>(order[i])]));
        prints.push_back(m_orderPrints[static_cast<std::size_t>(order[i])]);
    }
    m_rows = std::move(rows);
    m_orderPrints = std::move(prints);
    // The planner's selection and current row follow their rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to << this->index(place[static_cast<std::size_t>(index.row())], index.column());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
