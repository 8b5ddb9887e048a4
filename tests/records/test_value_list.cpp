// The list's storage: elements stay where they are while the list grows and
// shrinks, positions stay valid until removal, the order of two positions
// is the list's order however the list was built, and a moved-from list is
// an empty list that works.
#include "records/order_list.h"
#include "support/record_builders.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <random>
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

// Inserts crowded at one place (a board list merged engineer by engineer),
// at both ends and anywhere, with removals between: the positions' order
// stays the order of the list, checked against a plain vector.
TEST(ValueList, PositionsKeepTheListsOrderUnderCrowdedInserts)
{
    enum EPlace { kBeforeAnchor, kAfterAnchor, kHead, kTail, kAnywhere };
    const std::vector<std::vector<EPlace>> patterns = {
        {kBeforeAnchor}, {kAfterAnchor}, {kHead}, {kBeforeAnchor, kAfterAnchor, kAnywhere}, {kAnywhere, kHead, kTail}};
    for (size_t pattern = 0; pattern < patterns.size(); ++pattern) {
        CValueList<int> list;
        std::vector<POSITION> order;  // the list's positions, in its order
        std::mt19937 random(static_cast<unsigned>(pattern) + 1);
        const auto at = [&](size_t n) { return static_cast<size_t>(random() % n); };
        order.push_back(list.AddTail(0));
        const POSITION anchor = list.AddTail(1);
        order.push_back(anchor);
        order.push_back(list.AddTail(2));
        for (int i = 3; i < 3000; ++i) {
            const EPlace place = patterns[pattern][at(patterns[pattern].size())];
            if (place == kAnywhere && order.size() > 3 && at(5) == 0) {
                size_t k = at(order.size());
                if (order[k] == anchor) k = (k + 1) % order.size();
                list.RemoveAt(order[k]);
                order.erase(order.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            const auto anchorAt = std::find(order.begin(), order.end(), anchor);
            switch (place) {
            case kBeforeAnchor: order.insert(anchorAt, list.InsertBefore(anchor, i)); break;
            case kAfterAnchor: order.insert(anchorAt + 1, list.InsertAfter(anchor, i)); break;
            case kHead: order.insert(order.begin(), list.AddHead(i)); break;
            case kTail: order.push_back(list.AddTail(i)); break;
            case kAnywhere: {
                const size_t k = at(order.size());
                order.insert(order.begin() + static_cast<std::ptrdiff_t>(k), list.InsertBefore(order[k], i));
                break;
            }
            }
            if (i % 100 != 0) continue;
            std::vector<POSITION> walked;
            for (POSITION p = list.GetHeadPosition(); p != kNoPosition; p = list.NextOf(p)) walked.push_back(p);
            ASSERT_EQ(walked, order) << "pattern " << pattern << ", insert " << i;
            for (size_t k = 1; k < order.size(); ++k)
                ASSERT_TRUE(list.IsBefore(order[k - 1], order[k])) << "pattern " << pattern << ", insert " << i;
            for (int probe = 0; probe < 50; ++probe) {
                const size_t a = at(order.size()), b = at(order.size());
                ASSERT_EQ(list.IsBefore(order[a], order[b]), a < b) << "pattern " << pattern << ", insert " << i;
            }
        }
    }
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
// The kernel's flags of the mapping that holds p ("hg": huge pages asked
// for), or "" when no mapping holds it.
std::string MappingFlags(const void* p)
{
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0, end = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> begin >> dash >> end && dash == '-') {
            inside = begin <= at && at < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line.substr(8) + " ";
        }
    }
    return "";
}

// A reload fills its board list's blocks afresh: a block that large asks for
// huge pages, so that filling it faults once per huge page, not per page.
// The small blocks a list begins with stay with the rest of the heap.
TEST(ValueList, ALargeBlockAsksForHugePagesTheFirstBlocksDoNot)
{
    // Whether this system takes the hint and shows it, on a mapping of the
    // test's own.
    const size_t probeBytes = 2 * memory::kHugeBlockBytes;
    void* probe = mmap(nullptr, probeBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(probe, MAP_FAILED);
    const bool shown =
        memory::PreferHugePages(probe, probeBytes) && MappingFlags(probe).find(" hg ") != std::string::npos;
    munmap(probe, probeBytes);
    if (!shown) GTEST_SKIP() << "the system takes no huge-page hint or does not show it";

    COrderList list;
    // Blocks of 8, 16, ... slots: past 4,088 elements the tenth block, of
    // 4,096 records, is several megabytes.
    POSITION last = kNoPosition;
    for (int i = 0; i < 4100; ++i) last = list.AddTail(OrderRecord("O" + std::to_string(i)));
    static_assert(4096 * sizeof(COrderRecord) >= memory::kHugeBlockBytes);
    EXPECT_NE(MappingFlags(&list.GetAt(last)).find(" hg "), std::string::npos);
    EXPECT_EQ(MappingFlags(&list.GetAt(list.GetHeadPosition())).find(" hg "), std::string::npos);
    EXPECT_EQ(list.GetAt(last).orno, "O4099");
}

// The key index answers what a walk of the list would: the first element of
// a key in list order that a finer test accepts, and every element of the
// key in list order, while elements of many keys go in anywhere and come out
// again (keys leaving the index in the middle of others that collided with
// them, the index growing and a cleared list reused).
TEST(ValueList, TheKeyIndexAnswersAsAWalkOfTheListWould)
{
    std::mt19937 random(11);
    const auto at = [&](size_t n) { return static_cast<size_t>(random() % n); };
    COrderList list;
    std::vector<POSITION> order;  // the list's positions, in its order
    for (int round = 0; round < 3; ++round) {
        const int keys = round == 0 ? 7 : 700;
        for (int i = 0; i < 4000; ++i) {
            COrderRecord record = OrderRecord("SO" + std::to_string(at(static_cast<size_t>(keys))));
            record.emno = std::to_string(i);
            const size_t choice = at(10);
            if (order.empty() || choice < 4) {
                order.push_back(list.AddTail(record));
            } else if (choice < 6) {
                const size_t k = at(order.size());
                order.insert(order.begin() + static_cast<std::ptrdiff_t>(k), list.InsertBefore(order[k], record));
            } else if (choice < 7) {
                list.SetAt(order[at(order.size())], record);
            } else {
                const size_t k = at(order.size());
                list.RemoveAt(order[k]);
                order.erase(order.begin() + static_cast<std::ptrdiff_t>(k));
            }
            if (i % 50 != 0) continue;
            const std::string key = "SO" + std::to_string(at(static_cast<size_t>(keys)));
            std::vector<POSITION> walked;
            for (const POSITION p : order)
                if (list.GetAt(p).orno == key) walked.push_back(p);
            ASSERT_EQ(list.PositionsOfTrimmedKey(key), walked) << "round " << round << ", step " << i;
            const auto even = [](const COrderRecord& o) { return std::stoi(o.emno) % 2 == 0; };
            const auto first =
                std::find_if(walked.begin(), walked.end(), [&](POSITION p) { return even(list.GetAt(p)); });
            ASSERT_EQ(list.FindByKey(key, even), first == walked.end() ? kNoPosition : *first)
                << "round " << round << ", step " << i;
        }
        list.RemoveAll();
        order.clear();
        EXPECT_EQ(list.FindByKey("SO1"), kNoPosition);
    }
}

// A refresh finds its keys' records by the key without its blanks, as the
// lists hold them padded or not; a list that holds a padded key, however it
// came by it (added, replaced in place, copied or moved), still finds it.
TEST(ValueList, KeysAreFoundWithoutTheirBlanksHowEverTheListCameByThem)
{
    const auto keysAt = [](const COrderList& list, const std::string& key) {
        std::vector<std::string> out;
        for (const POSITION p : list.PositionsOfTrimmedKey(key)) out.push_back(list.GetAt(p).orno);
        return out;
    };
    const auto ornos = [](std::initializer_list<const char*> keys) {
        return std::vector<std::string>(keys.begin(), keys.end());
    };

    COrderList list;
    for (const char* k : {"A", "B", "A"}) list.AddTail(OrderRecord(k));
    for (const char* asked : {"A", "A  ", " A"}) EXPECT_EQ(keysAt(list, asked), ornos({"A", "A"})) << asked;
    EXPECT_TRUE(list.PositionsOfTrimmedKey("C").empty());

    list.AddTail(OrderRecord("B   "));
    EXPECT_EQ(keysAt(list, "B"), ornos({"B", "B   "}));
    list.RemoveAt(list.FindByKey("B   "));
    EXPECT_EQ(keysAt(list, "B"), ornos({"B"}));

    list.SetAt(list.FindByKey("B"), OrderRecord(" C "));
    EXPECT_EQ(keysAt(list, "C"), ornos({" C "}));
    COrderList copied(list);
    EXPECT_EQ(keysAt(copied, "C"), ornos({" C "}));
    COrderList moved(std::move(copied));
    EXPECT_EQ(keysAt(moved, "C"), ornos({" C "}));
    COrderList assigned;
    assigned = std::move(moved);
    EXPECT_EQ(keysAt(assigned, "C "), ornos({" C "}));

    assigned.RemoveAll();
    assigned.AddTail(OrderRecord("D"));
    EXPECT_EQ(keysAt(assigned, "D"), ornos({"D"}));
}
} // namespace
