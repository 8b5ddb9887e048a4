#pragma once
// The queue's sortable fields, named in the order of the queue's column
// tables: a field's position is what the settings keep (dsuo, dsua), and
// the queue sorts by the column two places further on.
#include <vector>

// The order queue's fields; "Reschedule with DSRP" only with ERP back-end version 5.
std::vector<int> OrderSortFieldIds(int erpVersion);
std::vector<int> ActivitySortFieldIds();

// Adds the field names to the string table (safe to call again).
void RegisterQueueSortFieldStrings();
