// The string table: a language resource replaces texts, while the program's
// own defaults fill only the ids that have no text yet.
#include "records/string_table.h"

#include <gtest/gtest.h>

TEST(StringTable, DefaultsFillOnlyIdsWithoutAText)
{
    strings::Register({{990001, "Vertaald"}, {990002, ""}});
    strings::RegisterMissing({{990001, "Translated"}, {990002, "Empty"}, {990003, "Absent"}});
    EXPECT_EQ(strings::Load(990001), "Vertaald");
    EXPECT_EQ(strings::Load(990002), "Empty");
    EXPECT_EQ(strings::Load(990003), "Absent");
    strings::Register({{990003, "Replaced"}});
    EXPECT_EQ(strings::Load(990003), "Replaced");
}
