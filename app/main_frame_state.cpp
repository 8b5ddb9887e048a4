// The main window's state actions: interrupt, appointment, release and
// transfer, carried out in actions/ over the frame's command host.
#include "app/frame_session.h"
#include "app/main_frame.h"
#include "actions/appointment.h"
#include "actions/interrupt.h"
#include "actions/release.h"
#include "actions/transfer.h"

void CMainFrame::OnActionsInterrupt() { RunInterrupt(*m_session); }
void CMainFrame::OnActionsRemoveInterruption() { RunRemoveInterruption(*m_session); }
void CMainFrame::OnActionsAppointment() { RunAppointment(*m_session, kAppointmentSet); }
void CMainFrame::OnActionsRemoveAppointment() { RunAppointment(*m_session, kAppointmentClear); }
void CMainFrame::OnActionsRelease() { RunRelease(*m_session); }
void CMainFrame::OnActionsTransfer() { RunTransfer(*m_session); }
