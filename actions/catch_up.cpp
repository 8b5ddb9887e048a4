// Bringing an order whose database lags behind the ERP in line with it
// (catch_up.h).
#include "actions/catch_up.h"

#include "actions/action_strings.h"
#include "actions/held_step.h"
#include "actions/replan.h"
#include "actions/show_as_stored.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace catchup {

namespace {

using Clock = std::chrono::steady_clock;

void Tell(const std::string& orno)
{
    RegisterActionStrings();
    std::string text = strings::Load(IDS_ORDER_BROUGHT_IN_LINE);
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, TrimRight(orno));
    ShowMessage(text, ui::kInformation, ui::kMbOk);
}

void ShowAsStored(ISkedraSession& session, const std::string& orno, const SOrderFromErp& answers)
{
    const int v = session.ViewType();
    if (IsOrderView(v)) stale::ShowOrderAsStored(session, orno);
    if (!IsActivityView(v)) return;
    for (const CActivityRecord& activity : answers.activities)
        stale::ShowActivityAsStored(session, orno, activity.acln);
}

long SecondsOf(const CDateTime& time) { return time.IsValid() ? static_cast<long>(ToCTime(time)) : 0; }

void AddSeen(std::string& seen, const std::string& value)
{
    seen += Trim(value);
    seen += '\x1f';
}

void AddSeen(std::string& seen, long value)
{
    seen += std::to_string(value);
    seen += '\x1f';
}

// What the planner and the other planners see of the answers: whom the
// order and its lines are given to, when, and in which status. Two reads
// with the same text need not be written twice.
std::string Seen(const SOrderFromErp& answers)
{
    std::string seen;
    if (const auto& order = answers.order) {
        AddSeen(seen, order->emno);
        AddSeen(seen, order->osta);
        AddSeen(seen, order->ityn);
        AddSeen(seen, SecondsOf(order->pstm));
        AddSeen(seen, SecondsOf(order->pftm));
    }
    seen += '\x1e';
    for (const CActivityRecord& a : answers.activities) {
        AddSeen(seen, a.acln);
        AddSeen(seen, a.asta);
        AddSeen(seen, SecondsOf(a.pstm));
        AddSeen(seen, SecondsOf(a.pftm));
    }
    seen += '\x1e';
    for (const CActivityRecord& a : answers.assignmentLines) {
        AddSeen(seen, a.acln);
        AddSeen(seen, a.asln);
        AddSeen(seen, a.emno);
        AddSeen(seen, SecondsOf(a.pstm));
        AddSeen(seen, SecondsOf(a.pftm));
    }
    seen += '\x1e';
    for (const CAssignmentRecord& line : answers.engineerLines) {
        AddSeen(seen, line.acln);
        AddSeen(seen, line.asln);
        AddSeen(seen, line.emno);
    }
    return seen;
}

bool AskNow(const CHoldBook::SBehindErp& entry, const CErpSession& erp, Clock::time_point now)
{
    return !entry.unread || erp.AnsweredCalls() > entry.answeredWhenUnread || now >= entry.retryAt;
}

} // namespace

bool ErpHolds(const SOrderFromErp& answers, const SStepAsked& asked)
{
    const std::string engineer = Trim(asked.emno);
    const auto startsThen = [&](const CDateTime& start) { return asked.start == 0 || SecondsOf(start) == asked.start; };
    if (asked.acln == 0)
        return answers.order && (engineer.empty() || Trim(answers.order->emno) == engineer) &&
               startsThen(answers.order->pstm);
    const auto activity = std::find_if(answers.activities.begin(), answers.activities.end(),
                                       [&](const CActivityRecord& a) { return a.acln == asked.acln; });
    if (activity == answers.activities.end() || !startsThen(activity->pstm)) return false;
    return engineer.empty() ||
           std::any_of(answers.assignmentLines.begin(), answers.assignmentLines.end(),
                       [&](const CActivityRecord& a) { return a.acln == asked.acln && Trim(a.emno) == engineer; });
}

void NoteUnansweredStep(ISkedraSession& session)
{
    CDataAccess* data = session.Data();
    const CErpSession* erp = session.Erp();
    if (!data || !erp) return;
    // The server runs a call for at most its time-out, counted from its last
    // attempt, which went out before now.
    CHoldBook::SBehindErp entry;
    entry.lateUntil = Clock::now() + std::chrono::milliseconds(std::max(erp->m_nCallTimeout, 0));
    const std::optional<SStepAsked> asked = erp->LastStepAsked();
    for (const std::string& orno : data->Holds().HeldOrders()) {
        entry.asked.reset();
        if (asked && Trim(asked->orno) == Trim(orno)) entry.asked = asked;
        data->Holds().NoteBehindErp(orno, entry);
    }
}

bool Due(ISkedraSession& session)
{
    const CDataAccess* data = session.Data();
    const CErpSession* erp = session.Erp();
    if (!data || !erp) return false;
    const Clock::time_point now = Clock::now();
    for (const auto& [orno, entry] : data->Holds().OrdersBehindErp())
        if (AskNow(entry, *erp, now)) return true;
    return false;
}

int BringInLine(ISkedraSession& session)
{
    CDataAccess* data = session.Data();
    const CErpSession* erp = session.Erp();
    if (!data || !erp) return 0;
    int done = 0;
    for (auto& behind : data->Holds().OrdersBehindErp()) {
        const std::string& orno = behind.first;
        CHoldBook::SBehindErp& entry = behind.second;
        if (!AskNow(entry, *erp, Clock::now())) continue;
        COrderRecord order;
        order.orno = orno;
        // Held as every road that writes an order after the ERP holds it, or
        // another planner's step could move it between the reads and leave
        // the row and the lines apart. The planner did not start this: a
        // refusal is not told.
        replan::SHeldFollow follow;
        follow.parts = kErpOrderRow | kErpOrderLines;
        follow.refusal = held::ERefusal::kQuiet;
        // Written only when the ERP holds something else than what was
        // written last: the ERP is asked every few seconds while a late
        // step may still come, and each write tells every other planner's
        // refresh that the order changed.
        bool written = false;
        follow.write = [&](const SOrderFromErp& answers) {
            written = Seen(answers) != entry.written;
            return written;
        };
        SOrderFromErp answers;
        // The planner was told when the step was left behind the ERP, and is
        // told again once the order is in line: a retry that fails is logged.
        data->TakeWriteFailureAsTold();
        const replan::EHeldFollow followed =
            WhileErpAnswers(session, [&] { return replan::FollowHeld(session, order, follow, answers); });
        // Another planner is mid-step on it: it stays due, for a later tick.
        if (followed == replan::EHeldFollow::kRefused) continue;
        if (followed != replan::EHeldFollow::kStored) {
            // An ERP that did not answer is not asked again at every tick:
            // each ask keeps the window waiting.
            entry.unread = !answers.order;
            entry.answeredWhenUnread = erp->AnsweredCalls();
            entry.retryAt = Clock::now() + kUnreadRetry;
            data->Holds().UpdateBehindErp(orno, entry);
            continue;
        }
        entry.unread = false;
        if (written) {
            entry.written = Seen(answers);
            data->Holds().ForgetUnstoredStep(orno);
            ShowAsStored(session, orno, answers);
        }
        // The step the ERP left unanswered may still be carried out until
        // its time-out has passed, unless the ERP holds what it asked.
        const bool late = Clock::now() < entry.lateUntil && !(entry.asked && ErpHolds(answers, *entry.asked));
        if (late) {
            data->Holds().UpdateBehindErp(orno, entry);
            continue;
        }
        data->Holds().ForgetBehindErp(orno);
        Tell(orno);
        ++done;
    }
    return done;
}

} // namespace catchup
