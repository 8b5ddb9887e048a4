// The database against what the ERP holds of an order (erp_holding.h).
#include "actions/erp_holding.h"

#include "actions/action_strings.h"
#include "actions/field_compare.h"
#include "actions/replan.h"
#include "actions/show_as_stored.h"
#include "actions/stale_check.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

bool RowAsInErp(const COrderRecord& inErp, const COrderRecord& stored, erpholding::ERowWeighed weighed)
{
    if (weighed == erpholding::ERowWeighed::kWithInterruption && (inErp.ityn != 0) != (stored.ityn != 0)) return false;
    return SameEngineer(inErp.emno, stored.emno) && SameTime(inErp.pstm, stored.pstm) &&
           SameTime(inErp.pftm, stored.pftm) && inErp.osta == stored.osta;
}

bool Compared(int acln, int item) { return item == 0 || acln == item; }

bool ActivitiesAsInErp(const std::vector<CActivityRecord>& inErp, const std::vector<CActivityRecord>& stored, int item)
{
    for (const CActivityRecord& activity : inErp) {
        if (!Compared(activity.acln, item)) continue;
        const auto held = std::find_if(stored.begin(), stored.end(),
                                       [&](const CActivityRecord& s) { return s.acln == activity.acln; });
        if (held == stored.end()) continue;
        if (held->asta != activity.asta || !SameTime(activity.pstm, held->pstm) || !SameTime(activity.pftm, held->pftm))
            return false;
    }
    return true;
}

// Whether the ERP holds every line of the activity at one span: only then
// can the database hold their times (writing one line gives every line of
// its activity that line's times).
bool LinesShareOneSpan(const std::vector<CActivityRecord>& inErp, int acln)
{
    const CActivityRecord* first = nullptr;
    for (const CActivityRecord& line : inErp) {
        if (line.acln != acln) continue;
        if (!first) {
            first = &line;
            continue;
        }
        if (!SameTime(first->asgPstm, line.asgPstm) || !SameTime(first->asgPftm, line.asgPftm)) return false;
    }
    return true;
}

// Every line the ERP holds is stored with its engineer and times. A stored
// line the ERP does not hold is left alone: following the ERP writes the
// lines it holds and removes none, so it would differ at every step.
bool LinesAsInErp(const std::vector<CActivityRecord>& inErp, const std::vector<CActivityRecord>& stored, int item)
{
    for (const CActivityRecord& line : inErp) {
        if (!Compared(line.acln, item)) continue;
        const auto held = std::find_if(stored.begin(), stored.end(), [&](const CActivityRecord& s) {
            return s.acln == line.acln && s.asln == line.asln;
        });
        if (held == stored.end() || !SameEngineer(line.emno, held->emno)) return false;
        if (LinesShareOneSpan(inErp, line.acln) &&
            !(SameTime(line.asgPstm, held->asgPstm) && SameTime(line.asgPftm, held->asgPftm)))
            return false;
    }
    return true;
}

// The ERP's engineer lines name the activity and engineer of a stored line
// (the database keeps both kinds of line in one table, keyed by its number).
bool EngineerLinesAsInErp(const std::vector<CAssignmentRecord>& inErp, const std::vector<CActivityRecord>& stored,
                          int item)
{
    for (const CAssignmentRecord& line : inErp) {
        if (!Compared(line.acln, item)) continue;
        const auto held =
            std::find_if(stored.begin(), stored.end(), [&](const CActivityRecord& s) { return s.asln == line.asln; });
        if (held == stored.end() || held->acln != line.acln || !SameEngineer(line.emno, held->emno)) return false;
    }
    return true;
}

void TellOfErpHolding(int id)
{
    RegisterActionStrings();
    ShowMessageId(id, ui::kExclamation, ui::kMbOk);
}

// Told without showing anything new: the board keeps what it showed.
bool RefusedWithBarPutBack(int id, const std::function<void()>& putBack)
{
    if (putBack) putBack();
    TellOfErpHolding(id);
    return true;
}

} // namespace

namespace erpholding {

unsigned PartsCompared(int acln) { return kErpOrderRow | kErpAssignmentLines | (acln > 0 ? kErpActivities : 0u); }

bool ReadStored(CDataAccess& data, const std::string& orno, unsigned parts, SOrderFromErp& stored)
{
    stored = {};
    COrderRecord row;
    row.orno = orno;
    const std::uint64_t errors = data.LoggedErrors();
    // The step's check has just read the row under the hold: it is kept.
    const bool found = data.GetHeldOrder(&row);
    if (data.LoggedErrors() != errors) return false;
    if (!found) return true;
    stored.order = row;
    if ((parts & kErpActivities) && !data.LoadOrderActivities(orno, stored.activities)) return false;
    // Engineer lines are assignment lines of the same table.
    return !(parts & (kErpAssignmentLines | kErpEngineerLines)) ||
           data.LoadOrderAssignmentLines(orno, stored.assignmentLines);
}

bool DatabaseHoldsWhatErpHolds(const SOrderFromErp& inErp, const SOrderFromErp& stored, int acln, ERowWeighed weighed)
{
    if (inErp.order && !(stored.order && RowAsInErp(*inErp.order, *stored.order, weighed))) return false;
    return ActivitiesAsInErp(inErp.activities, stored.activities, acln) &&
           LinesAsInErp(inErp.assignmentLines, stored.assignmentLines, acln) &&
           EngineerLinesAsInErp(inErp.engineerLines, stored.assignmentLines, acln);
}

bool RefuseIfDatabaseBehindErp(ISkedraSession& session, const std::string& orno, int acln,
                               const std::function<void()>& putBack)
{
    CDataAccess* data = session.Data();
    if (!data || !session.Erp()) return false;
    const unsigned parts = PartsCompared(acln);
    SOrderFromErp stored;
    if (!ReadStored(*data, orno, parts, stored)) return RefusedWithBarPutBack(IDS_DATABASE_NOT_REACHED, putBack);
    // An order the database does not hold is the check's to judge: the ERP
    // has nothing to be compared with.
    if (!stored.order) return false;
    const COrderRecord& row = *stored.order;
    SOrderFromErp inErp;
    if (!WhileErpAnswers(session, [&] { return session.AskErpForOrder(row, parts, inErp); }) || !inErp.order)
        return RefusedWithBarPutBack(IDS_ERP_HOLDING_NOT_READ, putBack);
    if (DatabaseHoldsWhatErpHolds(inErp, stored, acln)) return false;

    // All of the order, so that its row and every line come from one moment.
    SOrderFromErp whole;
    const bool answered =
        WhileErpAnswers(session, [&] { return session.AskErpForOrder(row, kErpOrderRow | kErpOrderLines, whole); });
    if (!answered || !whole.order) return RefusedWithBarPutBack(IDS_ERP_HOLDING_NOT_READ, putBack);
    // A failure is told below in this step's own words: the planner's step
    // sent nothing, so the data layer's "the ERP has accepted the change"
    // would be untrue. The order is still left to the catch-up.
    data->TakeWriteFailureAsTold();
    if (!replan::WriteAnswersFollowingErp(session, true, whole, [](CDataAccess&) {}))
        return RefusedWithBarPutBack(IDS_ERP_HOLDING_NOT_STORED, putBack);
    // The program is bringing the order in line by itself (catch_up.h): the
    // difference is the ERP's that the database has not taken yet, after a
    // step of this planner's, not another planner's change.
    if (!data->Holds().IsBehindErp(orno)) {
        stale::ShowAsStoredAndTellChanged(session, orno, acln);
        return true;
    }
    if (acln > 0)
        stale::ShowActivityAsStored(session, orno, acln);
    else
        stale::ShowOrderAsStored(session, orno);
    TellOfErpHolding(IDS_ORDER_BEING_BROUGHT_IN_LINE);
    return true;
}

} // namespace erpholding
