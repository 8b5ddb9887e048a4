#pragma once
// Pastes of a record made on the board. Onto the engineer row last clicked
// (an order of Orders by Engineer, a cut activity of the activity views):
// the item moves to that engineer at the time under the last mouse-down
// point. In the configuration, object and planned views the item stays in
// its configuration or object and moves in time. A copied activity onto
// another engineer becomes an additional assignment at the times of the bar
// it was copied from.
//
// The placing's contract holds (actions/place_on_row.h): nothing changes
// before the ERP has accepted, bars taken off for the question are put back
// as they were when it did not, and after it has the database, the lists and
// the board follow the ERP, a failure being reported.
class CClipboardRecord;
class ISkedraSession;

void PasteRecordToEngineer(ISkedraSession& session, const CClipboardRecord& record);
void PasteRecord(ISkedraSession& session, const CClipboardRecord& record);
// Whether the target row takes the record: an item stays in its own
// configuration or object. Other views take any row.
bool PasteRowAccepts(ISkedraSession& session, const CClipboardRecord& record, int target);
void PasteActivityCopy(ISkedraSession& session, const CClipboardRecord& record, int target);
