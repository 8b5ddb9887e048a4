#pragma once
// The Custom Timescale dialog over the session document, and its place in
// the main window's Custom Timescale command.
#include "dialogs/custom_timescale_dlg.h"

class CMainFrame;
class CSkedraDoc;

class CDocTimescaleHost : public ICustomTimescaleHost {
public:
    explicit CDocTimescaleHost(CSkedraDoc& doc) : m_doc(doc) {}
    CUserSettings& Settings() override;

private:
    CSkedraDoc& m_doc;
};

// Runs the dialog modally, without a parent, on the document's settings;
// true when the planner confirmed.
bool RunCustomTimescaleDlg(CSkedraDoc& doc);
// Makes the dialog the one the main window's Custom Timescale command opens.
void InstallCustomTimescaleDialog(CMainFrame& frame);
