#pragma once
// The fields a clipboard record takes from the order or the activity line it
// carries, whether it is cut from a board bar or from a queue row.
#include "commands/clipboard_record.h"
#include "records/activity_record.h"
#include "records/order_record.h"

// The order's number, its own engineer, planned times and status.
inline void TakeOrder(CClipboardRecord& record, const COrderRecord& order)
{
    record.m_strOrder = order.orno;
    record.m_strOrderEngineer = order.emno;
    record.m_dtStart = order.pstm.Value();
    record.m_dtFinish = order.pftm.Value();
    record.m_nOrderStatus = order.osta;
}

// The activity line with its assignment's planned times and the activity's status.
inline void TakeActivityLine(CClipboardRecord& record, const CActivityRecord& activity)
{
    record.m_strOrder = activity.orno;
    record.m_nActivityLine = activity.acln;
    record.m_dtStart = activity.asgPstm.Value();
    record.m_dtFinish = activity.asgPftm.Value();
    record.m_nActivityStatus = activity.asta;
}
