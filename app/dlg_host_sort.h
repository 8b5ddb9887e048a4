#pragma once
// The Sort Unassigned Queue dialog over the main window and the document.
#include "dialogs/sort_unassigned_dlg.h"

class CMainFrame;

class CFrameSortHost : public ISortUnassignedHost {
public:
    explicit CFrameSortHost(CMainFrame& frame) : m_frame(frame) {}
    int ViewType() const override;
    int ErpVersion() const override;
    CUserSettings& Settings() override;
    CUserSettingsList& SettingsList() override;

private:
    CMainFrame& m_frame;
};

// Options/Sort Unassigned View: the dialog runs modally, without a parent,
// while the main window is busy; then the queue sorts itself again from the
// settings, whether the planner confirmed or not.
void RunSortUnassignedDlg(CMainFrame& frame);
