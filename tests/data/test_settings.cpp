// Setting codes written and read back through the real database.
#include "data_fixture.h"
#include "data/filter_edits.h"
#include "data/settings_columns.h"
#include "data/settings_write.h"

#include <vector>

namespace {
// Every field of the three tables, compared one by one.
void ExpectSameSettings(const CUserSettings& a, const CUserSettings& b)
{
    // The column lists of Table(1) to Table(3) drive the comparison, so a column added to them is
    // compared without a change here. EXPECT lets the loop go on after a difference, and each
    // failure prints the column's name.
    for (int t = 1; t <= 3; ++t) {
        for (const auto& c : settingcolumns::Table(t)) {
            // A column is read through whichever of its member pointers is set. The last branch
            // takes date without a test, so a new kind of column needs its own branch before it.
            if (c.text) {
                EXPECT_EQ(a.*c.text, b.*c.text) << c.name;
            } else if (c.number) {
                EXPECT_EQ(a.*c.number, b.*c.number) << c.name;
            } else if (c.flag) {
                EXPECT_EQ(a.*c.flag, b.*c.flag) << c.name;
            } else {
                EXPECT_EQ((a.*c.date).Iso(), (b.*c.date).Iso()) << c.name;
            }
        }
    }
}

// The text goes into several fields at once, some bare and some inside a list or a path, so one
// awkward text reaches many columns. With "Night shift" kwpa becomes "/etc/Night shift.kwc".
// Fields not set here keep the constructor's values.
CUserSettings Filled(const std::string& seco, const std::string& text)
{
    CUserSettings s;
    s.seco = seco;
    s.dsca = text;
    s.pbst = CDateTime(2024, 3, 1, 0, 0, 0);
    s.pbet = CDateTime(2024, 3, 31, 23, 59, 59);  // a loaded period ends with its last day
    // tost and toet hold a time of day only. 1899-12-30 is day zero of OLE dates, and the record
    // loaded back has to give the same Iso() text.
    s.tost = CDateTime(1899, 12, 30, 7, 30, 0);
    s.toet = CDateTime(1899, 12, 30, 18, 0, 0);
    s.cvst = CDateTime(2024, 2, 29, 13, 14, 15);
    // A leading ^ starts each item of a list field, so "^AMS^x" holds the two items AMS and x.
    s.scse = "^AMS^" + text;
    s.sase = "^N1";
    s.skse = "^ELEC";
    s.avse = "^WORK";
    s.cavb = "^" + text;
    s.cfse = "CF1";
    s.cpts = text;
    s.csrp = "^R";
    s.qropath = "/opt/" + text;
    s.qroEngineMachine = "host";
    s.kwpa = "/etc/" + text + ".kwc";
    s.orpo = "0102030405";
    s.acpo = "05040302";
    s.tobe = "0102";
    s.dsuo = "2";
    s.vers = 3;
    s.uset = 1;
    s.vcao = 0;
    s.rein = 15;
    s.bcna = 0x123456;
    s.prsh = 42;
    return s;
}
} // namespace

// The steps build on each other: the code is inserted, listed, loaded, updated and at last
// deleted, so an ASSERT stops the test where a later step would have nothing to work on.
TEST_F(DataFixture, SettingCodeRoundTrip)
{
    const CUserSettings written = Filled("PLAN1", "Night shift");
    ASSERT_TRUE(CSettingCodeWrites(da).Insert(written)) << ErrLog();
    CTextList codes;
    ASSERT_TRUE(da.LoadSettingCodeList(&codes));
    ASSERT_EQ(codes.GetCount(), 1u);
    std::string code;
    codes.GetFirst(code);
    EXPECT_EQ(code, "PLAN1");

    CUserSettings read;
    ASSERT_TRUE(da.LoadSettingCodeDetails("PLAN1", read)) << ErrLog();
    ExpectSameSettings(written, read);

    // The update starts from the loaded record, not from the one first written, so what a load
    // returns must itself be fit to store.
    CUserSettings changed = read;
    changed.dsca = "Day shift";
    changed.pbet = CDateTime(2024, 4, 30, 23, 59, 59);
    changed.vfro = 0;
    changed.tpbo = "0304";
    changed.crlo = 77;
    ASSERT_TRUE(CSettingCodeWrites(da).Update(changed)) << ErrLog();
    CUserSettings reread;
    ASSERT_TRUE(da.LoadSettingCodeDetails("PLAN1", reread));
    ExpectSameSettings(changed, reread);

    changed.tobe = "09";
    ASSERT_TRUE(CSettingCodeWrites(da).UpdateToolTipFields(changed));
    ASSERT_TRUE(da.LoadSettingCodeDetails("PLAN1", reread));
    EXPECT_EQ(reread.tobe, "09");

    ASSERT_TRUE(CSettingCodeWrites(da).DeleteSettingCode(changed));
    // The counts are read over a test connection apart from da, so they show what is really left
    // in the tables.
    auto check = Check();
    for (const char* t : {"tsvrq001", "tsvrq002", "tsvrq003"})
        EXPECT_EQ(check.Scalar(std::string("SELECT count(*) FROM ") + t), "0") << t;
    EXPECT_EQ(ErrLog(), "");
}

// The code is not inserted first, so both updates match no row, and that has to count as a failure
// although the statements themselves are valid.
TEST_F(DataFixture, UpdateOfAVanishedCodeReportsFailure)
{
    const CUserSettings s = Filled("GONE", "x");
    EXPECT_FALSE(CSettingCodeWrites(da).Update(s));
    EXPECT_FALSE(CSettingCodeWrites(da).UpdateToolTipFields(s));
    const std::string log = ErrLog();
    EXPECT_NE(log.find(" Update: "), std::string::npos) << log;
    // Each of the two failed calls adds exactly one line to the log.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
}

TEST_F(DataFixture, UpdateRaisesTheCommandTimeoutOnceToFourTimesItsOpeningValue)
{
    // The opening value is copied before any write, so that later changes can be measured against
    // it.
    const int opening = da.m_nCommandTimeout;
    ASSERT_GT(opening, 0);
    ASSERT_TRUE(CSettingCodeWrites(da).Insert(Filled("T", "x")));
    ASSERT_TRUE(CSettingCodeWrites(da).Update(Filled("T", "y")));
    // With an opening value of 30, the first Update gives 120 and the second must leave it at 120,
    // not raise it to 480.
    EXPECT_EQ(da.Connection().CommandTimeout(), 4 * opening);
    ASSERT_TRUE(CSettingCodeWrites(da).Update(Filled("T", "z")));
    EXPECT_EQ(da.Connection().CommandTimeout(), 4 * opening);
}

TEST_F(DataFixture, InsertFailingOnTheLastTableRemovesTheCode)
{
    auto check = Check();
    // The constraint refuses only the row in tsvrq003, so the rows for the other two tables are
    // accepted before Insert fails and have to be gone afterwards.
    ASSERT_TRUE(check.Exec("ALTER TABLE tsvrq003 ADD CONSTRAINT no_bad CHECK (seco <> 'BAD')"));
    // These texts are state of da from which later statements are built, so a failed Insert must
    // leave them as they were.
    const std::string n = da.m_sqlN, open = da.m_sqlDateOpen;
    EXPECT_FALSE(CSettingCodeWrites(da).Insert(Filled("BAD", "x")));
    for (const char* t : {"tsvrq001", "tsvrq002", "tsvrq003"})
        EXPECT_EQ(check.Scalar(std::string("SELECT count(*) FROM ") + t), "0") << t;
    EXPECT_EQ(da.m_sqlN, n);
    EXPECT_EQ(da.m_sqlDateOpen, open);
    EXPECT_NE(ErrLog().find(" Insert: "), std::string::npos);

    // A first statement that fails (the key refuses a second row of a code)
    // removes nothing: the existing code stays whole.
    ASSERT_TRUE(CSettingCodeWrites(da).Insert(Filled("KEEP", "x")));
    EXPECT_FALSE(CSettingCodeWrites(da).Insert(Filled("KEEP", "y")));
    EXPECT_EQ(check.Scalar("SELECT count(*) FROM tsvrq003 WHERE seco = 'KEEP'"), "1");
}

TEST_F(DataFixture, DetailsOfAMissingCodeLeaveTheRecordAlone)
{
    CUserSettings s = Filled("MINE", "kept");
    // True means that the query ran, not that a row was found. A caller who must know whether the
    // code exists has to look at the record, which keeps its earlier values.
    ASSERT_TRUE(da.LoadSettingCodeDetails("O'X", s));
    EXPECT_EQ(s.dsca, "kept");
    std::vector<std::string> seen;
    da.SetStatementObserver([&](const std::string& t) { seen.push_back(t); });
    da.LoadSettingCodeDetails("O'X", s);
    ASSERT_EQ(seen.size(), 1u);
    // The key stands once per table with its quote doubled. The join returns a row only if the
    // code is present in all three tables.
    EXPECT_EQ(seen[0], "SELECT tsvrq001.*, tsvrq002.*, tsvrq003.* FROM tsvrq001, tsvrq002, tsvrq003 WHERE "
                       "tsvrq001.seco = N'O''X' AND tsvrq002.seco = N'O''X' AND tsvrq003.seco = N'O''X'");
    auto check = Check();
    // A missing table makes the query itself fail. That gives false and a log entry, unlike the
    // missing code above.
    check.Exec("DROP TABLE tsvrq002");
    EXPECT_FALSE(da.LoadSettingCodeDetails("MINE", s));
    EXPECT_NE(ErrLog().find(" LoadSettingCodeDetails: "), std::string::npos);
}

TEST_F(DataFixture, AwkwardTextsSurviveEveryWriter)
{
    const char* texts[] = {"O'Neil", "say \"hi\"", "a;b", "Ærøskøbing ß", "'; DROP TABLE tsvrq001; --"};
    int n = 0;
    for (const char* text : texts) {
        // The key is awkward too: n = 0 gives "C0;" and n = 1 gives "C1'", so quotes and
        // semicolons also reach the WHERE clauses.
        const std::string seco = "C" + std::to_string(n) + (n % 2 ? "'" : ";");
        ++n;
        CUserSettings s = Filled(seco, text);
        s.orpo = std::string("01") + text;  // forms once written raw
        s.tobe = text;
        ASSERT_TRUE(CSettingCodeWrites(da).Insert(s)) << text << ErrLog();
        CUserSettings read;
        ASSERT_TRUE(da.LoadSettingCodeDetails(seco, read));
        ExpectSameSettings(s, read);
        s.dsca = std::string(text) + "!";
        s.tpbc = text;
        ASSERT_TRUE(CSettingCodeWrites(da).Update(s)) << text << ErrLog();
        ASSERT_TRUE(CSettingCodeWrites(da).UpdateToolTipFields(s)) << text;
        ASSERT_TRUE(da.LoadSettingCodeDetails(seco, read));
        ExpectSameSettings(s, read);

        CFilterItem filter;
        filter.name = text;
        // With true as its last argument the call adds a new filter. The 0 it returns means
        // success, and a name already in use gives -1 below.
        ASSERT_EQ(CFilterEdits(da).InsertUpdateFilter(seco, 1, &filter, true), 0) << text << ErrLog();
        EXPECT_EQ(filter.name, text);  // never stored back escaped
        CFilterConditionList conditions;
        CFilterCondition c;
        c.seqn = 1;
        c.valu = text;
        conditions.AddTail(c);
        ASSERT_TRUE(CFilterEdits(da).UpdateFilterConditions(filter, conditions));
        CFilterList filters;
        ASSERT_TRUE(da.LoadFilters(s, &filters, 1));
        CFilterItem loaded;
        ASSERT_TRUE(filters.GetFirst(loaded));
        EXPECT_EQ(loaded.name, text);
        // The conditions were stored through filter and are read back through loaded, so both must
        // carry the same cflt.
        EXPECT_EQ(loaded.cflt, filter.cflt);
        CFilterConditionList readConditions;
        ASSERT_TRUE(CFilterEdits(da).LoadFilterConditions(loaded, &readConditions));
        ASSERT_TRUE(readConditions.GetFirst(c));
        EXPECT_EQ(c.valu, text);
        // Saving the same item again still finds its name (no second escaping).
        EXPECT_EQ(CFilterEdits(da).InsertUpdateFilter(seco, 1, &filter, true), -1);
        // With false the call saves the existing filter again, so its own name is no clash.
        EXPECT_EQ(CFilterEdits(da).InsertUpdateFilter(seco, 1, &filter, false), 0);
        ASSERT_TRUE(da.LoadFilters(s, &filters, 1));
        ASSERT_TRUE(filters.GetFirst(loaded));
        EXPECT_EQ(loaded.name, text);

        ASSERT_TRUE(CSettingCodeWrites(da).Delete(seco));
    }
    EXPECT_EQ(Check().Scalar("SELECT count(*) FROM tsvrq001"), "0");
    EXPECT_EQ(ErrLog(), "");
}
