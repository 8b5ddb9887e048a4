/*
 * Fills the main window's table of dialog callbacks, so that the window starts a dialog without
 * knowing its class. Nothing is built at installation: when a dialog callback runs, it makes a
 * host over the document or the window, hands it to a dialog and stays in it until the user closes
 * it. The callbacks that need the window hold it by reference, so they must not be called after it
 * is gone.
 */
#include "app/frame_dialogs.h"

#include "app/dlg_host_capacity.h"
#include "app/dlg_host_find.h"
#include "app/dlg_host_progress.h"
#include "app/dlg_host_settings.h"
#include "app/dlg_host_sort.h"
#include "app/dlg_host_timescale.h"
#include "app/dlg_host_tooltip.h"
#include "app/main_frame.h"
#include "dialogs/capacity_calculator_dlg.h"
#include "dialogs/order_progress_dlg.h"
#include "dialogs/overtime_dlg.h"
#include "dialogs/sort_unassigned_dlg.h"
#include "dialogs/sync_data_dlg.h"
#include "dialogs/user_settings_editor.h"
#include "dialogs/tooltip_fields_dlg.h"

#include <QDesktopServices>
#include <QUrl>

void InstallFrameDialogs(CMainFrame& frame)
{
    InstallCustomTimescaleDialog(frame);
    CFrameDialogs& d = frame.m_dialogs;
    d.settingsEditor = [&frame](const std::string& code, int mode) {
        CSettingsEditorHost host(frame.GetDocument());
        CUserSettingsEditor editor;
        return editor.Run(code, mode, 0, host);
    };
    d.find = [&frame] {
        RunFindDlg(frame, [&frame](const std::string& first, const std::string& second, const std::string& third) {
            // Without a board view the answer is the same false as for an item not found, and the
            // active pane stays as it was.
            if (!frame.m_pBoardView || !frame.m_pBoardView->GoToItem(first, second, third)) return false;
            // The actions follow the bar Find selected, not the pane that had the focus before.
            frame.ActivatePane(0);
            return true;
        });
    };
    d.sortUnassigned = [&frame] {
        // The host is declared before the dialog that refers to it, so it is destroyed after it;
        // the callbacks below keep the same order.
        CFrameSortHost host(frame);
        CSortUnassignedDlg dlg(host);
        dlg.exec();
    };
    d.capacityCalculator = [&frame] {
        CCapacityDlgHost host(frame.GetDocument());
        CCapacityCalculatorDlg dlg(host);
        dlg.exec();
    };
    d.overtimeInfo = [&frame] {
        CCapacityDlgHost host(frame.GetDocument());
        COvertimeInfoDlg dlg(host);
        dlg.exec();
    };
    d.orderProgress = [&frame](const COrderRecord& order) {
        COrderProgressHost host(frame.GetDocument());
        COrderProgressDlg dlg(host);
        // The order must be set before exec, which returns only when the dialog has closed.
        dlg.SetOrder(order);
        dlg.exec();
    };
    d.synchronize = [&frame] {
        // m_sync is followed when the command runs, not at installation, so it has to be set by
        // then.
        CSyncDataHost host(frame.GetDocument(), frame.m_sync->threads);
        CSyncDataDlg dlg(host);
        dlg.exec();
    };
    d.toolTips = [&frame] {
        CToolTipFieldsDocHost host(frame.GetDocument());
        CToolTipFieldsDlg dlg(host);
        dlg.exec();
    };
    // Only a checked web address gets here; the desktop's opener runs no program for it.
    d.openUrl = [](const std::string& url) { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); };
}
