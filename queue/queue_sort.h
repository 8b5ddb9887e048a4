#pragma once
// Sorting the queue's rows by one column, ascending or descending, as the
// column's sort type asks: integers, decimals, dates, texts, codes, statuses.
#include <vector>

class CQueueModel;

// The rows' new order: place i takes the row now at index order[i]. Stable:
// rows with equal keys keep their order. Empty when nothing is to be sorted
// (sort type 0, a column the model does not have, fewer than two rows).
std::vector<int> QueueSortOrder(const CQueueModel& model, int column, bool ascending, int sortType);
