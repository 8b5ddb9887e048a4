// The checks of work another planner changed (stale_check.h).
#include "actions/stale_check.h"

#include "commands/board_edit.h"
#include "commands/session.h"
#include "commands/board_strings.h"
#include "commands/clipboard_record.h"
#include "data/data_access.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"

#include <cmath>

namespace {

bool SameEngineer(const std::string& a, const std::string& b) { return Trim(a) == Trim(b); }

// To the second: the database keeps no finer time than the ERP hands over.
bool SameTime(const CDateTime& a, const CDateTime& b)
{
    if (a.IsValid() != b.IsValid()) return false;
    return !a.IsValid() || std::abs(a.Value() - b.Value()) * 86400.0 < 1.0;
}

void TellChangedElsewhere()
{
    static const bool once = [] {
        strings::RegisterMissing(
            {{IDS_CHANGED_ELSEWHERE, "Another planner has changed this order since it was read. The board now shows "
                                     "it as it is stored; nothing was changed."}});
        return true;
    }();
    (void)once;
    ShowMessageId(IDS_CHANGED_ELSEWHERE, ui::kExclamation, ui::kMbOk);
}

} // namespace

namespace stale {

bool OrderChangedElsewhere(ISkedraSession& session, const COrderRecord& held)
{
    CDataAccess* data = session.Data();
    COrderRecord stored;
    stored.orno = held.orno;
    // An order the database cannot give is left to the ERP to judge.
    if (!data || !data->GetOrder(&stored)) return false;
    if (SameEngineer(stored.emno, held.emno) && SameTime(stored.pstm, held.pstm) && SameTime(stored.pftm, held.pftm))
        return false;
    session.Board().ShowOrderAsStored(stored);
    TellChangedElsewhere();
    return true;
}

bool ActivityChangedElsewhere(ISkedraSession& session, const CActivityRecord& held, bool line)
{
    CDataAccess* data = session.Data();
    if (!data) return false;
    CActivityRecord stored = held;
    if (line) {
        // The engineer's assignment line: gone, another engineer's or at
        // other times all mean someone else re-planned it.
        if (held.asln <= 0) return false;
        stored.emno.clear();
        stored.asgPstm = CDateTime::Invalid();
        stored.asgPftm = CDateTime::Invalid();
        if (!data->GetRemainingActyFields(&stored, 1)) return false;
        if (SameEngineer(stored.emno, held.emno) && SameTime(stored.asgPstm, held.asgPstm) &&
            SameTime(stored.asgPftm, held.asgPftm))
            return false;
    } else {
        if (!data->LoadActivity(&stored)) return false;
        if (SameTime(stored.pstm, held.pstm) && SameTime(stored.pftm, held.pftm)) return false;
    }
    session.Board().ShowActivityAsStored(held, line);
    TellChangedElsewhere();
    return true;
}

bool ChangedElsewhere(ISkedraSession& session, const CClipboardRecord& record)
{
    // What this board holds of the record's item; an item it does not hold
    // (a record of another instance) is left to the ERP to judge.
    switch (record.m_nViewType) {
    case kOrdersByEngineer:
    case kOrdersByConfiguration: {
        COrderRecord held;
        held.orno = record.m_strOrder;
        return session.BoardOrders().Find(held) && OrderChangedElsewhere(session, held);
    }
    case kActivitiesByEngineer:
    case kActivitiesByOrder: {
        CActivityRecord held;
        held.orno = record.m_strOrder;
        held.acln = record.m_nActivityLine;
        held.asln = record.m_nAssignmentLine;
        return session.BoardActivities().FindExact(held) && ActivityChangedElsewhere(session, held, true);
    }
    case kActivitiesByObjects: {
        CActivityRecord held;
        held.orno = record.m_strOrder;
        held.acln = record.m_nActivityLine;
        return session.BoardActivities().Find(held) && ActivityChangedElsewhere(session, held, false);
    }
    default: return false;
    }
}

} // namespace stale
