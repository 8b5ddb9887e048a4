#include "app/dlg_host_timescale.h"

#include "app/doc.h"
#include "app/main_frame.h"

CUserSettings& CDocTimescaleHost::Settings() { return m_doc.m_settings; }

bool RunCustomTimescaleDlg(CSkedraDoc& doc)
{
    CDocTimescaleHost host(doc);
    CCustomTimescaleDlg dlg(host);
    // The dialog's result, not its count text: a count of 999 may be confirmed.
    return dlg.exec() == QDialog::Accepted;
}

void InstallCustomTimescaleDialog(CMainFrame& frame)
{
    frame.m_customTimescaleDialog = [&frame] { return RunCustomTimescaleDlg(frame.GetDocument()); };
}
