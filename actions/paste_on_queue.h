#pragma once
// A cut board item pasted into the queue: its engineer is taken off it and
// it moves from the board to the queue.
class CClipboardRecord;
class ISkedraSession;

void PasteOnQueue(ISkedraSession& session, const CClipboardRecord& record);
