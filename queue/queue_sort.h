#pragma once
// Sorting the queue's rows by one column, ascending or descending, as the
// column's sort type asks: integers, decimals, dates, texts, codes, statuses.
#include <QTreeWidget>

// Data role of the sort key that dates and statuses carry beside their text.
inline constexpr int kSortKeyRole = Qt::UserRole + 7;

// Stable: rows with equal keys keep their order. Sort type 0 sorts nothing.
void SortQueueRows(QTreeWidget* list, int column, bool ascending, int sortType);
