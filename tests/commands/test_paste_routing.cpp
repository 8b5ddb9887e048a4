// Where a pasted record goes, and when Paste has something to read.
#include "commands/clipboard_record.h"
#include "commands/paste_routing.h"
#include "records/view_type.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Short names keep each row of the routing tables readable. Source pane and paste target are
// separate sets of constants, so a row must not use one in place of the other.
constexpr int kBoard = kPasteTargetBoard;
constexpr int kQueue = kPasteTargetQueue;
constexpr int kFromBoard = CClipboardRecord::kFromBoard;
constexpr int kFromQueue = CClipboardRecord::kFromQueue;

// One row of the routing table: the first three fields go into the record, the next two say where
// it is pasted, and route is the expected answer.
struct RouteCase {
    int recordView;
    int sourcePane;
    int cut;
    int currentView;
    int target;
    EPasteRoute route;
};

// GoogleTest finds this operator through the namespace of RouteCase and uses it to print the
// failing row; without it the parameter would appear as raw bytes. A target other than the queue
// is printed as the board.
std::ostream& operator<<(std::ostream& out, const RouteCase& c)
{
    return out << "record view " << c.recordView << ", pane " << c.sourcePane << ", cut " << c.cut
               << ", pasted in view " << c.currentView << " on " << (c.target == kQueue ? "queue" : "board");
}

// Fills order, configuration and activity code together, so a row is not refused for an empty key
// whichever of them its view type needs. The current view, the target and the expected route are
// not part of the record and are ignored here.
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

// The parameterized rows run under prefixed names such as Orders/PasteRoute, so the plain
// PasteRoute test further down can share the suite name.
class PasteRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(PasteRoute, FollowsTheTable)
{
    const RouteCase& c = GetParam();
    // The current view is passed beside the record because the two may differ: the record's view
    // type picks the route, and the current view decides whether that type is welcome at all.
    EXPECT_EQ(RoutePastedRecord(Record(c), c.currentView, c.target), c.route);
}

using R = EPasteRoute;

// The routing table, row by row, with the record's own view type deciding.
INSTANTIATE_TEST_SUITE_P(Orders, PasteRoute, ::testing::Values(
    RouteCase{kOrdersByEngineer, kFromBoard, 1, kOrdersByEngineer, kQueue, R::kPasteOnQueue},
    RouteCase{kOrdersByEngineer, kFromBoard, 0, kOrdersByEngineer, kQueue, R::kPasteOnQueue},
    RouteCase{kOrdersByEngineer, kFromBoard, 1, kOrdersByEngineer, kBoard, R::kPasteRecordToEngineer},
    RouteCase{kOrdersByEngineer, kFromBoard, 0,
              kOrdersByEngineer, kBoard, R::kPasteRecordToEngineer},  // a copied order too
    RouteCase{kOrdersByEngineer, kFromQueue, 0, kOrdersByEngineer, kBoard, R::kPasteOnBoard},
    RouteCase{kOrdersByEngineer, kFromQueue, 1, kOrdersByEngineer, kBoard, R::kPasteOnBoard},
    RouteCase{kOrdersByEngineer, kFromQueue, 1, kOrdersByEngineer, kQueue, R::kNothing},
    RouteCase{kOrdersByEngineer, 2, 0, kOrdersByEngineer, kBoard, R::kNothing},
    RouteCase{kOrdersByConfiguration, kFromBoard, 1, kOrdersByConfiguration, kBoard, R::kPasteRecord},
    RouteCase{kOrdersByConfiguration, kFromBoard, 0, kOrdersByConfiguration, kQueue, R::kPasteRecord}));

// Unlike an order by engineer, an activity dragged from board to board depends on the cut flag: 1
// gives kPasteRecordToEngineer, 0 gives kPasteRecord, and 2 goes nowhere. Activities by objects
// give kPasteRecord in both rows, cut or copied. A record from the queue pasted on the queue does
// nothing, and so does an unknown source pane such as 7.
INSTANTIATE_TEST_SUITE_P(Activities, PasteRoute, ::testing::Values(
    RouteCase{kActivitiesByEngineer, kFromBoard, 0, kActivitiesByEngineer, kBoard, R::kPasteRecord},
    RouteCase{kActivitiesByEngineer, kFromBoard, 0, kActivitiesByEngineer, kQueue, R::kPasteRecord},
    RouteCase{kActivitiesByEngineer, kFromBoard, 1, kActivitiesByEngineer, kQueue, R::kPasteOnQueue},
    RouteCase{kActivitiesByEngineer, kFromBoard, 1, kActivitiesByEngineer, kBoard, R::kPasteRecordToEngineer},
    RouteCase{kActivitiesByEngineer, kFromBoard, 2, kActivitiesByEngineer, kBoard, R::kNothing},
    RouteCase{kActivitiesByEngineer, kFromQueue, 0, kActivitiesByEngineer, kBoard, R::kPasteOnBoard},
    RouteCase{kActivitiesByEngineer, kFromQueue, 1, kActivitiesByEngineer, kQueue, R::kNothing},
    RouteCase{kActivitiesByEngineer, 7, 1, kActivitiesByEngineer, kBoard, R::kNothing},
    // Between Activities by Engineer and by Order, routed by the record's own
    // view type.
    RouteCase{kActivitiesByEngineer, kFromBoard, 1, kActivitiesByOrder, kQueue, R::kPasteOnQueue},
    RouteCase{kActivitiesByOrder, kFromBoard, 1, kActivitiesByEngineer, kBoard, R::kPasteRecordToEngineer},
    RouteCase{kActivitiesByOrder, kFromQueue, 0, kActivitiesByOrder, kBoard, R::kPasteOnBoard},
    RouteCase{kActivitiesByOrder, kFromBoard, 0, kActivitiesByOrder, kBoard, R::kPasteRecord},
    RouteCase{kActivitiesByObjects, kFromBoard, 1, kActivitiesByObjects, kBoard, R::kPasteRecord},
    RouteCase{kActivitiesByObjects, kFromBoard, 0, kActivitiesByObjects, kQueue, R::kPasteRecord}));

// One cut and one copied record, both giving kPasteRecord: a planned activity has no separate
// route for either flag here.
INSTANTIATE_TEST_SUITE_P(PlannedActivities, PasteRoute, ::testing::Values(
    RouteCase{kPlannedActivitiesByConfiguration, kFromBoard, 1,
              kPlannedActivitiesByConfiguration, kBoard, R::kPasteRecord},
    RouteCase{kPlannedActivitiesByObjects, kFromBoard, 0, kPlannedActivitiesByObjects, kBoard, R::kPasteRecord}));

// Bytes under a view's format that name another view type, or none of the
// seven, go nowhere.
INSTANTIATE_TEST_SUITE_P(ForeignViewTypes, PasteRoute, ::testing::Values(
    RouteCase{kOrdersByEngineer, kFromBoard, 1, kOrdersByConfiguration, kBoard, R::kRefusedViewType},
    RouteCase{kOrdersByConfiguration, kFromBoard, 1, kOrdersByEngineer, kBoard, R::kRefusedViewType},
    RouteCase{kActivitiesByEngineer, kFromBoard, 1, kActivitiesByObjects, kBoard, R::kRefusedViewType},
    RouteCase{kPlannedActivitiesByConfiguration, kFromBoard, 1,
              kPlannedActivitiesByObjects, kBoard, R::kRefusedViewType},
    RouteCase{kActivitiesByObjects, kFromBoard, 1, 7, kBoard, R::kRefusedViewType},
    RouteCase{7, kFromBoard, 1, kOrdersByEngineer, kBoard, R::kNothing},
    RouteCase{-1, kFromBoard, 1, kOrdersByEngineer, kBoard, R::kNothing}));

// Cut or Copy with nothing selected leaves the record's key empty: a paste
// of it plans nothing (it would reschedule an order without a number).
TEST(PasteRoute, AnEmptyKeyIsRefused)
{
    struct Case {
        int view;
        int pane;
        int target;
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // empties just the field that its view type needs as key.
        void (*clear)(CClipboardRecord&);
    };
    // Blanks count as empty: "   " as order and " " as activity code are refused like a cleared
    // text. The order is the key for order and activity views, while the planned views are tried
    // once with no configuration and once with a blank activity code.
    const Case cases[] = {
        {kOrdersByEngineer, kFromBoard, kQueue, [](CClipboardRecord& r) { r.m_strOrder.clear(); }},
        {kOrdersByEngineer, kFromBoard, kBoard, [](CClipboardRecord& r) { r.m_strOrder = "   "; }},
        {kOrdersByEngineer, kFromQueue, kBoard, [](CClipboardRecord& r) { r.m_strOrder.clear(); }},
        {kOrdersByConfiguration, kFromBoard, kBoard, [](CClipboardRecord& r) { r.m_strOrder.clear(); }},
        {kActivitiesByEngineer, kFromBoard, kBoard, [](CClipboardRecord& r) { r.m_strOrder.clear(); }},
        {kActivitiesByObjects, kFromBoard, kBoard, [](CClipboardRecord& r) { r.m_strOrder.clear(); }},
        {kActivitiesByOrder, kFromQueue, kBoard, [](CClipboardRecord& r) { r.m_strOrder.clear(); }},
        {kPlannedActivitiesByConfiguration, kFromBoard, kBoard,
            [](CClipboardRecord& r) { r.m_strConfiguration.clear(); }},
        {kPlannedActivitiesByObjects, kFromBoard, kBoard, [](CClipboardRecord& r) { r.m_strActivityCode = " "; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // The record is built complete and then loses one field, so the missing key is the only
        // reason for the refusal. kNothing merely fills the last place of the row; Record does not
        // read it, and the expected answer stands in the check below.
        CClipboardRecord r = Record({c.view, c.pane, 1, c.view, c.target, R::kNothing});
        c.clear(r);
        EXPECT_EQ(RoutePastedRecord(r, c.view, c.target), R::kRefusedEmptyKey);
    }
    // A record that goes nowhere anyway stays "nothing".
    CClipboardRecord fromQueue = Record({kOrdersByEngineer, kFromQueue, 1, kOrdersByEngineer, kQueue, R::kNothing});
    fromQueue.m_strOrder.clear();
    // Queue to queue has no route, and that answer must win over the empty key: kRefusedEmptyKey
    // is meant for a paste that would otherwise have gone somewhere.
    EXPECT_EQ(RoutePastedRecord(fromQueue, kOrdersByEngineer, kQueue), R::kNothing);
    // A planned activity keys on configuration and activity code, not the order.
    CClipboardRecord planned = Record({kPlannedActivitiesByConfiguration, kFromBoard, 0,
                                       kPlannedActivitiesByConfiguration, kBoard, R::kNothing});
    planned.m_strOrder.clear();
    // The order is empty, but configuration and activity code are still filled, so the paste goes
    // ahead.
    EXPECT_EQ(RoutePastedRecord(planned, kPlannedActivitiesByConfiguration, kBoard), R::kPasteRecord);
}

TEST(IsPasteAvailable, TheViewsFormatsOnTheClipboard)
{
    // offered holds the format names on the clipboard, and read the one that the view should pick,
    // empty when none suits it.
    struct Case {
        int view;
        std::set<std::string> offered;
        std::string_view read;
    };
    // With both activity formats on offer, Activities by Engineer reads ABE, the first in its list
    // of accepted formats, although ABOR would do as well. View 7 reads nothing even with all
    // seven formats present, so an unknown view cannot enable Paste.
    const Case cases[] = {
        {kOrdersByEngineer, {"VRQ 2.1 OBE"}, "VRQ 2.1 OBE"},
        // An order of Orders by Engineer is not for Orders by Configuration.
        {kOrdersByConfiguration, {"VRQ 2.1 OBE"}, ""},
        {kOrdersByConfiguration, {"VRQ 2.1 OBC"}, "VRQ 2.1 OBC"},
        {kActivitiesByEngineer, {"VRQ 2.1 ABOR"}, "VRQ 2.1 ABOR"},
        {kActivitiesByEngineer, {"VRQ 2.1 ABE", "VRQ 2.1 ABOR"}, "VRQ 2.1 ABE"},
        {kActivitiesByOrder, {"VRQ 2.1 ABE"}, "VRQ 2.1 ABE"},
        {kActivitiesByOrder, {"VRQ 2.1 ABOR"}, "VRQ 2.1 ABOR"},
        {kActivitiesByObjects, {"VRQ 2.1 ABE", "VRQ 2.1 ABOR"}, ""},
        {kActivitiesByObjects, {"VRQ 2.1 ABO"}, "VRQ 2.1 ABO"},
        {kPlannedActivitiesByConfiguration, {"VRQ 2.1 PABO"}, ""},
        {kPlannedActivitiesByConfiguration, {"VRQ 2.1 PABC"}, "VRQ 2.1 PABC"},
        {kPlannedActivitiesByObjects, {"VRQ 2.1 PABO"}, "VRQ 2.1 PABO"},
        {kOrdersByEngineer, {}, ""},
        {7, {"VRQ 2.1 OBE", "VRQ 2.1 ABE", "VRQ 2.1 ABOR", "VRQ 2.1 OBC", "VRQ 2.1 ABO", "VRQ 2.1 PABO",
             "VRQ 2.1 PABC"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // Stands in for the clipboard: it answers whether a format name is on offer. The set holds
        // std::string and its default ordering cannot look up a string_view, hence the conversion.
        // The row is captured by reference, which is fine as offers does not outlive this pass of
        // the loop.
        const ClipboardOffers offers = [&](std::string_view name) { return c.offered.count(std::string(name)) > 0; };
        EXPECT_EQ(ClipboardFormatToRead(c.view, offers), c.read);
        // The two functions must agree: Paste is available exactly when there is a format to read.
        EXPECT_EQ(IsPasteAvailable(c.view, offers), !c.read.empty());
    }
}

} // namespace
