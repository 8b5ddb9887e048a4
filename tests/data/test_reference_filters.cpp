// Reference-data loaders and saved filters against the real database.
#include "data_fixture.h"
#include "data/filter_edits.h"

#include <vector>

namespace {
// Walks the list from GetFirst through GetNext with one reused record and gathers field(r) in list
// order, so an empty list gives an empty vector. Record cannot be deduced from the arguments,
// which is why callers name List and Record and leave only the lambda type to the compiler.
template <class List, class Record, class F>
std::vector<std::string> Collect(List& list, F field)
{
    std::vector<std::string> out;
    Record r;
    for (bool ok = list.GetFirst(r); ok; ok = list.GetNext(r)) out.push_back(field(r));
    return out;
}
} // namespace

// Rows go in out of order, so the expected vectors check the loaders' sorting as well as their
// columns.
TEST_F(DataFixture, ReferenceLoadersReadTheirTables)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tsmdm100 VALUES ('RTM','Rotterdam',1,NULL,'C1'), ('AMS','Amsterdam',2,'AMS','C2')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tsmdm105 VALUES ('S1','South',1,'S1','RTM'), ('N1','North',2,'N1','AMS')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tsmdm130 VALUES ('MECH','Mechanical'), ('ELEC','Electrical')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tsclm024 VALUES (24,'Normal'), (4,'Urgent')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tsclm020 VALUES ('R4','Four hours','h',4,2,8)"));
    ASSERT_TRUE(check.Exec("INSERT INTO tsmdm030 VALUES ('REP','Repair','long text','AMS',1)"));
    ASSERT_TRUE(check.Exec("INSERT INTO tcccp001 VALUES ('WORK','Working'), ('HOL','Holiday'), ('IDLE','Unused')"));
    // WORK is used by two calendars, HOL by one and IDLE by none, so the availability loader has
    // one duplicate to fold and one type to leave out.
    ASSERT_TRUE(check.Exec("INSERT INTO tcccp030 (ccal, ract) VALUES ('C1','WORK'), ('C2','WORK'), ('C1','HOL')"));

    CServiceCenterList centres;
    ASSERT_TRUE(da.LoadServiceCenters(&centres));
    // The extra parentheses around both arguments keep the commas in the template argument list
    // and in the braces from splitting the macro's arguments.
    EXPECT_EQ((Collect<CServiceCenterList, CServiceCenterRecord>(centres, [](auto& r) { return r.cwoc + "|" + r.cmwc; })),
              (std::vector<std::string>{"AMS   |AMS   ", "RTM   | "}));  // char(6) codes come padded; a null cmwc reads " "
    CServiceAreaList areas;
    ASSERT_TRUE(da.LoadServiceAreas(&areas));
    EXPECT_EQ((Collect<CServiceAreaList, CServiceAreaRecord>(areas, [](auto& r) { return r.dsca; })),
              (std::vector<std::string>{"North", "South"}));
    CSkillList skills;
    ASSERT_TRUE(da.LoadSkills(&skills));
    EXPECT_EQ((Collect<CSkillList, CSkillRecord>(skills, [](auto& r) { return r.skll; })),
              (std::vector<std::string>{"ELEC", "MECH"}));
    CTimeScaleList scales;
    ASSERT_TRUE(da.LoadPriorityTimeScales(&scales));
    // Urgent has number 4 and Normal 24. Sorting by description, or by the number as text ("24"
    // before "4"), would put Normal first, so this order shows a numeric sort.
    EXPECT_EQ((Collect<CTimeScaleList, CTimeScaleRecord>(scales, [](auto& r) { return r.dsca; })),
              (std::vector<std::string>{"Urgent", "Normal"}));
    CResponseTimeList responses;
    ASSERT_TRUE(da.LoadResponseTimes(&responses));
    CResponseTimeRecord response;
    ASSERT_TRUE(responses.GetFirst(response));
    // The row ends in 4, 2, 8, and column6 must pick up the 8, the sixth value. Mixing up
    // neighbouring columns would show here.
    EXPECT_DOUBLE_EQ(response.column6, 8.0);
    CServiceTypeList types;
    ASSERT_TRUE(da.LoadServiceTypes(&types));
    CServiceTypeRecord type;
    ASSERT_TRUE(types.GetFirst(type));
    EXPECT_EQ(type.dsca, "Repair");
    EXPECT_EQ(type.column5, 1);
    CAvailabilityTypeList availability;
    ASSERT_TRUE(da.LoadAvailabilityType(&availability));
    EXPECT_EQ((Collect<CAvailabilityTypeList, CAvailabilityTypeRecord>(availability, [](auto& r) { return r.dsca; })),
              (std::vector<std::string>{"Holiday", "Working"}));  // used types only, each once
    EXPECT_EQ(ErrLog(), "");

    // The log was found empty just above, so the entry looked for below can only come from the
    // load that now fails on the dropped table.
    check.Exec("DROP TABLE tsclm020");
    // The copy starts with the one row already read, which makes it visible whether a failing load
    // touches what the list held.
    CResponseTimeList more = responses;
    EXPECT_FALSE(da.LoadResponseTimes(&more));
    EXPECT_EQ(more.GetCount(), 1u);  // loaders append and never empty
    EXPECT_NE(ErrLog().find(" LoadResponseTimes: "), std::string::npos);
}

TEST_F(DataFixture, ConfigurationsObjectsAndEngineerCentres)
{
    auto check = Check();
    // Inside an SQL literal '' stands for one quote, so the third code is CF'3. It checks that
    // codes with a quote survive both sorting and use as a search value.
    ASSERT_TRUE(check.Exec("INSERT INTO tscfg220 (ccfg, dsca, cwoc, csar) VALUES "
                           "('CF2','Two','AMS','N1'), ('CF1','One','RTM','S1'), ('CF''3','Three','AMS','S1')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tscfg200 (ccfg, crob, oseq, dsca, cdel) VALUES "
                           "('CF''3','PUMP','1','Pump unit','A1'), ('CF1','FAN','1','Fan','A2')"));
    const auto names = [](CConfigurationList& l) {
        return Collect<CConfigurationList, CConfigurationRecord>(l, [](auto& r) { return r.dsca; });
    };
    CUserSettings s;
    CConfigurationList all, areaOnly, blanks;
    // The settings are as constructed, with neither sase nor scse assigned, and all three
    // configurations come back.
    ASSERT_TRUE(da.LoadConfigurations(s, &all));
    EXPECT_EQ(names(all), (std::vector<std::string>{"Three", "One", "Two"}));  // by ccfg: CF'3 < CF1 < CF2
    // Codes in the settings carry a leading ^. S1 matches CF1 and CF'3, while CF2 belongs to N1
    // and drops out.
    s.sase = "^S1";
    ASSERT_TRUE(da.LoadConfigurations(s, &areaOnly));
    EXPECT_EQ(names(areaOnly), (std::vector<std::string>{"Three", "One"}));
    // An area setting of blanks alone must count as no area filter: CF2 (area N1) and CF'3 (area
    // S1) both come back. The blanks around ^AMS must not stop the centre from matching either.
    s.sase = "   ";
    s.scse = " ^AMS ";
    CConfigurationList centreOnly;
    ASSERT_TRUE(da.LoadConfigurations(s, &centreOnly));
    EXPECT_EQ(names(centreOnly), (std::vector<std::string>{"Three", "Two"}));
    EXPECT_EQ(s.scse, " ^AMS ");  // the caller's settings stay as they were

    CConfigurationRecord cfg;
    // The record carries the plain single quote, not the doubled SQL form. Only PUMP hangs on this
    // configuration, so FAN of CF1 must not appear.
    cfg.ccfg = "CF'3";
    CObjectList objects;
    ASSERT_TRUE(da.LoadObjects(s, cfg, &objects));
    CObjectRecord object;
    ASSERT_TRUE(objects.GetFirst(object));
    EXPECT_EQ(objects.GetCount(), 1u);
    EXPECT_EQ(object.dsca, "Pump unit");
    // Like the char(6) codes, this value keeps its trailing blanks, so a comparison with plain
    // "A1" would fail.
    EXPECT_EQ(object.column43, "A1       ");

    ASSERT_TRUE(check.Exec("INSERT INTO tsmdm140 (emno, cwoc) VALUES ('E1','AMS'), ('E2','AMS'), ('E3','RTM')"));
    // The three lines of SO'1 lead through E1, E2 and E3 to AMS, AMS and RTM. The loader must
    // return AMS once, even though two engineers and two activities are involved.
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES "
                           "('SO''1',1,10,'E1'), ('SO''1',2,10,'E2'), ('SO''1',3,20,'E3'), ('SO2',1,10,'E3')"));
    CIdTextList centres;
    ASSERT_TRUE(da.LoadServiceCentersofEngineers(&centres, "SO'1"));
    auto codes = Collect<CIdTextList, CIdTextPair>(centres, [](auto& r) { return r.text; });
    // Sorted here so that the check depends on which centres are returned and not on their order.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"AMS   ", "RTM   "}));
    CIdTextList none;
    // An order without assignments is a success with an empty list, not an error.
    ASSERT_TRUE(da.LoadServiceCentersofEngineers(&none, "SO9"));
    EXPECT_EQ(none.GetCount(), 0u);
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(DataFixture, FiltersCreatedListedRenamedAndRemoved)
{
    CUserSettings settings;
    settings.seco = "PLAN";
    CFilterItem a, b, c;
    a.name = "  Urgent  ";
    b.name = "Amsterdam";
    c.name = "Urgent";
    // The last argument chooses between insert (true) and update (false), and 0 means success. The
    // insert also writes back into the item: the name trimmed of its blanks and the new number in
    // cflt.
    ASSERT_EQ(CFilterEdits(da).InsertUpdateFilter("PLAN", 1, &a, true), 0) << ErrLog();
    EXPECT_EQ(a.name, "Urgent");
    EXPECT_GT(a.cflt, 0);
    ASSERT_EQ(CFilterEdits(da).InsertUpdateFilter("PLAN", 1, &b, true), 0);
    // The trimmed name of the first filter is what clashes here; stored with its blanks, "  Urgent
    // " would not equal "Urgent".
    EXPECT_EQ(CFilterEdits(da).InsertUpdateFilter("PLAN", 1, &c, true), -1);  // same name, code and view
    ASSERT_EQ(CFilterEdits(da).InsertUpdateFilter("PLAN", 2, &c, true), 0);   // another view takes it
    EXPECT_NE(c.cflt, a.cflt);

    CFilterList list;
    // Puts a stray item in the list first. LoadFilters must clear it, unlike the reference
    // loaders, which append to what is there.
    list.AddTail(CFilterItem{});
    ASSERT_TRUE(da.LoadFilters(settings, &list, 1));
    const auto names = [](CFilterList& l) {
        return Collect<CFilterList, CFilterItem>(l, [](auto& r) { return std::to_string(r.cflt) + ":" + r.name; });
    };
    EXPECT_EQ(names(list), (std::vector<std::string>{std::to_string(a.cflt) + ":Urgent",
                                                      std::to_string(b.cflt) + ":Amsterdam"}));  // by cflt, list emptied first

    b.name = "Urgent";  // a rename is not checked against other names
    // From here on view 1 holds two filters called Urgent, told apart only by cflt.
    ASSERT_EQ(CFilterEdits(da).InsertUpdateFilter("PLAN", 1, &b, false), 0);

    CFilterConditionList conditions;
    // Builds conditions 1 to 3 on fields 11 to 13 with the values v1, v2 and a run of 40
    // characters.
    for (int i = 1; i <= 3; ++i) {
        CFilterCondition cond;
        cond.seqn = i;
        cond.cfld = 10 + i;
        cond.oper = i % 2;
        cond.valu = i == 3 ? std::string(40, 'v') : "v" + std::to_string(i);
        conditions.AddTail(cond);
    }
    ASSERT_TRUE(CFilterEdits(da).UpdateFilterConditions(a, conditions));
    // Dropping the head removes condition 1. If the second save only added or updated rows,
    // 1/11/v1 would still be read back below, or 2 and 3 would appear twice.
    conditions.RemoveAt(conditions.GetHeadPosition());
    ASSERT_TRUE(CFilterEdits(da).UpdateFilterConditions(a, conditions));  // rewritten whole
    CFilterConditionList read;
    ASSERT_TRUE(CFilterEdits(da).LoadFilterConditions(a, &read));
    auto values = Collect<CFilterConditionList, CFilterCondition>(
        read, [](auto& r) { return std::to_string(r.seqn) + "/" + std::to_string(r.cfld) + "/" + r.valu; });
    std::sort(values.begin(), values.end());
    // A value longer than the width the program binds comes back whole, so
    // that rewriting the conditions does not store it cut.
    EXPECT_EQ(values, (std::vector<std::string>{"2/12/v2", "3/13/" + std::string(40, 'v')}));

    ASSERT_TRUE(CFilterEdits(da).DeleteFilterAndConditions(a));
    auto check = Check();
    // Counts the whole table, which works because only this filter ever had conditions stored.
    EXPECT_EQ(check.Scalar("SELECT count(*) FROM FilterConditions"), "0");
    ASSERT_TRUE(da.LoadFilters(settings, &list, 1));
    EXPECT_EQ(names(list), (std::vector<std::string>{std::to_string(b.cflt) + ":Urgent"}));

    // A filter without a number, as only a table without its key can hold, reads as number 0.
    ASSERT_TRUE(check.Exec("ALTER TABLE Filters DROP CONSTRAINT filters_pkey, ALTER COLUMN cflt DROP NOT NULL"));
    ASSERT_TRUE(check.Exec("INSERT INTO Filters (cflt, seco, tviw, fltr) VALUES (NULL,'PLAN',5,'Odd')"));
    // View 5 holds nothing else, so the list must consist of the odd row alone.
    ASSERT_TRUE(da.LoadFilters(settings, &list, 5));
    EXPECT_EQ(names(list), (std::vector<std::string>{"0:Odd"}));
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(DataFixture, FilterErrorsAreLoggedWithTheirResults)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("DROP TABLE Filters"));
    CFilterItem f;
    f.name = "x";
    // With the table gone the name lookup itself fails. Answering true keeps an insert from going
    // ahead on an unanswered question.
    EXPECT_TRUE(CFilterEdits(da).AnotherFilterWithSameNameExists("P", 1, &f));  // an error counts as taken
    EXPECT_EQ(CFilterEdits(da).InsertUpdateFilter("P", 1, &f, true), -1);
    // A failed update gives -2 where a failed insert gives -1, the same value a duplicate name
    // gives.
    EXPECT_EQ(CFilterEdits(da).InsertUpdateFilter("P", 1, &f, false), -2);
    CFilterList list;
    EXPECT_FALSE(da.LoadFilters(CUserSettings(), &list, 1));
    // The log is read once after all the failures, and each method must have left an entry under
    // its own name.
    const std::string log = ErrLog();
    for (const char* name : {" AnotherFilterWithSameNameExists: ", " InsertUpdateFilter: ", " LoadFilters: "})
        EXPECT_NE(log.find(name), std::string::npos) << name;
}

TEST_F(DataFixture, DemoDataLoadsAndReads)
{
    // SKEDRA_SOURCE_DIR must be set when the test runs, and python3 must be found on the path.
    const std::string script = std::string(std::getenv("SKEDRA_SOURCE_DIR")) + "/db/generate_demo.py";
    const std::string out = m_dir + "/demo.sql";
    // The single quotes let the shell accept paths with blanks. A result of 0 means the script ran
    // and ended without error, so the file read below is complete.
    ASSERT_EQ(std::system(("python3 '" + script + "' --engineers 6 --orders 24 --activities 2 --days 7 --output '" + out
                           + "'").c_str()),
              0);
    std::ifstream f(out);
    std::stringstream sql;
    sql << f.rdbuf();
    auto check = Check();
    // The whole script goes to the server in one call; on failure the server's message is shown
    // with the assertion.
    ASSERT_TRUE(check.Exec(sql.str())) << check.LastError();
    // 24 orders with 2 activities each make 48 rows.
    EXPECT_EQ(check.Scalar("SELECT count(*) FROM tssoc210"), "48");

    int company = 0, backend = 0;
    ASSERT_TRUE(da.GetCompany(company, backend));
    EXPECT_EQ(company, 100);
    EXPECT_EQ(backend, 6);
    CUserSettings settings;
    ASSERT_TRUE(da.LoadSettingCodeDetails("DEMO", settings));
    // Several centres are chained with a ^ before each code. These settings go on to
    // LoadConfigurations, so the six configurations below have passed the filter for these four
    // centres.
    EXPECT_EQ(settings.scse, "^AMS^RTM^UTR^EIN");
    CConfigurationList configurations;
    ASSERT_TRUE(da.LoadConfigurations(settings, &configurations));
    EXPECT_EQ(configurations.GetCount(), 6u);
    CAvailabilityTypeList availability;
    ASSERT_TRUE(da.LoadAvailabilityType(&availability));
    EXPECT_EQ(availability.GetCount(), 1u);
    EXPECT_EQ(ErrLog(), "");
}
