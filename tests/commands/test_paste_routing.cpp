// Where a pasted record goes, and when Paste has something to read.
#include "commands/clipboard_record.h"
#include "commands/paste_routing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr int kBoard = kPasteTargetBoard;
constexpr int kQueue = kPasteTargetQueue;
constexpr int kFromBoard = CClipboardRecord::kFromBoard;
constexpr int kFromQueue = CClipboardRecord::kFromQueue;

struct RouteCase {
    int recordView;
    int sourcePane;
    int cut;
    int currentView;
    int target;
    EPasteRoute route;
};

std::ostream& operator<<(std::ostream& out, const RouteCase& c)
{
    return out << "record view " << c.recordView << ", pane " << c.sourcePane << ", cut " << c.cut
               << ", pasted in view " << c.currentView << " on " << (c.target == kQueue ? "queue" : "board");
}

CClipboardRecord Record(const RouteCase& c)
{
    CClipboardRecord r;
    r.m_nViewType = c.recordView;
    r.m_nSourcePane = c.sourcePane;
    r.m_nCut = c.cut;
    r.m_strOrder = "SO1000123";
    r.m_nActivityLine = 10;
    r.m_strConfiguration = "CFG1";
    r.m_strActivityCode = "INSPECT";
    return r;
}

class PasteRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(PasteRoute, FollowsTheTable)
{
    const RouteCase& c = GetParam();
    EXPECT_EQ(RoutePastedRecord(Record(c), c.currentView, c.target), c.route);
}

using R = EPasteRoute;

// The routing table, row by row, with the record's own view type deciding.
INSTANTIATE_TEST_SUITE_P(Orders, PasteRoute, ::testing::Values(
    RouteCase{0, kFromBoard, 1, 0, kQueue, R::kPasteOnQueue},
    RouteCase{0, kFromBoard, 0, 0, kQueue, R::kPasteOnQueue},
    RouteCase{0, kFromBoard, 1, 0, kBoard, R::kPasteRecordToEngineer},
    RouteCase{0, kFromBoard, 0, 0, kBoard, R::kPasteRecordToEngineer},  // a copied order too
    RouteCase{0, kFromQueue, 0, 0, kBoard, R::kPasteOnBoard},
    RouteCase{0, kFromQueue, 1, 0, kBoard, R::kPasteOnBoard},
    RouteCase{0, kFromQueue, 1, 0, kQueue, R::kNothing},
    RouteCase{0, 2, 0, 0, kBoard, R::kNothing},
    RouteCase{1, kFromBoard, 1, 1, kBoard, R::kPasteRecord},
    RouteCase{1, kFromBoard, 0, 1, kQueue, R::kPasteRecord}));

INSTANTIATE_TEST_SUITE_P(Activities, PasteRoute, ::testing::Values(
    RouteCase{2, kFromBoard, 0, 2, kBoard, R::kPasteRecord},
    RouteCase{2, kFromBoard, 0, 2, kQueue, R::kPasteRecord},
    RouteCase{2, kFromBoard, 1, 2, kQueue, R::kPasteOnQueue},
    RouteCase{2, kFromBoard, 1, 2, kBoard, R::kPasteRecordToEngineer},
    RouteCase{2, kFromBoard, 2, 2, kBoard, R::kNothing},
    RouteCase{2, kFromQueue, 0, 2, kBoard, R::kPasteOnBoard},
    RouteCase{2, kFromQueue, 1, 2, kQueue, R::kNothing},
    RouteCase{2, 7, 1, 2, kBoard, R::kNothing},
    // Between Activities by Engineer and by Order, routed by the record's own
    // view type.
    RouteCase{2, kFromBoard, 1, 6, kQueue, R::kPasteOnQueue},
    RouteCase{6, kFromBoard, 1, 2, kBoard, R::kPasteRecordToEngineer},
    RouteCase{6, kFromQueue, 0, 6, kBoard, R::kPasteOnBoard},
    RouteCase{6, kFromBoard, 0, 6, kBoard, R::kPasteRecord},
    RouteCase{3, kFromBoard, 1, 3, kBoard, R::kPasteRecord},
    RouteCase{3, kFromBoard, 0, 3, kQueue, R::kPasteRecord}));

INSTANTIATE_TEST_SUITE_P(PlannedActivities, PasteRoute, ::testing::Values(
    RouteCase{4, kFromBoard, 1, 4, kBoard, R::kPasteRecord},
    RouteCase{5, kFromBoard, 0, 5, kBoard, R::kPasteRecord}));

// Bytes under a view's format that name another view type, or none of the
// seven, go nowhere.
INSTANTIATE_TEST_SUITE_P(ForeignViewTypes, PasteRoute, ::testing::Values(
    RouteCase{0, kFromBoard, 1, 1, kBoard, R::kRefusedViewType},
    RouteCase{1, kFromBoard, 1, 0, kBoard, R::kRefusedViewType},
    RouteCase{2, kFromBoard, 1, 3, kBoard, R::kRefusedViewType},
    RouteCase{4, kFromBoard, 1, 5, kBoard, R::kRefusedViewType},
    RouteCase{3, kFromBoard, 1, 7, kBoard, R::kRefusedViewType},
    RouteCase{7, kFromBoard, 1, 0, kBoard, R::kNothing},
    RouteCase{-1, kFromBoard, 1, 0, kBoard, R::kNothing}));

// Cut or Copy with nothing selected leaves the record's key empty: a paste
// of it plans nothing (it would reschedule an order without a number).
TEST(PasteRoute, AnEmptyKeyIsRefused)
{
    struct Case {
        int view;
        int pane;
        int target;
        void (*clear)(CClipboardRecord&);
    };
    const Case cases[] = {
        {0, kFromBoard, kQueue, [](CClipboardRecord& r) { r.m_strOrder.clear(); }},
        {0, kFromBoard, kBoard, [](CClipboardRecord& r) { r.m_strOrder = "   "; }},
        {0, kFromQueue, kBoard, [](CClipboardRecord& r) { r.m_strOrder.clear(); }},
        {1, kFromBoard, kBoard, [](CClipboardRecord& r) { r.m_strOrder.clear(); }},
        {2, kFromBoard, kBoard, [](CClipboardRecord& r) { r.m_strOrder.clear(); }},
        {3, kFromBoard, kBoard, [](CClipboardRecord& r) { r.m_strOrder.clear(); }},
        {6, kFromQueue, kBoard, [](CClipboardRecord& r) { r.m_strOrder.clear(); }},
        {4, kFromBoard, kBoard, [](CClipboardRecord& r) { r.m_strConfiguration.clear(); }},
        {5, kFromBoard, kBoard, [](CClipboardRecord& r) { r.m_strActivityCode = " "; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        CClipboardRecord r = Record({c.view, c.pane, 1, c.view, c.target, R::kNothing});
        c.clear(r);
        EXPECT_EQ(RoutePastedRecord(r, c.view, c.target), R::kRefusedEmptyKey);
    }
    // A record that goes nowhere anyway stays "nothing".
    CClipboardRecord fromQueue = Record({0, kFromQueue, 1, 0, kQueue, R::kNothing});
    fromQueue.m_strOrder.clear();
    EXPECT_EQ(RoutePastedRecord(fromQueue, 0, kQueue), R::kNothing);
    // A planned activity keys on configuration and activity code, not the order.
    CClipboardRecord planned = Record({4, kFromBoard, 0, 4, kBoard, R::kNothing});
    planned.m_strOrder.clear();
    EXPECT_EQ(RoutePastedRecord(planned, 4, kBoard), R::kPasteRecord);
}

TEST(IsPasteAvailable, TheViewsFormatsOnTheClipboard)
{
    struct Case {
        int view;
        std::set<std::string> offered;
        std::string_view read;
    };
    const Case cases[] = {
        {0, {"VRQ 2.1 OBE"}, "VRQ 2.1 OBE"},
        {1, {"VRQ 2.1 OBE"}, ""},  // an order of Orders by Engineer is not for Orders by Configuration
        {1, {"VRQ 2.1 OBC"}, "VRQ 2.1 OBC"},
        {2, {"VRQ 2.1 ABOR"}, "VRQ 2.1 ABOR"},
        {2, {"VRQ 2.1 ABE", "VRQ 2.1 ABOR"}, "VRQ 2.1 ABE"},
        {6, {"VRQ 2.1 ABE"}, "VRQ 2.1 ABE"},
        {6, {"VRQ 2.1 ABOR"}, "VRQ 2.1 ABOR"},
        {3, {"VRQ 2.1 ABE", "VRQ 2.1 ABOR"}, ""},
        {3, {"VRQ 2.1 ABO"}, "VRQ 2.1 ABO"},
        {4, {"VRQ 2.1 PABO"}, ""},
        {4, {"VRQ 2.1 PABC"}, "VRQ 2.1 PABC"},
        {5, {"VRQ 2.1 PABO"}, "VRQ 2.1 PABO"},
        {0, {}, ""},
        {7, {"VRQ 2.1 OBE", "VRQ 2.1 ABE", "VRQ 2.1 ABOR", "VRQ 2.1 OBC", "VRQ 2.1 ABO", "VRQ 2.1 PABO",
             "VRQ 2.1 PABC"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const ClipboardOffers offers = [&](std::string_view name) { return c.offered.count(std::string(name)) > 0; };
        EXPECT_EQ(ClipboardFormatToRead(c.view, offers), c.read);
        EXPECT_EQ(IsPasteAvailable(c.view, offers), c.read.empty() ? 0 : 1);
    }
}

} // namespace
