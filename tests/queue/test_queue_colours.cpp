// Row colours by the colour procedure, and the flashing rows.
#include "queue_fixture.h"

#include "queue/queue_images.h"

#include <QImage>

#include <cstdlib>
#include <map>

namespace {

// A row keeps only an image index in column 0; the view maps that index back to the colour its
// swatch was made with.
int RowColour(CListCtrlView& view, int row) { return view.GetImageColour(view.GetItemImage(row, 0)); }

TEST_F(QueueTest, StatusProcedureColoursByStatus)
{
    // With dspr at 0 the rows stay in the order they were added, so row n belongs to cases[n].
    host.settings.dspr = 0;
    // Status 7 has no colour setting, so its row is expected in white.
    const std::pair<int, int> cases[] = {{5, host.settings.cfro},  {10, host.settings.cplo}, {15, host.settings.crlo},
                                         {20, host.settings.ccmo}, {23, host.settings.ccoo}, {25, host.settings.cclo},
                                         {35, host.settings.ccao}, {7, 0xFFFFFF}};
    for (const auto& [status, colour] : cases) host.orders.Add(Order("S" + std::to_string(status), status));
    Load(0);
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(RowColour(*view, row), cases[row].second);
        EXPECT_EQ(view->GetItemText(row, 0), " ");
    }
    // The swatch is drawn in the row's colour (0x00BBGGRR).
    const QImage swatch = view->Model()->index(2, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(32, 16).toImage();
    // Row 2 has status 15, hence crlo. The lowest byte is red, so the bytes are passed to QColor
    // from low to high.
    const int c = host.settings.crlo;
    EXPECT_EQ(swatch.pixelColor(5, 5), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
}

TEST_F(QueueTest, RowsGoneFromTheListAreWhite)
{
    host.settings.dspr = 0;
    Load(0);
    // The row goes into the view without its order being in the host's list. The colour is looked
    // up in that list, not taken from the record passed in, so status 15 does not show.
    view->InsertOrderRow(-1, Order("GONE", 15));
    EXPECT_EQ(RowColour(*view, 0), 0xFFFFFF);
}

TEST_F(QueueTest, ServiceTypeProcedure)
{
    // crla picks the colour procedure: 2 goes by service type and 1 by priority.
    host.settings.crla = 2;
    host.settings.dspr = 0;
    host.orders.Add(Order("O1", 15));
    Load(0);
    // Orders have no service type: their status colour.
    EXPECT_EQ(RowColour(*view, 0), host.settings.crlo);

    CActivityRecord typed = Activity("A", 1, 15);
    typed.cstp = "INST";
    CActivityRecord untyped = Activity("A", 2, 15);
    // The fixture returns -1 for this type, so the row falls back to its status colour.
    untyped.cstp = "NONE";
    host.activities.Add(typed);
    host.activities.Add(untyped);
    Load(2);
    EXPECT_EQ(RowColour(*view, 0), CQueueFixtureHost::kInstallation);
    EXPECT_EQ(RowColour(*view, 1), host.settings.crlo);
}

TEST_F(QueueTest, PriorityProcedureShowsHoursOrNA)
{
    host.settings.crla = 1;
    host.settings.prsh = 10;
    host.settings.dspr = 0;
    host.orders.Add(Order("FREE", 5, MinutesFrom(host.now, 90)));
    // Starts at the same time as FREE, but status 20 is past the point where priority applies: it
    // shows "NA" and its status colour.
    host.orders.Add(Order("DONE", 20, MinutesFrom(host.now, 90)));
    // 72 hours is beyond the fixture's 48-hour limit, so the colour is -1 while the hours are
    // still set.
    host.orders.Add(Order("LATER", 5, MinutesFrom(host.now, 72 * 60)));
    Load(0);
    EXPECT_EQ(RowColour(*view, 0), CQueueFixtureHost::kUrgent);
    EXPECT_EQ(view->GetItemText(0, 0), "1.50");
    EXPECT_EQ(RowColour(*view, 1), host.settings.ccmo);
    EXPECT_EQ(view->GetItemText(1, 0), "NA");
    // A bucket without colour: the status colour, the hours still shown.
    EXPECT_EQ(RowColour(*view, 2), host.settings.cfro);
    EXPECT_EQ(view->GetItemText(2, 0), "72.00");
}

TEST_F(QueueTest, PriorityModesPickTheirTimes)
{
    host.settings.crla = 1;
    host.settings.dspr = 0;
    COrderRecord order = Order("O", 10, MinutesFrom(host.now, 60));
    order.pftm = MinutesFrom(host.now, 180);
    order.estm = MinutesFrom(host.now, -60);
    order.lftm = MinutesFrom(host.now, 480);
    host.orders.Add(order);
    // Mode 10 runs from now to the planned start, 60 minutes, and mode 20 from now to pftm, 180
    // minutes. Mode 30 runs from pftm to lftm: 480 - 180 = 300 minutes, or 5 hours. Mode 40 shows
    // 0.00, the fixture's result for a span that does not run forward.
    const std::pair<int, const char*> cases[] = {{10, "1.00"}, {20, "3.00"}, {30, "5.00"}, {40, "0.00"}};
    for (const auto& [mode, hours] : cases) {
        host.settings.prsh = mode;
        // The hours are written when the rows are filled, so each mode needs a new load.
        Load(0);
        EXPECT_EQ(view->GetItemText(0, 0), hours) << mode;
    }
}

TEST_F(QueueTest, RecolouringKeepsOneSwatchPerRow)
{
    host.settings.dspr = 0;
    for (const char* orno : {"A", "B", "C"}) host.orders.Add(Order(orno, 10));
    Load(0);
    view->InsertOrderRow(-1, Order("A", 10));
    view->DeleteItem(0);
    // Four fixed images, three swatches from the load and one for the inserted row.
    EXPECT_EQ(view->GetImageCount(), 8);  // deleted rows keep their swatch until recoloured
    host.settings.crla = 1;
    view->ApplyColorProcedure(0);
    EXPECT_EQ(view->GetImageCount(), 4 + 3);
    std::set<int> images;
    for (int row = 0; row < 3; ++row) images.insert(view->GetItemImage(row, 0));
    // Collected in a set, so three different values also prove that no two rows share a swatch.
    EXPECT_EQ(images, (std::set<int>{4, 5, 6}));
    EXPECT_EQ(view->GetItemText(0, 0), "NA");  // no planned start
    // A view load starts from the fixed images again.
    Load(0);
    EXPECT_EQ(view->GetImageCount(), 4 + 3);
}

// Pixels of an image that stand out from its most frequent colour (the
// background): the strokes of the text drawn on it.
int TextPixels(const QImage& image)
{
    // Counts the pixels of each colour first, since the background differs between selected and
    // plain rows and cannot be assumed.
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most) most = n, background = colour;
    int text = 0;
    for (const auto& [colour, n] : counts) {
        // Sums the differences of the three channels, from 0 for the same colour to 765 for black
        // on white. The limit of 200 leaves out the faint smoothed edges of letters, so text that
        // hardly differs from its background counts as missing.
        const int distance = std::abs(qRed(colour) - qRed(background)) + std::abs(qGreen(colour) - qGreen(background)) +
                             std::abs(qBlue(colour) - qBlue(background));
        if (distance > 200) text += n;
    }
    return text;
}

// A selected row, chosen by a click, by Find or by Select All, keeps its
// text readable in every colour procedure.
TEST_F(QueueTest, SelectedRowsKeepTheirTextReadable)
{
    host.settings.dspr = 0;
    for (const char* orno : {"SO0000105", "SO0000060", "SO0000226"}) host.orders.Add(Order(orno, 5));
    view->resize(900, 200);
    view->show();
    QTreeView& list = *view->List();
    for (const int procedure : {0, 1, 2}) {
        SCOPED_TRACE(procedure);
        host.settings.crla = procedure;
        Load(0);
        // Focused and unfocused lists can paint a selection in different colours, so both are
        // checked.
        for (const bool focused : {true, false}) {
            if (focused) {
                view->activateWindow();
                list.setFocus();
            } else {
                list.clearFocus();
            }
            SelectRow(1);
            QApplication::processEvents();
            // The order number's cell of a row.
            const auto cell = [&](int row) {
                QRect r = list.visualRect(view->Model()->index(row, 0));
                // The left edge has to be set before the width: setLeft keeps the right edge in
                // place and so changes the width, which the next line then puts right.
                r.setLeft(list.header()->sectionViewportPosition(2));
                r.setWidth(list.header()->sectionSize(2));
                return list.viewport()->grab(r).toImage();
            };
            const QImage selected = cell(1);
            // Compared with an unselected row so that the test does not depend on the font. A
            // third allows for different smoothing on the selection colour.
            EXPECT_GT(TextPixels(selected), TextPixels(cell(0)) / 3) << (focused ? "focused" : "unfocused");
            // An absolute floor, because the comparison above would also pass if both cells were
            // almost blank.
            EXPECT_GT(TextPixels(selected), 20) << (focused ? "focused" : "unfocused");
        }
    }
}

class QueueFlash : public QueueTest {
protected:
    void SetUp() override
    {
        host.settings.dspr = 0;
        host.settings.flyn = 1;
    }
    std::vector<int> FlashImages() const
    {
        std::vector<int> images;
        // Column 1 holds the flash image: 0 at rest, 2 for a start that is near and 3 for an
        // interruption. FlashRows pairs a row with the same number.
        for (int row = 0; row < view->GetItemCount(); ++row) images.push_back(view->GetItemImage(row, 1));
        return images;
    }
};

TEST_F(QueueFlash, DueOrdersBlinkEverySecond)
{
    // ftna is in minutes. SOON at 30 is inside the limit and LATER at 120 outside. RELEASED is
    // only 10 minutes away but does not flash, because of its status.
    host.settings.ftna = 60;
    host.orders.Add(Order("SOON", 5, MinutesFrom(host.now, 30)));
    host.orders.Add(Order("LATER", 10, MinutesFrom(host.now, 120)));
    host.orders.Add(Order("RELEASED", 15, MinutesFrom(host.now, 10)));
    Load(0);
    view->UpdateFlashRows(0);
    EXPECT_EQ(view->FlashRows(), (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(FlashImages(), (std::vector<int>{2, 0, 0}));
    // The update has already shown the image, and the first tick shows it again, so the blink goes
    // dark only on the second tick.
    view->FlashTick();
    EXPECT_EQ(FlashImages(), (std::vector<int>{2, 0, 0}));
    view->FlashTick();
    EXPECT_EQ(FlashImages(), (std::vector<int>{0, 0, 0}));
    view->FlashTick();
    EXPECT_EQ(FlashImages(), (std::vector<int>{2, 0, 0}));

    // Planned later meanwhile: the row rests instead of keeping its last image.
    COrderRecord moved = Order("SOON", 5, MinutesFrom(host.now, 600));
    // The new start, 600 minutes away, is far outside the 60-minute limit, so the row drops out at
    // the next update.
    host.orders.Replace("SOON", moved);
    view->UpdateFlashRows(0);
    EXPECT_TRUE(view->FlashRows().empty());
    EXPECT_EQ(FlashImages(), (std::vector<int>{0, 0, 0}));
}

TEST_F(QueueFlash, SpanOfADayAndMore)
{
    // 1500 minutes is 25 hours, between the two orders. If whole days were lost from the span, 26
    // hours would count as 2 and flash too.
    host.settings.ftna = 1500;
    host.orders.Add(Order("IN24", 5, MinutesFrom(host.now, 24 * 60)));
    host.orders.Add(Order("IN26", 5, MinutesFrom(host.now, 26 * 60)));
    Load(0);
    view->UpdateFlashRows(0);
    EXPECT_EQ(view->FlashRows(), (std::vector<std::pair<int, int>>{{0, 2}}));
}

TEST_F(QueueFlash, InterruptionsOnVersion6UseTheInterruptMinutes)
{
    host.erpVersion = 6;
    // The limit is 30 minutes after the finish: OVER ended 40 minutes ago and flashes, WITHIN
    // ended 20 minutes ago and does not.
    host.settings.fint = 30;
    host.maxInterruptionHours = 100;  // not used on version 6
    for (auto [orno, finished] : {std::pair{"OVER", -40}, {"WITHIN", -20}}) {
        COrderRecord order = Order(orno, 15);
        order.ityn = 1;
        order.pftm = MinutesFrom(host.now, finished);
        host.orders.Add(order);
    }
    Load(0);
    view->UpdateFlashRows(0);
    EXPECT_EQ(view->FlashRows(), (std::vector<std::pair<int, int>>{{0, 3}}));

    // Version 5: the longest interruption in hours, against now plus fint.
    host.erpVersion = 5;
    host.maxInterruptionHours = 0;  // both finished before now + 30
    // Recomputes without a new load, so the version is read at each update and not kept from the
    // fill.
    view->UpdateFlashRows(0);
    EXPECT_EQ(view->FlashRows(), (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}}));
}

TEST_F(QueueFlash, ActivitiesReadTheirOrderFromTheDatabase)
{
    host.settings.ftna = 60;
    // The interruption mark sits on the order, which is missing from the host's list, so the view
    // can learn of it only through GetOrders.
    COrderRecord interrupted = Order("SO", 15);
    interrupted.ityn = 1;
    host.databaseOrders.push_back(interrupted);
    host.settings.fint = 0;
    host.maxInterruptionHours = 1;
    CActivityRecord released = Activity("SO", 10, 15);
    // Finished 120 minutes ago, past the one hour allowed, so this row gets image 3.
    released.pftm = MinutesFrom(host.now, -120);
    host.activities.Add(released);
    host.activities.Add(Activity("SO", 20, 5, MinutesFrom(host.now, 20)));
    host.activities.Add(Activity("SO", 30, 5));  // no planned start
    Load(2);
    view->UpdateFlashRows(2);
    EXPECT_EQ(view->FlashRows(), (std::vector<std::pair<int, int>>{{0, 3}, {1, 2}}));
    EXPECT_EQ(host.databaseReads, 1);  // the rows' one order, read once for all of them
    // Other view types flash nothing.
    view->UpdateFlashRows(3);
    EXPECT_TRUE(view->FlashRows().empty());
}

TEST_F(QueueFlash, EmptyListOnlyFlipsThePhase)
{
    Load(0);
    view->UpdateFlashRows(0);
    const int phase = view->FlashPhase();
    view->FlashTick();
    // The phase is either 0 or 1, so 1 - phase is the other one.
    EXPECT_EQ(view->FlashPhase(), 1 - phase);
}

TEST_F(QueueFlash, HeaderClickRestsTheImagesAndRecomputesWhileFlashing)
{
    host.settings.ftna = 60;
    host.orders.Add(Order("LATE", 5, MinutesFrom(host.now, 300)));
    host.orders.Add(Order("SOON", 5, MinutesFrom(host.now, 30)));
    Load(0);
    view->UpdateFlashRows(0);
    // flashingActive is still false, so the click rests the images without working out the rows
    // again.
    view->OnHeaderItemClick(2);
    EXPECT_EQ(FlashImages(), (std::vector<int>{0, 0}));

    // With the blink running the rows are recomputed where they now stand.
    host.flashingActive = true;
    // A second click on the same column turns the sort round, which moves SOON from row 1 to row
    // 0. Flash rows kept from before would point at LATE.
    view->OnHeaderItemClick(2);  // descending: SOON first
    EXPECT_EQ(view->GetItemText(0, 2), "SOON");
    EXPECT_EQ(view->FlashRows(), (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(FlashImages(), (std::vector<int>{2, 0}));

    // Stopping the flashing rests every image.
    view->ClearHighlight();
    EXPECT_EQ(FlashImages(), (std::vector<int>{0, 0}));
}

TEST_F(QueueFlash, FlashingFollowsRowsThatMove)
{
    host.settings.ftna = 60;
    host.orders.Add(Order("LATE", 5, MinutesFrom(host.now, 300)));
    host.orders.Add(Order("SOON", 5, MinutesFrom(host.now, 30)));
    Load(0);
    view->UpdateFlashRows(0);
    // Inserting at 0 pushes SOON from row 1 to 2, and deleting LATE at row 1 brings it back to 1.
    // A view that followed just one of the two steps would end at 2 or 0.
    view->InsertOrderRow(0, Order("NEW", 5));
    view->DeleteItem(1);
    // The blinking row is still SOON, not whatever took its index.
    EXPECT_EQ(view->FlashRows(), (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(view->GetItemText(1, 2), "SOON");
}

} // namespace
