#include "actions/clipboard_commands.h"

#include "view/board_view_interface.h"
#include "actions/command_host.h"
#include "actions/paste_on_board.h"
#include "actions/paste_on_queue.h"
#include "actions/system_clipboard.h"
#include "commands/clipboard_fill.h"
#include "commands/clipboard_formats.h"
#include "commands/clipboard_record.h"
#include "commands/paste_routing.h"
#include "data/data_access.h"
#include "queue/queue_view_interface.h"
#include "records/view_type.h"

#include <cstdlib>

namespace {

void PutRecordOnClipboard(ICommandHost& host, bool cut)
{
    CCommandBusy busy(host);
    CClipboardRecord record;
    record.m_nViewType = host.ViewType();
    host.SetCutCopied(cut);
    record.m_nSourcePane = host.IsListViewActive();
    record.m_nCut = cut ? 1 : 0;
    FillClipboardRecord(host, record);
    const std::string_view format = ClipboardFormatOfView(record.m_nViewType);
    if (!format.empty()) PutClipboardBlock(format, WriteClipboardRecord(record));
}

void FillFromQueue(ICommandHost& host, CClipboardRecord& record)
{
    IQueueView& queue = host.Queue();
    const int row = queue.GetFirstSelectedRow();
    CDataAccess* data = host.Data();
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
        data->LoadActivity(&activity);
        TakeActivityLine(record, activity);
    }
}

bool Offers(std::string_view format) { return ClipboardHasFormat(format); }

} // namespace

void Cut(ICommandHost& host) { PutRecordOnClipboard(host, true); }
void Copy(ICommandHost& host) { PutRecordOnClipboard(host, false); }

void FillClipboardRecord(ICommandHost& host, CClipboardRecord& record)
{
    if (!IsValidViewType(record.m_nViewType)) return;
    if (record.m_nSourcePane == CClipboardRecord::kFromBoard)
        host.Board().FillClipboardRecord(record);
    else
        FillFromQueue(host, record);
}

void PasteClipboardRecord(ICommandHost& host, const CClipboardRecord& record, int target)
{
    switch (RoutePastedRecord(record, host.ViewType(), target)) {
    case EPasteRoute::kPasteOnQueue: PasteOnQueue(host, record); break;
    case EPasteRoute::kPasteOnBoard: PasteOnBoard(host, record); break;
    case EPasteRoute::kPasteRecordToEngineer: host.Board().PasteRecordToEngineer(record); break;
    case EPasteRoute::kPasteRecord: host.Board().PasteRecord(record); break;
    default: break;  // nothing takes it here, or it names no item
    }
}

void Paste(ICommandHost& host)
{
    CCommandBusy busy(host);
    const std::string_view format = ClipboardFormatToRead(host.ViewType(), Offers);
    if (format.empty()) return;
    const std::optional<std::string> block = ReadClipboardBlock(format);
    if (!block) return;
    CClipboardRecord record;
    // Any program on the display may offer bytes under the format: a block
    // that is not a whole record is left alone, clipboard and all.
    if (!ReadClipboardRecord(*block, record).Ok()) return;
    PasteClipboardRecord(host, record, host.IsListViewActive());
    if (record.m_nCut == 1) EmptyClipboard();
    host.Board().ClearCutFlag();
}

int IsPasteAvailable(ICommandHost& host) { return IsPasteAvailable(host.ViewType(), Offers); }
