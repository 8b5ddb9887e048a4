// The main window's state actions: interrupt, appointment, release and
// transfer, carried out in actions/ over the frame's command host.
#include "app/command_host.h"
#include "app/main_frame.h"
#include "actions/appointment.h"
#include "actions/interrupt.h"
#include "actions/release.h"
#include "actions/transfer.h"

void CMainFrame::OnActionsInterrupt() { RunInterrupt(*m_commandHost); }
void CMainFrame::OnActionsRemoveInterruption() { RunRemoveInterruption(*m_commandHost); }
void CMainFrame::OnActionsAppointment() { RunAppointment(*m_commandHost, kAppointmentSet); }
void CMainFrame::OnActionsRemoveAppointment() { RunAppointment(*m_commandHost, kAppointmentClear); }
void CMainFrame::OnActionsRelease() { RunRelease(*m_commandHost); }
void CMainFrame::OnActionsTransfer() { RunTransfer(*m_commandHost); }
