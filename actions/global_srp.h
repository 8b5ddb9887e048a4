#pragma once
// Start/Planning/Global SRP: the ERP's Global SRP run for the selected
// order. The ERP hands the order back when the run ends; the order and its
// lines are written from that answer as one write group, and a run on a
// selection (or from the queue) reloads the view, since the run may have
// changed any order.
class ISkedraSession;

void StartGlobalSrp(ISkedraSession& session);
