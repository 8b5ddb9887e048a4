// The list's storage: elements stay where they are while the list grows and
// shrinks, positions stay valid until removal, and a moved-from list is an
// empty list that works.
#include "records/order_list.h"
#include "support/record_builders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::OrderRecord;

namespace {
std::vector<std::string> Keys(const COrderList& l)
{
    std::vector<std::string> out;
    for (const COrderRecord& r : l) out.push_back(r.orno);
    return out;
}

TEST(ValueList, ElementsStayPutWhileTheListGrowsAndFreedSlotsAreReused)
{
    COrderList list;
    std::vector<POSITION> positions;
    std::vector<const COrderRecord*> addresses;
    // Enough elements for several storage blocks, inserted at both ends.
    for (int i = 0; i < 1000; ++i) {
        const std::string n = std::to_string(i);
        const POSITION p = i % 2 ? list.AddTail(OrderRecord("T" + n)) : list.AddHead(OrderRecord("H" + n));
        positions.push_back(p);
        addresses.push_back(&list.GetAt(p));
    }
    for (size_t i = 0; i < positions.size(); ++i) EXPECT_EQ(&list.GetAt(positions[i]), addresses[i]) << i;
    EXPECT_EQ(list.GetCount(), 1000u);
    EXPECT_EQ(list.GetAt(list.GetHeadPosition()).orno, "H998");
    EXPECT_EQ(list.GetAt(list.GetTailPosition()).orno, "T999");

    // The elements added at the head out, then a new one into a freed slot.
    for (size_t i = 0; i < positions.size(); i += 2) list.RemoveAt(positions[i]);
    EXPECT_EQ(list.GetCount(), 500u);
    const POSITION before = list.InsertBefore(positions[3], OrderRecord("X"));
    EXPECT_EQ(list.GetAt(list.GetHeadPosition()).orno, "T1");
    EXPECT_EQ(list.GetAt(list.NextOf(list.GetHeadPosition())).orno, "X");
    EXPECT_EQ(list.GetAt(list.PrevOf(positions[3])).orno, "X");
    EXPECT_TRUE(list.IsBefore(before, positions[3]));
    EXPECT_LT(before, 1000);
    EXPECT_EQ(list.FindByKey("X"), before);
    EXPECT_EQ(&list.GetAt(positions[5]), addresses[5]);
}

TEST(ValueList, AMovedFromListIsEmptyAndUsable)
{
    COrderList from;
    for (const char* k : {"A", "B", "C"}) from.AddTail(OrderRecord(k));
    COrderList to(std::move(from));
    EXPECT_EQ(Keys(to), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_NE(to.FindByKey("B"), kNoPosition);
    EXPECT_TRUE(from.IsEmpty());
    EXPECT_EQ(from.FindByKey("B"), kNoPosition);
    from.AddTail(OrderRecord("D"));
    EXPECT_EQ(Keys(from), std::vector<std::string>{"D"});

    to = std::move(from);
    EXPECT_EQ(Keys(to), std::vector<std::string>{"D"});
    EXPECT_EQ(to.FindByKey("A"), kNoPosition);
    EXPECT_TRUE(from.IsEmpty());
    COrderRecord r;
    EXPECT_FALSE(from.GetFirst(r));
}
} // namespace
