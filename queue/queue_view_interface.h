#pragma once
// What the main window asks of the queue view, besides its rows
// (commands/queue_rows.h). CListCtrlView implements it in the program; tests
// put recorders in its place. No Qt here but the widget the splitter holds.
#include "commands/queue_rows.h"
#include "commands/allowed_actions.h"

#include <string>

class QWidget;

class IQueueView : public IQueueRows {
public:
    virtual ~IQueueView() = default;
    virtual QWidget* Widget() = 0;

    // 0 order columns, any other value activity columns.
    virtual void SetupColumns(int listType) = 0;
    virtual void SetupOrderColumns() = 0;
    virtual void SetupActivityColumns() = 0;
    virtual void ClearCommandFlags() = 0;
    // Cuts the row image list back to its four fixed images.
    virtual void TrimImageList() = 0;
    virtual void FillOrders() = 0;
    virtual void FillActivities() = 0;

    virtual void FlashTick() = 0;
    virtual void ClearHighlight() = 0;

    virtual bool IsActive() const = 0;
    virtual bool HasSelectedRow() const = 0;
    // The planner is in the middle of a gesture on the queue: a row is being
    // dragged, or a cell edited.
    virtual bool GestureInProgress() const = 0;
    // The order number in column 2 of the first selected row.
    virtual bool GetSelectedOrderNumber(std::string& orno) = 0;

    // The list's current column order as two-digit indices.
    virtual std::string GetOrderColumnOrder() = 0;
    virtual std::string GetActivityColumnOrder() = 0;
    // Applies saved filter (id - 59457) again.
    virtual void OnCascadingFilter(unsigned id) = 0;

    // The actions the selected row allows (the update state of the planning
    // commands while the queue is the active pane); none by default.
    virtual SAllowedActions AllowedActions() const { return {}; }

    int m_bRefreshQueueOnly = 0;
};
