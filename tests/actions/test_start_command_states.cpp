// The main menu's Start commands by view type, ERP version and the active
// pane's selection.
#include "actions/start_command_states.h"

#include "res/command_ids.h"

#include <gtest/gtest.h>

namespace {

SStartCommandContext Board(int viewType, bool bar, int version = 6)
{
    return {.viewType = viewType, .erpVersion = version, .boardActive = true, .barSelected = bar};
}
SStartCommandContext Queue(int viewType, bool row)
{
    return {.viewType = viewType, .erpVersion = 6, .queueActive = true, .rowSelected = row};
}

} // namespace

TEST(StartCommandStates, ByViewTypeAndSelection)
{
    // Enabled in view types 0..6 with a bar selected on the board.
    struct SCase {
        int id;
        const char* byView;
    };
    const SCase cases[] = {
        {ID_START_SERVICE_ORDER_ACTIVITIES, "1111001"},
        {ID_START_ORDER_DETAILS, "1100000"},
        {ID_START_ACTIVITY_DETAILS, "0011111"},
        {ID_START_MATERIAL_REQUIREMENT_LINES, "1111111"},
        {ID_START_OTHER_REQUIREMENT_LINES, "1111111"},
        {ID_ORDER_ACTIVITY_ENGINEERS, "1010001"},
        {ID_START_CALL, "1111111"},
    };
    for (const SCase& c : cases)
        for (int v = 0; v < 7; ++v) {
            EXPECT_EQ(IsStartCommandEnabled(c.id, Board(v, true)), c.byView[v] == '1') << c.id << " view " << v;
            EXPECT_EQ(IsStartCommandEnabled(c.id, Queue(v, true)), c.byView[v] == '1') << c.id << " view " << v;
        }
    // Without a selection in the active pane only Engineers stays (it asks for none).
    for (int id : {ID_START_SERVICE_ORDER_ACTIVITIES, ID_START_ORDER_DETAILS, ID_START_LABOR_REQUIREMENT_LINES}) {
        EXPECT_FALSE(IsStartCommandEnabled(id, Board(0, false))) << id;
        EXPECT_FALSE(IsStartCommandEnabled(id, Queue(0, false))) << id;
    }
    EXPECT_TRUE(IsStartCommandEnabled(ID_ORDER_ACTIVITY_ENGINEERS, Board(0, false)));
    // Neither pane active: nothing to ask of a selection.
    EXPECT_TRUE(IsStartCommandEnabled(ID_START_ORDER_DETAILS, SStartCommandContext{.viewType = 1}));
    // Skills: the board's engineer row, in the engineer views only.
    for (int v = 0; v < 7; ++v) {
        SStartCommandContext row = Board(v, false);
        row.boardRowSelected = true;
        EXPECT_EQ(IsStartCommandEnabled(ID_START_SKILLS, row), v == 0 || v == 2 || v == 6) << "view " << v;
        EXPECT_FALSE(IsStartCommandEnabled(ID_START_SKILLS, Board(v, true))) << "a bar but no row, view " << v;
        SStartCommandContext queue = Queue(v, true);
        queue.boardRowSelected = true;
        EXPECT_FALSE(IsStartCommandEnabled(ID_START_SKILLS, queue)) << "the queue active, view " << v;
    }
    // Detail SRP is not there with version 6.
    EXPECT_TRUE(IsStartCommandEnabled(ID_START_DETAIL_SRP, Board(0, false, 5)));
    EXPECT_FALSE(IsStartCommandEnabled(ID_START_DETAIL_SRP, Board(0, false, 6)));
}
