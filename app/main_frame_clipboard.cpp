// The main window's Cut, Copy, Paste and Unassign: forwarders to the
// planning actions in actions/.
#include "app/frame_session.h"
#include "app/main_frame.h"
#include "actions/clipboard_commands.h"
#include "actions/unassign.h"

void CMainFrame::OnActionsCut() { Cut(*m_session); }
void CMainFrame::OnActionsCopy() { Copy(*m_session); }
void CMainFrame::OnActionsPaste() { Paste(*m_session); }
void CMainFrame::OnActionsUnassign() { Unassign(*m_session); }
bool CMainFrame::OnUpdateActionsPaste() { return IsPasteAvailable(*m_session); }
