/*
 * Exercises the activity record and the list that holds such records. Records are filled from
 * bindings, whose rows are set by number and read by FromBinding, or from delimited ERP texts;
 * fields set beforehand show what a reading overwrites, clears or leaves. Record equality looks at
 * orno and acln but not at asln, so list operations that must tell assignments apart compare asln
 * as well. Find, GetFirst and GetNext share one cursor, so the order of those calls decides what a
 * walk returns next.
 */
#include "records/activity_list.h"
#include "records/convert.h"
#include "tz_guard.h"
#include "support/record_builders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::ActivityRecord;

namespace {
// Starts with GetFirst, so an earlier cursor position has no effect, and runs the list's own
// cursor to the end. asln is part of each text because records differing in it alone compare
// equal.
std::vector<std::string> Walk(CActivityList& l)
{
    std::vector<std::string> out;
    CActivityRecord r;
    for (bool ok = l.GetFirst(r); ok; ok = l.GetNext(r))
        out.push_back(r.orno + "/" + std::to_string(r.acln) + "/" + std::to_string(r.asln));
    return out;
}

std::string Fields(std::initializer_list<std::string> fields, char delimiter)
{
    std::string s;
    for (const auto& f : fields) s += f + delimiter;
    return s;
}

// Fills the three addresses of a joined-shape row from 15 texts.
void SetAddresses(CRecordBinding& b, size_t firstRow, const std::vector<std::string>& texts)
{
    // The order is object, configuration, location, five texts each; firstRow 40 with 15 texts
    // fills rows 40 to 54, the last row of the joined shape.
    for (size_t i = 0; i < texts.size(); ++i) b.SetText(firstRow + i, texts[i]);
}
} // namespace

TEST(ActivityRecord, DefaultsAndEquality)
{
    CActivityRecord r;
    EXPECT_EQ(r.asln, 0);
    EXPECT_EQ(r.pstm.GetStatus(), EDateStatus::Valid);
    EXPECT_EQ(r.asgPstm.Value(), 0.0);
    EXPECT_TRUE(ActivityRecord("SO1", 10, {.dsca = "a", .asln = 1}) ==
                ActivityRecord("SO1", 10, {.dsca = "b", .asln = 2}));
    EXPECT_FALSE(ActivityRecord("SO1", 10) == ActivityRecord("SO1", 20));
    EXPECT_FALSE(ActivityRecord("SO1", 10) == ActivityRecord("so1", 10));
}

TEST(ActivityRecord, ShapesHaveTheirRows)
{
    EXPECT_EQ(CActivityBinding().Size(), 28u);
    EXPECT_EQ(CActivityJoinedBinding().Size(), 54u);
    EXPECT_EQ(CActivityObjectsBinding().Size(), 50u);
    CAssignedActivityBinding assigned;
    ASSERT_EQ(assigned.Size(), 61u);
    EXPECT_EQ(assigned.Column(51).ordinal, 77);
    EXPECT_EQ(assigned.Column(61).ordinal, 88);
    EXPECT_EQ(CActivityJoinedBinding().Column(54).ordinal, 79);
    EXPECT_EQ(CActivityBinding().Column(3).ordinal, 29);
}

TEST(ActivityRecord, ApplyingAddress)
{
    // Object address, configuration address, location address: 5 texts each.
    const std::vector<std::string> blank(5, "  ");
    // expected lists nama, namc, hono, name, pstc. The first address with any non-blank text is
    // taken whole and not topped up from the next: an object with just "Delft" yields four empty
    // fields although the configuration has a street. A text of spaces counts as blank, and " Loc
    // " arrives trimmed.
    struct Case { const char* name; std::vector<std::string> object, cfg, location; std::vector<std::string> expected; };
    const Case cases[] = {
        {"object's city alone wins over a full configuration address", {"", "", "", "Delft", ""},
         {"Cfg", "Street", "1", "Leiden", "2311"}, {"Loc", "Way", "2", "Gouda", "2801"}, {"", "", "", "Delft", ""}},
        {"blank object, configuration with a zip code only", blank, {"", "", "", "", "2311"},
         {"Loc", "Way", "2", "Gouda", "2801"}, {"", "", "", "", "2311"}},
        {"both blank: the location", blank, blank, {" Loc ", "Way", "2", "Gouda", "2801"},
         {"Loc", "Way", "2", "Gouda", "2801"}},
        {"all blank", blank, blank, blank, {"", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> all = c.object;
        all.insert(all.end(), c.cfg.begin(), c.cfg.end());
        all.insert(all.end(), c.location.begin(), c.location.end());

        CActivityJoinedBinding joined;
        joined.SetText(1, "SO1");
        SetAddresses(joined, 40, all);
        CActivityObjectsBinding objects;
        objects.SetText(1, "SO1");
        SetAddresses(objects, 36, all);

        CActivityRecord a, b;
        // The old value shows that FromBinding writes empty address fields too; if it skipped
        // blanks, "stale" would survive the cases that expect an empty nama.
        a.nama = b.nama = "stale";
        a.FromBinding(joined);
        b.FromBinding(objects);
        for (const CActivityRecord* r : {&a, &b}) {
            EXPECT_EQ((std::vector<std::string>{r->nama, r->namc, r->hono, r->name, r->pstc}), c.expected) << c.name;
        }
    }
}

TEST(ActivityRecord, JoinedRow)
{
    CActivityJoinedBinding b;
    b.SetText(1, "SO7");
    b.SetInteger(2, 20);
    b.SetInteger(3, 10);
    b.SetText(5, "REF");
    b.SetText(4, std::string(40, 'd'));  // over-long description: not read
    b.SetDate(23, CDateTime(2026, 2, 1, 8, 0, 0));
    b.SetNull(24);
    b.SetBoolean(29, true);
    b.SetText(32, "Sold to");
    b.SetText(33, "ORDERCFG");  // the order's configuration: this shape leaves it
    b.SetText(34, "");
    b.SetText(35, "Tecb Name");
    b.SetText(36, "Tecr Name");
    b.SetText(37, "");
    b.SetText(38, std::string(60, 'c'));  // configuration description, cut but kept
    b.SetText(39, "Pump");

    CActivityRecord r;
    // Set before the read to separate three outcomes: asln, emno and asgPstm are cleared,
    // orderCcfg and ltct survive, and pftm is overwritten by the null in row 24.
    r.asln = 3;
    r.emno = "E9";
    r.orderCcfg = "KEEP";
    r.ltct = CDateTime(2026, 1, 1, 0, 0, 0);
    r.asgPstm = CDateTime(2026, 1, 2, 0, 0, 0);
    r.pftm = CDateTime(2026, 1, 3, 0, 0, 0);
    r.FromBinding(b);

    EXPECT_EQ(r.orno, "SO7");
    EXPECT_EQ(r.acln, 20);
    EXPECT_EQ(r.asta, 10);
    EXPECT_EQ(r.crac, "REF");
    // The 40-character text leaves dsca empty, whereas the 60-character one in row 38 is cut to
    // 50, so over-long texts are handled field by field.
    EXPECT_EQ(r.dsca, "");
    EXPECT_EQ(r.pstm.Iso(), "2026-02-01 08:00:00");
    EXPECT_EQ(r.pftm.GetStatus(), EDateStatus::Null);
    EXPECT_EQ(r.blyn, 1);
    EXPECT_EQ(r.emer, 0);
    EXPECT_EQ(r.stna, "Sold to");
    EXPECT_EQ(r.orderCcfg, "KEEP");
    EXPECT_EQ(r.preferredEngineer, "Tecb Name");
    EXPECT_EQ(r.cfgDescription, std::string(50, 'c'));
    EXPECT_EQ(r.objectDescription, "Pump");
    // The assignment line the record held is dropped; ltct stays.
    EXPECT_EQ(r.asln, 0);
    EXPECT_EQ(r.emno, "");
    EXPECT_EQ(r.asgPstm.GetStatus(), EDateStatus::Null);
    EXPECT_EQ(r.ltct.Iso(), "2026-01-01 00:00:00");
    EXPECT_TRUE(r.ltct.IsValid());
}

TEST(ActivityRecord, AssignedRow)
{
    CAssignedActivityBinding b;
    b.SetText(1, "SO7");
    b.SetInteger(2, 20);
    // Rows 33 to 35 differ from the joined shape: row 33, ignored there, is read into orderCcfg,
    // and row 35 gives cdel instead of preferredEngineer.
    b.SetText(33, "CFG1");
    b.SetText(34, "ADR-CFG");
    b.SetText(35, "ADR-OBJ");
    b.SetInteger(51, 2);
    b.SetText(52, "E100");
    b.SetDate(56, CDateTime(2026, 3, 1, 9, 0, 0));
    b.SetNull(57);
    CActivityRecord r;
    r.asgPftm = CDateTime(2026, 1, 1, 0, 0, 0);
    r.FromBinding(b);
    EXPECT_EQ(r.orderCcfg, "CFG1");
    EXPECT_EQ(r.cadr, "ADR-CFG");
    EXPECT_EQ(r.cdel, "ADR-OBJ");
    EXPECT_EQ(r.asln, 2);
    EXPECT_EQ(r.emno, "E100");
    EXPECT_EQ(r.asgPstm.Iso(), "2026-03-01 09:00:00");
    // The status is checked besides the value because a Null date has value 0.0, the same as a
    // fresh Valid one.
    EXPECT_EQ(r.asgPftm.GetStatus(), EDateStatus::Null);
    EXPECT_EQ(r.asgPftm.Value(), 0.0);
}

TEST(ActivityRecord, ErpTexts)
{
    // ERP times are seconds since 1970 and the expected texts are clock times, so the zone is
    // fixed: 86400 gives 1970-01-02 00:00:00 in UTC but another hour in a zone with an offset.
    CTzGuard tz("UTC");
    CActivityRecord r = ActivityRecord("SO1", 10);
    // The line carries no orno, so SO1 stays, and the spaces around it are dropped. The time 0
    // makes pftm Invalid, unlike a null binding row, which makes a date Null. The last field, "2",
    // gives appo 0, while "1" in the detail text further down gives 1.
    r.FromErpActivityLine("  " + Fields({"30", "86400", "172800", "0", "259200", "15", "2"}, '\2') + "  ");
    EXPECT_EQ(r.orno, "SO1");
    EXPECT_EQ(r.acln, 30);
    EXPECT_EQ(r.estm.Iso(), "1970-01-02 00:00:00");
    EXPECT_EQ(r.pftm.GetStatus(), EDateStatus::Invalid);
    EXPECT_EQ(r.asta, 15);
    EXPECT_EQ(r.appo, 0);

    // A line read on its own, taken into a whole record: the line's fields
    // and nothing else.
    CActivityRecord whole = ActivityRecord("SO1", 10);
    whole.emno = "E5";
    whole.estm = CDateTime(2026, 3, 1, 9, 0, 0);
    whole.TakeErpActivityLine(r);
    EXPECT_EQ(whole.acln, 30);
    EXPECT_EQ(whole.estm, r.estm);
    EXPECT_EQ(whole.pstm, r.pstm);
    EXPECT_EQ(whole.lftm, r.lftm);
    EXPECT_EQ(whole.pftm.GetStatus(), EDateStatus::Invalid);
    EXPECT_EQ(whole.asta, 15);
    EXPECT_EQ(whole.emno, "E5");

    // Split at character 1, not 2, and led by asln before acln, so acln moves from 30 to 31. The
    // seventh field, 172800, becomes asgPstm, two days after 1970-01-01; the last, 345600, becomes
    // ltct, four days after.
    r.FromErpAssignmentLine(Fields({"4", "31", "E7", "86400", "0", "0", "172800", "259200", "0", "0", "0", "345600"}, '\1'));
    EXPECT_EQ(r.orno, "SO1");
    EXPECT_EQ(r.asln, 4);
    EXPECT_EQ(r.acln, 31);
    EXPECT_EQ(r.emno, "E7");
    EXPECT_EQ(r.asgPstm.Iso(), "1970-01-03 00:00:00");
    EXPECT_EQ(r.ltct.Iso(), "1970-01-05 00:00:00");

    // A blank text, tabs included, is no record: neither reader clears the emno and acln read
    // before.
    const CActivityRecord before = r;
    r.FromErpAssignmentLine("   ");
    r.FromErpString(" \t ");
    EXPECT_EQ(r.emno, before.emno);
    EXPECT_EQ(r.acln, before.acln);

    // Position alone decides the field: the 22nd text gives appo, the 24th pftm, the 34th asgPstm.
    // Inserting or dropping an element shifts everything after it.
    std::vector<std::string> detail = {"SO9", "40", "10", "Repair", "RA1", "ST", "GRP", "CFG", "OBJ", "SEQ",
                                       "CALL", "RT", "1", "2", "3", "PRB", "SOL", "SK1", "SK2", "SK3", "1.5", "1",
                                       "86400", "172800", "0", "0", "0", "0", "6", "E8", "0", "0", "0", "86400",
                                       "172800", "0", "0", "0", "0", "Pref", "OCFG", "Obj desc", "Cfg desc"};
    std::string text;
    for (const auto& f : detail) text += f + '\1';
    r.FromErpString(text);
    EXPECT_EQ(r.orno, "SO9");
    EXPECT_EQ(r.acln, 40);
    EXPECT_EQ(r.crac, "RA1");
    EXPECT_EQ(r.obpr, 3);
    EXPECT_EQ(r.acdu, 1.5);
    EXPECT_EQ(r.appo, 1);
    EXPECT_EQ(r.pftm.Iso(), "1970-01-03 00:00:00");
    EXPECT_EQ(r.asln, 6);
    EXPECT_EQ(r.emno, "E8");
    EXPECT_EQ(r.asgPstm.Iso(), "1970-01-02 00:00:00");
    EXPECT_EQ(r.preferredEngineer, "Pref");
    EXPECT_EQ(r.orderCcfg, "OCFG");
    EXPECT_EQ(r.objectDescription, "Obj desc");
    EXPECT_EQ(r.cfgDescription, "Cfg desc");

    // The detail text is split at the character 1 only.
    CActivityRecord two;
    // The literals are kept apart because an octal escape takes up to three digits: "\210" would
    // be a single character, not character 2 followed by "10". With no character 1 present, the
    // whole text becomes orno.
    two.FromErpString(std::string("SO1\2") + "10\2" + "15");
    EXPECT_EQ(two.orno, std::string("SO1\2") + "10\2" + "15");
    EXPECT_EQ(two.acln, 0);
}

TEST(ActivityList, FindAgainstFindExact)
{
    CActivityList l;
    l.Add(ActivityRecord("SO1", 10, {.dsca = "line 2", .asln = 2}));
    l.Add(ActivityRecord("SO1", 10, {.dsca = "no line", .asln = 0}));
    l.Add(ActivityRecord("SO1", 10, {.dsca = "line 3", .asln = 3}));
    l.Add(ActivityRecord("SO2", 10, {.dsca = "other order", .asln = 0}));
    l.Add(ActivityRecord("SO1", 20, {.dsca = "other activity", .asln = 0}));

    struct Case { const char* name; int acln, asln; bool exact; bool found; const char* dsca; };
    const Case cases[] = {
        {"Find asln 0: first of the order line", 10, 0, false, true, "line 2"},
        {"FindExact asln 0: only asln 0", 10, 0, true, true, "no line"},
        {"Find asln 3", 10, 3, false, true, "line 3"},
        {"FindExact asln 3", 10, 3, true, true, "line 3"},
        {"Find absent asln", 10, 9, false, false, ""},
        {"Find absent acln", 30, 0, false, false, ""},
        {"FindExact other activity", 20, 0, true, true, "other activity"},
    };
    for (const auto& c : cases) {
        CActivityRecord key = ActivityRecord("SO1", c.acln, {.asln = c.asln});
        const bool found = c.exact ? l.FindExact(key) : l.Find(key);
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(key.dsca, c.dsca) << c.name;
    }
}

TEST(ActivityList, FindMovesTheWalk)
{
    CActivityList l;
    for (int i = 1; i <= 4; ++i) l.Add(ActivityRecord("SO" + std::to_string(i), 10));
    CActivityRecord r;
    ASSERT_TRUE(l.GetFirst(r));
    CActivityRecord key = ActivityRecord("SO3", 10);
    ASSERT_TRUE(l.Find(key));
    // Find has put the cursor behind SO3, so the walk begun at SO1 goes on with SO4 and skips SO2.
    ASSERT_TRUE(l.GetNext(r));
    EXPECT_EQ(r.orno, "SO4");
    key = ActivityRecord("SO9", 10);
    EXPECT_FALSE(l.Find(key));
    // A failed Find leaves nothing to continue with; the walk has to be restarted with GetFirst.
    EXPECT_FALSE(l.GetNext(r));
    // The pointer walk shares the cursor.
    CActivityRecord* p = l.GetFirst();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->orno, "SO1");
    EXPECT_EQ(l.GetCursor(), l.NextOf(l.GetHeadPosition()));
}

TEST(ActivityList, CopyByOrder)
{
    CActivityList l;
    l.Add(ActivityRecord("SO1", 10));
    l.Add(ActivityRecord("SO2", 10));
    l.Add(ActivityRecord("SO1", 30));
    l.Add(ActivityRecord("SO1", 20));
    CActivityList out;
    out.Add(ActivityRecord("OLD", 1));
    l.CopyByOrder(out, ActivityRecord("SO1", 0));
    EXPECT_EQ(Walk(out), (std::vector<std::string>{"SO1/10/0", "SO1/30/0", "SO1/20/0"}));
    l.CopyByOrder(out, ActivityRecord("SO5", 0));
    EXPECT_TRUE(out.IsEmpty());
    CActivityRecord r;
    EXPECT_FALSE(l.GetNext(r));
}

TEST(ActivityList, ReplaceAndRemove)
{
    CActivityList l;
    l.Add(ActivityRecord("SO1", 10, {.asln = 1}));
    l.Add(ActivityRecord("SO1", 10, {.asln = 2}));
    l.Add(ActivityRecord("SO2", 10, {.asln = 0}));
    EXPECT_FALSE(l.Replace(ActivityRecord("SO1", 10, {.asln = 5}), ActivityRecord("NEW", 1)));
    EXPECT_EQ(Walk(l), (std::vector<std::string>{"SO1/10/1", "SO1/10/2", "SO2/10/0"}));
    EXPECT_TRUE(l.Replace(ActivityRecord("SO1", 10, {.asln = 2}), ActivityRecord("SO1", 10, {.asln = 7})));
    EXPECT_EQ(Walk(l), (std::vector<std::string>{"SO1/10/1", "SO1/10/7", "SO2/10/0"}));
    // Replacing with another order re-keys the element.
    EXPECT_TRUE(l.Replace(ActivityRecord("SO2", 10, {.asln = 0}), ActivityRecord("SO3", 10, {.asln = 0})));
    CActivityRecord key = ActivityRecord("SO3", 10);
    EXPECT_TRUE(l.Find(key));
    key = ActivityRecord("SO2", 10);
    EXPECT_FALSE(l.Find(key));

    // Two engineers share line 10 of SO1: each removal takes its own
    // engineer's assignment and leaves the other's.
    l.Remove(ActivityRecord("SO1", 10, {.asln = 7}));
    EXPECT_EQ(Walk(l), (std::vector<std::string>{"SO1/10/1", "SO3/10/0"}));
    l.Remove(ActivityRecord("SO1", 10, {.asln = 99}));  // no such assignment: nothing goes
    // Unlike in Find, asln 0 is no wildcard in Remove: SO1/10/1 stays because no record of that
    // line has asln 0.
    l.Remove(ActivityRecord("SO1", 10, {.asln = 0}));
    l.Remove(ActivityRecord("SO4", 10));
    EXPECT_EQ(Walk(l), (std::vector<std::string>{"SO1/10/1", "SO3/10/0"}));
    l.Remove(ActivityRecord("SO1", 10, {.asln = 1}));
    l.Remove(ActivityRecord("SO3", 10, {.asln = 0}));  // a queue element, without assignment
    EXPECT_TRUE(l.IsEmpty());
}
