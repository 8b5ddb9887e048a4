// The queue row a drag carries to the board, the queue it names, and what
// the board refuses to read as one.
#include "commands/queue_drag_row.h"

#include <gtest/gtest.h>

TEST(QueueDragRow, ARowComesBackAsItWent)
{
    const std::string origin = QueueDragOrigin(4242, &origin);
    for (const SQueueDragRow& row : {SQueueDragRow{origin, 0, "SO0001   ", 0}, SQueueDragRow{origin, 41, "X", 10}}) {
        const auto back = DecodeQueueDragRow(EncodeQueueDragRow(row));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->origin, row.origin);
        EXPECT_EQ(back->row, row.row);
        EXPECT_EQ(back->orno, row.orno);
        EXPECT_EQ(back->acln, row.acln);
    }
}

TEST(QueueDragRow, AnotherProcessOrAnotherQueueNamesAnotherOrigin)
{
    const int first = 0, second = 0;
    EXPECT_EQ(QueueDragOrigin(7, &first), QueueDragOrigin(7, &first));
    EXPECT_NE(QueueDragOrigin(7, &first), QueueDragOrigin(8, &first));
    EXPECT_NE(QueueDragOrigin(7, &first), QueueDragOrigin(7, &second));
    EXPECT_EQ(QueueDragOrigin(7, &first).find('\n'), std::string::npos);
}

TEST(QueueDragRow, AnythingButAWholeEntryIsNoRow)
{
    for (const char* bytes : {"", "q", "q\n3", "q\n3\nSO1", "q\nx\nSO1\n0", "q\n-1\nSO1\n0", "q\n3\nSO1\n",
                              "q\n3\nSO1\n10\n", "q\n3\nSO1\n1x", "q\n99999999999999999999\nSO1\n0",
                              // no origin, or the entry of a queue that named none
                              "3\nSO1\n0", "\n3\nSO1\n0"})
        EXPECT_FALSE(DecodeQueueDragRow(bytes).has_value()) << bytes;
}
