// Bringing an order whose database lags behind the ERP in line with it
// (catch_up.h).
#include "actions/catch_up.h"

#include "actions/action_strings.h"
#include "actions/erp_holding.h"
#include "actions/held_step.h"
#include "actions/replan.h"
#include "actions/show_as_stored.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "data/error_log_hold.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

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

// A tick of the timer may come a little before its period has passed.
constexpr auto kTickSlack = std::chrono::milliseconds(200);

constexpr const char* kLogMethod = " BringInLine: ";

std::string Joined(const std::vector<std::string>& entries)
{
    std::string joined;
    for (const std::string& entry : entries) joined += entry + '\n';
    return joined;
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
    const Clock::time_point lateUntil = Clock::now() + std::chrono::milliseconds(std::max(erp->m_nCallTimeout, 0));
    const std::optional<SStepAsked> asked = erp->LastStepAsked();
    for (const std::string& orno : data->Holds().HeldOrders()) {
        CHoldBook::SUnansweredCall call;
        call.lateUntil = lateUntil;
        if (asked && Trim(asked->orno) == Trim(orno)) call.asked = asked;
        data->Holds().NoteBehindErp(orno, call);
    }
}

CCatchUp::CCatchUp(ISkedraSession& session, std::function<Clock::time_point()> now)
    : m_session(session), m_now(std::move(now))
{
}

bool CCatchUp::DueNow(const SOrderMemory& memory, Clock::time_point now) const
{
    if (memory.retry.Due(now + kTickSlack)) return true;
    const CErpSession* erp = m_session.Erp();
    return memory.erpSilent && erp && erp->AnsweredCalls() > memory.answeredWhenSilent;
}

bool CCatchUp::Due() const
{
    CDataAccess* data = m_session.Data();
    if (!data || !m_session.Erp()) return false;
    const Clock::time_point now = m_now();
    for (const auto& [orno, behind] : data->Holds().OrdersBehindErp()) {
        const auto known = m_orders.find(orno);
        if (known == m_orders.end() || known->second.noted != behind.noted || DueNow(known->second, now)) return true;
    }
    return false;
}

void CCatchUp::Log(CDataAccess& data, const std::string& orno, SOrderMemory& memory, bool stored,
                   CErrorLogHold& failures, Clock::time_point now)
{
    const std::string order = "Order " + TrimRight(orno) + ": ";
    // A try that failed with no error of the database's failed on the ERP's
    // read: that is said here, or the log would not tell why the order is
    // still behind.
    const bool erpCause = !stored && failures.Entries().empty();
    std::string cause;
    if (erpCause)
        cause = order + (memory.erpSilent ? "the ERP did not answer the read of the order."
                                          : "the ERP did not hand back all of the order's details.");
    else if (!stored)
        cause = Joined(failures.Entries());
    const CRetrySchedule::SToLog toLog =
        memory.retry.Tried(now, cause, memory.erpSilent ? Clock::duration(kUnreadRetry) : Clock::duration::zero());
    if (toLog.endedRun > 1)
        data.WriteLogEntry(kLogMethod + order + "the failure before came " + std::to_string(toLog.endedRun) +
                           " times in a row.");
    if (stored || toLog.newCause) {
        if (erpCause) data.WriteLogEntry(kLogMethod + cause);
        failures.Write();
    }
}

bool CCatchUp::CallLeft(const CHoldBook::SBehindErp& behind, SOrderMemory& memory, const SOrderFromErp& answers) const
{
    bool left = false;
    for (std::size_t i = 0; i < behind.calls.size(); ++i) {
        const CHoldBook::SUnansweredCall& call = behind.calls[i];
        if (!memory.carriedOut[i] && call.asked && ErpHolds(answers, *call.asked)) memory.carriedOut[i] = true;
        left = left || (!memory.carriedOut[i] && m_now() < call.lateUntil);
    }
    return left;
}

int CCatchUp::BringInLine()
{
    CDataAccess* data = m_session.Data();
    const CErpSession* erp = m_session.Erp();
    if (!data || !erp) return 0;
    const std::map<std::string, CHoldBook::SBehindErp> behindErp = data->Holds().OrdersBehindErp();
    std::erase_if(m_orders, [&](const auto& known) { return !behindErp.contains(known.first); });
    int done = 0;
    for (const auto& [orno, behind] : behindErp) {
        SOrderMemory& memory = m_orders[orno];
        if (memory.noted != behind.noted) {
            memory.noted = behind.noted;
            memory.shown = false;
            memory.retry.TryNow();
        }
        memory.carriedOut.resize(behind.calls.size(), false);
        const Clock::time_point now = m_now();
        if (!DueNow(memory, now)) continue;

        COrderRecord order;
        order.orno = orno;
        // Held as every road that writes an order after the ERP holds it, or
        // another planner's step could move it between the reads and leave
        // the row and the lines apart. The planner did not start this: a
        // refusal is not told.
        replan::SHeldFollow follow;
        follow.parts = kErpOrderRow | kErpOrderLines;
        follow.refusal = held::ERefusal::kQuiet;
        // Written only when the database does not hold what the ERP holds,
        // read under the same hold: the ERP is asked every few seconds while
        // a late call may still be carried out, and each write tells every
        // other planner's refresh that the order changed. A database that
        // cannot be read is written: the write then says why.
        bool differs = false;
        follow.writeWhen = [&](const SOrderFromErp& inErp) {
            SOrderFromErp stored;
            differs =
                !erpholding::ReadStored(*data, order.orno, follow.parts, stored) ||
                !erpholding::DatabaseHoldsWhatErpHolds(inErp, stored, 0, erpholding::ERowWeighed::kWithInterruption);
            return differs;
        };
        SOrderFromErp answers;
        // The planner was told when the step was left behind the ERP, and is
        // told again once the order is in line: a retry that fails is logged.
        data->TakeWriteFailureAsTold();
        CErrorLogHold failures(*data);
        const replan::EHeldFollow followed =
            WhileErpAnswers(m_session, [&] { return replan::FollowHeld(m_session, order, follow, answers); });
        // Another planner is mid-step on it: it stays due, for a later tick.
        if (followed == replan::EHeldFollow::kRefused) {
            failures.Write();
            continue;
        }
        const bool stored = followed == replan::EHeldFollow::kStored;
        // Its own failed write notes the order again, as any write-back that
        // fails after the ERP's yes does; that is no new step of the planner's.
        if (!stored) {
            const std::map<std::string, CHoldBook::SBehindErp> since = data->Holds().OrdersBehindErp();
            const auto again = since.find(orno);
            if (again != since.end() && again->second.calls.size() == behind.calls.size())
                memory.noted = again->second.noted;
        }
        memory.erpSilent = !stored && !answers.order && failures.Entries().empty();
        memory.answeredWhenSilent = erp->AnsweredCalls();
        Log(*data, orno, memory, stored, failures, now);
        if (!stored) continue;

        if (differs || !memory.shown) {
            memory.shown = true;
            data->Holds().ForgetUnstoredStep(orno);
            ShowAsStored(m_session, orno, answers);
        }
        // A note since the read (a step on a worker) keeps it remembered.
        if (CallLeft(behind, memory, answers) || !data->Holds().ForgetBehindErp(orno, behind.noted)) continue;
        m_orders.erase(orno);
        Tell(orno);
        ++done;
    }
    return done;
}

} // namespace catchup
