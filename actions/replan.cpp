// After the ERP's yes: the database, the document's lists and the bar follow
// what the ERP answered.
#include "actions/replan.h"

#include "actions/held_step.h"
#include "commands/board_edit.h"
#include "commands/session.h"
#include "data/data_access.h"
#include "data/order_hold.h"
#include "data/write_messages.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"

#include <functional>

namespace replan {

void ReportNotStored(ISkedraSession& host)
{
    if (CDataAccess* data = host.Data()) {
        data->ReportErpChangeNotStored();
        return;
    }
    ShowMessageId(IDS_ERP_CHANGE_NOT_IN_DATABASE, ui::kExclamation, ui::kMbOk);
}

namespace {

// The step's own rows and the ERP's answers as one write group. Half of a
// step (the order free while its lines are planned, or the other way round)
// is worse than none: the database keeps what it held until it is
// synchronised with the ERP. holdLost: set instead of telling the failure
// when the group failed only because its hold's session was lost.
bool WriteAnswers(ISkedraSession& host, bool answered, const SOrderFromErp& answers, const OwnRows& ownRows,
                  bool* holdLost = nullptr)
{
    CDataAccess* data = host.Data();
    if (!data) {
        ReportNotStored(host);
        return false;
    }
    if (!answered) {
        data->ReportErpResultNotRead();
        return false;
    }
    const auto writes = [&] {
        ownRows(*data);
        data->Write(answers);
    };
    return holdLost ? data->WriteFollowingErp(" WriteFollowingErp: ", writes, *holdLost)
                    : data->WriteFollowingErp(" WriteFollowingErp: ", writes);
}

// Reads the ERP's answers of a step again, into answers; false when the ERP
// could not answer.
using ReadAgain = std::function<bool(SOrderFromErp&)>;

// WriteAnswersFollowingErp for a step that can read the ERP again. When the
// hold's session was lost before the group committed, another planner's step
// may have gone through since: the hold is taken again, the ERP read again
// under it, and the step written from those answers (ownRows see them),
// never from what was read before. Told as an unstored write-back when the
// hold cannot be had again, the ERP does not answer, or the group fails.
bool WriteHeldAnswers(ISkedraSession& host, bool answered, SOrderFromErp& answers, const OwnRows& ownRows,
                      const ReadAgain& readAgain)
{
    bool holdLost = false;
    if (WriteAnswers(host, answered, answers, ownRows, &holdLost)) return true;
    if (!holdLost) return false;
    // A lost hold was found by a write group: there is a data access.
    CDataAccess& data = *host.Data();
    answers = {};
    if (!data.Holds().Locks().TakeAgain(COrderLocks::kTakeAgainWait) || !readAgain(answers)) {
        data.ReportErpChangeNotStored();
        return false;
    }
    return WriteAnswers(host, true, answers, ownRows);
}

} // namespace

bool WriteAnswersFollowingErp(ISkedraSession& host, bool answered, const SOrderFromErp& answers, const OwnRows& ownRows)
{
    return WriteAnswers(host, answered, answers, ownRows);
}

bool WriteStepFollowingErp(ISkedraSession& host, const COrderRecord& order, unsigned parts, const OwnRows& ownRows)
{
    if (!host.Data()) {
        ReportNotStored(host);
        return false;
    }
    const auto ask = [&](SOrderFromErp& answers) { return host.AskErpForOrder(order, parts, answers); };
    SOrderFromErp answers;
    const bool answered = ask(answers);
    return WriteHeldAnswers(host, answered, answers, ownRows, ask);
}

void WriteOrderFollowingErp(ISkedraSession& host, const COrderRecord& order, bool engineerLines)
{
    if (!host.Data()) {
        ReportNotStored(host);
        return;
    }
    // The order's row from the same reads as its lines: the call's answer
    // is older than they are, and a row and lines read apart can disagree
    // (the row on one engineer, the lines on another).
    const unsigned parts =
        kErpOrderRow | kErpActivities | kErpAssignmentLines | (engineerLines ? kErpEngineerLines : 0u);
    const auto ask = [&](SOrderFromErp& answers) { return host.AskErpForOrder(order, parts, answers); };
    SOrderFromErp answers;
    const bool answered = ask(answers);
    WriteHeldAnswers(
        host, answered, answers,
        [&](CDataAccess& data) {
            // Only an ERP that hands back no row of it leaves the call's answer.
            if (!answers.order) data.Update(order);
        },
        ask);
}

EHeldFollow FollowHeld(ISkedraSession& host, const COrderRecord& key, const SHeldFollow& follow, SOrderFromErp& answers)
{
    answers = {};
    if (!host.Data()) {
        ReportNotStored(host);
        return EHeldFollow::kNotStored;
    }
    const bool quiet = follow.refusal == held::ERefusal::kQuiet;
    // Held until the writes below have committed.
    const held::CHeldStep step(host, key.orno, {}, {}, follow.refusal);
    if (step.Refused()) return quiet && !step.HeldElsewhere() ? EHeldFollow::kNotStored : EHeldFollow::kRefused;
    const auto ask = [&](SOrderFromErp& read) { return host.AskErpForOrder(key, follow.parts, read); };
    const bool answered = ask(answers);
    if (!answered && quiet) return EHeldFollow::kNotStored;
    if (answered && follow.writeWhen && !follow.writeWhen(answers)) return EHeldFollow::kStored;
    const bool stored = WriteHeldAnswers(
        host, answered, answers,
        [&](CDataAccess& data) {
            if (follow.ownRows) follow.ownRows(data, answers);
        },
        ask);
    return stored ? EHeldFollow::kStored : EHeldFollow::kNotStored;
}

EHeldFollow FollowAnswerHeld(ISkedraSession& host, COrderRecord& answer, unsigned parts)
{
    SHeldFollow follow;
    follow.parts = parts | kErpOrderRow;
    follow.ownRows = [&answer](CDataAccess& data, const SOrderFromErp& answers) {
        if (!answers.order) data.Update(answer);
    };
    SOrderFromErp answers;
    const EHeldFollow followed = FollowHeld(host, answer, follow, answers);
    if (followed == EHeldFollow::kStored && answers.order) answer = *answers.order;
    return followed;
}

EHeldFollow FollowOrderHeld(ISkedraSession& host, const std::string& orno, unsigned parts)
{
    COrderRecord key;
    key.orno = orno;
    SHeldFollow follow;
    follow.parts = parts | kErpOrderRow;
    SOrderFromErp answers;
    return FollowHeld(host, key, follow, answers);
}

void WriteActivityFollowingErp(ISkedraSession& host, const CActivityRecord& activity, EActivityRows rows)
{
    if (!host.Data()) {
        ReportNotStored(host);
        return;
    }
    COrderRecord order;
    order.orno = activity.orno;
    // The object rows write every line of the order as the ERP holds it: a
    // move in time moves the activity's lines with it, and a database left
    // with their old times would differ from the ERP at the next step.
    const unsigned lines = rows == EActivityRows::kObjects ? kErpAssignmentLines | kErpEngineerLines : 0u;
    const auto ask = [&](SOrderFromErp& answers) {
        const bool answered = host.AskErpForOrder(order, kErpOrderRow | lines, answers);
        // The activity's own assignment line, written as the ERP's lines are.
        if (rows == EActivityRows::kEngineers) answers.assignmentLines.push_back(activity);
        return answered;
    };
    // Once the hold was lost, another planner's step may have moved the
    // activity since the call answered: its row and its lines are read from
    // the ERP under the hold taken again, never taken from that answer.
    const auto readAgain = [&](SOrderFromErp& answers) {
        return host.AskErpForOrder(order, kErpOrderRow | kErpActivities | kErpAssignmentLines | lines, answers);
    };
    SOrderFromErp answers;
    const bool answered = ask(answers);
    const auto answersHoldTheActivity = [&] {
        for (const CActivityRecord& read : answers.activities)
            if (read.acln == activity.acln) return true;
        return false;
    };
    WriteHeldAnswers(
        host, answered, answers,
        [&](CDataAccess& data) {
            // The call's answer only where the ERP's reads have no row of it.
            if (!answersHoldTheActivity()) data.Update(activity);
        },
        readAgain);
}

void WritePlannedFollowingErp(ISkedraSession& host, const CPlannedActivityRecord& planned)
{
    CDataAccess* data = host.Data();
    // A planned activity whose row is gone cannot follow either.
    if (!data || !data->Update(planned)) ReportNotStored(host);
}

bool ListFollowsErp(COrderList& list, const COrderRecord& key, const COrderRecord& refreshed, bool addWhenAbsent)
{
    COrderRecord found = key;
    if (list.Find(found)) return list.Replace(key.orno, refreshed);
    if (!addWhenAbsent) return false;
    list.Add(refreshed);
    return true;
}

bool ListFollowsErp(CActivityList& list, const CActivityRecord& key, const CActivityRecord& refreshed, bool exact,
                    bool addWhenAbsent)
{
    CActivityRecord found = key;
    if (exact ? list.FindExact(found) : list.Find(found)) return list.Replace(found, refreshed);
    if (!addWhenAbsent) return false;
    list.Add(refreshed);
    return true;
}

bool ListFollowsErp(CPlannedActivityList& list, const CPlannedActivityRecord& key,
                    const CPlannedActivityRecord& refreshed, bool addWhenAbsent)
{
    CPlannedActivityRecord found = key;
    if (list.Find(found)) return list.Replace(key, refreshed);
    if (!addWhenAbsent) return false;
    list.Add(refreshed);
    return true;
}

void BarFollowsErp(IBoardEdit& board, int bar, int oldRow) { board.RelayoutBarRows(oldRow, board.GetBarRow(bar)); }

} // namespace replan
