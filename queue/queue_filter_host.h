#pragma once
// IQueueFilterHost: what the queue's filter commands need beyond IQueueHost:
// the document's saved filters and current filter, their conditions from the
// database, and the filter editor and chooser, which the queue does not own.
// The application implements it over the document (app/doc_queue_filters.h).
#include "records/filter_records.h"

class IQueueFilterHost {
public:
    virtual ~IQueueFilterHost() = default;

    // The filter at an index of the document's list; false outside it.
    virtual bool GetFilter(int index, CFilterItem& filter) const = 0;
    virtual int FilterCount() const = 0;
    virtual void SetCurrentFilter(int index) = 0;
    // Reads the document's filter list again for the setting code and view kind.
    virtual bool ReloadFilters() = 0;
    // The stored conditions of a filter; what was read stays on a failure.
    virtual bool LoadFilterConditions(const CFilterItem& filter, CFilterConditionList& conditions) = 0;
    // Runs the editor (mode 1 new, 2 edit) on a filter; true when Apply was pressed.
    virtual bool RunFilterEditor(int mode, const CFilterItem& filter) = 0;
    // Runs the chooser (mode 2 Edit, 3 Remove, 4 Apply); the chosen index, -1 none.
    virtual int RunFilterChooser(int mode) = 0;
};
