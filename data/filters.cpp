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

bool CDataAccess::LoadFilterConditions(CFilterItem filter, CFilterConditionList* list)
{
    const std::string sql = "SELECT seqn,cfld,oper,valu FROM FilterConditions WHERE cflt=" + IntToStr(filter.cflt);
    CDbError error;
    if (!LoadRows<CFilterCondition, CFilterConditionBinding>(sql, *list, error)) {
        LogError(" LoadFilterConditions: ", error);
        return false;
    }
    return true;
}

namespace {
std::string NameCheck(const CDataAccess& da, const std::string& seco, int viewType, const std::string& name)
{
    return "SELECT cflt FROM Filters WHERE fltr = " + da.Text(name) + " AND seco = " + da.Text(seco)
        + " AND tviw = " + IntToStr(viewType);
}
} // namespace

bool CDataAccess::AnotherFilterWithSameNameExists(std::string seco, int viewType, CFilterItem* filter)
{
    filter->name = Trim(filter->name);
    CDbError error;
    auto rs = Query(NameCheck(*this, seco, viewType, filter->name), error);
    CDbVariant cflt;
    long long number = 0;
    if (!rs || (!rs->IsEOF() && !rs->GetField(0, cflt, error))) {
        LogError(" AnotherFilterWithSameNameExists: ", error);
        return true;  // so that nothing is inserted
    }
    return !rs->IsEOF() && cflt.ToInteger(number) && number > 0;
}

int CDataAccess::InsertUpdateFilter(std::string seco, int viewType, CFilterItem* filter, bool isNew)
{
    // The item keeps its trimmed name as typed; only the statements carry it escaped.
    filter->name = Trim(filter->name);
    CDbError error;
    if (isNew) {
        if (AnotherFilterWithSameNameExists(seco, viewType, filter)) return -1;
        const std::string insert = "INSERT INTO Filters (seco,tviw,fltr)  VALUES ( " + Text(seco) + ", "
            + IntToStr(viewType) + " , " + Text(filter->name) + ")";
        // The new row and the number it was given are read in one group.
        long long number = 0;
        const bool ok = WriteGroup(" InsertUpdateFilter: ", kLocalWrite, [&](CDbError& groupError) {
            if (!Execute(insert, groupError)) return false;
            auto rs = Query(NameCheck(*this, seco, viewType, filter->name), groupError);
            CDbVariant cflt;
            if (!rs || !rs->GetField(0, cflt, groupError)) return false;
            cflt.ToInteger(number);
            return true;
        });
        if (!ok) return -2;
        filter->cflt = static_cast<int>(number);
        return 0;
    }
    const std::string rename = "UPDATE Filters SET fltr = " + Text(filter->name) + "  WHERE cflt = " + IntToStr(filter->cflt);
    if (!Execute(rename, error)) {
        LogError(" InsertUpdateFilter: ", error);
        return -2;
    }
    return 0;
}

bool CDataAccess::UpdateFilterConditions(CFilterItem filter, CFilterConditionList conditions)
{
    const std::string cflt = IntToStr(filter.cflt);
    // The old conditions go only when all the new ones are in.
    return WriteGroup(" UpdateFilterConditions: ", kLocalWrite, [&](CDbError& error) {
        bool ok = Execute("DELETE FROM FilterConditions WHERE cflt = " + cflt, error);
        CFilterCondition c;
        for (bool more = ok && conditions.GetFirst(c); ok && more; more = conditions.GetNext(c)) {
            ok = Execute("INSERT INTO FilterConditions (cflt,seqn,cfld,oper,valu)  VALUES ( " + cflt + " , " + IntToStr(c.seqn)
                             + " , " + IntToStr(c.cfld) + " , " + IntToStr(c.oper) + " , " + Text(c.valu) + ")",
                         error);
        }
        return ok;
    });
}

bool CDataAccess::DeleteFilterAndConditions(CFilterItem filter)
{
    const std::string cflt = IntToStr(filter.cflt);
    return WriteGroup(" DeleteFilterAndConditions: ", kLocalWrite, [&](CDbError& error) {
        return Execute("DELETE FROM FilterConditions WHERE cflt = " + cflt, error)
            && Execute("DELETE FROM Filters WHERE cflt = " + cflt, error);
    });
}
