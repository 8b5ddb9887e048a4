/*
 * Decides what a paste does without carrying it out. A record first has to be acceptable in the
 * current view, then its own view type, source pane and cut flag choose the route together with
 * the active pane, and last its key must not be empty. The availability check uses the same
 * accepted formats, but looks only at what the clipboard offers.
 */
#include "commands/paste_routing.h"

#include <algorithm>

#include "commands/clipboard_formats.h"
#include "commands/clipboard_record.h"
#include "records/convert.h"
#include "records/view_type.h"

namespace {

// The table of the record's own view type, source pane, cut flag and the
// active pane.
EPasteRoute RouteByTable(const CClipboardRecord& r, int target)
{
    const bool fromBoard = r.m_nSourcePane == CClipboardRecord::kFromBoard;
    const bool fromQueue = r.m_nSourcePane == CClipboardRecord::kFromQueue;
    if (r.m_nViewType == kOrdersByEngineer) {
        // Any target other than the queue counts as the board here.
        if (fromBoard)
            return target == kPasteTargetQueue ? EPasteRoute::kPasteOnQueue : EPasteRoute::kPasteRecordToEngineer;
        if (fromQueue) return target == kPasteTargetBoard ? EPasteRoute::kPasteOnBoard : EPasteRoute::kNothing;
        return EPasteRoute::kNothing;
    }
    if (IsActivityView(r.m_nViewType) && IsEngineerView(r.m_nViewType)) {  // 2 and 6
        if (fromBoard) {
            // A copied board record takes this route whichever pane is active; only a cut one can
            // go back to the queue.
            if (r.m_nCut == 0) return EPasteRoute::kPasteRecord;
            if (r.m_nCut == 1)
                return target == kPasteTargetQueue ? EPasteRoute::kPasteOnQueue
                                                   : EPasteRoute::kPasteRecordToEngineer;
            return EPasteRoute::kNothing;
        }
        if (fromQueue) return target == kPasteTargetBoard ? EPasteRoute::kPasteOnBoard : EPasteRoute::kNothing;
        return EPasteRoute::kNothing;
    }
    // In the remaining view types the source pane, cut flag and target play no part.
    return IsValidViewType(r.m_nViewType) ? EPasteRoute::kPasteRecord : EPasteRoute::kNothing;
}

bool HasEmptyKey(const CClipboardRecord& r)
{
    // Planned activities are identified by configuration and activity code, so one missing part is
    // enough to refuse; other records need only the order number.
    if (IsPlannedActivityView(r.m_nViewType))
        return Trim(r.m_strConfiguration).empty() || Trim(r.m_strActivityCode).empty();
    return Trim(r.m_strOrder).empty();
}

} // namespace

EPasteRoute RoutePastedRecord(const CClipboardRecord& record, int currentViewType, int target)
{
    if (!IsValidViewType(record.m_nViewType)) return EPasteRoute::kNothing;
    const auto accepted = ClipboardFormatsAcceptedBy(currentViewType);
    // Compares format names rather than view types, which lets a record from Activities by
    // Engineer into Activities by Order.
    if (std::find(accepted.begin(), accepted.end(), ClipboardFormatOfView(record.m_nViewType)) == accepted.end())
        return EPasteRoute::kRefusedViewType;
    const EPasteRoute route = RouteByTable(record, target);
    // The key is checked last, so a record with no route here stays kNothing even when its key is
    // empty.
    if (route != EPasteRoute::kNothing && HasEmptyKey(record)) return EPasteRoute::kRefusedEmptyKey;
    return route;
}

std::string_view ClipboardFormatToRead(int viewType, const ClipboardOffers& offers)
{
    // The accepted order decides when several formats are offered.
    for (const std::string_view format : ClipboardFormatsAcceptedBy(viewType))
        if (offers(format)) return format;
    return {};
}

bool IsPasteAvailable(int viewType, const ClipboardOffers& offers)
{
    return !ClipboardFormatToRead(viewType, offers).empty();
}
