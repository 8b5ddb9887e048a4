/*
 * Reads one code's saved filters for a view type into the caller's list, emptied first so that a
 * repeated load adds no duplicates.
 */
#include "data/data_access.h"

#include "records/convert.h"

bool CDataAccess::LoadFilters(CUserSettings settings, CFilterList* list, int viewType)
{
    list->RemoveAllNodes();
    const std::string sql = "SELECT cflt,fltr FROM Filters WHERE seco= " + Text(settings.seco)
        + " AND tviw=" + IntToStr(viewType) + " ORDER BY cflt ASC";
    CDbError error;
    if (!LoadRows<CFilterItem, CFilterBinding>(sql, *list, error)) {
        LogError(" LoadFilters: ", error);
        return false;
    }
    return true;
}
