#pragma once
// Paste of an order or activity taken from the queue onto the engineer row
// last clicked on the board, at the time under the last mouse-down point.
class CClipboardRecord;
class ISkedraSession;

void PasteOnBoard(ISkedraSession& session, const CClipboardRecord& record);
