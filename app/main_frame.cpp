#include "app/main_frame.h"

#include "app/about_dlg.h"
#include "app/availability_bar.h"
#include "app/doc.h"
#include "app/frame_dialogs.h"
#include "app/frame_ids.h"
#include "app/frame_panes.h"
#include "app/dlg_host_progress.h"
#include "app/instance_channel.h"
#include "app/queue_filter_host.h"
#include "app/queue_host.h"
#include "app/selection_bar.h"
#include "app/splash_wnd.h"
#include "app/splitter_wnd_ex.h"
#include "app/status_bar.h"
#include "outside/new_view.h"
#include "queue/list_ctrl_view.h"
#include "records/string_table.h"
#include "res/command_icons.h"
#include "res/resource.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <ctime>

namespace {

struct CMenuItem {
    int id;  // 0: separator; -1: a submenu of the following items up to -2
    const char* text;
    const char* shortcut;
};

struct CMenu {
    const char* title;
    std::vector<CMenuItem> items;
};

// The menus of the main window. Commands whose handlers belong to other
// windows and dialogs are connected where those are built (Command(id)).
const std::vector<CMenu>& Menus()
{
    static const std::vector<CMenu> menus = {
        {"&General",
         {{-1, "New View", ""},
          {32918, "Service Orders by Engineer", ""},
          {32920, "Activities by Engineer", ""},
          {32921, "Activities by Objects", ""},
          {32919, "Service Orders by Configuration", ""},
          {32922, "Planned Activities by Configuration", ""},
          {32923, "Planned Activities by Objects", ""},
          {-2, "", ""},
          {0, "", ""},
          {32772, "Reload All Data", "F5"},
          {32773, "Reload Calendar", "F6"},
          {32935, "Get Latest Data", "F8"},
          {32894, "Synchronize Planning Data", "F7"},
          {0, "", ""},
          {-1, "User Settings", ""},
          {32774, "Modify", "Alt+Return"},
          {32821, "Create/Delete ID", "F9"},
          {32775, "Save", "Ctrl+S"},
          {-2, "", ""},
          {0, "", ""},
          {ID_APP_EXIT, "E&xit", "Alt+F4"}}},
        {"&Actions",
         {{32778, "Cut", "Ctrl+X"},
          {32779, "Copy", "Ctrl+C"},
          {32780, "Paste", "Ctrl+V"},
          {0, "", ""},
          {32781, "Interrupt", "Ctrl+I"},
          {32782, "Remove Interruption", "Ctrl+R"},
          {32783, "Appointment", "Ctrl+A"},
          {32784, "Remove Appointment", "Ctrl+E"},
          {32787, "Unassign", "Ctrl+G"},
          {32785, "Release", "Ctrl+L"},
          {32786, "Transfer", "Ctrl+T"},
          {0, "", ""},
          {32898, "Find", "Ctrl+F"}}},
        {"&View",
         {{32788, "Service Orders by Engineer", ""},
          {32790, "Service Orders by Configuration", ""},
          {32789, "Activities by Engineer", ""},
          {32791, "Activities by Objects", ""},
          {32792, "Planned Activities by Configuration", ""},
          {32819, "Planned Activities by Objects", ""},
          {32911, "Activities by Order", ""}}},
        {"&Timescale",
         {{32794, "Today", "Ctrl+D"},
          {32795, "Current Week", "Ctrl+W"},
          {32796, "Current Month", "Ctrl+M"},
          {32797, "Current Quarter", "Ctrl+Q"},
          {32798, "Current Year", "Ctrl+Y"},
          {32799, "Custom Timescale...", "Ctrl+U"}}},
        {"&Start",
         {{32800, "Call", ""},
          {32801, "Service Orders", ""},
          {32874, "Planned Activities", ""},
          {32888, "Global SRP", ""},
          {32889, "Detail SRP", ""},
          {32890, "Calendars", ""},
          {0, "", ""},
          {32802, "Service Order Activities", ""},
          {32803, "Order Details", ""},
          {32804, "Activity Details", ""},
          {32805, "Material Requirement Lines", ""},
          {32806, "Labor Requirement Lines", ""},
          {32807, "Other Requirement Lines", ""},
          {0, "", ""},
          {32914, "RVM Browser", ""},
          {32930, "Global Schedule - Service Orders", ""},
          {32931, "Global Schedule - Activities", ""}}},
        {"&Options",
         {{32808, "Colors", ""},
          {-1, "Color Procedure", ""},
          {32877, "Status", ""},
          {-1, "Priority Timescale", ""},
          {32878, "Planned Start Time", ""},
          {32883, "Planned Finish Time", ""},
          {32884, "Latest Finish Time", ""},
          {32886, "Earliest Start Time", ""},
          {-2, "", ""},
          {32879, "Service Type", ""},
          {-2, "", ""},
          {32809, "Capacity Calculator", ""},
          {32810, "ToolTips", ""},
          {32811, "Sort Unassigned View", ""},
          {32837, "Order Progress", ""},
          {32840, "Overtime Info", ""},
          {32875, "Flashing", ""}}},
        {"&Help",
         {{57670, "Help", "F1"},
          {57667, "Help Topics", ""},
          {57671, "Using Help", ""},
          {57669, "What's This?", "Shift+F1"},
          {0, "", ""},
          {ID_HELP_ABOUT, "About QRO Service Skedra ", ""}}},
    };
    return menus;
}

// Commands reached from context menus only: Engineers and Hours Accounting
// of an order activity.
constexpr int kContextCommands[] = {32828, 32892};

struct CToolButton {
    int id;  // 0: separator
    const char* label;
    const char* tip;
};

const CToolButton kToolButtons[] = {
    {32775, "S", "Save User Settings"}, {32772, "R", "Reload All Data"}, {32935, "L", "Get Latest Data"},
    {0, "", ""},
    {32778, "X", "Cut"}, {32779, "C", "Copy"}, {32780, "V", "Paste"}, {32898, "F", "Find"},
    {0, "", ""},
    {32783, "A", "Appointment"}, {32784, "a", "Remove Appointment"}, {32781, "I", "Interrupt"},
    {32782, "i", "Remove Interruption"}, {32785, "Rl", "Release"},
    {0, "", ""},
    {32788, "OE", "Service Orders by Engineer"}, {32790, "OC", "Service Orders by Configuration"},
    {32789, "AE", "Activities by Engineer"}, {32791, "AO", "Activities by Objects"},
    {32792, "PC", "Planned Activities by Configuration"}, {32819, "PO", "Planned Activities by Objects"},
    {0, "", ""},
    {32794, "D", "Today"}, {32795, "W", "Current Week"}, {32796, "M", "Current Month"},
    {32797, "Q", "Current Quarter"}, {32798, "Y", "Current Year"}, {32799, "U", "Custom Timescale"},
    {0, "", ""},
    {32912, "G", "Show Gantt"}, {32913, "Qu", "Show Unassigned Queue"},
    {0, "", ""},
    {32932, "P", "View Planned Progress"},
    {0, "", ""},
    {57670, "?", "Help"},
};

CDateTime LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return CDateTime(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
}

} // namespace

CMainFrame::CMainFrame(CSkedraDoc& doc, bool child, QWidget* parent) : CMainFrame(doc, child, CFrameParts{}, parent)
{
    InstallFrameDialogs(*this);
}

CMainFrame::CMainFrame(CSkedraDoc& doc, bool child, CFrameParts parts, QWidget* parent)
    : QMainWindow(parent), m_board(std::move(parts.board)), m_queue(std::move(parts.queue)),
      m_data(std::move(parts.data)), m_clock(std::move(parts.clock)), m_now(std::move(parts.now)), m_doc(doc),
      m_bChild(child)
{
    RegisterFrameStrings();
    setObjectName(child ? kChildInstanceClass : kMainInstanceClass);
    if (!m_now) m_now = LocalNow;
    if (!m_data) m_data = std::make_unique<CDocViewData>(doc);
    if (!m_board) m_board = std::make_unique<CBoardPane>(doc, *this);
    if (!m_queue) {
        m_queueHost = std::make_unique<CFrameQueueHost>(doc, *this);
        auto view = std::make_unique<CListCtrlView>(*m_queueHost);
        m_queueFilterHost = std::make_unique<CQueueFilterHost>(doc, *view, this);
        view->SetFilterHost(m_queueFilterHost.get());
        m_queue = std::move(view);
    }
    if (!m_clock) m_clock = std::make_unique<CQtTimerClock>([this](unsigned id) { OnTimer(id); });
    m_sync = std::make_unique<CSyncServices>();
    m_sync->prompts.SetOnFinished([this] { UpdateCommandUI(); });
    OnCreate();
    OnCreateClient();
}

CMainFrame::~CMainFrame() = default;

CDateTime CMainFrame::Now() const { return m_now(); }

void CMainFrame::OnCreate()
{
    // The window text never carries a document name.
    setWindowTitle(QString::fromStdString(strings::Load(IDS_APP_TITLE)));
    BuildMenus();
    BuildToolBar();
    // The rebar's three bands: toolbar, selection bar, availability bar.
    m_wndSelectionBar = new CSelectionBar(this);
    m_wndAvailabilityBar = new CAvailabilityBar(this);
    for (QWidget* bar : {static_cast<QWidget*>(m_wndSelectionBar), static_cast<QWidget*>(m_wndAvailabilityBar)}) {
        addToolBarBreak(Qt::TopToolBarArea);
        auto* band = new QToolBar(this);
        band->setObjectName(bar->objectName() + "Band");
        band->setMovable(true);
        band->addWidget(bar);
        addToolBar(Qt::TopToolBarArea, band);
    }
    m_wndSelectionBar->m_onConfigurationChosen = [this](int viewType) {
        CBusyGuard busy(m_bBusy);
        LoadObjectsView(viewType);
    };
    m_wndStatusBar = new CFrameStatusBar(this);
    setStatusBar(m_wndStatusBar);
    ConnectCommands();

    CSplashWnd::ShowSplashScreen(this);
    m_bSplashShown = CSplashWnd::Current() ? 1 : 0;
    m_bOrderFromFind = 0;
    m_bFirstFill = 1;

    // Idle processing: the command state and the synchroniser's status pane.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
    idle->start(250);
    UpdateCommandUI();
}

void CMainFrame::OnCreateClient()
{
    m_wndSplitter = new CSplitterWndEx(this);
    setCentralWidget(m_wndSplitter);
    m_wndSplitter->CreateStatic(m_board->Widget(), m_queue->Widget(), height());
}

void CMainFrame::BuildMenus()
{
    for (const CMenu& menu : Menus()) {
        std::vector<QMenu*> stack{menuBar()->addMenu(menu.title)};
        connect(stack.back(), &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (const CMenuItem& item : menu.items) {
            if (item.id == 0) {
                stack.back()->addSeparator();
            } else if (item.id == -1) {
                stack.push_back(stack.back()->addMenu(item.text));
            } else if (item.id == -2) {
                stack.pop_back();
            } else {
                QAction* action = stack.back()->addAction(item.text);
                action->setData(item.id);
                action->setIcon(res::CommandIcon(item.id));
                if (*item.shortcut) action->setShortcut(QKeySequence(item.shortcut));
                action->setEnabled(false);
            }
        }
    }
    for (int id : kContextCommands) {
        auto* action = new QAction(this);
        action->setData(id);
        action->setEnabled(false);
        addAction(action);
    }
}

void CMainFrame::BuildToolBar()
{
    m_wndToolBar = addToolBar("Standard");
    m_wndToolBar->setObjectName("toolBar");
    // Our pictures are drawn on a 16 pixel grid; another size would blur them.
    m_wndToolBar->setIconSize(QSize(16, 16));
    for (const CToolButton& button : kToolButtons) {
        if (button.id == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction* action = Command(button.id);
        if (!action) {
            // Toolbar-only commands.
            action = new QAction(button.tip, this);
            action->setData(button.id);
            action->setEnabled(false);
        }
        action->setIcon(res::CommandIcon(button.id));
        action->setToolTip(button.tip);
        action->setStatusTip(button.tip);
        m_wndToolBar->addAction(action);
    }
}

QAction* CMainFrame::Command(int id) const
{
    for (QAction* action : findChildren<QAction*>())
        if (action->data().toInt() == id && !action->menu()) return action;
    return nullptr;
}

void CMainFrame::ConnectCommands()
{
    auto on = [this](int id, auto handler) {
        QAction* action = Command(id);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    };
    // New View: a child instance for another view type, from a main instance only.
    const std::pair<int, int> newViews[] = {{32918, 0}, {32919, 1}, {32920, 2}, {32921, 3}, {32922, 4}, {32923, 5}};
    for (auto [id, viewType] : newViews) on(id, [this, viewType = viewType] { OnNewView(viewType); });
    on(ID_APP_EXIT, &QWidget::close);
    on(ID_HELP_ABOUT, [this] {
        CBusyGuard busy(m_bBusy);
        CAboutDlg about(this);
        about.exec();
    });
    on(32788, &CMainFrame::OnViewOrdersByEngineer);
    on(32790, &CMainFrame::OnViewOrdersByConfiguration);
    on(32789, &CMainFrame::OnViewActivitiesByEngineer);
    on(32791, &CMainFrame::OnViewActivitiesByObjects);
    on(32792, &CMainFrame::OnViewPlannedActivitiesByConfiguration);
    on(32819, &CMainFrame::OnViewPlannedActivitiesByObjects);
    on(32911, [this] { OnViewActivitiesByOrder(); });
    const std::pair<int, int> timescales[] = {{32794, 0}, {32795, 1}, {32796, 2}, {32797, 3}, {32798, 4}};
    for (auto [id, code] : timescales) on(id, [this, code = code] { OnTimescale(code); });
    on(32799, &CMainFrame::OnCustomTimescale);
    on(32773, &CMainFrame::OnReloadCalendar);
    on(32875, &CMainFrame::OnOptionsFlashing);
    on(32772, &CMainFrame::OnReloadAllData);
    on(32935, [this] { OnGetLatestData(); });
    on(32774, &CMainFrame::OnUserSettingsModify);
    on(32821, &CMainFrame::OnUserSettingsCreateDeleteId);
    on(32775, &CMainFrame::OnUserSettingsSave);
    on(32894, &CMainFrame::OnSynchronizePlanningData);
    on(32898, &CMainFrame::OnFind);
    on(32808, &CMainFrame::OnOptionsColors);
    on(32877, &CMainFrame::OnColorProcedureStatus);
    on(32878, &CMainFrame::OnPriorityPlannedStartTime);
    on(32883, &CMainFrame::OnPriorityPlannedFinishTime);
    on(32884, &CMainFrame::OnPriorityLatestFinishTime);
    on(32886, &CMainFrame::OnPriorityEarliestStartTime);
    on(32879, &CMainFrame::OnColorProcedureServiceType);
    on(32809, &CMainFrame::OnOptionsCapacityCalculator);
    on(32810, &CMainFrame::OnOptionsToolTips);
    on(32811, &CMainFrame::OnOptionsSortUnassignedView);
    on(32837, &CMainFrame::OnOptionsOrderProgress);
    on(32840, &CMainFrame::OnOptionsOvertimeInfo);
    on(57670, &CMainFrame::OnHelp);
    on(32912, &CMainFrame::OnShowGantt);
    on(32913, &CMainFrame::OnShowUnassignedQueue);
    on(32932, &CMainFrame::OnViewPlannedProgress);
    for (int id : {32788, 32790, 32789, 32791, 32792, 32819, 32911, 32794, 32795, 32796, 32797, 32798, 32799, 32875,
                   32877, 32878, 32883, 32884, 32886, 32879, 32912, 32913, 32932})
        Command(id)->setCheckable(true);
}

void CMainFrame::UpdateCommandUI()
{
    // Update handlers read the state and never write it: a handler that
    // cleared the busy count here would let a timer into a running action.
    const std::pair<int, int> views[] = {{32788, 0}, {32790, 1}, {32789, 2}, {32791, 3},
                                         {32792, 4}, {32819, 5}, {32911, 6}};
    for (auto [id, type] : views) Command(id)->setChecked(m_nViewType == type);
    bool byOrder = m_nViewType == 0 || m_nViewType == 2;
    if (byOrder && m_board->IsActive() && !m_board->HasSelectedBar()) byOrder = false;
    if (byOrder && m_queue->IsActive() && !m_queue->HasSelectedRow()) byOrder = false;
    Command(32911)->setEnabled(byOrder);
    const std::pair<int, int> scales[] = {{32794, 0}, {32795, 1}, {32796, 2}, {32797, 3}, {32798, 4}, {32799, 5}};
    for (auto [id, code] : scales) Command(id)->setChecked(m_nTimescale == code);
    Command(32875)->setChecked(m_doc.m_settings.flyn != 0);
    for (int id = 32918; id <= 32923; ++id) Command(id)->setEnabled(!m_bChild);
    UpdateOptionCommandUI();
    // The synchroniser's threads write their status as they go; a change
    // reaches the document's text, which Reload All Data may clear.
    if (m_sync) {
        const std::string status = m_sync->status.Get();
        if (status != m_strLastSyncStatus) m_doc.m_strSyncStatus = m_strLastSyncStatus = status;
    }
    m_wndStatusBar->SetPaneText(2, QString::fromStdString(m_doc.m_strSyncStatus));
}

void CMainFrame::OnNewView(int viewType)
{
    CNewViewDocument view;
    view.login = m_doc.m_strLogin;
    view.dsn = m_doc.m_strDsn;
    view.database = m_doc.m_strDatabase;
    view.password = m_doc.m_strPassword;
    view.server = m_doc.m_strDbServerName;
    view.settingCode = m_doc.m_settings.seco;
    view.erpConfigPath = m_doc.m_settings.kwpa;
    OpenNewViewInstance(viewType, view);
}
