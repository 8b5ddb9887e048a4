#pragma once
// The statuses the ERP gives the work on the board: `osta` of a service
// order, `asta` of an activity (they share one set), and `stat` of a planned
// activity. The record fields stay ints: they are database columns, and a
// row may hold a status this program has no name for. Never renumber: the
// numbers are the ERP's.

// An order's or an activity's status.
enum WorkStatus : int {
    kWorkFree = 5,
    kWorkPlanned = 10,
    kWorkReleased = 15,
    kWorkCompleted = 20,
    kWorkCosted = 23,
    kWorkClosed = 25,
    kWorkCanceled = 35,
};

// A planned activity's status.
enum PlanStatus : int {
    kPlanFree = 5,
    kPlanReleased = 10,
    kPlanFinal = 15,
};

// Not released yet: the planner may still move the work freely.
inline constexpr bool IsFreeOrPlanned(int status) { return status == kWorkFree || status == kWorkPlanned; }

// Free, Planned or Released: the work is still to be done, and an engineer
// may still be taken off it.
inline constexpr bool IsOpenWork(int status) { return IsFreeOrPlanned(status) || status == kWorkReleased; }

// Completed or beyond.
inline constexpr bool IsDoneWork(int status) { return status >= kWorkCompleted; }
