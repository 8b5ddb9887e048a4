// Sorting by a header click and by the settings.
#include "queue_fixture.h"

#include "queue/queue_columns.h"
#include "queue/queue_model.h"

namespace {

class QueueSort : public QueueTest {
protected:
    void SetUp() override
    {
        host.settings.dspr = 0;  // fill order unless a test says otherwise
        const CDateTime base = host.now;
        // Order, configuration, status, planned start (minutes from now).
        const struct {
            const char* orno;
            const char* ccfg;
            int status;
            double start;
        } rows[] = {{"S3", "cfg-b", 15, 120}, {"S1", "CFG-C", 5, -30}, {"S4", "cfg-a", 10, 4000}, {"S2", "", 5, 60}};
        for (const auto& r : rows) {
            COrderRecord order = Order(r.orno, r.status, MinutesFrom(base, r.start));
            order.ccfg = r.ccfg;
            host.orders.Add(order);
        }
        COrderRecord undated = Order("S5", 20);
        undated.ordu = 3.0;
        host.orders.Add(undated);
    }
};

TEST_F(QueueSort, DspZeroKeepsTheFillOrder)
{
    Load(0);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"S3", "S1", "S4", "S2", "S5"}));
}

TEST_F(QueueSort, SettingsSortFieldAndDirection)
{
    host.settings.dspr = 1;
    host.settings.dsuo = "1";  // column 3, Configuration, compared as a code
    Load(0);
    EXPECT_EQ(Column(3), (std::vector<std::string>{"", "", "CFG-C", "cfg-a", "cfg-b"}));
    host.settings.dspr = 2;
    host.settings.dsuo = "21";  // column 23, Planned Start Time, by date not by text
    view->SortFromSettings();
    EXPECT_EQ(Column(2), (std::vector<std::string>{"S4", "S3", "S2", "S1", "S5"}));
    EXPECT_FALSE(view->SortAscending());
    EXPECT_EQ(host.busy, 0);
}

TEST_F(QueueSort, HeaderClicksToggleAndSwitchColumns)
{
    Load(0);
    view->OnHeaderItemClick(23);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"S5", "S1", "S2", "S3", "S4"}));  // no date first
    view->OnHeaderItemClick(23);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"S4", "S3", "S2", "S1", "S5"}));
    view->OnHeaderItemClick(21);  // Order Duration: ascending again
    EXPECT_TRUE(view->SortAscending());
    EXPECT_EQ(Column(2).back(), "S5");
    EXPECT_EQ(view->CurrentSortColumn(), 21);

    // Only the left button sorts.
    const std::vector<std::string> before = Column(2);
    view->OnHeaderItemClick(2, 1);
    EXPECT_EQ(Column(2), before);
    // The Flash column holds no text to sort by.
    view->OnHeaderItemClick(1);
    EXPECT_EQ(Column(2), before);
    EXPECT_EQ(host.busy, 0);
    EXPECT_GT(host.busyCalls, 0);
}

TEST_F(QueueSort, StatusColumnSortsByStatusCode)
{
    Load(0);
    view->OnHeaderItemClick(13);
    // By code (5, 5, 10, 15, 20), not by name (Completed, Free, Planned ...).
    EXPECT_EQ(Column(13), (std::vector<std::string>{"Free", "Free", "Planned", "Released", "Completed"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"S1", "S2", "S4", "S3", "S5"}));
}

TEST_F(QueueSort, ColourColumnSortsByTheProcedure)
{
    Load(0);
    // Status procedure: by status code, the direction toggling with each click.
    view->OnHeaderItemClick(0);
    const std::vector<std::string> first = Column(13);
    view->OnHeaderItemClick(0);
    const std::vector<std::string> second = Column(13);
    EXPECT_EQ(first, std::vector<std::string>(second.rbegin(), second.rend()));
    EXPECT_TRUE(first.front() == "Free" || first.front() == "Completed");

    // Priority procedure: by the hours text of column 0, "NA" below every number.
    host.settings.crla = 1;
    host.settings.prsh = 10;
    view->ApplyColorProcedure(0);
    view->OnHeaderItemClick(0);
    if (!view->SortAscending()) view->OnHeaderItemClick(0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"NA", "0.00", "1.00", "2.00", "66.67"}));
}

TEST_F(QueueSort, ActivityColourColumnUnderServiceTypeSortsByServiceType)
{
    for (auto [line, type, status] : {std::tuple{1, "ZZ", 5}, {2, "AA", 20}, {3, "MM", 10}}) {
        CActivityRecord a = Activity("S", line, status);
        a.cstp = type;
        host.activities.Add(a);
    }
    host.settings.crla = 2;
    Load(2);
    view->OnHeaderItemClick(0);
    const std::vector<std::string> types = Column(7);
    EXPECT_TRUE(types == (std::vector<std::string>{"AA", "MM", "ZZ"}) ||
                types == (std::vector<std::string>{"ZZ", "MM", "AA"}));
    // Activities sort the status column 5 by code too.
    view->OnHeaderItemClick(5);
    EXPECT_EQ(Column(5), (std::vector<std::string>{"Free", "Planned", "Completed"}));
}

TEST_F(QueueSort, RefillWithUnchangedSettingsKeepsTheClickedColumn)
{
    host.settings.dspr = 1;
    host.settings.dsuo = "0";
    Load(0);
    EXPECT_EQ(view->CurrentSortColumn(), 2);
    view->OnHeaderItemClick(21);
    view->FillOrders();
    EXPECT_EQ(view->CurrentSortColumn(), 21);
    EXPECT_EQ(Column(2).back(), "S5");  // ascending by duration, S5 the longest
    // A new sort field in the settings takes over.
    host.settings.dsuo = "1";
    view->SortFromSettings();
    EXPECT_EQ(view->CurrentSortColumn(), 3);
}

TEST_F(QueueSort, SelectionFollowsTheSortedRows)
{
    Load(0);
    SelectRow(2);  // S4
    view->OnHeaderItemClick(2);
    std::string orno;
    ASSERT_TRUE(view->GetSelectedOrderNumber(orno));
    EXPECT_EQ(orno, "S4");
}

TEST(QueueSortTypes, NumbersAndTextsCompareByKind)
{
    CQueueModel list;
    list.SetColumns({"only"});
    for (const char* text : {"10", "9", "x", "-2", "b", "B"}) {
        CQueueRow row;
        row.SetText(0, text);
        list.InsertRow(-1, row);
    }
    auto texts = [&list] {
        std::vector<std::string> out;
        for (int i = 0; i < list.Count(); ++i) out.push_back(list.Text(i, 0));
        return out;
    };
    list.Sort(0, true, 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"x", "b", "B", "-2", "9", "10"}));
    list.Sort(0, true, 5);
    EXPECT_EQ(texts(), (std::vector<std::string>{"-2", "10", "9", "B", "b", "x"}));
    list.Sort(0, false, 4);
    EXPECT_EQ(texts().front(), "x");
}

// Numbers of every sign and size, equal numbers and cells without one: equal
// numbers keep their rows' order both ways, and the cells without a number
// come first ascending and last descending.
TEST(QueueSortTypes, NumbersSortStablyBothWays)
{
    const std::vector<std::pair<const char*, const char*>> cells = {
        {"20", "a"}, {"x", "b"}, {"-3.5", "c"}, {"20", "d"},   {"0", "e"},   {"1e9", "f"},
        {"-0", "g"}, {"", "h"},  {"20", "i"},   {"0.25", "j"}, {"-3.5", "k"}};
    const struct {
        bool ascending;
        const char* tags;
    } cases[] = {{true, "bhckegjadif"}, {false, "fadijegckbh"}};
    for (const auto& c : cases) {
        CQueueModel list;
        list.SetColumns({"number", "tag"});
        for (const auto& [number, tag] : cells) {
            CQueueRow row;
            row.SetText(0, number);
            row.SetText(1, tag);
            list.InsertRow(-1, row);
        }
        list.Sort(0, c.ascending, kSortDecimal);
        std::string tags;
        for (int i = 0; i < list.Count(); ++i) tags += list.Text(i, 1);
        EXPECT_EQ(tags, c.tags) << (c.ascending ? "ascending" : "descending");
    }
}

} // namespace
