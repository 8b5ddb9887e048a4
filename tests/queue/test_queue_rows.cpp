// Fills with the texts of every column, and the row operations.
#include "queue_fixture.h"

#include <functional>
#include <unordered_set>

namespace {

// Gives each text and date field its own value, so a cell filled from the wrong field shows up.
// The start and finish in pstm and pftm share a day and differ only in the hour.
COrderRecord FullOrder()
{
    COrderRecord o;
    o.orno = "SO1001";
    o.ccfg = "CFG-7";
    o.cfgDescription = "Boiler house";
    o.preferredEngineer = "Smith";
    o.nama = "Main site";
    o.namc = "High Street";
    o.hono = "12a";
    o.name = "Leeds";
    o.pstc = "LS1";
    o.project = "PRJ9";
    o.ordt = CDateTime(2026, 6, 1, 8, 30, 0);
    o.osta = 15;
    o.cwoc = "SC1";
    o.csar = "AR2";
    o.emno = "E042";
    o.blyn = 1;
    o.ityn = 0;
    o.crit = "WAIT";
    o.emer = 1;
    o.ordu = 2.5;
    // Durations are shown with two decimals, so 0.126 appears as 0.13 and 2.5 as 2.50.
    o.tvdu = 0.126;
    o.pstm = CDateTime(2026, 6, 16, 9, 0, 0);
    o.pftm = CDateTime(2026, 6, 16, 11, 0, 0);
    o.estm = CDateTime(2026, 6, 15, 0, 0, 0);
    o.lftm = CDateTime(2026, 6, 20, 17, 0, 0);
    o.otim = 0;
    o.appo = 1;
    o.rsrp = 1;
    // An invalid date must give an empty cell, here column 30.
    o.ract = CDateTime::Invalid();
    o.tstm = CDateTime(2026, 6, 16, 8, 15, 0);
    o.astm = CDateTime(2026, 6, 16, 9, 5, 0);
    o.aftm = CDateTime(2026, 6, 16, 10, 55, 0);
    o.contract = "CT1";
    o.quotation = "Q7";
    o.shipto = "BP100";
    o.stna = "Acme Ltd";
    return o;
}

// The activity counterpart of FullOrder, again with distinct values for texts and dates. It also
// covers an empty skill, a negative priority and two invalid dates.
CActivityRecord FullActivity()
{
    CActivityRecord a;
    a.orno = "SO2002";
    a.acln = 30;
    a.dsca = "Replace pump";
    a.asta = 10;
    a.crac = "REF1";
    a.cstp = "INST";
    a.cagr = "GRP";
    a.ccfg = "CFG-8";
    a.cfgDescription = "Pump room";
    a.crob = "OBJ-3";
    a.objectDescription = "Pump 3";
    // This is text, so its leading zeros must survive, unlike the line number in acln.
    a.oseq = "0004";
    a.preferredEngineer = "Jones";
    a.ccll = "CALL5";
    a.crtc = "RT4";
    a.prpr = 3;
    a.cupr = 7;
    // A negative priority is shown as "-1" and not left blank.
    a.obpr = -1;
    a.cprl = "PRB";
    a.cstn = "SOL";
    a.skla = "EL";
    a.sklb = "ME";
    a.sklc = "";
    // The nearest double to 1.005 lies slightly below it, so two decimals give 1.00 and not 1.01.
    a.acdu = 1.005;
    a.appo = 0;
    a.pstm = CDateTime(2026, 6, 17, 13, 0, 0);
    a.pftm = CDateTime(2026, 6, 17, 14, 0, 0);
    a.estm = CDateTime(2026, 6, 16, 0, 0, 0);
    a.lftm = CDateTime(2026, 6, 30, 0, 0, 0);
    a.astm = CDateTime::Invalid();
    a.aftm = CDateTime::Invalid();
    a.asgPstm = CDateTime(2020, 1, 1, 0, 0, 0);  // the assignment's times are not shown
    a.nama = "Plant";
    a.stna = "Beta plc";
    a.namc = "Mill Lane";
    a.hono = "3";
    a.name = "York";
    a.pstc = "YO1";
    return a;
}

struct CellCase {
    int column;
    std::string text;
    int image;  // -1: no image expected
};

void ExpectRow(CListCtrlView& view, int row, const std::vector<CellCase>& cases)
{
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(view.GetItemText(row, c.column), c.text);
        // A value of -1 skips the image check. Column 0 is listed that way because its swatch
        // index depends on how many rows have been written.
        if (c.image >= 0) {
            EXPECT_EQ(view.GetItemImage(row, c.column), c.image);
        }
    }
}

TEST_F(QueueTest, OrderRowShowsEveryField)
{
    host.orders.Add(FullOrder());
    Load(0);
    ASSERT_EQ(view->GetItemCount(), 1);
    // A second copy of the record supplies the expected dates. Formatting them with
    // FormatLocaleDate keeps the test independent of the machine's locale.
    const COrderRecord o = FullOrder();
    ExpectRow(*view, 0,
              {{0, " ", -1},
               {1, "", 0},
               {2, "SO1001", -1},
               {3, "CFG-7", -1},
               {4, "Boiler house", -1},
               {5, "Smith", -1},
               {6, "Main site", -1},
               {7, "High Street", -1},
               {8, "12a", -1},
               {9, "Leeds", -1},
               {10, "LS1", -1},
               {11, "PRJ9", -1},
               {12, FormatLocaleDate(o.ordt), -1},
               {13, "Released", -1},
               {14, "SC1", -1},
               {15, "AR2", -1},
               {16, "E042", -1},
               {17, "Yes", 1},
               {18, "No", 0},
               {19, "WAIT", -1},
               {20, "Yes", 1},
               {21, "2.50", -1},
               {22, "0.13", -1},
               {23, FormatLocaleDate(o.pstm), -1},
               {24, FormatLocaleDate(o.pftm), -1},
               {25, FormatLocaleDate(o.estm), -1},
               {26, FormatLocaleDate(o.lftm), -1},
               {27, "No", 0},
               {28, "Yes", 1},
               {29, "Yes", 1},
               {30, "", -1},
               {31, FormatLocaleDate(o.tstm), -1},
               {32, FormatLocaleDate(o.astm), -1},
               {33, FormatLocaleDate(o.aftm), -1},
               {34, "CT1", -1},
               {35, "Q7", -1},
               {36, "BP100", -1},
               {37, "Acme Ltd", -1}});
    // Both values fall on the same day, so equal texts would mean that the time of day was lost.
    EXPECT_NE(view->GetItemText(0, 23), view->GetItemText(0, 24));

    // Version 6: the same order without the DSRP column.
    host.erpVersion = 6;
    // The columns depend on the version, so a full load is needed. Column 29 now holds the empty
    // dispatch time that was in column 30.
    Load(0);
    ExpectRow(*view, 0, {{28, "Yes", 1}, {29, "", -1}, {36, "Acme Ltd", -1}});
}

TEST_F(QueueTest, ActivityRowShowsEveryField)
{
    host.activities.Add(FullActivity());
    Load(2);
    const CActivityRecord a = FullActivity();
    ExpectRow(*view, 0,
              {{2, "SO2002", -1},        {3, "30", -1},
               {4, "Replace pump", -1},  {5, "Planned", -1},
               {6, "REF1", -1},          {7, "INST", -1},
               {8, "GRP", -1},           {9, "CFG-8", -1},
               {10, "Pump room", -1},    {11, "OBJ-3", -1},
               {12, "Pump 3", -1},       {13, "0004", -1},
               {14, "Jones", -1},        {15, "CALL5", -1},
               {16, "RT4", -1},          {17, "3", -1},
               {18, "7", -1},            {19, "-1", -1},
               {20, "PRB", -1},          {21, "SOL", -1},
               {22, "EL", -1},           {23, "ME", -1},
               {24, "", -1},             {25, "1.00", -1},
               {26, "No", 0},            {27, FormatLocaleDate(a.pstm), -1},
               {28, FormatLocaleDate(a.pftm), -1}, {29, FormatLocaleDate(a.estm), -1},
               {30, FormatLocaleDate(a.lftm), -1}, {31, "", -1},
               {32, "", -1},             {33, "Plant", -1},
               {34, "Beta plc", -1},     {35, "Mill Lane", -1},
               {36, "3", -1},            {37, "York", -1},
               {38, "YO1", -1}});
}

// With dspr at 0 row n belongs to cases[n]. Status 7 has no name and must give an empty cell.
TEST_F(QueueTest, StatusNamesAndUnknownStatus)
{
    const std::pair<int, const char*> cases[] = {{5, "Free"},     {10, "Planned"}, {15, "Released"}, {20, "Completed"},
                                                 {23, "Costed"},  {25, "Closed"},  {35, "Canceled"}, {7, ""}};
    for (const auto& [status, name] : cases) host.orders.Add(Order("S" + std::to_string(status), status));
    host.settings.dspr = 0;
    Load(0);
    for (int row = 0; row < 8; ++row) EXPECT_EQ(view->GetItemText(row, 13), cases[row].second);
}

// A row of -1 or one past the end appends; any other inserts before that row. The calls build B,
// then A B, then A B D, then A B C D.
TEST_F(QueueTest, InsertDeleteAndRemoveRows)
{
    host.settings.dspr = 0;
    Load(0);
    view->InsertOrderRow(-1, Order("B", 5));
    view->InsertOrderRow(0, Order("A", 5));
    view->InsertOrderRow(99, Order("D", 5));
    view->InsertOrderRow(2, Order("C", 5));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"A", "B", "C", "D"}));
    // Every written row has its own swatch after the four fixed images.
    EXPECT_EQ(view->GetItemImage(0, 0), 5);
    // Swatches are numbered in the order of writing, not by row. B was written first and took 4, A
    // took 5, D 6 and C 7, which makes eight images with the four fixed ones.
    EXPECT_EQ(view->GetImageCount(), 8);

    view->DeleteItem(1);
    // A row outside the list must be ignored, as must the -1 passed to UpdateItem below.
    view->DeleteItem(17);  // no such row
    EXPECT_EQ(Column(2), (std::vector<std::string>{"A", "C", "D"}));
    view->UpdateItem(0);
    view->UpdateItem(-1);

    EXPECT_EQ(view->RemoveOrderRow("C"), 1);
    // The return value tells whether a row was removed, so a second call for the same order gives
    // 0.
    EXPECT_EQ(view->RemoveOrderRow("C"), 0);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"A", "D"}));

    // Rewriting an order row in place.
    COrderRecord changed = Order("A", 5);
    changed.appo = 1;
    // Rewriting replaces both the text and the image of the cell, so column 28 changes from No to
    // Yes in both.
    view->SetOrderRowTexts(0, changed);
    EXPECT_EQ(view->GetItemText(0, 28), "Yes");
    EXPECT_EQ(view->GetItemImage(0, 28), 1);

    // Other view types remove no order row.
    host.viewType = 2;
    // The order number is still listed, so only the host's view type prevents the removal.
    EXPECT_EQ(view->RemoveOrderRow("A"), 0);
    EXPECT_EQ(view->GetItemCount(), 2);
}

// A refresh's look-up of its orders' rows: the numbers as the rows pad them,
// no row of a number that only begins or ends like a key, every row of a
// key, and the same rows the plain walk over the rows' texts finds.
TEST_F(QueueTest, RowsOfOrdersFindEveryRowOfTheKeysOnly)
{
    host.settings.dspr = 0;
    Load(0);
    // The first number is padded with blanks and must still match the key "S1". S10 and XS1
    // contain that key without being it, and the fifth entry repeats it, so "S1" yields rows 0 and
    // 4.
    for (const char* orno : {"S1       ", "S10", "XS1", "S2", "S1", "S300000"})
        view->InsertOrderRow(-1, Order(orno, 5));
    const std::vector<std::pair<std::unordered_set<std::string>, std::vector<int>>> cases = {
        {{"S1"}, {0, 4}}, {{"S1", "S300000", "NONE"}, {0, 4, 5}}, {{"S10", "S2"}, {1, 3}}, {{"S"}, {}}, {{}, {}},
    };
    for (const auto& [keys, rows] : cases) {
        EXPECT_EQ(view->RowsOfOrders(keys), rows) << ::testing::PrintToString(keys);
        // The qualified call bypasses the override and runs the base class version, so both must
        // give the same rows in the same order.
        EXPECT_EQ(view->IQueueRows::RowsOfOrders(keys), rows) << ::testing::PrintToString(keys);
    }
}

// The look-up keeps up with every way the rows change: a number rewritten in
// place, rows inserted and deleted in the middle, a sort, a refill and an
// edit of every row; it answers as the walk over the rows' texts does.
TEST_F(QueueTest, RowsOfOrdersFollowTheRowsAsTheyChange)
{
    host.settings.dspr = 0;
    for (const char* orno : {"S3", "S1", "S2"}) host.orders.Add(Order(orno, 5));
    Load(0);
    const std::unordered_set<std::string> keys{"S1", "S2", "S4", "S5"};
    // The steps build on each other, so their order matters. After the first three the rows are
    // S5, S1, S2; the fourth writes S0 into row 2 and deletes row 0, leaving S1, S0 for the sort.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"number rewritten", [&] { view->SetOrderRowTexts(0, Order("S4", 5)); }},
        {"row inserted", [&] { view->InsertOrderRow(1, Order("S5", 5)); }},
        {"row deleted", [&] { view->DeleteItem(0); }},
        {"rewritten, then deleted before it",
         [&] {
             view->SetOrderRowTexts(2, Order("S0", 5));
             view->DeleteItem(0);
         }},
        {"sorted", [&] { view->OnHeaderItemClick(2); }},
        {"every row edited",
         [&] {
             // Gives every row the same number, so one key has to return them all.
             for (int row = 0; row < view->GetItemCount(); ++row) view->SetOrderRowTexts(row, Order("S1", 5));
         }},
        {"refilled", [&] { view->FillOrders(); }},
    };
    // Asking before the first change means that anything kept from this answer can go stale in the
    // steps that follow.
    EXPECT_EQ(view->RowsOfOrders(keys), (std::vector<int>{1, 2}));
    for (const auto& [step, change] : steps) {
        change();
        EXPECT_EQ(view->RowsOfOrders(keys), view->IQueueRows::RowsOfOrders(keys)) << step;
    }
    // The refill reads host.orders, which the row edits did not touch, so S3, S1 and S2 are back
    // and two rows match.
    EXPECT_EQ(view->RowsOfOrders({"S1", "S2"}).size(), 2u);
}

TEST_F(QueueTest, ActivityRowsAreFoundByOrderAndLine)
{
    host.settings.dspr = 0;
    // Only the first element spells out std::pair; it fixes the type of the list, and the other
    // braces convert to it.
    for (auto [orno, line] : {std::pair{"S1", 10}, {"S1", 20}, {"S2", 10}, {"S1", 10}})
        host.activities.Add(Activity(orno, line, 5));
    Load(6);
    // The first argument is the row where the search starts, and it runs to the end of the list.
    // S1/20 is in row 1, so it is found from 0 but not from 2, while a negative start such as -3
    // searches from the top.
    EXPECT_EQ(view->IsActivityListed(0, Activity("S1", 20, 5)), 1);
    EXPECT_EQ(view->IsActivityListed(2, Activity("S1", 20, 5)), 0);
    EXPECT_EQ(view->IsActivityListed(1, Activity("S1", 10, 5)), 1);  // the second row of S1/10
    EXPECT_EQ(view->IsActivityListed(-3, Activity("S2", 10, 5)), 1);
    EXPECT_EQ(view->IsActivityListed(0, Activity("S2", 20, 5)), 0);

    // Only the first match goes. S1/10 was in rows 0 and 3, and the later one remains at the end.
    EXPECT_EQ(view->RemoveActivityRow(Activity("S1", 10, 5)), 1);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"S1", "S2", "S1"}));
    EXPECT_EQ(Column(3), (std::vector<std::string>{"20", "10", "10"}));
    EXPECT_EQ(view->RemoveActivityRow(Activity("S3", 10, 5)), 0);

    host.viewType = 0;
    // In view type 0 the call removes nothing, although S2/10 is still in the list.
    EXPECT_EQ(view->RemoveActivityRow(Activity("S2", 10, 5)), 0);
    EXPECT_EQ(view->GetItemCount(), 3);
}

TEST_F(QueueTest, RefillReplacesTheRowsAndEndsTheQueueRefresh)
{
    host.settings.dspr = 0;
    host.orders.Add(Order("A", 5));
    Load(0);
    view->m_bRefreshQueueOnly = 1;
    host.orders.Add(Order("B", 5));
    // A fill replaces the rows and does not add to them, so A appears once. It also clears the
    // flag set above, which marks the refresh as finished.
    view->FillOrders();  // without the columns being set up again
    EXPECT_EQ(Column(2), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(view->m_bRefreshQueueOnly, 0);
    EXPECT_EQ(host.busy, 0);
}

} // namespace
