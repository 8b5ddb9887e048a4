#include "queue/queue_sort.h"

#include "queue/queue_columns.h"
#include "queue/queue_model.h"

#include <QString>

#include <algorithm>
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
    case kSortStatus:
        SortBy(
            order, ascending, [&](int row) { return Number(model, row, column, sortType); },
            [](const std::optional<double>& x, const std::optional<double>& y) {
                if (!x || !y) return !x && y;
                return *x < *y;
            });
        break;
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
