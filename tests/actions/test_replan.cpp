// The pieces every re-planning road shares once the ERP answered.
#include "actions/replan.h"

#include <gtest/gtest.h>

// Each case changes a list through replan::ListFollowsErp, then looks the entry up by its old
// record, which the find call fills with what the list now holds.
TEST(Replan, AListEntryFollowsTheErpAndIsAddedOnlyWhenAsked)
{
    CActivityList list;
    CActivityRecord line1;
    line1.orno = "A1";
    line1.acln = 10;
    line1.asln = 1;
    line1.emno = "E1";
    CActivityRecord line2 = line1;
    line2.asln = 2;
    line2.emno = "E2";
    list.Add(line1);
    list.Add(line2);

    // The ERP moved the second engineer's line: only that entry changes.
    CActivityRecord refreshed = line2;
    refreshed.emno = "E3";
    EXPECT_TRUE(replan::ListFollowsErp(list, line2, refreshed, true, false));
    CActivityRecord read = line1;
    ASSERT_TRUE(list.FindExact(read));
    EXPECT_EQ(read.emno, "E1");
    // The lookup record still says E2 but finds the entry now holding E3, so a changed engineer
    // does not hide a line from FindExact.
    read = line2;
    ASSERT_TRUE(list.FindExact(read));
    EXPECT_EQ(read.emno, "E3");

    CActivityRecord absent = line1;
    absent.orno = "A2";
    EXPECT_FALSE(replan::ListFollowsErp(list, absent, absent, true, false));
    EXPECT_EQ(list.GetCount(), 2u);
    // Only the last flag differs from the call above: false left the count at 2, true adds A2 as
    // the third entry.
    EXPECT_TRUE(replan::ListFollowsErp(list, absent, absent, true, true));
    EXPECT_EQ(list.GetCount(), 3u);

    COrderList orders;
    COrderRecord order;
    order.orno = "O1";
    order.emno = "E1";
    orders.Add(order);
    COrderRecord moved = order;
    moved.emno = "E2";
    // The listed O1 is overwritten, not joined by a second entry.
    EXPECT_TRUE(replan::ListFollowsErp(orders, order, moved, false));
    COrderRecord back = order;
    ASSERT_TRUE(orders.Find(back));
    EXPECT_EQ(back.emno, "E2");
    EXPECT_EQ(orders.GetCount(), 1u);
}
