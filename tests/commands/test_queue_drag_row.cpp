// The queue row a drag carries to the board, and what the board refuses to
// read as one.
#include "commands/queue_drag_row.h"

#include <gtest/gtest.h>

TEST(QueueDragRow, ARowComesBackAsItWent)
{
    for (const SQueueDragRow& row : {SQueueDragRow{0, "SO0001   ", 0}, SQueueDragRow{41, "X", 10}}) {
        const auto back = DecodeQueueDragRow(EncodeQueueDragRow(row));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->row, row.row);
        EXPECT_EQ(back->orno, row.orno);
        EXPECT_EQ(back->acln, row.acln);
    }
}

TEST(QueueDragRow, AnythingButAWholeEntryIsNoRow)
{
    for (const char* bytes : {"", "3", "3\nSO1", "x\nSO1\n0", "-1\nSO1\n0", "3\nSO1\n", "3\nSO1\n10\n", "3\nSO1\n1x",
                              "99999999999999999999\nSO1\n0"})
        EXPECT_FALSE(DecodeQueueDragRow(bytes).has_value()) << bytes;
}
