#pragma once
// The queue's list of an engineer view, read on a session of its own while
// the board fills: the queue statement is the longest of a view load, and
// the board's rows and its first paint need none of it. The list is taken
// when the queue is filled; until then the document's queue list is empty.
//
// What is handed out is what a direct read gives: the same statement on a
// session like the document's, run at the view load rather than after the
// board fill (as another planner's change between the two is caught by the
// next refresh either way). Take reads directly instead when the session
// did not open, the read failed (the direct read then says why, where the
// planner sees it), or the document's session has written anything since
// the start. The statements are told to the document's observer when the
// result is taken.
#include "app/reading_sessions.h"
#include "data/data_access.h"
#include "records/activity_list.h"
#include "records/datetime.h"
#include "records/order_list.h"
#include "records/order_record.h"
#include "records/user_settings.h"

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

class CQueuePrefetch {
public:
    // Starts reading what LoadServiceOrders (kLoadQueue) of data reads, on
    // a session from sessions.
    CQueuePrefetch(const CDataAccess& data, CReadingSessions& sessions, const CUserSettings& settings,
                   const CDateTime& begin, const CDateTime& end);
    // Starts reading what LaodServiceActivities (kLoadQueue) of data reads.
    CQueuePrefetch(const CDataAccess& data, CReadingSessions& sessions, const CUserSettings& settings,
                   const CDateTime& begin, const CDateTime& end, int viewType, const COrderRecord& viewOrder);
    // Waits for a read under way (its result is dropped); the session goes back.
    ~CQueuePrefetch();
    CQueuePrefetch(const CQueuePrefetch&) = delete;
    CQueuePrefetch& operator=(const CQueuePrefetch&) = delete;

    // The queue's list into list, waiting for it while it is being read; the
    // direct read on data when the read-ahead cannot serve. Once only.
    void Take(CDataAccess& data, COrderList& list);
    void Take(CDataAccess& data, CActivityList& list);
    bool ReadsActivities() const { return m_activities; }

private:
    struct CResult {
        bool ok = false;
        COrderList orders;
        CActivityList activities;
        std::vector<std::string> statements;
    };
    // The queue's statement on the session given, into result's list.
    bool Read(CDataAccess& session, CResult& result) const;
    // The result when it serves; else false and the caller reads directly.
    bool Served(const CDataAccess& data, CResult& result);
    template <class List>
    void TakeList(CDataAccess& data, List CResult::*from, List& list);

    const bool m_activities;
    const CUserSettings m_settings;
    const CDateTime m_begin;
    const CDateTime m_end;
    const int m_viewType;
    const COrderRecord m_viewOrder;
    const std::uint64_t m_executedAtStart;
    CReadingSessions& m_sessions;
    CReadingSessions::CLease m_lease;
    std::unique_ptr<CDataAccess> m_reader;  // the read's until it is over
    std::future<CResult> m_result;          // last: the read starts once everything above is set
};
