#include "queue/queue_sort.h"

#include "queue/queue_columns.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A number of the cell; none for a text that holds no number ("NA", ""),
// which sorts before every number.
std::optional<double> Number(const QTreeWidgetItem* item, int column, int sortType)
{
    if (sortType == kSortDateTime || sortType == kSortStatus) {
        const QVariant key = item->data(column, kSortKeyRole);
        if (!key.isValid()) return std::nullopt;
        return key.toDouble();
    }
    bool ok = false;
    const QString text = item->text(column).trimmed();
    const double value = sortType == kSortInteger ? static_cast<double>(text.toLongLong(&ok)) : text.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

bool Less(const QTreeWidgetItem* a, const QTreeWidgetItem* b, int column, int sortType)
{
    switch (sortType) {
    case kSortInteger:
    case kSortDecimal:
    case kSortDateTime:
    case kSortStatus: {
        const std::optional<double> x = Number(a, column, sortType), y = Number(b, column, sortType);
        if (!x || !y) return !x && y;
        return *x < *y;
    }
    case kSortText:
        // Names: as the planner reads them, case aside.
        return QString::localeAwareCompare(a->text(column).toLower(), b->text(column).toLower()) < 0;
    default:
        // Codes: character by character.
        return a->text(column) < b->text(column);
    }
}

} // namespace

void SortQueueRows(QTreeWidget* list, int column, bool ascending, int sortType)
{
    if (!list || sortType == kSortNone || column < 0 || column >= list->columnCount()) return;
    const int count = list->topLevelItemCount();
    if (count < 2) return;
    QTreeWidgetItem* current = list->currentItem();
    std::vector<QTreeWidgetItem*> selected;
    for (QTreeWidgetItem* item : list->selectedItems()) selected.push_back(item);

    std::vector<QTreeWidgetItem*> rows;
    rows.reserve(count);
    for (int i = count - 1; i >= 0; --i) rows.push_back(list->takeTopLevelItem(i));
    std::reverse(rows.begin(), rows.end());
    auto less = [column, sortType](QTreeWidgetItem* a, QTreeWidgetItem* b) { return Less(a, b, column, sortType); };
    if (ascending)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) { return less(b, a); });
    QList<QTreeWidgetItem*> items(rows.begin(), rows.end());
    list->addTopLevelItems(items);

    // The planner's selection follows its rows.
    for (QTreeWidgetItem* item : selected) item->setSelected(true);
    if (current) list->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
}
