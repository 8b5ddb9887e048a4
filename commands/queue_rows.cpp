// The queue's rows as stand-ins list them (queue_rows.h).
#include "commands/queue_rows.h"

#include "records/convert.h"

std::vector<int> IQueueRows::RowsOfOrders(const std::unordered_set<std::string>& ornos) const
{
    std::vector<int> rows;
    if (ornos.empty()) return rows;
    for (int row = 0; row < GetItemCount(); ++row)
        if (ornos.count(Trim(GetItemText(row, 2)))) rows.push_back(row);
    return rows;
}
