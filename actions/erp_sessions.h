#pragma once
// The ERP client's screens for the selected item (the Start menu, the
// Engineers and Hours Accounting items of the context menus) and the few ERP
// programs that need no selection. Each takes its key from the active pane's
// selection, sends one call, and leaves the rest to the ERP client: the
// call's result is not looked at and nothing is read back.
#include <string>

class ISkedraSession;

void StartCall(ISkedraSession& session);
void StartServiceOrders(ISkedraSession& session);
void StartPlannedActivities(ISkedraSession& session);
void StartDetailSrp(ISkedraSession& session);
void StartCalendars(ISkedraSession& session);
void StartServiceOrderActivities(ISkedraSession& session);
void OrderActivityEngineers(ISkedraSession& session);
void StartMaterialRequirementLines(ISkedraSession& session);
void StartLaborRequirementLines(ISkedraSession& session);
void StartOtherRequirementLines(ISkedraSession& session);
void OrderActivityHoursAccounting(ISkedraSession& session);

// The enterprise-modeller browser: through the ERP with back-end version 5;
// with version 6 the web address on the first line of "RVM.ini" in the
// current directory, handed to the desktop's URL opener. Anything but an
// http or https address is refused with a message: the file's line is never
// run as a program.
void StartRvmBrowser(ISkedraSession& session);
// The text of the refusal.
inline constexpr const char* kRvmNotAnAddress =
    "The first line of RVM.ini is not a web address (http or https) and is not opened.";
// True for an http:// or https:// address with a session and no blank or
// control character.
bool IsWebAddress(const std::string& text);

// The order number and activity line of the queue's first selected row
// (column 2 and the value of column 3); empty and 0 with none selected.
struct SQueueKey {
    std::string orno;
    int acln = 0;
    int row = -1;
};
SQueueKey QueueSelectionKey(ISkedraSession& session);
