// Whether the database holds what the ERP holds of an order or of one of its
// activities, from the two sets of answers: what counts is what following
// the ERP would write, so that a step is refused only where the database
// can be brought in line.
#include "actions/erp_holding.h"

#include "records/convert.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr long kNine = 1709629200;  // 2024-03-05 09:00 UTC
constexpr long kHour = 3600;

CActivityRecord Activity(int acln, int asta, long start)
{
    CActivityRecord a;
    a.orno = "XR2";
    a.acln = acln;
    a.asta = asta;
    a.pstm = FromCTime(start);
    a.pftm = FromCTime(start + 2 * kHour);
    return a;
}

CActivityRecord Line(int asln, int acln, const std::string& emno, long start)
{
    CActivityRecord l;
    l.orno = "XR2";
    l.asln = asln;
    l.acln = acln;
    l.emno = emno;
    l.asgPstm = FromCTime(start);
    l.asgPftm = FromCTime(start + kHour);
    return l;
}

CAssignmentRecord EngineerLine(int asln, int acln, const std::string& emno)
{
    CAssignmentRecord l;
    l.orno = "XR2";
    l.asln = asln;
    l.acln = acln;
    l.emno = emno;
    return l;
}

// XR2 on E00001 with two activities: 10 on E00001 (line 1) and 20 on
// E00001 and E00002 (lines 2 and 3) at one span.
SOrderFromErp Holding()
{
    SOrderFromErp h;
    COrderRecord order;
    order.orno = "XR2";
    order.emno = "E00001";
    order.osta = 10;
    order.pstm = FromCTime(kNine);
    order.pftm = FromCTime(kNine + 4 * kHour);
    h.order = order;
    h.activities = {Activity(10, 10, kNine), Activity(20, 10, kNine + 2 * kHour)};
    h.assignmentLines = {Line(1, 10, "E00001", kNine), Line(2, 20, "E00001", kNine + 2 * kHour),
                         Line(3, 20, "E00002", kNine + 2 * kHour)};
    return h;
}

} // namespace

TEST(ErpHolding, TheDatabaseHoldsWhatTheErpHoldsOfTheOrderOrOfOneActivity)
{
    struct SCase {
        const char* name;
        // Changes the ERP's answers away from the database's.
        std::function<void(SOrderFromErp&)> inErp;
        bool order;
        bool activity10;
        bool activity20;
    };
    const SCase cases[] = {
        {"the same", [](SOrderFromErp&) {}, true, true, true},
        {"the order's row on another engineer", [](SOrderFromErp& e) { e.order->emno = "E00003"; }, false, false,
         false},
        {"the order's row released", [](SOrderFromErp& e) { e.order->osta = 15; }, false, false, false},
        {"an engineer line as stored",
         [](SOrderFromErp& e) { e.engineerLines.push_back(EngineerLine(3, 20, "E00002")); }, true, true, true},
        {"an engineer line of activity 20 on another engineer",
         [](SOrderFromErp& e) { e.engineerLines.push_back(EngineerLine(3, 20, "E00003")); }, false, true, false},
        {"an engineer line moved to activity 20",
         [](SOrderFromErp& e) { e.engineerLines.push_back(EngineerLine(1, 20, "E00001")); }, false, true, false},
        {"an engineer line the database does not hold",
         [](SOrderFromErp& e) { e.engineerLines.push_back(EngineerLine(9, 10, "E00001")); }, false, false, true},
        {"a line of activity 10 on another engineer", [](SOrderFromErp& e) { e.assignmentLines[0].emno = "E00002"; },
         false, false, true},
        {"a line of activity 20 an hour later, with its other line",
         [](SOrderFromErp& e) {
             for (int i : {1, 2}) {
                 e.assignmentLines[i].asgPstm = FromCTime(kNine + 3 * kHour);
                 e.assignmentLines[i].asgPftm = FromCTime(kNine + 4 * kHour);
             }
         },
         false, true, false},
        {"activity 20 released", [](SOrderFromErp& e) { e.activities[1].asta = 15; }, false, true, false},
        {"activity 10 an hour later", [](SOrderFromErp& e) { e.activities[0].pstm = FromCTime(kNine + kHour); }, false,
         false, true},
        {"a line the database does not hold",
         [](SOrderFromErp& e) { e.assignmentLines.push_back(Line(4, 10, "E00003", kNine)); }, false, false, true},
        // Following the ERP writes no activity the database lacks and
        // removes no line: neither could ever be brought in line.
        {"an activity the database does not hold",
         [](SOrderFromErp& e) { e.activities.push_back(Activity(30, 10, kNine)); }, true, true, true},
        {"a line the ERP does not hold", [](SOrderFromErp& e) { e.assignmentLines.pop_back(); }, true, true, true},
        // The database keeps one span for all lines of an activity.
        {"the lines of activity 20 apart in time",
         [](SOrderFromErp& e) { e.assignmentLines[2].asgPstm = FromCTime(kNine + 3 * kHour); }, true, true, true},
        {"a blank-padded engineer", [](SOrderFromErp& e) { e.assignmentLines[0].emno = "E00001  "; }, true, true, true},
    };
    const SOrderFromErp stored = Holding();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SOrderFromErp inErp = Holding();
        c.inErp(inErp);
        EXPECT_EQ(erpholding::DatabaseHoldsWhatErpHolds(inErp, stored, 0), c.order);
        EXPECT_EQ(erpholding::DatabaseHoldsWhatErpHolds(inErp, stored, 10), c.activity10);
        EXPECT_EQ(erpholding::DatabaseHoldsWhatErpHolds(inErp, stored, 20), c.activity20);
    }
}

// A step's call is built from no interruption: only the catch-up, which
// writes whatever an unanswered call carried out, weighs it.
TEST(ErpHolding, TheInterruptionIsWeighedOnlyWhenAsked)
{
    const SOrderFromErp stored = Holding();
    SOrderFromErp inErp = Holding();
    inErp.order->ityn = 1;
    EXPECT_TRUE(erpholding::DatabaseHoldsWhatErpHolds(inErp, stored, 0));
    EXPECT_FALSE(erpholding::DatabaseHoldsWhatErpHolds(inErp, stored, 0, erpholding::ERowWeighed::kWithInterruption));
    EXPECT_TRUE(
        erpholding::DatabaseHoldsWhatErpHolds(Holding(), stored, 0, erpholding::ERowWeighed::kWithInterruption));
}

TEST(ErpHolding, AnActivityStepComparesTheActivityBesidesTheRowAndTheLines)
{
    EXPECT_EQ(erpholding::PartsCompared(0), kErpOrderRow | kErpAssignmentLines);
    EXPECT_EQ(erpholding::PartsCompared(10), kErpOrderRow | kErpActivities | kErpAssignmentLines);
}
