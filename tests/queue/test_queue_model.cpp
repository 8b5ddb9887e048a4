// The queue's rows as the model keeps them: cells rewritten in any order,
// sort keys beside the texts, and the rows a drag carries.
#include "queue_fixture.h"

#include "queue/queue_model.h"

#include <QMimeData>

#include <map>

namespace {

TEST(QueueRow, CellsRewrittenInAnyOrderKeepTheirNeighbours)
{
    // Each step writes one cell; the expected texts of every cell follow.
    const struct {
        int column;
        const char* text;
    } steps[] = {
        {0, "a"},   {1, ""},     {2, "SO1"},  {5, "five"}, {3, "three"},  // a gap, then the gap filled
        {2, "SO1001-long"}, {3, ""}, {kMaxQueueColumns - 1, "last"}, {0, ""}, {5, "Grüße"},
    };
    CQueueRow row;
    std::map<int, std::string> expected;
    for (const auto& step : steps) {
        row.SetText(step.column, step.text);
        expected[step.column] = step.text;
        for (int c = 0; c < kMaxQueueColumns; ++c) {
            SCOPED_TRACE(std::to_string(step.column) + " then column " + std::to_string(c));
            EXPECT_EQ(row.Text(c), expected.count(c) ? expected[c] : "");
        }
    }
    row.SetText(kMaxQueueColumns, "outside");
    EXPECT_EQ(row.Text(kMaxQueueColumns), "");
    EXPECT_EQ(row.Text(-1), "");
}

TEST(QueueRow, KeysAndImagesBelongToTheirCells)
{
    CQueueRow row;
    row.SetKey(23, 45000.5);
    row.SetKey(12, 45000.25);
    row.SetKey(30, 1.0);
    row.SetKey(13, 15.0);
    row.SetKey(23, std::nullopt);  // a rewritten cell without a date
    row.SetKey(30, 2.0);
    EXPECT_EQ(row.Key(12), 45000.25);
    EXPECT_EQ(row.Key(13), 15.0);
    EXPECT_EQ(row.Key(23), std::nullopt);
    EXPECT_EQ(row.Key(30), 2.0);
    EXPECT_EQ(row.Key(2), std::nullopt);

    // Column 0 holds the row's swatch, whose index grows past any small type.
    row.SetImage(0, 40004);
    row.SetImage(17, 1);
    EXPECT_EQ(row.Image(0), 40004);
    EXPECT_EQ(row.Image(17), 1);
    EXPECT_EQ(row.Image(18), -1);
    // A Yes/No column keeps its image when the cell comes without one.
    row.SetCell(17, QueueCell{"Yes", -1, false, 0.0}, true);
    EXPECT_EQ(row.Image(17), 1);
    row.SetCell(17, QueueCell{"No", 0, false, 0.0}, true);
    EXPECT_EQ(row.Image(17), 0);
}

TEST_F(QueueTest, ADragCarriesItsRowsForTheDropToReadBack)
{
    host.settings.dspr = 0;
    for (const char* orno : {"A", "B", "C"}) host.orders.Add(Order(orno, 5));
    Load(0);
    CQueueModel& model = *view->Model();
    const QModelIndexList cells = {model.index(2, 0), model.index(0, 3), model.index(2, 5)};
    std::unique_ptr<QMimeData> mime(model.mimeData(cells));
    ASSERT_TRUE(mime);
    const std::vector<int> rows = CQueueModel::DraggedRows(*mime);
    EXPECT_EQ(rows, (std::vector<int>{0, 2}));
    EXPECT_EQ(model.Text(rows.back(), 2), "C");

    QMimeData foreign;
    foreign.setText("12");
    EXPECT_TRUE(CQueueModel::DraggedRows(foreign).empty());
    EXPECT_EQ(model.mimeData({}), nullptr);
}

TEST_F(QueueTest, RefillsAndFiltersKeepThePlannersColumnOrderAndWidths)
{
    host.settings.dspr = 0;
    host.settings.orpo = "1302";
    host.orders.Add(Order("A", 5));
    Load(0);
    view->List()->header()->resizeSection(4, 333);
    view->FillOrders();
    view->OnFilterUndo();
    view->InsertOrderRow(-1, Order("B", 5));
    EXPECT_EQ(view->ColumnAtPosition(0), 13);
    EXPECT_EQ(view->ColumnAtPosition(1), 2);
    EXPECT_EQ(view->List()->header()->sectionSize(4), 333);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"A", "B"}));
}

} // namespace
