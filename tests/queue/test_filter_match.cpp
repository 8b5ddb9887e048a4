// Saved filter conditions evaluated over orders and activities: every value
// type with its operators, empty values, case and blanks, statuses by name,
// dates by day then time, and the attribute found by the column's title.
#include "queue/filter_match.h"
#include "queue/queue_ids.h"
#include "records/convert.h"
#include "records/filter_compare.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Keeps a column table together with the number of columns in use. Columns hands out a pointer
// into this object, so a Table must stay alive while its result is used.
struct Table {
    QueueColumnTable table{};
    int count = 0;
    CFilterColumns Columns() const { return {&table, count}; }
    int Attribute(int titleId) const
    {
        // Attribute 0 is column 2, because the first two columns cannot be filtered on. Looking
        // the number up by title keeps the tests independent of a column's place. A missing title
        // fails the test and yields -1, which no column answers to.
        for (int i = 2; i < count; ++i)
            if (table[i].titleId == titleId) return i - 2;
        ADD_FAILURE() << "no column " << titleId;
        return -1;
    }
};

Table Orders(int erpVersion = 5)
{
    Table t;
    t.count = BuildOrderColumnTable(t.table, erpVersion, 0);
    return t;
}

Table Activities()
{
    Table t;
    t.count = BuildActivityColumnTable(t.table, 0);
    return t;
}

CFilterConditionList Conditions(std::initializer_list<CFilterCondition> list)
{
    CFilterConditionList conditions;
    for (const CFilterCondition& c : list) conditions.AddTail(c);
    return conditions;
}

// The first field is 1 in each condition built here; the tests vary the other three.
CFilterCondition Cond(int attribute, int oper, std::string value) { return {1, attribute, oper, std::move(value)}; }

CDateTime MinutesBefore(const CDateTime& date, double minutes)
{
    // Negative minutes move forward: -60 gives an hour after the date, which the "same day later"
    // case relies on.
    return CDateTime(date.Value() - minutes / 1440.0, EDateStatus::Valid);
}

// A value text of a date as the editor's pickers write it.
std::string PickerText(int y, int m, int d, int h, int min)
{
    static const char* kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                                    "August", "September", "October", "November", "December"};
    char buf[64];
    // Hours 0 and 12 both print as 12, and AM or PM tells them apart. 13:30 on 5 March 2008
    // becomes "March/05/2008 01:30:00 PM".
    std::snprintf(buf, sizeof buf, "%s/%02d/%04d %02d:%02d:00 %s", kMonths[m - 1], d, y, h % 12 == 0 ? 12 : h % 12,
                  min, h < 12 ? "AM" : "PM");
    return buf;
}

// One row of the order test. The set function fills the field under test on a fresh order, so the
// other fields keep their defaults.
struct OrderCase {
    const char* what;
    int titleId;
    int oper;
    std::string value;
    std::function<void(COrderRecord&)> set;
    bool expected;
};

} // namespace

// For numbers kOpAtLeast holds at or above the value, but for texts it holds at or before it in
// sort order: "Lisbon" passes against "M" and "Madrid" does not. kOpAtMost is the mirror of this,
// while kOpMore and kOpLess point the same way for both. Whoever changes an operator has to keep
// the two meanings apart.
TEST(FilterCompare, NumbersListsAndTextsByOperator)
{
    // Numbers are read leniently: " +10x" counts as 10 and an empty value as 0. The list operators
    // compare texts instead, after trimming blanks, so "1.50" is found in "1.50, 2.00" but not in
    // "1.5", although kOpExactly calls those two equal.
    struct Case {
        std::string record, value;
        int type, oper;
        bool expected;
    } cases[] = {
        {"10", "10", kFilterInteger, kOpExactly, true},     {"10", " +10x", kFilterInteger, kOpExactly, true},
        {"10", "9", kFilterInteger, kOpNot, true},          {"10", "10", kFilterInteger, kOpAtLeast, true},
        {"9", "10", kFilterInteger, kOpAtLeast, false},     {"10", "10", kFilterInteger, kOpAtMost, true},
        {"11", "10", kFilterInteger, kOpMore, true},        {"10", "10", kFilterInteger, kOpLess, false},
        {"0", "", kFilterInteger, kOpExactly, true},        {"10", "10", kFilterInteger, kOpContains, false},
        {"10", "10,20", kFilterInteger, kOpIn, true},       {"15", "10,20", kFilterInteger, kOpIn, false},
        {"15", "10,20", kFilterInteger, kOpNotIn, true},    {"20", " 10 , 20 ", kFilterInteger, kOpNotIn, false},
        {"1.50", "1.5", kFilterDecimal, kOpExactly, true},  {"1.50", "1.5", kFilterDecimal, kOpIn, false},
        {"1.50", "1.50, 2.00", kFilterDecimal, kOpIn, true}, {"2.50", "2.5e0", kFilterDecimal, kOpAtMost, true},
        {"AB12", " AB12 ", kFilterText, kOpExactly, true},  {"AB12", "ab12", kFilterText, kOpExactly, false},
        {"AB12X", "12", kFilterText, kOpContains, true},    {"AB12X", "x", kFilterText, kOpContains, false},
        {"AB12X", "x", kFilterText, kOpNotContains, true},  {"Lisbon", "M", kFilterText, kOpAtLeast, true},
        {"M", "M", kFilterText, kOpAtLeast, true},          {"Madrid", "M", kFilterText, kOpAtLeast, false},
        {"Madrid", "M", kFilterText, kOpAtMost, true},      {"Madrid", "M", kFilterText, kOpMore, true},
        {"Lisbon", "M", kFilterText, kOpLess, true},        {"B", "A, B", kFilterCode, kOpIn, true},
        {"b", "A, B", kFilterCode, kOpIn, false},           {"", "", kFilterText, kOpExactly, true},
        {"AB", "AB", kFilterText, 10, false},               {"AB", "AB", 0, kOpExactly, false},
        {"AB", "AB", 6, kOpExactly, false},
    };
    // The last three cases pair equal texts with an operator or type that is not handled, which
    // must give false and not fall through to a match.
    for (const Case& c : cases)
        EXPECT_EQ(CompareFilterValue(c.record, c.value, c.type, c.oper), c.expected)
            << "'" << c.record << "' type " << c.type << " op " << c.oper << " '" << c.value << "'";
}

TEST(FilterCompare, DatesCompareTheDayFirstThenTheTime)
{
    // kOpNot, kOpMore and kOpLess look at the day alone, so 23:00 on the same day is not more than
    // 10:00. kOpExactly, kOpAtLeast and kOpAtMost go on to the time when the days are equal. As
    // with texts, kOpAtLeast means on or before and kOpAtMost on or after.
    const std::string value = "2008/03/05 10:00:00";
    struct Case {
        std::string record;
        int oper;
        bool expected;
    } cases[] = {
        {"2008/03/05 09:00:00", kOpAtLeast, true},   // on or before
        {"2008/03/05 11:00:00", kOpAtLeast, false},
        {"2008/03/04 23:00:00", kOpAtLeast, true},   {"2008/03/06 01:00:00", kOpAtLeast, false},
        {"2008/03/05 11:00:00", kOpAtMost, true},    {"2008/03/04 11:00:00", kOpAtMost, false},
        {"2008/03/05 23:00:00", kOpMore, false},     {"2008/03/06 00:00:00", kOpMore, true},
        {"2008/03/05 01:00:00", kOpLess, false},     {"2008/03/04 23:59:00", kOpLess, true},
        {"2008/03/05 11:00:00", kOpNot, false},      {"2008/03/06 10:00:00", kOpNot, true},
        {"2008/03/05 10:00:00", kOpExactly, true},   {"2008/03/05 10:00:01", kOpExactly, false},
        {"2008/03/05 10:00:00", kOpIn, false},       {"", kOpExactly, true},
    };
    // The last case has an empty record date, which meets the condition instead of failing it.
    for (const Case& c : cases) EXPECT_EQ(CompareFilterDate(c.record, c.oper, value), c.expected) << c.record << " " << c.oper;
    // An empty value in the condition holds as well, whatever the record's date.
    EXPECT_TRUE(CompareFilterDate("2008/03/05 10:00:00", kOpNot, ""));
    // The two texts are written differently, so they can only be equal once both are parsed.
    EXPECT_TRUE(CompareFilterDate("2008/03/05 10:00:00", kOpExactly, PickerText(2008, 3, 5, 10, 0)));
}

TEST(FilterCompare, DateTextsTheEditorAndTheRecordsWrite)
{
    long day = 0, seconds = 0;
    EXPECT_TRUE(ParseFilterDateTime(PickerText(2008, 3, 5, 13, 30), day, seconds));
    // The afternoon hour has to come back in 24-hour form: 01:30 PM is 48600 seconds after
    // midnight.
    EXPECT_EQ(seconds, 13 * 3600 + 30 * 60);
    long sameDay = 0;
    // The same day in the form the records use and at another hour: the day number must agree with
    // the picker's, and only the seconds may differ.
    EXPECT_TRUE(ParseFilterDateTime(FormatLocaleTime(ToCTime(CDateTime(2008, 3, 5, 7, 0, 0))), sameDay, seconds));
    EXPECT_EQ(sameDay, day);
    EXPECT_EQ(seconds, 7 * 3600);
    // Month 31, a February 30 that even the leap year 2008 lacks, a word and an empty text are
    // refused rather than rolled over to a nearby date.
    for (const char* bad : {"31/31/2008", "2008/02/30 10:00:00", "tomorrow", ""})
        EXPECT_FALSE(ParseFilterDateTime(bad, day, seconds)) << bad;
}

TEST(FilterMatch, OrderConditionsByAttribute)
{
    const Table t = Orders();
    const CDateTime day(2008, 3, 5, 10, 0, 0);
    // These cases go through the whole path, from reading the field to comparing it. Durations
    // become texts with two decimals before kOpIn looks for them, so 1.5 is found in "1.50, 2.00"
    // and missed in "1.5", while kOpAtLeast compares the number. A status name is turned into its
    // code, and an unknown name into 0.
    const OrderCase cases[] = {
        {"city exact with blanks", IDS_Q_CITY, kOpExactly, " AB12 ", [](COrderRecord& o) { o.name = "AB12"; }, true},
        {"city case differs", IDS_Q_CITY, kOpExactly, "ab12", [](COrderRecord& o) { o.name = "AB12"; }, false},
        {"status by name, any case", IDS_Q_STATUS, kOpExactly, "rElEaSeD", [](COrderRecord& o) { o.osta = 15; }, true},
        {"status by name, other", IDS_Q_STATUS, kOpExactly, "released", [](COrderRecord& o) { o.osta = 10; }, false},
        {"status after Free is text", IDS_Q_STATUS, kOpMore, "Free", [](COrderRecord& o) { o.osta = 15; }, false},
        {"unknown status is 0", IDS_Q_STATUS, kOpExactly, "Done", [](COrderRecord& o) { o.osta = 0; }, true},
        {"duration in, two decimals", IDS_Q_ORDER_DURATION, kOpIn, "1.50, 2.00",
         [](COrderRecord& o) { o.ordu = 1.5; }, true},
        {"duration in, 2", IDS_Q_ORDER_DURATION, kOpIn, "1.50, 2.00", [](COrderRecord& o) { o.ordu = 2; }, true},
        {"duration in, short", IDS_Q_ORDER_DURATION, kOpIn, "1.5", [](COrderRecord& o) { o.ordu = 1.5; }, false},
        {"duration at least", IDS_Q_ORDER_DURATION, kOpAtLeast, "1.5", [](COrderRecord& o) { o.ordu = 1.5; }, true},
        {"blocked yes", IDS_Q_BLOCKED, kOpExactly, "Yes", [](COrderRecord& o) { o.blyn = 1; }, true},
        {"blocked no", IDS_Q_BLOCKED, kOpExactly, "Yes", [](COrderRecord& o) { o.blyn = 0; }, false},
        {"start same day earlier", IDS_Q_PLANNED_START, kOpAtLeast, "2008/03/05 10:00:00",
         [day](COrderRecord& o) { o.pstm = MinutesBefore(day, 60); }, true},
        {"start same day later", IDS_Q_PLANNED_START, kOpAtLeast, "2008/03/05 10:00:00",
         [day](COrderRecord& o) { o.pstm = MinutesBefore(day, -60); }, false},
        {"no start date holds", IDS_Q_PLANNED_START, kOpExactly, "2008/03/05 10:00:00",
         [](COrderRecord& o) { o.pstm = CDateTime::Invalid(); }, true},
        {"order date before 1970 reads 1970", IDS_Q_ORDER_DATE, kOpLess, "1971/01/01 00:00:00",
         [](COrderRecord& o) { o.ordt = CDateTime(1960, 1, 1, 0, 0, 0); }, true},
    };
    for (const OrderCase& c : cases) {
        COrderRecord order;
        c.set(order);
        // A condition holds a number, not a title, so the title is looked up in the same table
        // that the match then uses.
        EXPECT_EQ(MatchOrderFilter(Conditions({Cond(t.Attribute(c.titleId), c.oper, c.value)}), t.Columns(), order),
                  c.expected)
            << c.what;
    }
}

TEST(FilterMatch, EveryConditionMustHoldAndAnEmptyFilterMatchesAll)
{
    const Table t = Orders();
    COrderRecord order;
    order.name = "Lisbon";
    order.osta = 5;
    EXPECT_TRUE(MatchOrderFilter(CFilterConditionList(), t.Columns(), order));
    const auto city = Cond(t.Attribute(IDS_Q_CITY), kOpExactly, "Lisbon");
    const auto freeStatus = Cond(t.Attribute(IDS_Q_STATUS), kOpExactly, "Free");
    const auto released = Cond(t.Attribute(IDS_Q_STATUS), kOpExactly, "Released");
    EXPECT_TRUE(MatchOrderFilter(Conditions({city, freeStatus}), t.Columns(), order));
    // The city still matches here, so one failing condition is enough to refuse the order.
    EXPECT_FALSE(MatchOrderFilter(Conditions({city, released}), t.Columns(), order));
    // An attribute outside the table never holds.
    EXPECT_FALSE(MatchOrderFilter(Conditions({Cond(t.count, kOpExactly, "")}), t.Columns(), order));
}

TEST(FilterMatch, TheAttributeFollowsTheColumnTitleAcrossErpVersions)
{
    const Table v5 = Orders(5), v6 = Orders(6);
    COrderRecord order;
    order.aftm = CDateTime(2008, 3, 5, 10, 0, 0);
    order.contract = "SC-1";
    // Version 6 has no "Reschedule with DSRP": the columns after it move up one.
    const int contract5 = v5.Attribute(IDS_Q_SERVICE_CONTRACT);
    // A saved attribute number is therefore valid only with the table of the version it was made
    // for.
    EXPECT_EQ(v6.Attribute(IDS_Q_SERVICE_CONTRACT), contract5 - 1);
    std::string text;
    int type = 0;
    ASSERT_TRUE(GetOrderFieldText(v6.Columns(), contract5 - 1, order, text, type));
    EXPECT_EQ(text, "SC-1");
    EXPECT_EQ(type, kFilterCode);
    // The same number under version 5 names another column.
    ASSERT_TRUE(GetOrderFieldText(v5.Columns(), contract5 - 1, order, text, type));
    EXPECT_EQ(type, kFilterDateTime);
    // A refused attribute also resets type, which still held kFilterDateTime from the call before.
    EXPECT_FALSE(GetOrderFieldText(v5.Columns(), -1, order, text, type));
    EXPECT_EQ(type, 0);
}

TEST(FilterMatch, ActivityConditions)
{
    const Table t = Activities();
    CActivityRecord a;
    a.acln = 20;
    a.asta = 15;
    a.acdu = 1.005;  // single precision: 1.00
    a.cupr = 3;
    std::string text;
    int type = 0;
    GetActivityFieldText(t.Columns(), t.Attribute(IDS_QA_ACTIVITY_DURATION), a, text, type);
    EXPECT_EQ(text, "1.00");
    // Pinned because a condition further down uses the bare number 3.
    EXPECT_EQ(t.Attribute(IDS_QA_STATUS), 3);
    const int line = t.Attribute(IDS_QA_ACTIVITY);
    EXPECT_TRUE(MatchActivityFilter(Conditions({Cond(line, kOpIn, "10,20")}), t.Columns(), a));
    EXPECT_FALSE(MatchActivityFilter(Conditions({Cond(line, kOpNotIn, "10,20")}), t.Columns(), a));
    // Moves the line out of the list, so the kOpNotIn condition that failed for 20 now holds.
    a.acln = 30;
    EXPECT_TRUE(MatchActivityFilter(Conditions({Cond(line, kOpNotIn, "10,20")}), t.Columns(), a));
    EXPECT_TRUE(MatchActivityFilter(Conditions({Cond(3, kOpExactly, "RELEASED")}), t.Columns(), a));
    EXPECT_TRUE(
        MatchActivityFilter(Conditions({Cond(t.Attribute(IDS_QA_CUSTOMER_PRIORITY), kOpMore, "2")}), t.Columns(), a));

    // Execution Start and Finish read the assignment line's actual times,
    // not the activity's own (which the columns show): the activity ran in
    // 2008, its line in 2010. An unassigned activity has none, so every date
    // condition on them holds.
    a.astm = CDateTime(2008, 3, 5, 10, 0, 0);
    a.aftm = CDateTime(2008, 3, 5, 12, 0, 0);
    a.asgAstm = CDateTime(2010, 6, 1, 8, 0, 0);
    a.asgAftm = CDateTime(2010, 6, 1, 9, 0, 0);
    for (const int id : {IDS_QA_EXECUTION_START, IDS_QA_EXECUTION_FINISH}) {
        SCOPED_TRACE(id);
        const int execution = t.Attribute(id);
        // Captures the activity by reference, so each call sees the asln set just before it.
        const auto matches = [&](int op) {
            return MatchActivityFilter(Conditions({Cond(execution, op, "2009/01/01 00:00:00")}), t.Columns(), a);
        };
        a.asln = 1;
        // 2010 lies after the 2009 limit and 2008 before it. Reading the activity's own times
        // would swap this result and the next.
        EXPECT_TRUE(matches(kOpMore));
        EXPECT_FALSE(matches(kOpLess));
        GetActivityFieldText(t.Columns(), execution, a, text, type);
        EXPECT_EQ(text, FormatLocaleTime(ToCTime(id == IDS_QA_EXECUTION_START ? a.asgAstm : a.asgAftm)));
        // The line's times are still filled in, but asln 0 means they do not count. kOpMore and
        // kOpLess then both hold, which no actual date could achieve.
        a.asln = 0;
        EXPECT_TRUE(matches(kOpMore));
        EXPECT_TRUE(matches(kOpLess));
    }
}
