#pragma once
// Cut, Copy and Paste of one planning item. Cut and Copy put a record of
// the selected bar or queue row on the system clipboard in the format of
// the view type; Paste reads it back and routes it by where it came from
// and which pane is active. Cut removes nothing: the item moves when the
// record is pasted, and a cut record leaves the clipboard with its first
// paste, whatever that paste did.
class CClipboardRecord;
class ISkedraSession;

void Cut(ISkedraSession& session);
void Copy(ISkedraSession& session);
void Paste(ISkedraSession& session);

// Fills the item members of a record whose view type, source pane and cut
// flag are set: from the board's selected bar, or from the queue's first
// selected row as the database holds it.
void FillClipboardRecord(ISkedraSession& session, CClipboardRecord& record);
// Hands a record to the operation its routing names; target is the active
// pane (kPasteTargetBoard or kPasteTargetQueue).
void PasteClipboardRecord(ISkedraSession& session, const CClipboardRecord& record, int target);
// True when the clipboard offers a format the current view type pastes.
bool IsPasteAvailable(ISkedraSession& session);
