#pragma once
// The Find dialog over the main window: its view type, the board's go-to,
// the queue's rows and Activities by Order.
#include "dialogs/find_dlg.h"

#include <functional>

class CMainFrame;

class CFrameFindHost : public IFindHost {
public:
    // Brings an item into view on the board; false when the board lacks it.
    using GoToItemFn = std::function<bool(const std::string&, const std::string&, const std::string&)>;

    // Without goToItem nothing is found on the board and only the queue is searched.
    explicit CFrameFindHost(CMainFrame& frame, GoToItemFn goToItem = {});

    int ViewType() const override;
    int ErpVersion() const override;
    bool GoToItem(const std::string& key1, const std::string& key2, const std::string& key3) override;
    int QueueRowCount() const override;
    std::string QueueText(int row, int column) const override;
    void ShowQueueRow(int row) override;
    void ShowOrderActivities(const std::string& orno, int inQueue) override;

private:
    CMainFrame& m_frame;
    GoToItemFn m_goToItem;
};

// Actions/Find: the dialog runs modally, without a parent, while the main
// window is busy; it does its work itself.
void RunFindDlg(CMainFrame& frame, CFrameFindHost::GoToItemFn goToItem = {});
