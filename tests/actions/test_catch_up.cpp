// Whether the ERP's answers hold what a step it left unanswered asked: until
// they do, the ERP may still carry the step out, and the catch-up goes on.
#include "actions/catch_up.h"

#include "records/convert.h"

#include <gtest/gtest.h>

namespace {

CActivityRecord Line(int acln, const std::string& emno, long start)
{
    CActivityRecord line;
    line.orno = "XR2";
    line.acln = acln;
    line.emno = emno;
    line.pstm = FromCTime(start);
    return line;
}

} // namespace

TEST(CatchUp, TheErpHoldsAStepWhenItsRowOrLineHasTheEngineerAndTheStartSent)
{
    constexpr long kStart = 1709640000;
    SOrderFromErp answers;
    COrderRecord order;
    order.orno = "XR2";
    order.emno = "E00002  ";
    order.pstm = FromCTime(kStart);
    answers.order = order;
    answers.activities = {Line(10, "", kStart), Line(20, "", kStart + 3600)};
    answers.assignmentLines = {Line(10, "E00003", kStart), Line(20, "E00001", kStart + 3600)};

    struct SCase {
        const char* name;
        SStepAsked asked;
        bool held;
    };
    const SCase cases[] = {
        {"the order's row", {"XR2", 0, "E00002", kStart}, true},
        {"the row on another engineer", {"XR2", 0, "E00001", kStart}, false},
        {"the row at another start", {"XR2", 0, "E00002", kStart + 60}, false},
        {"an activity's line", {"XR2", 10, "E00003", kStart}, true},
        {"the engineer on another line of the order", {"XR2", 20, "E00003", kStart + 3600}, false},
        {"a move in time only", {"XR2", 20, "", kStart + 3600}, true},
        {"an activity the ERP does not list", {"XR2", 30, "E00003", kStart}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(catchup::ErpHolds(answers, c.asked), c.held);
    }
    EXPECT_FALSE(catchup::ErpHolds(SOrderFromErp{}, SStepAsked{"XR2", 0, "E00002", kStart})) << "no row answered";
}
