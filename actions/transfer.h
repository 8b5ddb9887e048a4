#pragma once
// Transfer: the ERP transfers the planned activities into service orders.
// Nothing is reloaded here; a transfer the ERP did not carry out is shown.
class ISkedraSession;

void RunTransfer(ISkedraSession& session);
