// The board list that engineer rows merge into: its order is pinned against
// the plain forward walk over the list (what a merge did before the index),
// engineer after engineer, including ties, shared orders, lists changed
// between merges and loaded work out of start order.
#include "app/board_merge.h"
#include "support/record_builders.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

using testsupport::OrderRecord;

namespace {

COrderList Orders(const std::vector<std::pair<std::string, double>>& items)
{
    COrderList list;
    for (const auto& [orno, start] : items)
        list.AddTail(OrderRecord(orno, {.pstm = start > 0 ? CDateTime(start, EDateStatus::Valid) : CDateTime::Null()}));
    return list;
}

std::vector<std::string> Numbers(const COrderList& list)
{
    std::vector<std::string> out;
    for (const COrderRecord& o : list) out.push_back(o.orno);
    return out;
}

// The reference: a cursor walking forward from the head for each engineer;
// work of the same start and number anywhere on the board is there already.
void WalkMerge(COrderList& board, const COrderList& loaded)
{
    if (board.IsEmpty()) {
        for (const COrderRecord& o : loaded) board.AddTail(o);
        return;
    }
    POSITION cursor = board.GetHeadPosition();
    for (const COrderRecord& o : loaded) {
        bool present = false;
        for (const COrderRecord& b : board) present = present || (b.pstm == o.pstm && b.orno == o.orno);
        if (present) continue;
        while (cursor != kNoPosition && !(board.GetAt(cursor).pstm > o.pstm)) cursor = board.NextOf(cursor);
        board.InsertBefore(cursor, o);
    }
}

TEST(BoardMerge, EngineerListsGatherInStartOrderWithoutRepeats)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::pair<std::string, double>>> rows;
        std::vector<std::string> board;
    };
    const std::vector<Case> cases = {
        {"equal start goes after the work already there",
         {{{"A", 10}, {"B", 20}}, {{"C", 10}, {"D", 15}}},
         {"A", "C", "D", "B"}},
        {"later than everything is appended in its own order",
         {{{"A", 10}}, {{"C", 30}, {"B", 40}}},
         {"A", "C", "B"}},
        {"a shared order stays once",
         {{{"A", 10}, {"B", 20}}, {{"B", 20}, {"C", 25}}},
         {"A", "B", "C"}},
        // A new order of one start ahead of a known one of that start: the
        // known one was listed twice when the walk went on past it.
        {"new and known work of one start",
         {{{"A", 10}, {"B", 10}}, {{"C", 10}, {"A", 10}}, {{"B", 10}, {"D", 10}}},
         {"A", "B", "C", "D"}},
        {"the same number at another start is other work",
         {{{"A", 10}}, {{"A", 20}}},
         {"A", "A"}},
        {"the first list is appended as it comes",
         {{{"A", 10}, {"A", 10}}},
         {"A", "A"}},
        // A planned start without a date comes last from the database and
        // goes in where the walk stands.
        {"work out of start order goes in at the cursor",
         {{{"A", 10}, {"B", 30}}, {{"C", 20}, {"N", 0}}, {{"D", 25}}},
         {"A", "C", "N", "D", "B"}},
    };
    for (const Case& c : cases) {
        COrderList board;
        CBoardMergeIndex index;
        for (const auto& row : c.rows) MergeIntoBoard<COrderMerge>(board, Orders(row), index);
        EXPECT_EQ(Numbers(board), c.board) << c.name;
    }
}

TEST(BoardMerge, AFillOfManyEngineersKeepsTheOrderOfTheWalk)
{
    std::mt19937 random(33);
    for (int round = 0; round < 20; ++round) {
        COrderList board, reference;
        CBoardMergeIndex index;
        for (int engineer = 0; engineer < 40; ++engineer) {
            // Few distinct starts and few numbers: many ties and shared orders.
            // Every third engineer's work comes partly out of start order (its
            // lines start apart from the activities the statement sorts by).
            std::vector<std::pair<std::string, double>> row;
            double start = 1;
            for (int i = std::uniform_int_distribution<int>(0, 12)(random); i > 0; --i) {
                start += std::uniform_int_distribution<int>(0, 2)(random);
                const bool outOfOrder = engineer % 3 == 1 && std::uniform_int_distribution<int>(0, 3)(random) == 0;
                const double at = outOfOrder ? start - std::uniform_int_distribution<int>(1, 6)(random) : start;
                row.emplace_back("O" + std::to_string(std::uniform_int_distribution<int>(0, 30)(random)), at);
            }
            const COrderList loaded = Orders(row);
            MergeIntoBoard<COrderMerge>(board, loaded, index);
            WalkMerge(reference, loaded);
            ASSERT_EQ(Numbers(board), Numbers(reference)) << "round " << round << " engineer " << engineer;
            // Changes between merges (a refresh) are seen by the next merge.
            if (engineer % 7 == 3 && !board.IsEmpty()) {
                board.RemoveAt(board.GetHeadPosition());
                reference.RemoveAt(reference.GetHeadPosition());
                const POSITION last = board.GetTailPosition();
                COrderRecord renamed = board.GetAt(last);
                renamed.orno = "R" + std::to_string(engineer);
                board.SetAt(last, renamed);
                reference.SetAt(reference.GetTailPosition(), renamed);
            }
        }
    }
}

} // namespace
