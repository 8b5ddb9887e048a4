// How the model's ERP places an order's work when the order moves, and the
// length it plans when the board leaves it open.
#include "standins/erp/erp_model.h"

#include <algorithm>

#include "records/convert.h"

using erpmodel::DurationSeconds;
using erpmodel::SpanOf;
using erpmodel::SWorkSpan;

long CErpModel::ActivityLength(const CActivityRecord& activity)
{
    if (const long planned = DurationSeconds(activity.acdu)) return planned;
    const auto span = SpanOf(activity.pstm, activity.pftm);
    return span ? std::max(0L, span->Length()) : 0;
}

long CErpModel::OrderLength(const COrderRecord& order) const
{
    if (const long planned = DurationSeconds(order.ordu)) return planned;
    // Without a duration of its own the order lasts as long as its activities.
    long activities = 0;
    for (const auto& [key, activity] : m_activities)
        if (key.first == Key(order.orno)) activities += ActivityLength(activity);
    if (activities > 0) return activities;
    const auto span = SpanOf(order.pstm, order.pftm);
    return span ? std::max(0L, span->Length()) : 0;
}

// Moves the order to the new engineer and times, taking its work along. The
// old engineer's lines go to the new one; when there is none to hand over,
// the new engineer gets one line (header line 0) over the whole order.
void CErpModel::SetOrderEngineer(COrderRecord& order, const std::string& emno, long start, long finish, bool keepOld,
                                 const std::string& oldEngineer)
{
    const auto before = SpanOf(order.pstm, order.pftm);
    const SWorkSpan now = erpmodel::RequestedSpan(start, finish, OrderLength(order));
    if (!keepOld) order.emno = emno;
    erpmodel::SetDates(now, order.pstm, order.pftm);
    if (order.osta == kWorkFree) order.osta = kWorkPlanned;
    PlaceOrderWork(order.orno, before, now);

    bool handedOver = false;
    for (auto& [key, line] : m_assignments) {
        if (keepOld || key.first != Key(order.orno) || TrimRight(line.emno) != TrimRight(oldEngineer)) continue;
        line.emno = emno;
        handedOver = true;
    }
    if (!handedOver && !Trim(emno).empty()) {
        CErpModelAssignment line;
        line.orno = order.orno;
        line.asln = NextAssignmentLine(order.orno);
        line.emno = emno;
        erpmodel::SetDates(now, line.pstm, line.pftm);
        m_assignments[{Key(order.orno), line.asln}] = line;
    }
}

// An order that keeps its length moves its work along unchanged: every
// activity and every assignment line moves by the same time and keeps its
// own length. An order whose length changes, or that had no times (planned
// from the queue), gets its activities laid out one after another from its
// new start in line order, each keeping its own length (its planned span,
// else its duration); the order's length does not squeeze them. A line
// follows its activity (a header line, activity 0, follows the order): it
// moves by the activity's shift and keeps its own length, so lines of one
// activity at different times stay apart; a line without times, or of work
// that changed length, takes the times of that work.
void CErpModel::PlaceOrderWork(const std::string& orno, const std::optional<SWorkSpan>& before, const SWorkSpan& now)
{
    struct SMove {
        std::optional<SWorkSpan> before;
        SWorkSpan now;
    };
    const SMove orderMove{before, now};
    std::map<int, SMove> activityMoves;
    const bool keepsLength = before && before->Length() == now.Length();
    long next = now.start;
    for (auto& [key, activity] : m_activities) {  // in line order
        if (key.first != Key(orno)) continue;
        const auto was = SpanOf(activity.pstm, activity.pftm);
        SWorkSpan placed;
        if (keepsLength && was) {
            placed = was->Shifted(now.start - before->start);
        } else {
            placed = {next, next + (was ? std::max(0L, was->Length()) : DurationSeconds(activity.acdu))};
            next = placed.finish;
        }
        erpmodel::SetDates(placed, activity.pstm, activity.pftm);
        if (activity.asta == kWorkFree) activity.asta = kWorkPlanned;
        activityMoves[activity.acln] = {was, placed};
    }
    for (auto& [key, line] : m_assignments) {
        if (key.first != Key(orno)) continue;
        const auto found = line.acln == 0 ? activityMoves.end() : activityMoves.find(line.acln);
        const SMove& move = found == activityMoves.end() ? orderMove : found->second;
        const auto was = SpanOf(line.pstm, line.pftm);
        const bool shifts = was && move.before && move.before->Length() == move.now.Length();
        erpmodel::SetDates(shifts ? was->Shifted(move.now.start - move.before->start) : move.now, line.pstm, line.pftm);
    }
}
