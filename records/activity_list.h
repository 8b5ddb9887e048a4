#pragma once
#include "records/activity_record.h"
#include "records/value_list.h"

// Indexed by order number: an order's activities are few, and CopyByOrder
// takes them all in list order.
struct CActivityKey {
    const std::string& operator()(const CActivityRecord& r) const { return r.orno; }
};

// The activities of one purpose (queue, activity views, ...).
class CActivityList : public CKeyedList<CActivityRecord, CActivityKey> {
public:
    using Base = CKeyedList<CActivityRecord, CActivityKey>;
    using Base::GetFirst;
    using Base::GetNext;

    // Pointer forms sharing the one cursor; a pointer is valid until its
    // element is removed.
    CActivityRecord* GetFirst() { return GetFirstPtr(); }
    CActivityRecord* GetNext() { return GetNextPtr(); }

    // Removes the first element with the record's orno, acln and asln. An
    // activity shared by engineers has a line per engineer on the board, so
    // the assignment line decides which one goes; queue elements carry asln 0.
    void Remove(CActivityRecord record);
    // The first element of the argument's order line; with an asln above 0
    // also of that assignment line. Copied into the argument; the cursor
    // rests behind it.
    bool Find(CActivityRecord& record);
    // The first element with the argument's orno, acln and asln (also asln 0).
    bool FindExact(CActivityRecord& record);
    // Empties out, then copies into it every element of key's order, in list
    // order; this list's walk has ended afterwards.
    void CopyByOrder(CActivityList& out, CActivityRecord key);
    // Puts a copy of record in place of the first element with the key's
    // orno, acln and asln (same position); false when none. Cursor untouched.
    bool Replace(const CActivityRecord& key, const CActivityRecord& record);
};
