// The Start commands and the ERP screens of the selection in the real main
// window, on the demo database with the ERP stand-in in model mode: the
// call texts the ERP receives by view type, active pane and back-end
// version; Order Details and Global SRP taking back what the ERP changed;
// the modeller browser's address file.
#include "support/board_e2e.h"

#include "commands/action_codes.h"
#include "actions/erp_sessions.h"
#include "data/data_access.h"
#include "data/write_messages.h"
#include "queue/queue_ids.h"
#include "records/convert.h"
#include "records/view_type.h"
#include "res/command_ids.h"

#include <QAction>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <functional>

namespace {

// Common ground of these tests: a board loaded on Orders by Engineer, helpers that pick a bar or a
// queue row, and helpers that run a command and read what the ERP was sent. The two selecting
// helpers also set the active pane, 0 for the board and 1 for the queue, because what a command is
// offered for and what it sends depend on the pane as well as on the selection.
class ErpScreensEndToEnd : public testsupport::BoardEndToEnd {
protected:
    void SetUp() override
    {
        BoardEndToEnd::SetUp();
        // A fatal assertion in the base's SetUp returns from that function alone, so without this
        // check the view load would run on a window that did not come up.
        if (HasFatalFailure()) return;
        Show(kOrdersByEngineer);
    }

    // The version is kept twice, as a number in the document and as text in the ERP session. Both
    // are set together, so that the two do not disagree in the middle of a test.
    void SetVersion(int version)
    {
        Doc().m_nErpVersion = version;
        Doc().m_erp->SetVersion(CErpSession::VersionText(version));
    }
    // With the default of -1 the bar is looked up without an activity number, as for an order's
    // bar; the activity views pass the number. The assertion leaves this helper and not the
    // calling test, so after a missing bar the test goes on with the selection it had before.
    void SelectBar(const std::string& orno, int acln = -1)
    {
        const int bar = FindBar(orno, acln);
        ASSERT_GE(bar, 0) << orno;
        View().OnBarClick(bar);
        Frame().SetActivePane(0);
    }
    void SelectQueueRow(int row)
    {
        Queue().SelectRow(row);
        Frame().SetActivePane(1);
    }

    // The library calls the command sent.
    std::vector<std::string> CallsOf(const std::function<void()>& command)
    {
        // Cleared first, so that the list returned holds what this one command sent and nothing
        // from the selection or an earlier command.
        ClearErpCalls();
        command();
        return ErpCalls("*");
    }

    // The main menu's command, as the planner picks it: offered, then run.
    void RunMenuCommand(int id)
    {
        // The enabled states are brought up to date for the present selection before the action is
        // looked at. The check on isEnabled keeps a test from passing on a command the planner
        // could not have picked.
        Frame().UpdateCommandUI();
        QAction* action = Frame().Command(id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }
    // False both for a command the frame does not have and for one it has but shows disabled.
    bool Offered(int id)
    {
        Frame().UpdateCommandUI();
        QAction* action = Frame().Command(id);
        return action && action->isEnabled();
    }
    // A click on the engineer's name in the table beside the chart.
    void ClickRowName(int row)
    {
        // The row is scrolled to the top and the events are handled before its place is asked for,
        // so that the click meets the row where it is drawn. Half of ChartLeft lies in the table
        // left of the chart, and half a row height below RowTop is the middle of the row.
        CSchedBoardCtrl& b = Board();
        b.SetTopRow(row);
        QCoreApplication::processEvents();
        QTest::mouseClick(b.viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(b.ChartLeft() / 2, b.RowTop(row) + b.RowHeightPx() / 2));
        Frame().SetActivePane(0);
    }
    // The order planned in the ERP for the engineer.
    void PlanInErp(const std::string& orno, const std::string& engineer, const CDateTime& start)
    {
        // The span is 3600 seconds, so a start at 09:00 plans the order until 10:00.
        RescheduleInErp(orno, engineer, start, 3600);
    }
    // From now on the database refuses every change of an order.
    void RefuseOrderWrites()
    {
        // The trigger raises an exception before an updated row of tssoc200 is stored, which makes
        // the whole UPDATE statement fail. It fires per row, so an update that matches no row
        // still goes through, as do inserts, reads and writes to other tables.
        ASSERT_TRUE(Exec("CREATE FUNCTION e2e_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                         "RAISE EXCEPTION 'refused'; END $$"));
        ASSERT_TRUE(Exec("CREATE TRIGGER e2e_refuse BEFORE UPDATE ON tssoc200 FOR EACH ROW EXECUTE FUNCTION e2e_refuse()"));
    }
    bool ToldNotStored()
    {
        // The message may stand anywhere among those the script has recorded; other messages
        // before or after it do not matter.
        const std::vector<int> ids = m_script.MessageIds();
        return std::find(ids.begin(), ids.end(), IDS_ERP_CHANGE_NOT_IN_DATABASE) != ids.end();
    }
    static bool Holds(COrderList& list, const std::string& orno)
    {
        // The record's number is trimmed because it can carry trailing blanks; the number passed
        // in is expected without them.
        for (const COrderRecord& o : list)
            if (Trim(o.orno) == orno) return true;
        return false;
    }
    // The result points into the list itself and is good until the list is changed. A test that
    // compares before and after a command therefore copies the record first and looks it up again
    // afterwards.
    static const CActivityRecord* Listed(CActivityList& list, const std::string& orno, int acln)
    {
        for (const CActivityRecord& a : list)
            if (Trim(a.orno) == orno && a.acln == acln) return &a;
        return nullptr;
    }

    // A row the reload takes away: present until the view is loaded again.
    void PlantMarker()
    {
        // The marker goes into the document's list alone, not into the database, so a fresh load
        // of the view cannot bring it back.
        COrderRecord marker;
        marker.orno = "ZZMARK";
        Doc().m_queueOrders.Add(marker);
    }
    bool Reloaded()
    {
        // One marker still in the list proves that the list was not filled anew. No trimming is
        // needed, as the number is the one PlantMarker wrote.
        for (const COrderRecord& o : Doc().m_queueOrders)
            if (o.orno == "ZZMARK") return false;
        return true;
    }
};

// A command under test with the name used in failure messages. It gets both the frame and the view
// because some commands are handled by the one and some by the other.
struct SCommand {
    const char* name;
    std::function<void(CMainFrame&, CSkedraView&)> run;
};

// These entries call the handlers directly and pass by the menu's enabled state. So the tables can
// run a command the menu would not offer: Activity Details on an order's bar, which must send
// nothing, or Detail SRP with version 6, which still sends its call.
const SCommand kCall{"Call", [](CMainFrame& f, CSkedraView&) { f.OnStartCall(); }};
const SCommand kServiceOrders{"Service Orders", [](CMainFrame& f, CSkedraView&) { f.DoAction(kActionServiceOrders); }};
const SCommand kPlanned{"Planned Activities", [](CMainFrame& f, CSkedraView&) { f.OnStartPlannedActivities(); }};
const SCommand kDetailSrp{"Detail SRP", [](CMainFrame& f, CSkedraView&) { f.OnStartDetailSrp(); }};
const SCommand kCalendars{"Calendars", [](CMainFrame& f, CSkedraView&) { f.OnStartCalendars(); }};
const SCommand kActivities{"Service Order Activities",
                           [](CMainFrame& f, CSkedraView&) { f.DoAction(kActionServiceOrderActivities); }};
const SCommand kActivityDetails{"Activity Details", [](CMainFrame& f, CSkedraView&) { f.DoAction(kActionActivityDetails); }};
const SCommand kEngineers{"Engineers", [](CMainFrame& f, CSkedraView&) { f.DoAction(kActionEngineers); }};
const SCommand kMaterial{"Material Lines", [](CMainFrame& f, CSkedraView&) { f.DoAction(kActionMaterialLines); }};
const SCommand kLabor{"Labor Lines", [](CMainFrame& f, CSkedraView&) { f.DoAction(kActionLaborLines); }};
const SCommand kOther{"Other Lines", [](CMainFrame& f, CSkedraView&) { f.DoAction(kActionOtherLines); }};
const SCommand kHours{"Hours Accounting",
                      [](CMainFrame&, CSkedraView& v) { v.OnCommand(ID_ORDER_ACTIVITY_HOURS_ACCOUNTING); }};
const SCommand kRvm{"RVM Browser", [](CMainFrame& f, CSkedraView&) { f.OnStartRvmBrowser(); }};
const SCommand kSkills{"Skills", [](CMainFrame&, CSkedraView& v) { v.OnCommand(ID_START_SKILLS); }};
const SCommand kEmployeeHours{"Employee Hours",
                              [](CMainFrame&, CSkedraView& v) { v.OnCommand(ID_EMPLOYEE_HOURS_ACCOUNTING); }};
const SCommand kGeneralHours{"General Hours",
                             [](CMainFrame&, CSkedraView& v) { v.OnCommand(ID_EMPLOYEE_GENERAL_HOURS_ACCOUNTING); }};
const SCommand kObjects{"Configuration Objects", [](CMainFrame&, CSkedraView& v) { v.OnCommand(ID_CONFIGURATION_OBJECTS); }};

// One command and the call it must send: the function, and a text the
// arguments hold ("" for no call at all).
struct SExpected {
    // The texts are plain pointers. A key taken from a std::string, such as the queue's order
    // number, needs that string to live until the table has been run.
    const SCommand* command;
    const char* call;
    const char* key;
};

void ExpectCalls(const std::vector<std::string>& calls, const SExpected& e, const std::string& where)
{
    // An empty function name stands for a command that must send nothing; the key is then not
    // looked at.
    if (!*e.call) {
        EXPECT_TRUE(calls.empty()) << where << e.command->name << ": " << ::testing::PrintToString(calls);
        return;
    }
    // Exactly one call is required, and the assertion is fatal because the lines below read
    // calls[0].
    ASSERT_EQ(calls.size(), 1u) << where << e.command->name << ": " << ::testing::PrintToString(calls);
    EXPECT_EQ(testsupport::ErpFunction(calls[0]), e.call) << where << e.command->name << ": " << calls[0];
    // The key is searched in the whole call text. Most keys begin with the opening quote but lack
    // the closing one: "XR2 ties the match to the start of an argument and still fits a number
    // padded with blanks.
    EXPECT_NE(calls[0].find(e.key), std::string::npos) << where << e.command->name << ": " << calls[0];
}

// The read-backs with the board loaded in either dialect (true: Oracle).
class ErpScreensInDialect : public ErpScreensEndToEnd, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The base's load, in the dialect of the row.
        BoardEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        // The dialect has to be switched before Show, since the view load is itself part of what
        // is tested. For the same reason SetUp calls the base of the base:
        // ErpScreensEndToEnd::SetUp would already have loaded the view in the other dialect.
        if (GetParam()) SpeakOracle();
        Show(kOrdersByEngineer);
    }
};

} // namespace

TEST_F(ErpScreensEndToEnd, TheCallsOfTheStartCommandsByViewTypePaneAndVersion)
{
    // Taken before the first command, so that the check at the end of the test covers the tables
    // of all views and versions at once.
    const SWriteMark mark = MarkWrites();
    // The commands of a table run one after the other on the same selection, but the calls are
    // collected for each alone. The text in where tells a failure's view, version and selection,
    // as a command appears in several tables.
    auto run = [&](const std::vector<SExpected>& table, const std::string& where) {
        for (const SExpected& e : table) ExpectCalls(CallsOf([&] { e.command->run(Frame(), View()); }), e, where);
    };

    // Orders by Engineer, a planned order's bar, version 6.
    SetVersion(6);
    SelectBar("XR2");
    // A key of "(" matches any call with an argument list. It is used for screens where the
    // function's name is the point and the arguments are left unchecked.
    run({{&kCall, "show.tsclm1100", "("},
         {&kServiceOrders, "show.service.orders", "\"XR2"},
         {&kPlanned, "show.planned.activities", "("},
         {&kDetailSrp, "show.DSRP", "("},
         {&kCalendars, "start.calenders", "("},
         {&kActivities, "show.activities", "\"XR2"},
         {&kActivityDetails, "", ""},
         {&kEngineers, "show.orderengineers", "\"XR2"},
         {&kMaterial, "show.estimated.materiallines", "\"XR2"},
         {&kLabor, "show.estimated.laborlines", "\"XR2"},
         {&kOther, "show.estimated.otherlines", "\"XR2"},
         {&kHours, "show.hoursaccounting", "\"XR2"},
         {&kRvm, "", ""}},  // no RVM.ini: nothing starts
        "view 0 v6 XR2: ");
    // A released order: the actual lines.
    SelectBar("XR1");
    // The same three commands as for XR2 open the actual lines here instead of the estimated ones:
    // the order's status picks the function, while version and view stay the same.
    run({{&kMaterial, "show.actual.materiallines", "\"XR1"},
         {&kLabor, "show.actual.laborlines", "\"XR1"},
         {&kOther, "show.actual.otherlines", "\"XR1"}},
        "view 0 v6 XR1: ");
    // The engineer row's commands.
    View().m_nSelectedRow = Board().FindEngineerRow("E00001");
    // These commands take their engineer from the selected row and not from the bar, which is why
    // the row is set on the view just before. XR1's bar is still selected at this point.
    run({{&kSkills, "show.skills.by.engineer", "\"E00001"},
         {&kEmployeeHours, "show.hoursaccounting.by.emno", "\"E00001"},
         {&kGeneralHours, "show.generalhoursaccounting.by.emno", "\"E00001"}},
        "view 0 row: ");

    // Version 5 names.
    SetVersion(5);
    SelectBar("XR2");
    // What changes with version 5 is the function's name: show.service.orders becomes show.orders.
    // The RVM browser is a library call here, where version 6 looks for an address file and sends
    // nothing.
    run({{&kServiceOrders, "show.orders", "\"XR2"},
         {&kPlanned, "show.tsspc2500", "("},
         {&kRvm, "start.rvm.browser", "("}},
        "view 0 v5: ");
    SetVersion(6);

    // The queue's first row (an unplanned order).
    ASSERT_GT(Queue().GetItemCount(), 0);
    // Column 2 of the queue shows the order number. The cell's text is used as it stands, with the
    // opening quote in front, and kept in a local string because the table below holds a pointer
    // to it.
    const std::string queued = "\"" + Queue().GetItemText(0, 2);
    SelectQueueRow(0);
    run({{&kServiceOrders, "show.service.orders", queued.c_str()},
         {&kActivities, "show.activities", queued.c_str()},
         {&kEngineers, "show.orderengineers", queued.c_str()},
         {&kMaterial, "show.estimated.materiallines", queued.c_str()},
         {&kHours, "show.hoursaccounting", queued.c_str()}},
        "view 0 queue: ");

    // Activities by Engineer: the activity's order; Service Orders opens on no order.
    Show(kActivitiesByEngineer);
    SelectBar("XR1", 10);
    // The key ,"") demands that the last argument is an empty text: Service Orders gets no order
    // although the selected bar belongs to XR1. The other commands of the table do get the bar's
    // order.
    run({{&kServiceOrders, "show.service.orders", ",\"\")"},
         {&kActivities, "show.activities", "\"XR1"},
         {&kEngineers, "show.orderengineers", "\"XR1"},
         {&kMaterial, "show.actual.materiallines", "\"XR1"},
         {&kHours, "show.hoursaccounting", "\"XR1"}},
        "view 2: ");

    // Planned Activities by Configuration: the planned activity's requirements.
    Show(kPlannedActivitiesByConfiguration);
    ASSERT_GT(Board().GetBarCount(), 0);
    View().OnBarClick(0);
    // The expected configuration is read from the bar that was clicked, so the table does not
    // depend on which planned activity the demo data puts first.
    CPlannedActivityRecord planned;
    Board().GetPlannedActivityBar(0, &planned);
    const std::string configuration = "\"" + planned.ccfg;
    run({{&kMaterial, "show.material.requirements.planned.activity", configuration.c_str()},
         {&kLabor, "show.labor.requirements.planned.activity", configuration.c_str()},
         {&kOther, "show.other.requirements.planned.activity", configuration.c_str()},
         {&kHours, "", ""},
         {&kServiceOrders, "show.service.orders", ",\"\")"}},
        "view 4 v6: ");
    SetVersion(5);
    // Version 5 opens the material requirements under another function name but with the same
    // configuration as argument.
    run({{&kMaterial, "show.tsspc2510", configuration.c_str()}}, "view 4 v5: ");
    View().m_nSelectedRow = 0;
    // Here the key is a lone quote: the call must carry some quoted argument, without fixing which
    // object row 0 stands for.
    run({{&kObjects, "show.objects", "\""}}, "view 4 v5 row: ");
    SetVersion(6);
    run({{&kObjects, "show.cluster.serialized.items", "\""}}, "view 4 v6 row: ");

    EXPECT_TRUE(NothingWrittenSince(mark)) << "the screens of this table read nothing back";
}

TEST_F(ErpScreensEndToEnd, TheMainMenuOffersTheStartCommandsByViewTypeAndPane)
{
    // The states are refreshed at every question, because the selection or the pane has changed
    // since the one before.
    auto enabled = [this](int id) {
        Frame().UpdateCommandUI();
        return Frame().Command(id)->isEnabled();
    };
    SelectBar("XR2");
    EXPECT_TRUE(enabled(ID_START_ORDER_DETAILS));
    EXPECT_FALSE(enabled(ID_START_ACTIVITY_DETAILS));
    EXPECT_TRUE(enabled(ID_START_MATERIAL_REQUIREMENT_LINES));
    EXPECT_FALSE(enabled(ID_START_DETAIL_SRP)) << "no Detail SRP with version 6";
    // This takes the bar's selection away, so the commands that need an order must go. The queue
    // row picked next brings Order Details back, which shows that either pane can supply the
    // order.
    View().ResetSelection();
    EXPECT_FALSE(enabled(ID_START_ORDER_DETAILS)) << "the board without a bar";
    EXPECT_FALSE(enabled(ID_START_MATERIAL_REQUIREMENT_LINES));
    SelectQueueRow(0);
    EXPECT_TRUE(enabled(ID_START_ORDER_DETAILS)) << "a queue row";

    Show(kPlannedActivitiesByObjects);
    Frame().SetActivePane(0);
    View().OnBarClick(0);
    // A bar of this view is a planned activity with no service order behind it, so the two order
    // commands are off while Activity Details is on: the reverse of what XR2's bar gave.
    EXPECT_FALSE(enabled(ID_START_SERVICE_ORDER_ACTIVITIES));
    EXPECT_FALSE(enabled(ID_START_ORDER_DETAILS));
    EXPECT_TRUE(enabled(ID_START_ACTIVITY_DETAILS));
}

TEST_P(ErpScreensInDialect, AQueueOrderPlannedInTheErpMovesToItsEngineersRow)
{
    ASSERT_GT(Queue().GetItemCount(), 0);
    const std::string orno = Trim(Queue().GetItemText(0, 2));
    // The planner plans it in the ERP's screen.
    const COrderRecord order = ErpOrder(orno);
    std::string details, second;
    // The record none stays empty because the order is still unplanned: there is no former
    // engineer to pass.
    CEngineerRecord none, engineer;
    engineer.emno = "E00002";
    const long start = static_cast<long>(ToCTime(CDateTime(2024, 3, 6, 9, 0, 0)));
    // Planned through another session, so the board learns of it only when its own Order Details
    // call is answered.
    OtherErpSession().RescheduleOrder(order, none, engineer, start, start + 3600, 0, &details, &second);

    const int rows = Queue().GetItemCount();
    SelectQueueRow(0);
    Frame().DoAction(kActionOrderDetails);

    // The order must move, not be copied: one row fewer in the queue, no row left with its number,
    // a bar in E00002's row, and the same engineer in the database.
    EXPECT_EQ(Queue().GetItemCount(), rows - 1);
    for (int row = 0; row < Queue().GetItemCount(); ++row) EXPECT_NE(Trim(Queue().GetItemText(row, 2)), orno);
    const int bar = FindBar(orno);
    ASSERT_GE(bar, 0) << "a bar on the board";
    EXPECT_EQ(Board().GetBarRow(bar), Board().FindEngineerRow("E00002"));
    EXPECT_EQ(Trim(Scalar("SELECT emno FROM tssoc200 WHERE orno = '" + orno + "'")), "E00002");
}

TEST_P(ErpScreensInDialect, OrderDetailsOfAnActivityBarWritesTheWholeOrder)
{
    // The activity bars carry the order number alone; the order written
    // back keeps every column the ERP's answer does not carry.
    const std::string description = Trim(Scalar("SELECT stna FROM tssoc200 WHERE orno = 'XR1'"));
    // Without a description to lose, the comparison below would hold even if the write-back had
    // blanked the column.
    ASSERT_FALSE(description.empty());
    for (int viewType : {kActivitiesByEngineer, kActivitiesByObjects}) {
        Show(viewType);
        SelectBar("XR1", 10);
        const std::vector<std::string> calls = CallsOf([this] { Frame().DoAction(kActionOrderDetails); });
        ASSERT_FALSE(calls.empty()) << viewType;
        // The first call is the screen itself. More calls may follow it to read the order back, so
        // their number is not checked.
        EXPECT_NE(calls[0].find("\"XR1"), std::string::npos) << calls[0];
        EXPECT_EQ(Trim(Scalar("SELECT stna FROM tssoc200 WHERE orno = 'XR1'")), description) << viewType;
        EXPECT_EQ(Trim(Scalar("SELECT ccfg FROM tssoc200 WHERE orno = 'XR1'")), "CF00001") << viewType;
    }
}

TEST_P(ErpScreensInDialect, GlobalSrpReloadsOnlyAfterASelectionOrFromTheQueue)
{
    struct SCase {
        const char* name;
        std::function<void()> select;
        const char* key;
        bool reload;
    };
    // With no bar on the board the screen opens on an empty order and nothing is reloaded. From
    // the queue it reloads even without a selected row, so the reload depends on the pane there
    // and not on an order being passed.
    const SCase cases[] = {
        {"board, no bar", [this] { View().ResetSelection(); Frame().SetActivePane(0); }, ",\"\",", false},
        {"board, a bar", [this] { SelectBar("XR2"); }, "\"XR2", true},
        {"queue, no row", [this] { Frame().SetActivePane(1); }, ",\"\",", true},
    };
    for (const SCase& c : cases) {
        Show(kOrdersByEngineer);
        c.select();
        ASSERT_FALSE(Queue().HasSelectedRow()) << "a view load selects no queue row";
        // Planted after the view load and the selection, since a load in between would already
        // have taken the marker away.
        PlantMarker();
        const int updates = std::atoi(Scalar("SELECT count(*) FROM tssoc200_audit WHERE orno = 'XR2'").c_str());
        const std::vector<std::string> calls = CallsOf([this] { Frame().OnStartGlobalSrp(); });
        ASSERT_FALSE(calls.empty()) << c.name;
        EXPECT_EQ(testsupport::ErpFunction(calls[0]), "show.GSRP") << calls[0];
        EXPECT_NE(calls[0].find(c.key), std::string::npos) << c.name << ": " << calls[0];
        EXPECT_EQ(Reloaded(), c.reload) << c.name;
        const int after = std::atoi(Scalar("SELECT count(*) FROM tssoc200_audit WHERE orno = 'XR2'").c_str());
        // Both sides are truth values, so the line proves two things: the case with a bar adds
        // rows to the order's audit table, and the cases without an order add none.
        EXPECT_EQ(after > updates, std::string(c.name) == "board, a bar") << c.name;
    }
    // The planned-activity views run it on no order, and an empty answer writes nothing.
    Show(kPlannedActivitiesByConfiguration);
    View().OnBarClick(0);
    // A bar is selected here, yet the call must carry the empty order and the marker must go: the
    // view reloads although nothing was written.
    PlantMarker();
    const SWriteMark mark = MarkWrites();
    const std::vector<std::string> calls = CallsOf([this] { Frame().OnStartGlobalSrp(); });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find(",\"\","), std::string::npos) << calls[0];
    EXPECT_FALSE(Reloaded());
    EXPECT_TRUE(NothingWrittenSince(mark));
}

TEST_F(ErpScreensEndToEnd, TheModellerBrowserOpensOnlyAWebAddress)
{
    SetVersion(6);
    std::vector<std::string> opened;
    // The opener is replaced by one that notes the address, so no browser starts and the test can
    // see exactly what would have been opened.
    Frame().m_dialogs.openUrl = [&opened](const std::string& url) { opened.push_back(url); };
    // A wrong directory is set on purpose. The command has to put the current one in its place,
    // and it must do so even when the file is missing.
    Doc().m_strStartDir = "/elsewhere";
    ::unlink("RVM.ini");
    Frame().OnStartRvmBrowser();
    EXPECT_TRUE(opened.empty()) << "a missing file starts nothing";
    EXPECT_EQ(Doc().m_strStartDir, m_dir.Path()) << "the start directory is the current one";

    // The address ends in a carriage return and line feed and is followed by a second line. What
    // reaches the opener must have neither, so the test also covers the reading of the first line.
    auto write = [](const std::string& line) { std::ofstream("RVM.ini") << line << "\r\nsecond line\n"; };
    write("https://modeller.example/browse?company=1");
    Frame().OnStartRvmBrowser();
    EXPECT_EQ(opened, std::vector<std::string>{"https://modeller.example/browse?company=1"});

    // Counted after the accepted address, so the four refused lines below must raise the count by
    // exactly four, one message for each.
    const size_t messages = m_script.Messages().size();
    for (const char* refused : {"/usr/bin/xterm", "file:///etc/passwd", "xterm -e sh", "javascript:alert(1)"}) {
        write(refused);
        Frame().OnStartRvmBrowser();
    }
    EXPECT_EQ(opened.size(), 1u) << "a program path or another scheme never reaches the opener";
    EXPECT_EQ(m_script.Messages().size(), messages + 4) << "each refusal is told";
}

TEST(ErpScreensAddresses, OnlyHttpAndHttpsAddressesWithAHost)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://host", true},         {"HTTPS://Host/path?q=1", true}, {"https://", false},
        {"https:///path", false},      {"ftp://host", false},           {"/usr/bin/x", false},
        {"https://host/a b", false},   {"https://host\t", false},       {"", false},
        {"file:///etc/passwd", false},
    };
    for (auto [text, web] : cases) EXPECT_EQ(IsWebAddress(text), web) << text;
}

TEST_F(ErpScreensEndToEnd, SkillsOnTheStartMenuOpensTheClickedEngineersSkills)
{
    EXPECT_FALSE(Offered(ID_START_SKILLS)) << "no row selected after the view load";
    const int row = Board().FindEngineerRow("E00002");
    ASSERT_GE(row, 0);
    // A real mouse click, unlike the tests that set m_nSelectedRow themselves, so the path from
    // the table to the view's selected row is covered as well.
    ClickRowName(row);
    ASSERT_EQ(View().m_nSelectedRow, row);
    ClearErpCalls();
    RunMenuCommand(ID_START_SKILLS);
    const std::vector<std::string> calls = ErpCalls("*");
    ASSERT_EQ(calls.size(), 1u) << ::testing::PrintToString(calls);
    EXPECT_EQ(testsupport::ErpFunction(calls[0]), "show.skills.by.engineer") << calls[0];
    EXPECT_NE(calls[0].find("\"E00002"), std::string::npos) << calls[0];
    // The busy count must be back at 0 once the command has returned.
    EXPECT_EQ(Frame().m_bBusy, 0);

    // Not with the queue as the active pane, nor where the rows are no engineers.
    Frame().SetActivePane(1);
    EXPECT_FALSE(Offered(ID_START_SKILLS));
    Show(kOrdersByConfiguration);
    // A row is selected and the board is active, so the view type alone must keep the command off:
    // the rows are configurations.
    View().m_nSelectedRow = 0;
    Frame().SetActivePane(0);
    EXPECT_FALSE(Offered(ID_START_SKILLS));
}

TEST_P(ErpScreensInDialect, ActivityDetailsFromTheBoardWritesWhatTheErpScreenChanged)
{
    Show(kActivitiesByEngineer);
    const int bar = FindBar("XR2", 10);
    ASSERT_GE(bar, 0);
    CActivityRecord line;
    Board().GetActivityBar(bar, &line);
    // The status must be 10 at the start, or the 15 expected below would not prove a change.
    ASSERT_EQ(line.asta, 10);
    // The planner releases the activity in the ERP's screen.
    CEngineerRecord engineer;
    engineer.emno = line.emno;
    std::string details, second;
    // Engineer, start and finish are passed as the bar has them, so the release changes the status
    // and leaves the planning as it was.
    OtherErpSession().ReleaseActivity(line, engineer, static_cast<long>(ToCTime(line.pstm)),
                                      static_cast<long>(ToCTime(line.pftm)), &details, &second);
    // The audit rows of the order are removed, so that the U found at the end can only come from
    // the read-back.
    ASSERT_TRUE(Exec("DELETE FROM tssoc210_audit WHERE orno = 'XR2'"));

    Click(bar);
    Frame().SetActivePane(0);
    ClearErpCalls();
    RunMenuCommand(ID_START_ACTIVITY_DETAILS);

    const std::vector<std::string> calls = ErpCalls("*");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(testsupport::ErpFunction(calls[0]), "show.activity.details") << calls[0];
    EXPECT_NE(calls[0].find("\"XR2"), std::string::npos) << calls[0];
    EXPECT_NE(calls[0].find(",10,"), std::string::npos) << calls[0];
    EXPECT_EQ(Trim(Scalar("SELECT asta FROM tssoc210 WHERE orno = 'XR2' AND acln = 10")), "15");
    EXPECT_EQ(Trim(Scalar("SELECT action FROM tssoc210_audit WHERE orno = 'XR2' AND acln = 10")), "U");
    // The new status has to arrive in three places: the database, the document's list and the bar.
    // The bar is looked up again because its index may differ after it was redrawn.
    const CActivityRecord* listed = Listed(Doc().m_boardActivities, "XR2", 10);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->asta, 15);
    CActivityRecord shown;
    Board().GetActivityBar(FindBar("XR2", 10), &shown);
    EXPECT_EQ(shown.asta, 15);
    EXPECT_EQ(Frame().m_bBusy, 0);
}

TEST_P(ErpScreensInDialect, ActivityDetailsFromTheQueueWritesWhatTheErpScreenChanged)
{
    Show(kActivitiesByEngineer);
    ASSERT_GT(Queue().GetItemCount(), 0);
    const std::string orno = Trim(Queue().GetItemText(0, 2));
    const int acln = std::atoi(Queue().GetItemText(0, 3).c_str());
    const CActivityRecord* before = Listed(Doc().m_queueActivities, orno, acln);
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->appo, 0);
    // A copy, because the command may replace the record that before points to. It serves to
    // compare the description texts afterwards.
    const CActivityRecord kept = *before;
    // The planner agrees an appointment in the ERP's screen.
    COrderRecord order;
    order.orno = orno;
    OtherErpSession().SetAppointment(order, acln, kept.asta, 1);
    const int rows = Queue().GetItemCount();

    ClickQueueRow(0);
    Frame().SetActivePane(1);
    ClearErpCalls();
    RunMenuCommand(ID_START_ACTIVITY_DETAILS);

    const std::vector<std::string> calls = ErpCalls("*");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(testsupport::ErpFunction(calls[0]), "show.activity.details") << calls[0];
    EXPECT_NE(calls[0].find("\"" + orno), std::string::npos) << calls[0];
    // Activity number and assignment line stand side by side in the call: for activity 10 the text
    // must hold ,10,0, since a queue row has no line of its own.
    EXPECT_NE(calls[0].find("," + std::to_string(acln) + ",0,"), std::string::npos)
        << "assignment line 0: " << calls[0];
    EXPECT_EQ(Trim(Scalar("SELECT appo FROM tssoc210 WHERE orno = '" + orno + "' AND acln = " + std::to_string(acln))),
              "1");
    const CActivityRecord* after = Listed(Doc().m_queueActivities, orno, acln);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->appo, 1);
    // The texts the row showed from outside the activity stay.
    EXPECT_EQ(after->cfgDescription, kept.cfgDescription);
    EXPECT_EQ(after->objectDescription, kept.objectDescription);
    EXPECT_EQ(after->preferredEngineer, kept.preferredEngineer);
    // The row is rewritten in place: same number of rows, same order in row 0, and still selected.
    EXPECT_EQ(Queue().GetItemCount(), rows);
    EXPECT_EQ(Trim(Queue().GetItemText(0, 2)), orno);
    EXPECT_TRUE(Queue().HasSelectedRow());
    EXPECT_EQ(Frame().m_bBusy, 0);
}

TEST_P(ErpScreensInDialect, OrderDetailsOfABarTheDatabaseRefusesIsToldAndTheBarStays)
{
    const int bar = FindBar("XR2");
    ASSERT_GE(bar, 0);
    // Row and start are noted before the ERP changes the order, as they are what the bar must
    // still show after the refused write.
    const int row = Board().GetBarRow(bar);
    const QString start = Board().GetBarStart(bar);
    PlanInErp("XR2", "E00002", CDateTime(2024, 3, 6, 9, 0, 0));
    RefuseOrderWrites();

    Click(bar);
    Frame().SetActivePane(0);
    RunMenuCommand(ID_START_ORDER_DETAILS);

    EXPECT_TRUE(ToldNotStored());
    EXPECT_EQ(Trim(Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XR2'")), "E00001");
    // After the refusal the database, the bar and the document's list must agree on the old
    // engineer, although the ERP already holds E00002.
    const int now = FindBar("XR2");
    ASSERT_GE(now, 0);
    EXPECT_EQ(Board().GetBarRow(now), row);
    EXPECT_EQ(Board().GetBarStart(now), start);
    for (const COrderRecord& o : Doc().m_boardOrders)
        if (Trim(o.orno) == "XR2") {
            EXPECT_EQ(Trim(o.emno), "E00001");
        }
    EXPECT_EQ(Frame().m_bBusy, 0);
}

// Another planner gave the order another engineer after this board was
// loaded: once its screen answered, the bar leaves the old engineer's row
// for the new one's, where the database now has the order.
TEST_P(ErpScreensInDialect, AnOrderBarReadBackMovesToTheRowOfTheEngineerTheErpHolds)
{
    const struct {
        const char* name;
        bool lines;  // the read-back writes the order's lines too
        std::function<void()> run;
    } gestures[] = {
        {"Start/Order Details", true, [this] { RunMenuCommand(ID_START_ORDER_DETAILS); }},
        {"the bar menu's Details", false, [this] { View().OnCommand(ID_ORDER_ACTIVITY_DETAILS); }},
    };
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        const std::string back = Trim(Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"));
        // The second gesture starts from what the first one stored. The first moves XR2 from
        // E00001 to E00002, the second back to E00001, so each has a real change to read back.
        const std::string other = back == "E00001" ? "E00002" : "E00001";
        Show(kOrdersByEngineer);
        ASSERT_GE(BarOfEngineer("XR2", back), 0);
        PlanInErp("XR2", other, CDateTime(2024, 3, 6, 9, 0, 0));

        SelectBar("XR2");
        gesture.run();

        EXPECT_EQ(Trim(Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XR2'")), other);
        // Lines are counted that name someone other than the new engineer; zero means they
        // followed the order. The bar menu's Details is left out, as it does not write the lines.
        if (gesture.lines)
            EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc206 WHERE orno = 'XR2' AND emno <> '" + other + "'"), "0");
        const int bar = BarOfEngineer("XR2", other);
        EXPECT_GE(bar, 0) << "the order's bar in the new engineer's row";
        EXPECT_EQ(BarOfEngineer("XR2", back), -1) << "no bar left in the former engineer's row";
        EXPECT_EQ(View().m_nSelectedBar, bar) << "the selection goes with the bar";
        EXPECT_EQ(Frame().m_bBusy, 0);
    }
}

// An order the board shows twice, in its engineer's row and in another
// engineer's row it was left in: once the screen of the bar left behind
// answered, the order is shown once, in the row of the engineer the ERP
// holds, and the selection goes with it.
TEST_P(ErpScreensInDialect, AnOrderShownTwiceIsShownOnceInItsEngineersRowAfterItsReadBack)
{
    const struct {
        const char* name;
        std::function<void(int bar)> run;
    } gestures[] = {
        {"a double-click", [this](int bar) { DoubleClick(bar); }},
        {"the bar menu's Details",
         [this](int bar) {
             Click(bar);
             Frame().SetActivePane(0);
             View().OnCommand(ID_ORDER_ACTIVITY_DETAILS);
         }},
        {"Start/Order Details",
         [this](int bar) {
             Click(bar);
             Frame().SetActivePane(0);
             RunMenuCommand(ID_START_ORDER_DETAILS);
         }},
    };
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        Show(kOrdersByEngineer);
        const std::string engineer = Trim(Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"));
        const int own = BarOfEngineer("XR2", engineer);
        ASSERT_GE(own, 0);
        COrderRecord shown;
        Board().GetOrderBar(own, &shown);
        // The second bar is made from the record of the first and added to the board alone. The
        // database and the ERP keep the order's engineer, so E00003's bar is the one that must go.
        Board().AddOrderBarToRow(Board().FindEngineerRow("E00003"), shown);
        const int left = BarOfEngineer("XR2", "E00003");
        ASSERT_GE(left, 0);

        gesture.run(left);

        // One bar in total, and below it the right row: the count alone would also hold if the
        // wrong bar had been removed.
        EXPECT_EQ(Bars("XR2").size(), 1u);
        const int bar = BarOfEngineer("XR2", engineer);
        EXPECT_GE(bar, 0) << "the order's bar in its engineer's row";
        EXPECT_EQ(View().m_nSelectedBar, bar) << "the selection goes with the order";
        EXPECT_EQ(Frame().m_bBusy, 0);
    }
}

// The same on the engineer rows of the activity views: every line of the
// order leaves the former engineer's row for the new one's.
TEST_P(ErpScreensInDialect, AnActivityBarReadBackMovesTheOrdersLinesToTheEngineerTheErpHolds)
{
    const struct {
        const char* name;
        std::function<void(int bar)> run;
    } gestures[] = {
        {"a double-click", [this](int bar) { DoubleClick(bar); }},
        {"the bar menu's Details",
         [this](int bar) {
             Click(bar);
             Frame().SetActivePane(0);
             View().OnCommand(ID_ORDER_ACTIVITY_DETAILS);
         }},
    };
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        const std::string back = Trim(Scalar("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"));
        const std::string other = back == "E00001" ? "E00002" : "E00001";
        Show(kActivitiesByEngineer);
        ASSERT_GE(BarOfEngineer("XR2", back, 10), 0);
        PlanInErp("XR2", other, CDateTime(2024, 3, 6, 9, 0, 0));
        // The other planner's board wrote the order as the ERP now holds it.
        ASSERT_TRUE(Exec("UPDATE tssoc200 SET emno = '" + other + "' WHERE orno = 'XR2'"));
        ASSERT_TRUE(Exec("UPDATE tssoc206 SET emno = '" + other + "' WHERE orno = 'XR2'"));

        gesture.run(BarOfEngineer("XR2", back, 10));

        // Asked without an activity number, so a line of another activity left in the old row
        // would be found too.
        EXPECT_EQ(BarOfEngineer("XR2", back), -1) << "no line left in the former engineer's row";
        const int bar = BarOfEngineer("XR2", other, 10);
        EXPECT_GE(bar, 0) << "the line in the new engineer's row";
        EXPECT_EQ(View().m_nSelectedBar, bar) << "the selection goes with the line";
        EXPECT_EQ(Frame().m_bBusy, 0);
    }
}

TEST_P(ErpScreensInDialect, OrderDetailsOfAQueueRowTheDatabaseRefusesIsToldAndTheRowStays)
{
    ASSERT_GT(Queue().GetItemCount(), 0);
    const std::string orno = Trim(Queue().GetItemText(0, 2));
    PlanInErp(orno, "E00002", CDateTime(2024, 3, 6, 9, 0, 0));
    RefuseOrderWrites();
    const int rows = Queue().GetItemCount();

    ClickQueueRow(0);
    Frame().SetActivePane(1);
    RunMenuCommand(ID_START_ORDER_DETAILS);

    EXPECT_TRUE(ToldNotStored());
    // The order never had an engineer in the database, so a refused write leaves the column empty,
    // and the row must stay in the queue without a bar on the board.
    EXPECT_EQ(Trim(Scalar("SELECT emno FROM tssoc200 WHERE orno = '" + orno + "'")), "");
    EXPECT_EQ(Queue().GetItemCount(), rows) << "the order is still unplanned in the database";
    EXPECT_EQ(Trim(Queue().GetItemText(0, 2)), orno);
    EXPECT_TRUE(Holds(Doc().m_queueOrders, orno));
    EXPECT_EQ(FindBar(orno), -1);
    EXPECT_EQ(Frame().m_bBusy, 0);
}

namespace {

// The column of the queue that shows the field, or -1.
int QueueColumnOf(CListCtrlView& queue, int keyId)
{
    // The column is found by the id of its heading, not by position. A queue that does not show
    // the field gives -1, and the callers then skip the check of the cell and rely on the record.
    for (int c = 0; c < queue.GetColumnCount(); ++c)
        if (queue.Column(c).keyId == keyId) return c;
    return -1;
}

} // namespace

// On Oracle the queue's own columns are read apart from the record's row, so
// a record the ERP's screen handed back is completed before its row is
// written again: a description renamed since the load shows at once.
TEST_F(ErpScreensEndToEnd, OnOracleAQueueOrderReadBackIsCompletedBeforeItsRowIsWritten)
{
    int row = -1;
    std::string orno, ccfg;
    // Finds the first queue row whose order has a configuration, as the renamed description hangs
    // on it. The outer loop ends once row is set.
    for (int r = 0; r < Queue().GetItemCount() && row < 0; ++r)
        for (const COrderRecord& o : Doc().m_queueOrders)
            if (Trim(o.orno) == Trim(Queue().GetItemText(r, 2)) && !Trim(o.ccfg).empty()) {
                row = r;
                orno = Trim(o.orno);
                ccfg = Trim(o.ccfg);
            }
    ASSERT_GE(row, 0) << "a queue order with a configuration";
    // Renamed after the view was loaded, so the queue still holds the old text and the new one can
    // only come from the read-back. The switch to Oracle follows the load too, which leaves the
    // read-back as the part that runs in that dialect.
    ASSERT_TRUE(Exec("UPDATE tscfg220 SET dsca = 'Renamed meanwhile' WHERE ccfg = '" + ccfg + "'"));
    SpeakOracle();

    ClickQueueRow(row);
    Frame().SetActivePane(1);
    RunMenuCommand(ID_START_ORDER_DETAILS);

    ASSERT_EQ(Trim(Queue().GetItemText(row, 2)), orno) << "the order stays in the queue";
    for (const COrderRecord& o : Doc().m_queueOrders)
        if (Trim(o.orno) == orno) {
            EXPECT_EQ(Trim(o.cfgDescription), "Renamed meanwhile");
        }
    // The document's record is checked in either case, the cell only where the queue has the
    // column.
    if (const int column = QueueColumnOf(Queue(), IDS_Q_CONFIGURATION_DESC); column >= 0) {
        EXPECT_EQ(Trim(Queue().GetItemText(row, column)), "Renamed meanwhile");
    }
    EXPECT_TRUE(Queue().HasSelectedRow());
    EXPECT_EQ(Frame().m_bBusy, 0);
}

TEST_F(ErpScreensEndToEnd, OnOracleAQueueActivityReadBackIsCompletedBeforeItsRowIsWritten)
{
    Show(kActivitiesByEngineer);
    ASSERT_GT(Queue().GetItemCount(), 0);
    const std::string orno = Trim(Queue().GetItemText(0, 2));
    const int acln = std::atoi(Queue().GetItemText(0, 3).c_str());
    const CActivityRecord* before = Listed(Doc().m_queueActivities, orno, acln);
    ASSERT_NE(before, nullptr);
    // The description to be renamed belongs to an object and is found by configuration and object
    // together, so an activity without one could not show the change.
    ASSERT_FALSE(Trim(before->crob).empty()) << "an activity on an object";
    ASSERT_TRUE(Exec("UPDATE tscfg200 SET dsca = 'Renamed meanwhile' WHERE ccfg = '" + Trim(before->ccfg) +
                     "' AND crob = '" + Trim(before->crob) + "'"));
    SpeakOracle();

    ClickQueueRow(0);
    Frame().SetActivePane(1);
    RunMenuCommand(ID_START_ACTIVITY_DETAILS);

    ASSERT_EQ(Trim(Queue().GetItemText(0, 2)), orno);
    const CActivityRecord* after = Listed(Doc().m_queueActivities, orno, acln);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(Trim(after->objectDescription), "Renamed meanwhile");
    if (const int column = QueueColumnOf(Queue(), IDS_QA_OBJECT_DESC); column >= 0) {
        EXPECT_EQ(Trim(Queue().GetItemText(0, column)), "Renamed meanwhile");
    }
    EXPECT_TRUE(Queue().HasSelectedRow());
    EXPECT_EQ(Frame().m_bBusy, 0);
}

// Bool gives false and true, so each TEST_P above runs twice. The function turns the value into
// the last part of the test's name, SqlServer or Oracle, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Dialects, ErpScreensInDialect, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Oracle" : "SqlServer");
                         });
