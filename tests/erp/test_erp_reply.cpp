// The one reading of an ERP call's answer that every re-planning road uses.
#include "erp/erp_reply.h"

#include <gtest/gtest.h>

TEST(ErpReply, OnlyAWholeNumberInTheRoadsSetIsAYes)
{
    struct SCase {
        const char* returned;
        bool byDefault;  // accepted codes {0}
        bool withTen;    // an activity placed on an engineer's row: {0, 10}
        long code;
    };
    const SCase cases[] = {
        {"0", true, true, 0},
        {" 0 ", true, true, 0},
        {"00", true, true, 0},
        {"10", false, true, 10},
        {"-1", false, false, -1},
        {"1", false, false, 1},
        {"7", false, false, 7},
        // No number: the failed call it stands for, never the 0 of a yes.
        {"", false, false, CErpReply::kCallFailed},
        {"   ", false, false, CErpReply::kCallFailed},
        {"0x", false, false, CErpReply::kCallFailed},
        {"abc", false, false, CErpReply::kCallFailed},
        {"1 0", false, false, CErpReply::kCallFailed},
        {"99999999999999999999", false, false, CErpReply::kCallFailed},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.returned + '"');
        EXPECT_EQ(CErpReply(c.returned).Accepted(), c.byDefault);
        const CErpReply withTen(c.returned, kActivityOnEngineerRowPlaced);
        EXPECT_EQ(withTen.Accepted(), c.withTen);
        EXPECT_EQ(withTen.Code(), c.code);
        EXPECT_EQ(withTen.Answered(), c.code != CErpReply::kCallFailed);
    }
    // A road whose yes is not 0 does not take 0.
    EXPECT_FALSE(CErpReply("0", kInterruptionRemoved).Accepted());
    EXPECT_TRUE(CErpReply("2", kInterruptionRemoved).Accepted());
}
