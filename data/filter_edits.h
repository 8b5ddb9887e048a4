#pragma once
// The saved filters' editing (the Filters and FilterConditions tables): a
// filter's name checked, a filter added or renamed, its conditions read and
// written whole, a filter deleted with them. Only the queue's filter editor
// and chooser ask for these; a view load reads the list of filters through
// CDataAccess::LoadFilters. Each runs on the data access it is given, logs
// its own error there and returns its failure value.
#include "records/filter_records.h"

#include <string>

class CDataAccess;

class CFilterEdits {
public:
    explicit CFilterEdits(CDataAccess& data) : m_data(data) {}

    bool LoadFilterConditions(CFilterItem filter, CFilterConditionList* list);
    // 0 done; -1 a new filter whose name the code and view have already
    // (or whose name could not be checked); -2 the database refused it.
    int InsertUpdateFilter(std::string seco, int viewType, CFilterItem* filter, bool isNew);
    // True when another filter of the code and view has the name, and
    // after an error (so that nothing is inserted).
    bool AnotherFilterWithSameNameExists(std::string seco, int viewType, CFilterItem* filter);
    bool UpdateFilterConditions(CFilterItem filter, CFilterConditionList conditions);
    bool DeleteFilterAndConditions(CFilterItem filter);

private:
    CDataAccess& m_data;
};
