#pragma once
// Evaluating a saved filter's conditions over the queue's records. An
// attribute is a queue column index minus 2; its record field follows the
// column's title, so it stays right whatever the column's index.
#include "queue/queue_columns.h"
#include "records/activity_record.h"
#include "records/filter_records.h"
#include "records/order_record.h"

#include <string>

// The column table the conditions name their attributes in.
struct CFilterColumns {
    const QueueColumnTable* table = nullptr;
    int count = 0;
    // The column of an attribute; null outside the table.
    const QueueColumn* Attribute(int attribute) const;
};

// The record's text of an attribute and the attribute's value type; false
// (empty text, type 0) for an attribute outside the table.
bool GetOrderFieldText(const CFilterColumns& columns, int attribute, const COrderRecord& order, std::string& text,
                       int& type);
bool GetActivityFieldText(const CFilterColumns& columns, int attribute, const CActivityRecord& activity,
                          std::string& text, int& type);

// True when the record satisfies every condition (an empty list matches all).
bool MatchOrderFilter(const CFilterConditionList& conditions, const CFilterColumns& columns, const COrderRecord& order);
bool MatchActivityFilter(const CFilterConditionList& conditions, const CFilterColumns& columns,
                         const CActivityRecord& activity);
