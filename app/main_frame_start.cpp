// The main window's Start commands: the ERP's screens for the selection, the
// modeller browser and Global SRP, each a forwarder to its planning action,
// and their command states.
#include "actions/details_commands.h"
#include "actions/erp_sessions.h"
#include "actions/global_srp.h"
#include "actions/start_command_states.h"
#include "app/doc.h"
#include "app/frame_session.h"
#include "app/main_frame.h"
#include "queue/queue_view_interface.h"
#include "res/command_ids.h"
#include "view/board_view_interface.h"

#include <QAction>

// Passes each Start command on to a function that works on the frame's session, or to the board
// for the skills screen. One table, kStartCommands, drives both the connecting of the actions and
// the later updates of their enabled state. ConnectStartCommands comes first; UpdateStartCommandUI
// then asks StartCommandEnabled for each row, which reads the board and the queue, so both must
// exist by then. The session must exist before a command is triggered.
void CMainFrame::OnStartCall() { StartCall(*m_session); }
void CMainFrame::OnStartServiceOrders() { StartServiceOrders(*m_session); }
void CMainFrame::OnStartPlannedActivities() { StartPlannedActivities(*m_session); }
void CMainFrame::OnStartDetailSrp() { StartDetailSrp(*m_session); }
void CMainFrame::OnStartCalendars() { StartCalendars(*m_session); }
void CMainFrame::OnStartServiceOrderActivities() { StartServiceOrderActivities(*m_session); }
void CMainFrame::OnOrderActivityEngineers() { OrderActivityEngineers(*m_session); }
void CMainFrame::OnStartMaterialRequirementLines() { StartMaterialRequirementLines(*m_session); }
void CMainFrame::OnStartLaborRequirementLines() { StartLaborRequirementLines(*m_session); }
void CMainFrame::OnStartOtherRequirementLines() { StartOtherRequirementLines(*m_session); }
void CMainFrame::OnOrderActivityHoursAccounting() { OrderActivityHoursAccounting(*m_session); }
void CMainFrame::OnStartRvmBrowser() { StartRvmBrowser(*m_session); }
void CMainFrame::OnStartOrderDetails() { StartOrderDetails(*m_session); }
void CMainFrame::OnStartActivityDetails() { StartActivityDetails(*m_session); }
void CMainFrame::OnStartGlobalSrp() { StartGlobalSrp(*m_session); }
// The engineer row's own screen: the board view knows the row.
void CMainFrame::OnStartSkills() { m_board->OnSkills(); }

namespace {
// The Start commands that are no planning commands (commands/action_table).
struct SStartCommand {
    int id;
    // A pointer to a member taking no arguments, so it can be connected directly to the action's
    // signal.
    void (CMainFrame::*handler)();
};
// A row added here gets its connection and its state updates together. Handlers above without a
// row, such as OnStartServiceOrders, are not connected by this table.
constexpr SStartCommand kStartCommands[] = {
    {ID_START_CALL, &CMainFrame::OnStartCall},
    {ID_START_PLANNED_ACTIVITIES, &CMainFrame::OnStartPlannedActivities},
    {ID_START_GLOBAL_SRP, &CMainFrame::OnStartGlobalSrp},
    {ID_START_DETAIL_SRP, &CMainFrame::OnStartDetailSrp},
    {ID_START_CALENDARS, &CMainFrame::OnStartCalendars},
    {ID_START_RVM_BROWSER, &CMainFrame::OnStartRvmBrowser},
    {ID_ORDER_ACTIVITY_HOURS_ACCOUNTING, &CMainFrame::OnOrderActivityHoursAccounting},
    {ID_START_SKILLS, &CMainFrame::OnStartSkills},
};
} // namespace

// To be called once: a second call would connect every action again, and one click would then run
// its handler twice. Ids without an action are skipped.
void CMainFrame::ConnectStartCommands()
{
    for (const SStartCommand& c : kStartCommands)
        if (QAction* action = Command(c.id)) {
            // Only a starting value; UpdateStartCommandUI replaces it with the state the selection
            // allows.
            action->setEnabled(true);
            connect(action, &QAction::triggered, this, c.handler);
        }
}

// Collects the view, the ERP version and the selections into one context and leaves the decision
// to IsStartCommandEnabled, so the rules themselves are not kept here.
bool CMainFrame::StartCommandEnabled(int id) const
{
    SStartCommandContext context;
    context.viewType = m_nViewType;
    context.erpVersion = m_doc.m_nErpVersion;
    context.queueActive = IsListViewActive() != 0;
    // Exactly one of the two is set: the board counts as active whenever the list is not.
    context.boardActive = !context.queueActive;
    context.barSelected = m_board->HasSelectedBar();
    context.rowSelected = m_queue->HasSelectedRow();
    // Row 0 is a valid selection; a negative number means no row.
    context.boardRowSelected = m_board->Edit().SelectedRow() >= 0;
    return IsStartCommandEnabled(id, context);
}

void CMainFrame::UpdateStartCommandUI()
{
    for (const SStartCommand& c : kStartCommands)
        if (QAction* action = Command(c.id)) action->setEnabled(StartCommandEnabled(c.id));
}
