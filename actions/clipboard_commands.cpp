/*
 * Carries one planning item between panes through the system clipboard. Cut and Copy share one
 * path that stamps a record with view type, source pane and cut flag, fills in the item and writes
 * it as a block in the view's format. Paste runs the other way: it picks a format on offer, reads
 * and checks the block, then lets the routing choose the operation. The stamps come first because
 * both the filling and the routing depend on them.
 */
#include "actions/clipboard_commands.h"

#include "actions/action_strings.h"

#include "commands/board_edit.h"
#include "commands/session.h"
#include "actions/paste_on_board.h"
#include "actions/paste_on_queue.h"
#include "actions/paste_record.h"
#include "actions/system_clipboard.h"
#include "commands/clipboard_fill.h"
#include "commands/clipboard_formats.h"
#include "commands/clipboard_record.h"
#include "commands/paste_routing.h"
#include "data/data_access.h"
#include "commands/queue_rows.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/view_type.h"

#include <cstdlib>

namespace {

void PutRecordOnClipboard(ISkedraSession& session, bool cut)
{
    CSessionBusy busy(session);
    CClipboardRecord record;
    record.m_nViewType = session.ViewType();
    session.SetCutCopied(cut);
    record.m_nSourcePane = session.IsListViewActive() ? 1 : 0;
    record.m_nCut = cut ? 1 : 0;
    FillClipboardRecord(session, record);
    const std::string_view format = ClipboardFormatOfView(record.m_nViewType);
    if (!format.empty()) PutClipboardBlock(format, WriteClipboardRecord(record));
}

// Works from the row's order number (column 2) and, for activities, its line number (column 3);
// the rest comes from the database. With no row selected, no data access or another view type, the
// record keeps only its stamps.
void FillFromQueue(ISkedraSession& session, CClipboardRecord& record)
{
    IQueueRows& queue = session.Queue();
    const int row = queue.GetFirstSelectedRow();
    CDataAccess* data = session.Data();
    if (row < 0 || !data) return;
    const std::string orno = queue.GetItemText(row, 2);
    const int v = record.m_nViewType;
    if (v == kOrdersByEngineer) {
        COrderRecord order;
        order.orno = orno;
        data->GetOrder(&order);
        TakeOrder(record, order);
    } else if (IsActivityQueueView(v)) {
        CActivityRecord activity;
        activity.orno = orno;
        activity.acln = std::atoi(queue.GetItemText(row, 3).c_str());
        data->LoadStoredActivity(&activity);
        TakeActivityLine(record, activity);
    }
}

bool Offers(std::string_view format) { return ClipboardHasFormat(format); }

} // namespace

void Cut(ISkedraSession& session) { PutRecordOnClipboard(session, true); }
void Copy(ISkedraSession& session) { PutRecordOnClipboard(session, false); }

void FillClipboardRecord(ISkedraSession& session, CClipboardRecord& record)
{
    if (!IsValidViewType(record.m_nViewType)) return;
    if (record.m_nSourcePane == CClipboardRecord::kFromBoard)
        session.Board().FillClipboardRecord(record);
    else
        FillFromQueue(session, record);
}

// The record's own stamps, the current view type and the target pane together pick the operation,
// which reports nothing back.
void PasteClipboardRecord(ISkedraSession& session, const CClipboardRecord& record, int target)
{
    switch (RoutePastedRecord(record, session.ViewType(), target)) {
    case EPasteRoute::kPasteOnQueue: PasteOnQueue(session, record); break;
    case EPasteRoute::kPasteOnBoard: PasteOnBoard(session, record); break;
    case EPasteRoute::kPasteRecordToEngineer: PasteRecordToEngineer(session, record); break;
    case EPasteRoute::kPasteRecord: PasteRecord(session, record); break;
    default: break;  // nothing takes it here, or it names no item
    }
}

void Paste(ISkedraSession& session)
{
    CSessionBusy busy(session);
    const std::string_view format = ClipboardFormatToRead(session.ViewType(), Offers);
    if (format.empty()) return;
    const std::optional<std::string> block = ReadClipboardBlock(format);
    if (!block) return;
    CClipboardRecord record;
    // Any program on the display may offer bytes under the format: a block
    // that is not a whole record is left alone, clipboard and all. A whole
    // record whose times cannot be is refused with what is wrong with it:
    // compared with the database it would pass for another planner's change.
    const CClipboardReadResult read = ReadClipboardRecord(*block, record);
    // Has to come before the Ok test, whose silent return would otherwise swallow this refusal
    // without telling the planner.
    if (IsImpossibleTimes(read.error)) {
        RegisterActionStrings();
        ShowMessageId(read.error == EClipboardReadError::kFinishBeforeStart ? IDS_RECORD_FINISH_BEFORE_START
                                                                            : IDS_RECORD_TIME_OUT_OF_RANGE,
                      ui::kExclamation, ui::kMbOk);
        return;
    }
    if (!read.Ok()) return;
    PasteClipboardRecord(session, record, session.IsListViewActive() ? 1 : 0);
    // Reached whatever the routing did, so a cut record is pasted once, while a copied one stays
    // and can be pasted again. The early returns above leave both clipboard and cut flag as they
    // were.
    if (record.m_nCut == 1) EmptyClipboard();
    session.Board().ClearCutFlag();
}

// Calls the overload that takes a view type and a format probe. Only formats are looked at, not
// the block, so Paste may still find nothing usable.
bool IsPasteAvailable(ISkedraSession& session) { return IsPasteAvailable(session.ViewType(), Offers); }
