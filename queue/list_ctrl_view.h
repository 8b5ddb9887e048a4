#pragma once
// CListCtrlView: the lower pane of the main window, the queue of work not yet
// planned. In Orders by Engineer (view type 0) it lists the document's
// unassigned service orders, in Activities by Engineer (2) and Activities by
// Order (6) its unassigned order activities, with the user's column order,
// sorted by header click or by the settings, each row coloured by the colour
// procedure and blinking while its planning is due. It reaches the document
// and the main window through IQueueHost; the actions it offers run in the
// main window's action dispatcher.
#include "commands/allowed_actions.h"
#include "queue/queue_columns.h"
#include "queue/queue_filter_host.h"
#include "queue/queue_host.h"
#include "queue/queue_row.h"
#include "queue/queue_view_interface.h"
#include "records/activity_record.h"
#include "records/order_record.h"

#include <QWidget>

#include <array>
#include <string>
#include <utility>
#include <vector>

class CQueueListCtrl;
class CQueueModel;
class QMenu;
class QMimeData;
class QPoint;

class CListCtrlView : public QWidget, public IQueueView {
public:
    explicit CListCtrlView(IQueueHost& host, QWidget* parent = nullptr);
    ~CListCtrlView() override;

    // ---- IQueueView ----------------------------------------------------------
    QWidget* Widget() override { return this; }
    void SetupColumns(int viewType) override;
    void SetupOrderColumns() override;
    void SetupActivityColumns() override;
    void ClearCommandFlags() override;
    void TrimImageList() override;
    void FillOrders() override;
    void FillActivities() override;
    void UpdateFlashRows(int viewType) override;
    void FlashTick() override;
    // Stopping the flashing rests every Flash image.
    void ClearHighlight() override { ClearFlashImages(); }
    bool IsActive() const override;
    bool HasSelectedRow() const override;
    bool GestureInProgress() const override;
    bool GetSelectedOrderNumber(std::string& orno) override;
    int GetItemCount() const override;
    std::string GetItemText(int row, int column) const override;
    void DeleteItem(int row) override;
    void InsertOrderRow(int index, COrderRecord order) override;
    void InsertActivityRow(int index, CActivityRecord activity) override;
    void UpdateItem(int row) override;
    void SortFromSettings() override;
    void ApplyColorProcedure(int viewType) override;
    std::string GetOrderColumnOrder() override;
    std::string GetActivityColumnOrder() override;
    // Applies saved filter (id - 59457) of the document's list.
    void OnCascadingFilter(unsigned id) override;
    int FindRow(const std::string& orno, int acln) const override;
    std::vector<int> RowsOfOrders(const std::unordered_set<std::string>& ornos) const override;
    int RemoveOrderRow(const std::string& orno) override;
    int RemoveActivityRow(const CActivityRecord& activity) override;
    int RemoveDraggedRow(int row, const std::string& orno, int acln) override;
    std::string DragOrigin() const override;
    int IsActivityListed(int firstRow, const CActivityRecord& activity) override;
    void SetOrderRowTexts(int row, const COrderRecord& order) override;
    void ClearFlashImages() override;
    int GetFirstSelectedRow() const override;
    void SelectRow(int row) override;

    // ---- columns ---------------------------------------------------------------
    void BuildOrderColumnTable();
    void BuildActivityColumnTable();
    void ApplyOrderColumnOrder();
    void ApplyActivityColumnOrder();
    int GetColumnSortType(int column) const;
    int GetColumnCount() const;
    short GetColumnMask(int column) const;
    const QueueColumn& Column(int column) const { return m_columns[column]; }
    // The header's title of a column (by index, not by display position).
    std::string GetColumnTitle(int column) const;
    // The column index shown at a display position.
    int ColumnAtPosition(int position) const;
    // Deletes every row and every column, then sorts by the settings.
    void ResetList();
    void SetActivityRowTexts(int row, const CActivityRecord& activity);

    // ---- sorting -----------------------------------------------------------------
    // A click on a header item; button 0 is the left button, the only one that sorts.
    void OnHeaderItemClick(int column, int button = 0);
    int CurrentSortColumn() const { return m_nSortColumn; }
    bool SortAscending() const { return m_bAscending != 0; }

    // ---- colours and flashing ------------------------------------------------------
    int GetRowColor(const std::string& orno, int acln);
    void SetRowColor(const std::string& orno, int acln);
    // The image index of a cell (-1 none) and the row image list.
    int GetItemImage(int row, int column) const;
    int GetImageCount() const;
    // The colour value a swatch was drawn with (-1 for the fixed images).
    int GetImageColour(int image) const;
    // Pairs (row, flash image 2 or 3) in ascending row order.
    std::vector<std::pair<int, int>> FlashRows() const;
    int FlashPhase() const { return m_nFlashPhase; }

    // ---- selection, menus, commands ----------------------------------------------------
    void UpdateSelection();
    // What the selected row allows, and whether Paste is offered for it.
    SAllowedActions AllowedActions() const override { return m_allowed; }
    bool PasteOffered() const { return m_bPaste; }
    int SelectedRow() const { return m_nSelectedRow; }
    const COrderRecord& SelectedOrder() const { return m_selectedOrder; }
    const CActivityRecord& SelectedActivity() const { return m_selectedActivity; }
    // Enable state of a command while the queue is the active pane.
    bool IsCommandEnabled(int id) const;
    // The context menu for the selection, built into menu; the popup shows it.
    void BuildContextMenu(QMenu& menu);
    void OnContextMenu(const QPoint& globalPos);
    // Runs a command of the queue's menus and accelerators by id.
    void OnCommand(int id);
    void OnDblclkList();
    void OnOrderActivityDetails();
    void OnOptionsOrderProgress();
    void OnOrderActivityRefresh();
    void OnActivitiesByOrder();
    // Schedule New Engineer: the main window's assistant job for the first
    // selected row's order (view type 0) or activity line (2 and 6).
    void OnScheduleNewEngineer();

    // ---- drag inside the list -------------------------------------------------------------
    // Moves the drag row to the drop row (to the end when dropRow is -1) and selects it.
    void MoveDraggedRow(int dragRow, int dropRow);
    // The drag of a row also carries the row's index, order number and
    // activity line, so that it can end over the board (queue_drag.cpp).
    void AddDragRow(QMimeData& data, int dragRow) const;

    CQueueListCtrl* List() const { return m_list; }
    // The rows the list shows; a drag reads its rows' cells here.
    CQueueModel* Model() const { return m_model; }

    // ---- saved filters (list_ctrl_view_filters.cpp) ------------------------------------------
    // Without a filter host the filter commands do nothing.
    void SetFilterHost(IQueueFilterHost* host) { m_filterHost = host; }
    void OnFilterNew();
    void OnFilterEdit();
    void OnFilterRemove();
    void OnFilterUndo();
    void OnFilterMore();
    // 1 orders (view types 0 and 1), 2 activities (2, 3 and 6), else 0.
    int GetFilterViewKind() const;
    void ApplyOrderFilter(int index);
    void ApplyActivityFilter(int index);

private:
    // Keeps the list's selection signal from the view while it lasts.
    class CQuietScope {
    public:
        explicit CQuietScope(int& quiet) : m_quiet(quiet) { ++m_quiet; }
        ~CQuietScope() { --m_quiet; }
        CQuietScope(const CQuietScope&) = delete;
        CQuietScope& operator=(const CQuietScope&) = delete;

    private:
        int& m_quiet;
    };

    void OnInitialUpdate();
    void SetupColumnsFromTable(bool activities);
    void ApplyColumnOrder(const std::string& text);
    std::string ReadColumnOrder() const;
    bool ActivityTable() const { return m_bActivityTable; }
    bool IsRow(int row) const { return row >= 0 && row < GetItemCount(); }
    int FirstSelectedRow() const;
    // A row's colour and flash cells (columns 0 and 1), as a new row starts.
    CQueueRow NewRow(const std::string& orno, int acln);
    CQueueRow OrderRow(const COrderRecord& order);
    CQueueRow ActivityRow(const CActivityRecord& activity);
    void SetColourCell(CQueueRow& row, const std::string& orno, int acln);
    void SetOrderCells(CQueueRow& row, const COrderRecord& order) const;
    void SetActivityCells(CQueueRow& row, const CActivityRecord& activity) const;
    // Replaces every row, then sorts by the settings (the fills and filters).
    void ShowRows(std::vector<CQueueRow> rows, bool activities);
    // Redraws a column of every row after its cells were rewritten.
    void ColumnChanged(int column);
    void SortRows(int column, bool ascending, int sortType);
    void AppendFilterItems(QMenu& menu);

    IQueueHost& m_host;
    IQueueFilterHost* m_filterHost = nullptr;
    CQueueListCtrl* m_list;  // control 1004, owned by the view
    CQueueModel* m_model;    // owned by the list
    // Above 0 while the view changes the rows or the selection itself: the
    // list's selection signal must not run UpdateSelection then.
    int m_nQuiet = 0;
    int m_bAscending = 1;
    int m_nSortType = kSortText;
    int m_bInitialised = 0;
    int m_nSettingsSortColumn = -1;
    // The current sort column; one view per process, so one value.
    int m_nSortColumn = -1;
    SAllowedActions m_allowed;
    bool m_bPaste = false;
    COrderRecord m_selectedOrder;
    CActivityRecord m_selectedActivity;
    int m_nSelectedRow = -1;
    int m_nFlashPhase = 0;
    double m_dPriorityHours = -1.0;
    QueueColumnTable m_columns{};
    int m_nColumns = 0;
    bool m_bActivityTable = false;
};
