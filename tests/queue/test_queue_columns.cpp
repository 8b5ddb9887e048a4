// The column tables, their header titles and the saved column order.
#include "queue_fixture.h"

#include "queue/queue_columns.h"

#include <QHeaderView>

namespace {

// One expected column, keyed by its column index rather than its place on screen. The tables below
// list only some columns, so each test asserts the column count separately.
struct ColumnCase {
    int index;
    const char* title;
    int width;
    int sortType;
    int mask;
};

// Compares each listed column with the view. Qt's sectionSize takes the logical index, so the
// width is read by the same key as the title, and a hidden column would fail because its size is
// 0.
void ExpectColumns(CListCtrlView& view, const std::vector<ColumnCase>& cases)
{
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(view.GetColumnTitle(c.index), c.title);
        EXPECT_EQ(view.List()->header()->sectionSize(c.index), c.width);
        EXPECT_EQ(view.GetColumnSortType(c.index), c.sortType);
        EXPECT_EQ(view.GetColumnMask(c.index), c.mask);
    }
}

TEST_F(QueueTest, OrderColumnsOfVersion5)
{
    Load(0);
    ASSERT_EQ(view->GetColumnCount(), 38);
    ExpectColumns(*view, {
                             {0, "Color - Status", 80, 2, 3},
                             {1, "Flash", 40, 0, 1},
                             {2, "Service Order", 120, 5, 1},
                             {4, "Configuration Description", 240, 4, 1},
                             {10, "Zip Code", 80, 5, 1},
                             {12, "Order Date", 130, 3, 1},
                             {13, "Status", 80, 4, 1},
                             {17, "Blocked", 80, 4, 3},
                             {18, "Interrupted", 80, 5, 3},
                             {19, "Interrupt Code", 80, 4, 1},
                             {21, "Order Duration(h)", 105, 2, 1},
                             {22, "Travel Duration(h)", 105, 2, 1},
                             {29, "Reschedule with DSRP", 80, 4, 3},
                             {30, "Dispatch Time", 130, 3, 1},
                             {37, "Sold-to BP Name", 180, 4, 1},
                         });
}

// Version 6 drops column 29, so every later column moves down by one: Dispatch Time goes from 30
// to 29 and Sold-to BP Name from 37 to 36, while Appointment stays at 28. The saved order uses two
// digits per column, so 37 columns give 74 characters.
TEST_F(QueueTest, OrderColumnsOfVersion6LoseTheDsrpColumn)
{
    host.erpVersion = 6;
    Load(0);
    ASSERT_EQ(view->GetColumnCount(), 37);
    ExpectColumns(*view, {
                             {28, "Appointment", 80, 4, 3},
                             {29, "Dispatch Time", 130, 3, 1},
                             {36, "Sold-to BP Name", 180, 4, 1},
                         });
    // The default order text has 38 pairs; the first 37 are a complete order.
    EXPECT_EQ(view->GetOrderColumnOrder(), host.settings.orpo.substr(0, 74));
}

TEST_F(QueueTest, ActivityColumns)
{
    // With no unit the title keeps its empty parentheses, as column 25 shows below.
    host.unit = "";
    Load(2);
    ASSERT_EQ(view->GetColumnCount(), 39);
    ExpectColumns(*view, {
                             {2, "Service Order", 120, 5, 1},
                             {3, "Activity", 60, 1, 1},
                             {4, "Description", 180, 4, 1},
                             {5, "Status", 80, 4, 1},
                             {7, "Service Type", 80, 5, 1},
                             {17, "Problem Priority", 80, 1, 1},
                             {25, "Activity Duration()", 115, 2, 1},
                             {26, "Appointment", 80, 4, 3},
                             {33, "Object Location", 210, 5, 1},
                             {34, "Sold-to BP Name", 180, 4, 1},
                             {37, "City", 180, 5, 1},
                             {38, "Zip Code", 80, 4, 1},
                         });
}

TEST_F(QueueTest, ColourColumnTitleFollowsTheProcedure)
{
    const std::pair<int, const char*> cases[] = {{0, "Color - Status"}, {1, "Color - Priority"}, {2, "Color - S.Type"}};
    for (const auto& [procedure, title] : cases) {
        host.settings.crla = procedure;
        Load(2);
        EXPECT_EQ(view->GetColumnTitle(0), title);
    }
    // Switching the procedure afterwards renames column 0 and nothing else.
    host.settings.crla = 0;
    // The last load left the title at "Color - S.Type". The argument 2 is the view type, not the
    // procedure: the new title comes from crla, which is now 0.
    view->ApplyColorProcedure(2);
    EXPECT_EQ(view->GetColumnTitle(0), "Color - Status");
    EXPECT_EQ(view->GetColumnTitle(1), "Flash");
    EXPECT_EQ(view->GetColumnTitle(25), "Activity Duration(h)");
}

// Setting up view types 1 and 3 must leave the 38 order columns in place.
TEST_F(QueueTest, OtherViewTypesKeepTheTable)
{
    Load(0);
    view->SetupColumns(1);
    view->SetupColumns(3);
    view->SetupOrderColumns();
    EXPECT_EQ(view->GetColumnCount(), 38);
}

TEST_F(QueueTest, SavedColumnOrderIsAppliedAndReadBack)
{
    Load(0);
    // The default shows the columns in index order.
    for (int p = 0; p < 38; ++p) EXPECT_EQ(view->ColumnAtPosition(p), p);
    EXPECT_EQ(view->GetOrderColumnOrder(), host.settings.orpo);

    // The text is read in pairs, so this starts with columns 02, 00, 01 and 13. The loop appends
    // the others in index order, skips 13 because it is already placed, and pads numbers below 10
    // to keep every pair two digits wide.
    std::string order = "02000113";
    for (int i = 3; i < 38; ++i)
        if (i != 13) order += (i < 10 ? "0" : "") + std::to_string(i);
    host.settings.orpo = order;
    view->SetupOrderColumns();
    EXPECT_EQ(view->ColumnAtPosition(0), 2);
    EXPECT_EQ(view->ColumnAtPosition(3), 13);
    EXPECT_EQ(view->GetOrderColumnOrder(), order);
    // Lookups go by column index whatever the display order.
    EXPECT_EQ(view->GetColumnTitle(13), "Status");

    // The planner drags a column; the saved text follows.
    view->List()->header()->moveSection(view->List()->header()->visualIndex(37), 0);
    // moveSection works on visual positions, hence the visualIndex call for column 37. It now
    // leads, with the former first columns 02 and 00 behind it.
    EXPECT_EQ(view->GetOrderColumnOrder().substr(0, 6), "370200");

    // Activities have their own order setting. Only 38 and 00 are named here, so the remaining
    // columns follow in index order, starting with 01 and 02.
    host.settings.acpo = "3800";
    Load(2);
    EXPECT_EQ(view->GetActivityColumnOrder().substr(0, 8), "38000102");
}

// Parses for four columns. Unusable pairs are skipped, and columns not named are added at the end
// in index order. In "0799020", 07 and 99 are out of range, 02 is kept and the lone 0 is dropped,
// which gives 2, 0, 1, 3.
TEST(QueueColumnOrder, DamagedTextsStillShowEveryColumnOnce)
{
    const struct {
        const char* text;
        std::vector<int> order;
    } cases[] = {
        {"", {0, 1, 2, 3}},
        {"03", {3, 0, 1, 2}},
        {"0303", {3, 0, 1, 2}},      // repeated
        {"0799020", {2, 0, 1, 3}},   // out of range, half a pair
        {"0x010200", {1, 2, 0, 3}},  // no number
        {"0302010099", {3, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseColumnOrder(c.text, 4), c.order);
    }
    EXPECT_EQ(FormatColumnOrder({10, 0, 9}), "100009");
}

} // namespace
