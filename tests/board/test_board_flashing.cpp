// Flashing with the host's clock fixed, bars of changed records taken off and
// put back, and the overlapped-bars menu items, on the real widget.
#include "sched_board_fixture.h"

#include "records/view_type.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {
std::vector<int> Items(const CIntList& list)
{
    std::vector<int> out;
    for (int v : list) out.push_back(v);
    return out;
}
} // namespace

class BoardFlashTest : public SchedBoardTest {
protected:
    void SetUp() override
    {
        SchedBoardTest::SetUp();
        host.now = At("12:00");
    }
    // An order bar on row 0, also known to the document.
    int AddOrder(const char* orno, const char* start, const char* finish, int status)
    {
        const COrderRecord o = Order(orno, start, finish, status);
        host.boardOrders.Add(o);
        board->m_nCurRow = 0;
        board->AddOrderBar(o);
        return board->m_nLastBar;
    }
    int Effect(int bar) const { return StyleOf(bar).effect; }
};

TEST_F(BoardFlashTest, WhichBarsFlash)
{
    host.settings.fonr = 30;
    host.settings.fonc = 60;
    struct Case {
        const char* start;
        const char* finish;
        int status;
        bool flashes;
    } const cases[] = {
        {"12:29", "13:00", 5, true},  {"12:31", "13:00", 10, false}, {"09:00", "13:00", 10, true},
        {"09:00", "10:59", 15, true}, {"09:00", "11:01", 15, false}, {"01:00", "02:00", 20, false},
        {"12:29", "13:00", 15, false},
    };
    int n = 0;
    for (const Case& c : cases) AddOrder(("SO" + std::to_string(++n)).c_str(), c.start, c.finish, c.status);
    board->UpdateFlashing(0);
    for (int bar = 0; bar < board->m_nBars; ++bar)
        EXPECT_EQ(board->IsFlashing(bar), cases[bar].flashes) << bar;

    host.settings.fonr = 1440;
    board->StopAllFlashing();
    AddOrder("SO8", "2024-03-05 11:59:00", "2024-03-05 13:00:00", 5);
    AddOrder("SO9", "2024-03-05 12:01:00", "2024-03-05 13:00:00", 5);
    board->UpdateFlashing(0);
    EXPECT_TRUE(board->IsFlashing(board->m_nBars - 2));
    EXPECT_FALSE(board->IsFlashing(board->m_nBars - 1));
    board->UpdateFlashing(4);  // planned views never flash
}

TEST_F(BoardFlashTest, StoppedBarsStayStillUntilAllFlashingEnds)
{
    host.settings.fonr = 30;
    const int a = AddOrder("SO1", "12:10", "13:00", 5), b = AddOrder("SO2", "12:20", "13:00", 5);
    board->StopFlashing(a);  // not flashing yet: nothing to stop
    EXPECT_TRUE(board->m_stoppedFlash.IsEmpty());
    board->UpdateFlashing(0);
    EXPECT_EQ(Items(board->m_flashingBars), (std::vector<int>{b, a}));
    board->StopFlashing(a);
    board->UpdateFlashing(0);
    EXPECT_FALSE(board->IsFlashing(a));
    EXPECT_EQ(Items(board->m_stoppedFlash), std::vector<int>{a});
    board->StopAllFlashing();
    board->UpdateFlashing(0);
    EXPECT_TRUE(board->IsFlashing(a));
}

TEST_F(BoardFlashTest, TicksAlternateAndTheSelectedBarFlipsBetweenItsLooks)
{
    host.settings.fonr = 30;
    const int a = AddOrder("SO1", "12:10", "13:00", 5), b = AddOrder("SO2", "12:20", "13:00", 5);
    board->m_nSelectedBar = b;
    board->UpdateFlashing(0);
    board->FlashTick();
    EXPECT_EQ(Effect(a), 7);
    EXPECT_EQ(Effect(b), 4);
    board->FlashTick();
    EXPECT_EQ(Effect(a), 0);
    EXPECT_EQ(Effect(b), 11);
    board->FlashTick();
    board->StopAllFlashing();
    EXPECT_EQ(Effect(a), 0);
    EXPECT_EQ(board->m_nFlashPhase, 0);
    EXPECT_TRUE(board->m_flashingBars.IsEmpty());

    // With nothing flashing a tick only turns the phase.
    board->FlashTick();
    EXPECT_EQ(board->m_nFlashPhase, 7);
    EXPECT_TRUE(board->RedrawEnabled());
}

namespace {
// Sees what the board looks like at the moment the layout clears it.
class CClearWatcher : public CFixtureBoardHost {
public:
    bool ReloadEngineers() const override
    {
        if (board && !seen) {
            seen = true;
            flashingAtClear = static_cast<int>(board->m_flashingBars.GetCount());
            effectAtClear = board->Model().Style(board->GetBarStyle(0)).effect;
        }
        return reloadEngineers;
    }
    const CSchedBoardCtrl* board = nullptr;
    mutable bool seen = false;
    mutable int flashingAtClear = -1;
    mutable int effectAtClear = -1;
};
} // namespace

TEST_F(BoardFlashTest, ALayoutStopsFlashingBeforeItClearsTheBoard)
{
    CClearWatcher watcher;
    watcher.settings = host.settings;
    watcher.settings.fonr = 30;
    board->m_pDoc = &watcher;
    COrderRecord o = Order("SO1", "12:10", "13:00", 5);
    watcher.boardOrders.Add(o);
    board->m_nCurRow = 0;
    board->AddOrderBar(o);
    board->UpdateFlashing(0);
    board->FlashTick();
    ASSERT_EQ(StyleOf(0).effect, 7);
    watcher.board = board;
    board->SetupOrdersByEngineer();
    EXPECT_EQ(watcher.flashingAtClear, 0);
    EXPECT_EQ(watcher.effectAtClear, 0);
    board->m_pDoc = &host;
}

// ---- changed records -------------------------------------------------------------------

TEST_F(BoardFlashTest, RemovingABarKeepsTheFlashSetsValid)
{
    for (int i = 0; i < 12; ++i) AddOrder(("SO" + std::to_string(i)).c_str(), "08:00", "09:00", 10);
    board->m_flashingBars.AddHead(5);
    board->m_stoppedFlash.AddHead(9);
    board->RemoveBar(3);
    EXPECT_EQ(Items(board->m_flashingBars), std::vector<int>{4});
    EXPECT_EQ(Items(board->m_stoppedFlash), std::vector<int>{8});
    EXPECT_EQ(board->m_nBars, 11);
    board->RemoveBar(4);
    EXPECT_TRUE(board->m_flashingBars.IsEmpty());
    EXPECT_EQ(Items(board->m_stoppedFlash), std::vector<int>{7});
}

TEST_F(BoardFlashTest, ChangedOrdersComeOffByTrimmedKeyAndGoBackLaidOut)
{
    CAuditList changed;  // the keys Get Latest Data read
    AddOrder("SO1", "08:00", "09:00", 10);
    // The same order shown twice in a row, its key as a fixed-width column
    // carries it: trailing blanks.
    COrderRecord padded = Order("SO2   ", "10:00", "11:00");
    board->m_nCurRow = 1;
    board->AddOrderBar(padded);
    board->AddOrderBar(padded);
    host.boardOrders.Add(Order("SO2", "10:00", "11:00"));
    changed.Add({"U", 0, 0, "SO2"});
    changed.Add({"U", 0, 0, "SO9"});  // on no bar and in no list
    EXPECT_EQ(board->ApplyChangedRecords(0, changed), (std::vector<int>{1, 2}));
    EXPECT_EQ(board->m_nBars, 1);
    EXPECT_EQ(board->GetBarKey(0), QStringLiteral("SO1"));
    COrderRecord gone = Order("SO2", nullptr, nullptr);
    EXPECT_FALSE(host.boardOrders.Find(gone));

    // Back from a fresh read: two overlapping orders share the row's tracks.
    COrderList fresh;
    COrderRecord a = Order("SO2", "10:00", "12:00"), b = Order("SO3", "11:00", "13:00"),
                 nowhere = Order("SO4", "10:00", "11:00");
    a.emno = b.emno = "E2";
    nowhere.emno = "E9";
    fresh.Add(a);
    fresh.Add(b);
    fresh.Add(nowhere);
    host.periodOverride = true;
    board->AddChangedOrders(fresh, 0);
    EXPECT_EQ(board->m_nBars, 3);
    EXPECT_EQ(board->GetBarRow(1), 1);
    EXPECT_EQ(StyleOf(1).layer[0].height, 30);
    EXPECT_EQ(StyleOf(2).layer[0].height, 30);
    EXPECT_EQ(host.boardOrders.GetCount(), 3u);
    EXPECT_FALSE(host.periodOverride);

    // An order the board still shows is replaced wherever its bar stands,
    // not drawn twice: SO2 moves to E3's row, and E2's row lays SO3 alone.
    COrderList again;
    a.emno = "E3";
    again.Add(a);
    changed.RemoveAll();
    changed.Add({"U", 0, 0, "SO2"});
    board->ShowOrderKeysAsStored(changed, again, 0, -1);
    EXPECT_EQ(board->m_nBars, 3);
    const std::vector<int> so2 = board->BarsWithKey1(QStringLiteral("SO2"));
    ASSERT_EQ(so2.size(), 1u);
    EXPECT_EQ(board->GetBarRow(so2.front()), 2);
    const std::vector<int> so3 = board->BarsWithKey1(QStringLiteral("SO3"));
    ASSERT_EQ(so3.size(), 1u);
    EXPECT_EQ(StyleOf(so3.front()).layer[0].height, StyleOf(0).layer[0].height);
    EXPECT_EQ(host.boardOrders.GetCount(), 3u);
}

// The one step for keys shown as stored: which bars a key takes off (every
// bar of an order; every line of an activity line, no other line of its
// order), what is laid in, and where the selection goes. Bars are
// "orno@row" in the order view, "orno/acln/asln@row" in the activity view;
// row r is engineer E(r+1).
TEST_F(BoardFlashTest, KeysShownAsStoredTakeEveryBarOfTheKeyAndKeepTheSelection)
{
    struct SBar {
        const char* orno;
        int acln;
        int asln;
        int row;
    };
    struct SCase {
        const char* name;
        int viewType;
        std::vector<SBar> before;                       // on the board and in the list
        std::vector<std::pair<const char*, int>> keys;  // order number, activity line
        std::vector<SBar> stored;
        int selected;
        std::vector<std::string> after;
        int selectedAfter;
        std::size_t listed;  // entries in the board's list after the step
    };
    const std::vector<SBar> orders = {{"SO1", 0, 0, 0}, {"SO2", 0, 0, 0}, {"SO2  ", 0, 0, 1}, {"SO3", 0, 0, 2}};
    const std::vector<SBar> lines = {{"SO1", 10, 1, 0}, {"SO1", 10, 2, 1}, {"SO1", 20, 1, 0}, {"SO2", 10, 1, 2}};
    // clang-format off
    const SCase cases[] = {
        {"order: on its row again", kOrdersByEngineer, orders, {{"SO2", 0}}, {{"SO2", 0, 0, 1}}, 2,
         {"SO1@0", "SO3@2", "SO2@1"}, 2, 3},
        {"order: moved to another row", kOrdersByEngineer, orders, {{"SO2", 0}}, {{"SO2", 0, 0, 2}}, 1,
         {"SO1@0", "SO3@2", "SO2@2"}, 2, 3},
        {"order: gone", kOrdersByEngineer, orders, {{"SO2", 0}}, {}, 2, {"SO1@0", "SO3@2"}, -1, 2},
        {"order: selection off the key", kOrdersByEngineer, orders, {{"SO2", 0}}, {{"SO2", 0, 0, 1}}, 3,
         {"SO1@0", "SO3@2", "SO2@1"}, 1, 3},
        {"order: selection before the key", kOrdersByEngineer, orders, {{"SO2", 0}}, {}, 0, {"SO1@0", "SO3@2"}, 0, 2},
        {"order: a record of no key is not laid in", kOrdersByEngineer, orders, {{"SO9", 0}}, {{"SO1", 0, 0, 1}}, -1,
         {"SO1@0", "SO2@0", "SO2@1", "SO3@2"}, -1, 4},
        {"activity: a line back on its row", kActivitiesByEngineer, lines, {{"SO1", 10}},
         {{"SO1", 10, 1, 0}, {"SO1", 10, 2, 1}}, 1, {"SO1/20/1@0", "SO2/10/1@2", "SO1/10/1@0", "SO1/10/2@1"}, 3, 4},
        {"activity: an engineer's line gone", kActivitiesByEngineer, lines, {{"SO1", 10}}, {{"SO1", 10, 2, 1}}, 0,
         {"SO1/20/1@0", "SO2/10/1@2", "SO1/10/2@1"}, 2, 3},
        {"activity: selection on another line of the order", kActivitiesByEngineer, lines, {{"SO1", 10}}, {}, 2,
         {"SO1/20/1@0", "SO2/10/1@2"}, 0, 2},
    };
    // clang-format on
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset(c.viewType);
        host.boardOrders.RemoveAll();
        host.boardActivities.RemoveAll();
        const bool activities = IsActivityView(c.viewType);
        const auto engineer = [](int row) { return "E" + std::to_string(row + 1); };
        for (const SBar& b : c.before) {
            board->m_nCurRow = b.row;
            if (activities) {
                CActivityRecord a = Activity(b.orno, b.acln, b.asln, "08:00", "09:00");
                a.emno = engineer(b.row);
                board->AddActivityBar(a);
                host.boardActivities.Add(a);
            } else {
                COrderRecord o = Order(b.orno, "08:00", "09:00");
                o.emno = engineer(b.row);
                board->AddOrderBar(o);
                host.boardOrders.Add(o);
            }
        }
        CAuditList keys;
        for (const auto& [orno, acln] : c.keys) keys.Add({"U", activities ? 1 : 0, acln, orno});
        int selected = -1;
        std::size_t stored = 0;
        if (activities) {
            CActivityList list;
            for (const SBar& b : c.stored) {
                CActivityRecord a = Activity(b.orno, b.acln, b.asln, "10:00", "11:00");
                a.emno = engineer(b.row);
                list.Add(a);
            }
            selected = board->ShowActivityKeysAsStored(keys, list, c.viewType, c.selected);
            stored = host.boardActivities.GetCount();
        } else {
            COrderList list;
            for (const SBar& b : c.stored) {
                COrderRecord o = Order(b.orno, "10:00", "11:00");
                o.emno = engineer(b.row);
                list.Add(o);
            }
            selected = board->ShowOrderKeysAsStored(keys, list, c.viewType, c.selected);
            stored = host.boardOrders.GetCount();
        }
        std::vector<std::string> after;
        for (int bar = 0; bar < board->m_nBars; ++bar) {
            std::string text = board->GetBarKey(bar).trimmed().toStdString();
            if (activities)
                text += "/" + board->GetBarKey2(bar).trimmed().toStdString() + "/" +
                        board->GetBarKey4(bar).trimmed().toStdString();
            after.push_back(text + "@" + std::to_string(board->GetBarRow(bar)));
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(selected, c.selectedAfter);
        EXPECT_EQ(stored, c.listed);
    }
}

// A refresh draws its changed bars as a fill does: each text's look-up once
// per key, not once per bar.
TEST_F(BoardFlashTest, ChangedBarsAskEachTextOnce)
{
    host.settings.obdc = "1";  // the configuration's description
    host.settings.abdc = "3";
    host.configurations["CFG1"] = "Boiler house";
    const auto asked = [this] { return std::count(host.calls.begin(), host.calls.end(), "configuration(CFG1)"); };
    COrderList orders;
    for (const char* orno : {"SO1", "SO2", "SO3"}) {
        COrderRecord o = Order(orno, "10:00", "11:00");
        o.emno = "E2";
        o.ccfg = "CFG1";
        orders.Add(o);
    }
    host.calls.clear();
    board->AddChangedOrders(orders, 0);
    EXPECT_EQ(board->m_nBars, 3);
    EXPECT_EQ(asked(), 1);

    CActivityList activities;
    for (int line : {10, 20, 30}) {
        CActivityRecord a = Activity("SO4", line, 1, "10:00", "11:00");
        a.emno = "E2";
        a.ccfg = "CFG1";
        activities.Add(a);
    }
    host.calls.clear();
    board->AddChangedActivities(activities, 2);
    EXPECT_EQ(board->m_nBars, 6);
    EXPECT_EQ(asked(), 1);
}

TEST_F(BoardFlashTest, SeveralChangedOrdersComeOffTogetherAndTheFlashSetsFollow)
{
    CAuditList changed;  // the keys Get Latest Data read
    // Bars 0..7: SO1 SO2 SO1 SO3 SO4 SO2 SO5 SO3; the changed ones are spread
    // out, one stands twice in the audit list, one with its blanks. Bars 8
    // and 9 differ only in a middle character: only the changed one goes.
    for (const char* orno : {"SO1", "SO2", "SO1", "SO3", "SO4", "SO2", "SO5", "SO3", "SA123", "SB123"})
        AddOrder(orno, "08:00", "09:00", 10);
    board->m_flashingBars.AddHead(4);  // SO4 stays: now bar 1
    board->m_flashingBars.AddHead(1);  // SO2 goes
    board->m_stoppedFlash.AddHead(6);  // SO5 stays: now bar 2
    for (const char* orno : {"SO2", "SO3  ", "SO1", "SO2", "SB123"}) changed.Add({"U", 0, 0, orno});
    board->ApplyChangedRecords(0, changed);
    std::vector<QString> keys;
    for (int bar = 0; bar < board->m_nBars; ++bar) keys.push_back(board->GetBarKey(bar));
    EXPECT_EQ(keys, (std::vector<QString>{"SO4", "SO5", "SA123"}));
    EXPECT_EQ(Items(board->m_flashingBars), std::vector<int>{0});
    EXPECT_EQ(Items(board->m_stoppedFlash), std::vector<int>{1});

    // Nothing changed: nothing comes off.
    changed.RemoveAll();
    board->ApplyChangedRecords(0, changed);
    EXPECT_EQ(board->m_nBars, 3);
}

TEST_F(BoardFlashTest, ChangedActivities)
{
    CAuditList changed;  // the keys Get Latest Data read
    Reset(2);
    host.viewType = 2;
    CActivityRecord a = Activity("SO1", 10, 1, "08:00", "09:00");
    a.emno = "E1";
    board->m_nCurRow = 0;
    board->AddActivityBar(a);
    board->AddActivityBar(Activity("SO1", 10, 2, "08:00", "09:00"));  // another engineer's line
    // An assignment line's entry takes the whole activity line off, the
    // other engineer's line too, from the board and from the list: the read
    // brings every line back.
    host.boardActivities.Add(Activity("SO1", 10, 2, "08:00", "09:00"));
    host.boardActivities.Add(a);
    changed.Add({"U", 1, 10, "SO1"});
    EXPECT_EQ(board->ApplyChangedRecords(2, changed), (std::vector<int>{0, 1}));
    EXPECT_EQ(board->m_nBars, 0);
    EXPECT_TRUE(host.boardActivities.IsEmpty());

    CActivityList fresh;
    fresh.Add(a);
    fresh.Add(a);  // a read that brings a line twice draws it once
    board->AddChangedActivities(fresh, 2);
    EXPECT_EQ(board->m_nBars, 1);
    EXPECT_EQ(host.boardActivities.GetCount(), 1u);

    // Several changed lines come off in one go, each activity line whole,
    // whatever line its entry names; a line in no list goes by its key.
    Reset(2);
    host.viewType = 2;
    host.boardActivities.RemoveAll();
    changed.RemoveAll();
    board->m_nCurRow = 0;
    for (const auto& [orno, acln, asln] : {std::tuple{"SO1", 10, 1}, {"SO1", 10, 2}, {"SO2", 20, 1}, {"SO3", 10, 1}})
        board->AddActivityBar(Activity(orno, acln, asln, "08:00", "09:00"));
    host.boardActivities.Add(Activity("SO1", 10, 2, "08:00", "09:00"));
    host.boardActivities.Add(Activity("SO1", 10, 1, "08:00", "09:00"));
    host.boardActivities.Add(Activity("SO2", 20, 1, "08:00", "09:00"));
    changed.Add({"U", 0, 10, "SO1"});
    changed.Add({"U", 1, 20, "SO2"});
    changed.Add({"U", 1, 10, "SO3"});
    board->AddActivityBar(Activity("SO1", 20, 1, "08:00", "09:00"));  // another line of SO1: stays
    board->ApplyChangedRecords(2, changed);
    ASSERT_EQ(board->m_nBars, 1);
    EXPECT_EQ(board->GetBarKey(0) + "/" + board->GetBarKey2(0), QStringLiteral("SO1/20"));
    EXPECT_TRUE(host.boardActivities.IsEmpty());
    changed.RemoveAll();

    // Activities by Objects: an object without a row puts the activity on
    // the first row, as the view's fill does.
    Reset(3);
    host.boardActivities.RemoveAll();
    CActivityList orphan;
    CActivityRecord o = Activity("SO5", 10, 0, "08:00", "09:00");
    o.ccfg = "CFG1";
    o.crob = "NOPE";
    orphan.Add(o);
    board->AddChangedActivities(orphan, 3);
    ASSERT_EQ(board->m_nBars, 1);
    EXPECT_EQ(board->GetBarRow(0), 0);
    EXPECT_EQ(host.boardActivities.GetCount(), 1u);

    // The planned views have no incremental refresh.
    changed.Add({"U", 0, 10, "SO5"});
    EXPECT_TRUE(board->ApplyChangedRecords(4, changed).empty());
    EXPECT_TRUE(board->ApplyChangedRecords(5, changed).empty());
    EXPECT_EQ(board->m_nBars, 1);
}

// ---- overlapped-bars menu ------------------------------------------------------------------

TEST_F(BoardFlashTest, CollectingBarsAtTheClickedPeriod)
{
    const int before = AddOrder("SO1", "08:00", "10:00", 10);
    const int later = AddOrder("SO2", "10:30", "12:00", 10);
    const int clicked = AddOrder("SO3", "10:00", "11:00", 10);
    EXPECT_TRUE(board->CollectBarsAtTime(0, At("10:00"), At("11:00")));
    EXPECT_EQ(Items(board->m_menuBars), (std::vector<int>{clicked, later}));
    (void)before;

    // A bar of no length lists only the bars covering its instant.
    board->ClearMenuBars();
    EXPECT_TRUE(board->CollectBarsAtTime(0, At("11:30"), At("11:30")));
    EXPECT_EQ(Items(board->m_menuBars), std::vector<int>{later});
    board->ClearMenuBars();
    EXPECT_FALSE(board->CollectBarsAtTime(0, At("13:00"), At("13:00")));
    EXPECT_TRUE(board->m_menuBars.IsEmpty());
}

TEST_F(BoardFlashTest, MenuItemIdsAndTheirBars)
{
    for (int i = 0; i < 10; ++i) AddOrder(("SO" + std::to_string(i)).c_str(), "08:00", "09:00", 10);
    // Collected in control order 4, 7, 9: the head is 9.
    for (int bar : {4, 7, 9}) board->m_menuBars.AddHead(bar);
    QMenu menu;
    board->AppendOrderMenuItems(menu, 7);
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->data().toInt(), 63001);
    EXPECT_EQ(items[0]->text(), QStringLiteral("SO9"));
    EXPECT_EQ(items[1]->data().toInt(), 63002);
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_EQ(items[2]->text(), QStringLiteral("SO4"));
    EXPECT_EQ(board->GetMenuBar(63001), 9);
    EXPECT_EQ(board->GetMenuBar(63002), 7);
    EXPECT_EQ(board->GetMenuBar(63003), 4);
    // Ids the menu did not hand out name no bar.
    for (int id : {63000, 63004, 63100, 0, -5})
        EXPECT_EQ(board->GetMenuBar(id), -1) << id;
}

TEST_F(BoardFlashTest, ActivityAndPlannedItemTexts)
{
    Reset(2);
    board->m_nCurRow = 0;
    board->AddActivityBar(Activity("SO1000", 20, 1, "08:00", "09:00"));
    board->m_menuBars.AddHead(0);
    QMenu activities;
    board->AppendActivityMenuItems(activities, -1);
    EXPECT_EQ(activities.actions().at(0)->text(), QStringLiteral("SO1000/20"));

    Reset(4);
    board->ClearMenuBars();
    board->m_nCurRow = 0;
    board->AddPlannedActivityBar(Planned("CFG1", "INS", 3, "08:00", "09:00"));
    board->m_menuBars.AddHead(0);
    QMenu planned;
    board->AppendPlannedActivityMenuItems(planned, 0);
    EXPECT_EQ(planned.actions().at(0)->text(), QStringLiteral("CFG1/INS/3"));
}
