// The one reader of quoted texts that every scan of a statement skips them
// with: where a literal or a quoted name ends, and whether it ends at all.
#include "platform/db/sql_text.h"

#include <gtest/gtest.h>

TEST(SqlText, QuotedTextsEndAtTheirOwnClosingQuote)
{
    const struct {
        const char* text;
        size_t from;
        size_t end;
        bool closed;
    } cases[] = {
        {"'abc' = x", 0, 5, true},
        {"'' = x", 0, 2, true},
        {"'it''s' = x", 0, 7, true},      // a doubled quote stays inside
        {"'''' = x", 0, 4, true},         // a literal of one quote
        {"'a?b' = ?", 0, 5, true},        // a marker inside is text
        {"'a\"b' = \"c\"", 0, 5, true},   // the other quote is text
        {"\"na'me\" = 'x'", 0, 7, true},  // a quoted name holds a literal's quote
        {"\"a\"\"b\" = 1", 0, 6, true},
        {"'-- no comment' = x", 0, 15, true},
        {"N'x' = y", 1, 4, true},
        {"'open", 0, 5, false},
        {"'open''", 0, 7, false},  // a doubled quote at the end closes nothing
        {"'", 0, 1, false},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        ASSERT_TRUE(sqltext::OpensQuoted(text[c.from])) << text;
        bool closed = !c.closed;
        EXPECT_EQ(sqltext::SkipQuoted(text, c.from, &closed), c.end) << text;
        EXPECT_EQ(closed, c.closed) << text;
    }
    EXPECT_FALSE(sqltext::OpensQuoted('`'));
    EXPECT_FALSE(sqltext::OpensQuoted('?'));
}
