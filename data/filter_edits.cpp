// The saved filters' editing (filter_edits.h), on the data access's
// session and write groups.
#include "data/filter_edits.h"

#include "data/data_access.h"
#include "records/convert.h"

// Only the filter's cflt is used to find its rows, so the rest of the item may be stale. An empty
// result still counts as success: false means that the read itself failed.
bool CFilterEdits::LoadFilterConditions(CFilterItem filter, CFilterConditionList* list)
{
    const std::string sql = "SELECT seqn,cfld,oper,valu FROM FilterConditions WHERE cflt=" + IntToStr(filter.cflt);
    CDbError error;
    if (!m_data.LoadRows<CFilterCondition, CFilterConditionBinding>(sql, *list, error)) {
        m_data.LogError(" LoadFilterConditions: ", error);
        return false;
    }
    return true;
}

namespace {
// Serves two callers: the check before an insert, and the read of the new row's number after it.
// The second use relies on the first, since name, code and view identify one row only while no
// other row shares them.
std::string FilterNameCheck(const CDataAccess& da, const std::string& seco, int viewType, const std::string& name)
{
    return "SELECT cflt FROM Filters WHERE fltr = " + da.Text(name) + " AND seco = " + da.Text(seco) +
           " AND tviw = " + IntToStr(viewType);
}
} // namespace

// Trims the name in the caller's item, so the text checked here is the text InsertUpdateFilter
// then stores.
bool CFilterEdits::AnotherFilterWithSameNameExists(std::string seco, int viewType, CFilterItem* filter)
{
    filter->name = Trim(filter->name);
    CDbError error;
    auto rs = m_data.Query(FilterNameCheck(m_data, seco, viewType, filter->name), error);
    CDbVariant cflt;
    long long number = 0;
    // The field is read only when there is a row: an empty result is the normal answer for a free
    // name, while a null recordset or a failed field read is an error.
    if (!rs || (!rs->IsEOF() && !rs->GetField(0, cflt, error))) {
        m_data.LogError(" AnotherFilterWithSameNameExists: ", error);
        return true;  // so that nothing is inserted
    }
    return !rs->IsEOF() && cflt.ToInteger(number) && number > 0;
}

// With isNew the item's cflt is an output, set on success; otherwise it is the key of the row to
// rename.
int CFilterEdits::InsertUpdateFilter(std::string seco, int viewType, CFilterItem* filter, bool isNew)
{
    // The item keeps its trimmed name as typed; only the statements carry it escaped.
    filter->name = Trim(filter->name);
    CDbError error;
    if (isNew) {
        if (AnotherFilterWithSameNameExists(seco, viewType, filter)) return -1;
        const std::string insert = "INSERT INTO Filters (seco,tviw,fltr)  VALUES ( " + m_data.Text(seco) + ", " +
                                   IntToStr(viewType) + " , " + m_data.Text(filter->name) + ")";
        // The new row and the number it was given are read in one group.
        long long number = 0;
        const bool ok = m_data.WriteGroup(" InsertUpdateFilter: ", CDataAccess::kLocalWrite, [&](CDbError& groupError) {
            if (!m_data.Execute(insert, groupError)) return false;
            auto rs = m_data.Query(FilterNameCheck(m_data, seco, viewType, filter->name), groupError);
            CDbVariant cflt;
            if (!rs || !rs->GetField(0, cflt, groupError)) return false;
            cflt.ToInteger(number);
            return true;
        });
        if (!ok) return -2;
        // Set only once the whole group succeeded, so after -2 the item still has the cflt it came
        // with.
        filter->cflt = static_cast<int>(number);
        return 0;
    }
    const std::string rename =
        "UPDATE Filters SET fltr = " + m_data.Text(filter->name) + "  WHERE cflt = " + IntToStr(filter->cflt);
    if (!m_data.Execute(rename, error)) {
        m_data.LogError(" InsertUpdateFilter: ", error);
        return -2;
    }
    return 0;
}

// Replaces the whole set: an empty list leaves the filter without conditions.
bool CFilterEdits::UpdateFilterConditions(CFilterItem filter, CFilterConditionList conditions)
{
    const std::string cflt = IntToStr(filter.cflt);
    // The old conditions go only when all the new ones are in.
    return m_data.WriteGroup(" UpdateFilterConditions: ", CDataAccess::kLocalWrite, [&](CDbError& error) {
        bool ok = m_data.Execute("DELETE FROM FilterConditions WHERE cflt = " + cflt, error);
        CFilterCondition c;
        // A failed statement ends the loop through ok. If the second of three inserts fails, the
        // third is never sent and the group gets false.
        for (bool more = ok && conditions.GetFirst(c); ok && more; more = conditions.GetNext(c)) {
            ok = m_data.Execute("INSERT INTO FilterConditions (cflt,seqn,cfld,oper,valu)  VALUES ( " + cflt + " , " +
                                    IntToStr(c.seqn) + " , " + IntToStr(c.cfld) + " , " + IntToStr(c.oper) + " , " +
                                    m_data.Text(c.valu) + ")",
                                error);
        }
        return ok;
    });
}

bool CFilterEdits::DeleteFilterAndConditions(CFilterItem filter)
{
    const std::string cflt = IntToStr(filter.cflt);
    return m_data.WriteGroup(" DeleteFilterAndConditions: ", CDataAccess::kLocalWrite, [&](CDbError& error) {
        // The conditions go first, so none is left pointing to a deleted filter, and a failure
        // there keeps the filter's own delete from being sent.
        return m_data.Execute("DELETE FROM FilterConditions WHERE cflt = " + cflt, error) &&
               m_data.Execute("DELETE FROM Filters WHERE cflt = " + cflt, error);
    });
}
