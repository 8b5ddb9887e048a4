#pragma once
// Where a pasted clipboard record goes, and whether Paste has anything to
// read. Both are decided from plain values so that the main window's Paste,
// its command state and the board view's context menu share one rule.
#include <functional>
#include <string_view>

class CClipboardRecord;

// The operation that takes a pasted record.
enum class EPasteRoute {
    kNothing,                // no operation takes this record here
    kRefusedViewType,        // the record was made in a view type this view does not paste
    kRefusedEmptyKey,        // made with nothing selected: no item to plan or move
    kPasteOnQueue,           // board to queue: unassign (CMainFrame::PasteOnQueue)
    kPasteOnBoard,           // queue to board: plan (CMainFrame::PasteOnBoard)
    kPasteRecordToEngineer,  // onto an engineer row (actions/paste_record.h)
    kPasteRecord,            // board to board (actions/paste_record.h)
};

// The pane active when Paste runs (the main window's IsListViewActive).
inline constexpr int kPasteTargetBoard = 0;
inline constexpr int kPasteTargetQueue = 1;

// Routes by the record's own view type, source pane and cut flag and the
// active pane. The current view type only decides whether the record may be
// pasted here at all: the formats keep other records out, but the bytes
// under a format come from whoever offered them.
EPasteRoute RoutePastedRecord(const CClipboardRecord& record, int currentViewType, int target);

// Tells whether the clipboard offers a format (by name).
using ClipboardOffers = std::function<bool(std::string_view formatName)>;

// The format Paste reads in a view type: the first accepted one the
// clipboard offers; "" when it offers none (or the view type is unknown).
std::string_view ClipboardFormatToRead(int viewType, const ClipboardOffers& offers);
// True when Paste has something to read in the view type.
bool IsPasteAvailable(int viewType, const ClipboardOffers& offers);
