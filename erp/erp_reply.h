#pragma once
// The one reading of what the ERP answered to a call that asks it to change
// something. Every call answers with a number as text; which numbers mean
// "done" belongs to the road that made the call, and each road names its set
// below. An answer that is blank or holds anything but one whole number reads
// as the "-1" of a call that could not run: never as a yes, whatever the road
// accepts.
#include <array>
#include <span>
#include <string_view>

// An ERP boolean, as ".interruptorder(" answers the order's interrupted flag
// after the call.
inline constexpr long kErpYes = 1;
inline constexpr long kErpNo = 2;

// The answers of ".removeengineerforactivity(" that mean the engineer is off
// the activity.
inline constexpr long kEngineerRemoved = 0;
inline constexpr long kRemovedWithOrderActivities = 10;  // the order's other activities went with it
inline constexpr long kStillPlannedWithOthers = 20;      // the activity keeps its other engineers

// ---- the answers each road takes as a yes --------------------------------------------------------

// Most changes: 0, done.
inline constexpr std::array<long, 1> kChangeDone{0};
// An activity rescheduled onto an engineer's row: 10 is a yes too. Without
// an engineer change (the objects view, a paste there, a copy) only 0 is.
inline constexpr std::array<long, 2> kActivityOnEngineerRowPlaced{0, 10};
// The interruption of an interrupted order lifted before it is placed from
// the queue: 0, or the ERP's "no" for the flag.
inline constexpr std::array<long, 2> kDroppedOrderResumed{0, kErpNo};
// Actions/Interrupt: the flag after the call is "yes".
inline constexpr std::array<long, 1> kOrderInterrupted{kErpYes};
// Actions/Remove Interruption: the flag after the call is "no".
inline constexpr std::array<long, 1> kInterruptionRemoved{kErpNo};
// ".releaseactivity(": 0 the activity released, 10 or 20 the order released
// with it.
inline constexpr std::array<long, 3> kActivityReleaseAccepted{0, 10, 20};
// ".removeengineerforactivity(": each way of taking the engineer off.
inline constexpr std::array<long, 3> kActivityRemovalAccepted{kEngineerRemoved, kRemovedWithOrderActivities,
                                                              kStillPlannedWithOthers};

class CErpReply {
public:
    // The number of a call that could not run.
    static constexpr long kCallFailed = -1;

    explicit CErpReply(std::string_view returnValue, std::span<const long> acceptedCodes = kChangeDone);

    // The ERP answered one of the codes the road accepts.
    bool Accepted() const { return m_accepted; }
    // The number the ERP answered; kCallFailed when it gave none.
    long Code() const { return m_code; }
    // The call ran and the ERP answered a number of its own: for the roads
    // that take any answer but a failed call.
    bool Answered() const { return m_code != kCallFailed; }

private:
    long m_code = kCallFailed;
    bool m_accepted = false;
};
