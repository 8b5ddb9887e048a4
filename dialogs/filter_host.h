#pragma once
// IFilterDlgHost: what the filter editor and chooser need of the session:
// the queue's attributes for the view kind, the saved filters of the setting
// code and view kind in the database, and the document's list and current
// filter. The application implements it over the document
// (app/dlg_host_filter.h); tests script it.
#include "records/filter_records.h"

#include <string>
#include <vector>

struct CFilterAttribute {
    std::string title;    // orders plain, activities with the column's prefix
    int type = 0;         // the value type: the column's sort type
    bool status = false;  // the Status attribute takes a status name
};

class IFilterDlgHost {
public:
    virtual ~IFilterDlgHost() = default;

    // 1 orders, 2 activities, 0 neither (from the main window's view type).
    virtual int ViewKind() const = 0;
    // One per attribute in attribute order (queue columns 2 and up).
    virtual std::vector<CFilterAttribute> Attributes() const = 0;

    // The database, for the setting code and view kind.
    virtual bool LoadFilterConditions(const CFilterItem& filter, CFilterConditionList& conditions) = 0;
    // True when another filter already has the (trimmed) name.
    virtual bool FilterNameTaken(const CFilterItem& filter) = 0;
    // 0 done (a new filter gets its number), -1 the name is taken, else a failure.
    virtual int InsertUpdateFilter(CFilterItem& filter, bool isNew) = 0;
    virtual bool UpdateFilterConditions(const CFilterItem& filter, const CFilterConditionList& conditions) = 0;
    virtual bool DeleteFilterAndConditions(const CFilterItem& filter) = 0;

    // The document's filter list and its applied filter (-1 none).
    virtual bool ReloadFilters() = 0;
    virtual std::vector<CFilterItem> Filters() const = 0;
    virtual int CurrentFilter() const = 0;
    virtual void SetCurrentFilter(int index) = 0;
};
