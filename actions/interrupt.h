#pragma once
// Interrupt and Remove Interruption of a released service order, in the
// order views. The ERP decides; then the order's interrupted flag is written
// with its audit row and, in Orders by Engineer, the order moves between the
// board and the queue.
class ISkedraSession;

// The order of the board's selected bar, whichever pane is active.
void RunInterrupt(ISkedraSession& session);
// The board's selected bar while the board is active, else the queue's
// first selected row.
void RunRemoveInterruption(ISkedraSession& session);
