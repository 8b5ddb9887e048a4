// The main window's Cut, Copy, Paste and Unassign: forwarders to the
// planning actions in actions/.
#include "app/command_host.h"
#include "app/main_frame.h"
#include "actions/clipboard_commands.h"
#include "actions/unassign.h"

void CMainFrame::OnActionsCut() { Cut(*m_commandHost); }
void CMainFrame::OnActionsCopy() { Copy(*m_commandHost); }
void CMainFrame::OnActionsPaste() { Paste(*m_commandHost); }
void CMainFrame::OnActionsUnassign() { Unassign(*m_commandHost); }
bool CMainFrame::OnUpdateActionsPaste() { return IsPasteAvailable(*m_commandHost) == 1; }
