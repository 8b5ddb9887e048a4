#pragma once
// The board lists of the engineer rows, read ahead on two more sessions while
// the view load and the board fill go on, a group of engineers a statement:
// the fill asks for one engineer after another in the order of the engineer
// list, and each answer is usually read by the time it is asked for; else
// the fill waits for the statement of its group. Only the rows of a session
// that would not open are read by the fill itself.
//
// What is handed out is what a direct read gives: the same rows, read for a
// group of engineers at once on a session like the document's, after the
// view load began rather than when the row is filled (as another planner's
// change between the two is caught by the next refresh either way).
// Take ends the read-ahead for good (the caller reads directly from then on)
// for an engineer that is not the next in the list, for another period, or
// once the document's session has written anything since the start. The
// statements are told to the document's observer when their first row is
// taken, in the order the fill asks for the rows.
#include "app/reading_sessions.h"
#include "data/data_access.h"
#include "records/activity_list.h"
#include "records/datetime.h"
#include "records/engineer.h"
#include "records/order_list.h"
#include "records/user_settings.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CAssignedWorkPrefetch {
public:
    enum class EKind { kOrders, kActivities };
    // What Take did: handed the list over; left this row to the caller
    // (read-ahead goes on); or ended, the caller reads this row and the rest.
    enum class ETake { kServed, kReadDirectly, kEnded };

    // Starts reading, for each engineer of the list in its order, what
    // LoadAssignedServiceOrders (or ...Activities) of data reads.
    // The sessions come from, and go back to, sessions.
    CAssignedWorkPrefetch(const CDataAccess& data, CReadingSessions& sessions, EKind kind,
                          const CEngineerList& engineers, const CUserSettings& settings, const CDateTime& begin,
                          const CDateTime& end);
    // Stops reading ahead (a read under way ends first) and drops the rest.
    ~CAssignedWorkPrefetch();
    CAssignedWorkPrefetch(const CAssignedWorkPrefetch&) = delete;
    CAssignedWorkPrefetch& operator=(const CAssignedWorkPrefetch&) = delete;

    // The engineer's list into list, waiting for it while it is being read.
    ETake Take(const CEngineerRecord& engineer, const CDateTime& begin, const CDateTime& end, COrderList& list);
    ETake Take(const CEngineerRecord& engineer, const CDateTime& begin, const CDateTime& end, CActivityList& list);

private:
    struct CSlot {
        CEngineerRecord engineer;
        bool claimed = false;  // by a reading session, or by the fill that reads it itself
        bool read = false;
        bool ok = false;
        COrderList orders;
        CActivityList activities;
        std::vector<std::string> statements;
    };

    void Run(size_t worker);
    // The next slot once it is read, when it serves this request; else null
    // and what the caller is to do.
    CSlot* Next(EKind kind, const CEngineerRecord& engineer, const CDateTime& begin, const CDateTime& end,
                ETake& outcome);
    template <class List>
    ETake TakeList(EKind kind, const CEngineerRecord& engineer, const CDateTime& begin, const CDateTime& end,
                   List CSlot::*from, List& list);

    const CDataAccess& m_data;
    const EKind m_kind;
    const CUserSettings m_settings;
    const CDateTime m_begin;
    const CDateTime m_end;
    const std::uint64_t m_executedAtStart;
    // Two sessions, each reading every second group of engineers in one
    // statement: one statement's round trip to the server hides behind the
    // other's, and a board of engineers costs a few statements instead of
    // one per row. A group small enough that the fill, which waits for the
    // first one, starts at once.
    static constexpr size_t kWorkers = 2;
    static constexpr size_t kEngineersPerRead = 50;
    CReadingSessions& m_sessions;
    CReadingSessions::CLease m_leases[kWorkers];
    std::unique_ptr<CDataAccess> m_readers[kWorkers];  // each its worker's until the workers end

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<CSlot> m_slots;  // sized once; claimed by the sessions and the fill
    size_t m_next = 0;           // the slot the next request must be for
    bool m_stop = false;
    bool m_ended = false;
    bool m_opened[kWorkers] = {true, true};  // false once a session would not open
    std::jthread m_workers[kWorkers];  // last: they start once everything above is set
};
