// Activity lists, single activity reads, the activity completion and the
// look-ups on the real database, in the SQL Server dialect and in the Oracle
// statements that PostgreSQL also runs.
#include "order_activity_fixture.h"
#include "support/record_builders.h"

#include <thread>

using testsupport::ActivityRecord;
using testsupport::OrderRecord;

namespace {
std::vector<std::string> Keys(CActivityList& list, bool sorted = true)
{
    return Fields<CActivityList, CActivityRecord>(
        list, [](const CActivityRecord& a) { return Trim(a.orno) + "/" + std::to_string(a.acln); }, sorted);
}
std::vector<std::string> Described(CActivityList& list, bool names, bool line)
{
    return Fields<CActivityList, CActivityRecord>(
        list, [&](const CActivityRecord& a) { return ActivityFields(a, names, line); });
}
} // namespace

TEST_F(OrderActivityFixture, ActivityQueueAgreesInBothDialects)
{
    Seed();
    CActivityList queue, oracleQueue;
    ASSERT_TRUE(da.LaodServiceActivities(kLoadQueue, Selection("^AMS"), &queue, kMarch1, kMarch31, 2, COrderRecord()))
        << ErrLog();
    ASSERT_TRUE(ora.LaodServiceActivities(kLoadQueue, Selection("^AMS"), &oracleQueue, kMarch1, kMarch31, 2,
                                          COrderRecord()));
    // Without planned start, of an interrupted order, or without assignment line.
    EXPECT_EQ(Keys(queue), (std::vector<std::string>{"SO'5/10", "SO1/10", "SO1/20", "SO3/10", "SO6/10", "SO6/20",
                                                      "SO8/10"}));
    EXPECT_EQ(Described(queue, true, false), Described(oracleQueue, true, false));

    CActivityRecord pump = ActivityRecord("SO1      ", 10);
    ASSERT_TRUE(oracleQueue.Find(pump));
    // The object's delivery address is blank, so the configuration's (a postcode only) applies.
    EXPECT_EQ(ActivityFields(pump, true, false),
              "SO1/10|5|Inspect|CF1/OB1/1|-|10|A4|Shell|////|////2000 BB|Head office/Coolsingel/40/Rotterdam/3000 CC|"
              "////2000 BB|Anna/Bram/||Anna|Config one|Pump");
    CActivityRecord fan = ActivityRecord("SO1      ", 20);
    ASSERT_TRUE(queue.Find(fan));
    EXPECT_EQ(fan.preferredEngineer + "|" + fan.nama, "Daan O'Brien|Site one");
    // A1, A2, A3, A4: each address read once for the whole list.
    EXPECT_EQ(Count("FROM tccom130"), 4u);

    // Oracle keeps an activity already in the list once; SQL Server appends it again.
    ASSERT_TRUE(ora.LaodServiceActivities(kLoadQueue, Selection(), &oracleQueue, kMarch1, kMarch31, 2, COrderRecord()));
    EXPECT_EQ(oracleQueue.GetCount(), 7u);
    ASSERT_TRUE(da.LaodServiceActivities(kLoadQueue, Selection(), &queue, kMarch1, kMarch31, 2, COrderRecord()));
    EXPECT_EQ(queue.GetCount(), 14u);
    EXPECT_EQ(Count("FROM tccom130"), 4u);
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(OrderActivityFixture, ActivitiesByOrderAndPlannedActivities)
{
    Seed();
    COrderRecord shown;
    shown.orno = "SO'5";
    for (CDataAccess* d : {&da, &ora}) {
        CActivityList byOrder;
        ASSERT_TRUE(d->LaodServiceActivities(kLoadQueue, Selection(), &byOrder, kMarch1, kMarch31, 6, shown));
        EXPECT_EQ(Keys(byOrder), (std::vector<std::string>{"SO'5/10"}));
        CActivityList planned;  // only the interrupted orders are left out; no planned-start test
        ASSERT_TRUE(d->LaodServiceActivities(kLoadPlanned, Selection(), &planned, kMarch1, kMarch31, 6, shown));
        EXPECT_EQ(Keys(planned), (std::vector<std::string>{"SO2/10", "SO2/20", "SO6/10", "SO6/20", "SO7/10"}));
        CActivityList none;
        CUserSettings nothing = Selection();
        nothing.vfro = nothing.vplo = 0;
        ASSERT_TRUE(d->LaodServiceActivities(kLoadQueue, nothing, &none, kMarch1, kMarch31, 2, shown));
        EXPECT_EQ(none.GetCount(), 0u);
    }
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(OrderActivityFixture, ActivitiesByObjectsInObjectOrder)
{
    Seed();
    CConfigurationRecord cfg;
    cfg.ccfg = "CF1";
    CActivityList list, oracleList;
    ASSERT_TRUE(da.LoadServiceActivitiesByObjects(Selection(), cfg, &list, kMarch1, kMarch31));
    ASSERT_TRUE(ora.LoadServiceActivitiesByObjects(Selection(), cfg, &oracleList, kMarch1, kMarch31));
    // Without planned start none is listed; by object, object number, planned start.
    EXPECT_EQ(Keys(list, false), (std::vector<std::string>{"SO6/20", "SO7/10", "SO6/10"}));
    EXPECT_EQ(Keys(oracleList, false), Keys(list, false));
    EXPECT_EQ(Described(list, false, false), Described(oracleList, false, false));
    cfg.ccfg = "C'X";
    EXPECT_TRUE(da.LoadServiceActivitiesByObjects(Selection(), cfg, &list, kMarch1, kMarch31));
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(OrderActivityFixture, AssignedActivitiesOneRecordPerLine)
{
    Seed();
    CEngineerRecord engineer;
    engineer.emno = "E3";
    CActivityList list, oracleList;
    ASSERT_TRUE(da.LoadAssignedServiceActivities(engineer, Selection(), &list, kMarch1, kMarch31));
    ASSERT_TRUE(ora.LoadAssignedServiceActivities(engineer, Selection(), &oracleList, kMarch1, kMarch31));
    // Two lines of E3 on SO2/10 in the period, both read; the line of the next midnight and the one
    // without planned start are not.
    const auto lines = Described(list, true, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("|1|E3|2024-03-10 09:00:00|2024-03-10 10:00:00|-|2024-03-10 12:00:00"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("|2|E3|2024-03-31 23:59:59|2024-04-01 01:00:00|-|-"), std::string::npos) << lines[1];
    EXPECT_EQ(Described(oracleList, false, true), Described(list, false, true));

    engineer.emno = "E1";  // its only line is on an interrupted order
    CActivityList none;
    ASSERT_TRUE(da.LoadAssignedServiceActivities(engineer, Selection(), &none, kMarch1, kMarch31));
    ASSERT_TRUE(ora.LoadAssignedServiceActivities(engineer, Selection(), &none, kMarch1, kMarch31));
    EXPECT_EQ(none.GetCount(), 0u);
    engineer.emno = "E'4";
    ASSERT_TRUE(ora.LoadAssignedServiceActivities(engineer, Selection(), &none, kMarch1, kMarch31));
    EXPECT_EQ(Keys(none), (std::vector<std::string>{"SO7/10"}));
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(OrderActivityFixture, CompletionReadsLinesAndTreatsNullAsEmpty)
{
    Seed();
    // Mode 1 with a line number given: that line is read, not looked up.
    CActivityRecord line = ActivityRecord("SO2", 10, {.ccfg = "CF2", .crob = "OB1", .oseq = "1"});
    line.asln = 1;
    line.emno = "E3";
    ASSERT_TRUE(ora.GetRemainingActyFields(&line, 1));
    EXPECT_EQ(Count("SELECT tssoc206.asln"), 0u);
    EXPECT_EQ(DateText(line.jctm) + "|" + DateText(line.ltct) + "|" + DateText(line.asgPstm),
              "-|2024-03-10 12:00:00|2024-03-10 09:00:00");
    EXPECT_EQ(line.jctm.GetStatus(), EDateStatus::Null);
    // A configuration without description: empty, and the rest still completed.
    EXPECT_EQ(line.cfgDescription + "|" + line.tecrName + "|" + line.preferredEngineer + "|" + line.objectDescription,
              "|Chloe|Chloe|Valve");
    // Mode 1 without a line of that engineer: the line fields stay, the rest is completed.
    CActivityRecord unassigned = ActivityRecord("SO1", 10, {.ccfg = "CF1", .crob = "OB1", .oseq = "1"});
    unassigned.emno = "E9";
    ASSERT_TRUE(ora.GetRemainingActyFields(&unassigned, 1));
    EXPECT_EQ(unassigned.asln, 0);
    EXPECT_EQ(unassigned.emno + "|" + unassigned.tecaName, "E9|Anna");

    // Names held before are replaced, also by empty ones.
    CActivityRecord stale = ActivityRecord("SO2", 20, {.ccfg = "CF2", .crob = "OB1", .oseq = "1"});
    stale.tecaName = stale.tecbName = stale.objectEngineerName = "stale";
    ASSERT_TRUE(ora.GetRemainingActyFields(&stale, 2));
    EXPECT_EQ(stale.tecaName + stale.tecbName + stale.objectEngineerName + "|" + stale.preferredEngineer, "|Chloe");
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(OrderActivityFixture, LoadActivityReportsAGoneActivityInBothDialects)
{
    Seed();
    CActivityRecord held = ActivityRecord("SO2", 10, {.ccfg = "CF2", .crob = "OB1", .oseq = "1"});
    held.asln = 2;
    held.emno = "E3";
    held.asgPstm = CDateTime(2024, 3, 31, 23, 59, 59);
    CActivityRecord sqlServer = held, oracle = held;
    oracle.dsca = "Valve swap";  // Oracle completes the record as held, without reading its own columns again
    oracle.asta = 10;
    oracle.pstm = CDateTime(2024, 3, 10, 9, 0, 0);
    ASSERT_TRUE(da.LoadActivity(&sqlServer));
    ASSERT_TRUE(ora.LoadActivity(&oracle));
    EXPECT_EQ(ActivityFields(sqlServer, true, false), ActivityFields(oracle, true, false));
    EXPECT_EQ(sqlServer.asln, 2);  // the line number survives the reread; the rest of the line does not
    EXPECT_EQ(sqlServer.emno, "");
    EXPECT_EQ(sqlServer.asgPstm.GetStatus(), EDateStatus::Null);

    CActivityRecord gone = ActivityRecord("SO2", 30, {.ccfg = "CF2", .crob = "OB1", .oseq = "1"});
    gone.dsca = "as held";
    for (CDataAccess* d : {&da, &ora}) {
        CActivityRecord copy = gone;
        EXPECT_FALSE(d->LoadActivity(&copy));
        EXPECT_EQ(copy.dsca + copy.tecrName, "as held");
    }
    EXPECT_EQ(ErrLog(), "");

    auto check = Check();
    ASSERT_TRUE(check.Exec("ALTER TABLE tscfg220 RENAME TO tscfg220_away"));
    CActivityRecord failing = held;
    EXPECT_FALSE(ora.LoadActivity(&failing));  // a failed completion is a failed read
    EXPECT_NE(ErrLog().find(" GetRemainingActyFields: "), std::string::npos);
}

// On Oracle a listed activity is completed, never read again: a key alone
// (no status, no configuration) would come back with joined fields around
// empty columns, so it is refused with a logged error and nothing read.
// Either mark of a read record lets it through.
TEST_F(OrderActivityFixture, OracleCompletionRefusesAKeyAlone)
{
    Seed();
    const struct {
        const char* what;
        int asta;
        const char* ccfg;
        bool completed;
    } cases[] = {
        {"key alone", 0, "", false},
        {"blank configuration", 0, "   ", false},
        {"status", 10, "", true},
        {"configuration", 0, "CF2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CActivityRecord a = ActivityRecord("SO2", 10);
        a.asta = c.asta;
        a.ccfg = c.ccfg;
        const std::size_t sent = oracleSent.size();
        const std::string logged = ErrLog();
        EXPECT_EQ(ora.LoadActivity(&a), c.completed);
        EXPECT_EQ(a.tecrName, c.completed ? "Chloe" : "");
        if (c.completed) {
            EXPECT_EQ(ErrLog(), logged);
            continue;
        }
        EXPECT_EQ(oracleSent.size(), sent);
        const std::string entry = ErrLog().substr(logged.size());
        EXPECT_NE(entry.find(" CompleteListedActivity: Activity SO2 line 10 was handed as a key alone"),
                  std::string::npos)
            << entry;
    }
}

// The reads the stale check sends at every step are prepared once a
// session in both dialects: a second round runs each on the statement the
// first prepared.
TEST_F(OrderActivityFixture, StaleCheckReadsAreKeptPrepared)
{
    Seed();
    const struct {
        CDataAccess* data;
        std::vector<const char*> reads;
    } dialects[] = {
        {&da, {"WHERE 1 = 1 AND tssoc210.acln = $1 AND tssoc200.orno = $2"}},
        {&ora, {"FROM tssoc210, tssoc200 WHERE tssoc210.orno = tssoc200.orno AND tssoc210.acln = $1"}},
    };
    const std::vector<const char*> both = {
        "SELECT tssoc200.ityn FROM tssoc200 where tssoc200.orno = $1",
        "SELECT tssoc206.asln FROM tssoc206 WHERE tssoc206.orno = $1 AND  tssoc206.acln = $2",
        "SELECT tssoc206.asln FROM tssoc206 WHERE tssoc206.orno = $1 AND tssoc206.acln = $2 AND tssoc206.emno = $3",
        "SELECT tssoc206.* FROM tssoc206 WHERE",
        "SELECT tssoc200.blyn, tssoc200.emer",
        "SELECT tscfg220.teca, tscfg220.tecb",
        "SELECT tsmdm140.dsca FROM tsmdm140 WHERE tsmdm140.emno = $1",
        "tsmdm140.emno = (SELECT tscfg200.emno FROM tscfg200 WHERE tscfg200.ccfg = $1",
        "SELECT tscfg200.dsca, tscfg200.cdel",
        "SELECT tscfg220.dsca, tscfg220.cadr",
    };
    for (const auto& dialect : dialects) {
        CDataAccess& d = *dialect.data;
        SCOPED_TRACE(&d == &ora ? "oracle" : "sql server");
        for (int round = 0; round < 2; ++round) {
            CActivityRecord stored = ActivityRecord("SO2", 10);
            ASSERT_TRUE(d.LoadStoredActivity(&stored)) << ErrLog();
            EXPECT_EQ(d.GetInterruptionFromOrder("SO2"), 0);
            CActivityRecord anyLine = stored;
            ASSERT_TRUE(d.LoadAssignmentLine(&anyLine)) << ErrLog();
            CActivityRecord line = stored;
            line.asln = 0;
            line.emno = "E3";
            ASSERT_TRUE(d.GetRemainingActyFields(&line, 1)) << ErrLog();
            EXPECT_GT(line.asln, 0);
        }
        std::vector<std::string> reads(both.begin(), both.end());
        reads.insert(reads.end(), dialect.reads.begin(), dialect.reads.end());
        for (const std::string& read : reads) ExpectOneKeptStatement(d, read);
    }
    EXPECT_EQ(ErrLog(), "");
}

// Every line of an activity comes in one statement, kept prepared in both
// dialects, in line order, each line as the one-line read gives it: showing
// an activity as stored reads it once, not once for each engineer shown.
TEST_F(OrderActivityFixture, AnActivitysLinesAreOneKeptRead)
{
    Seed();
    for (CDataAccess* d : {&da, &ora}) {
        SCOPED_TRACE(d == &ora ? "oracle" : "sql server");
        CActivityRecord activity = ActivityRecord("SO2", 10);
        ASSERT_TRUE(d->LoadStoredActivity(&activity)) << ErrLog();
        std::vector<std::string> expected;
        for (int asln : {1, 2, 3}) {
            CActivityRecord one = activity;
            one.asln = asln;
            ASSERT_TRUE(d->LoadAssignmentLineFields(&one)) << ErrLog();
            expected.push_back(ActivityFields(one, true, true));
        }
        for (int round = 0; round < 2; ++round) {
            std::vector<CActivityRecord> lines{activity};
            ASSERT_TRUE(d->LoadActivityAssignmentLines(activity, lines)) << ErrLog();
            std::vector<std::string> read;
            for (const CActivityRecord& line : lines) read.push_back(ActivityFields(line, true, true));
            EXPECT_EQ(read, expected);
        }
        ExpectOneKeptStatement(*d, "WHERE tssoc206.orno = $1 AND tssoc206.acln = $2 ORDER BY tssoc206.asln");

        // An activity without lines has none.
        std::vector<CActivityRecord> none{activity};
        EXPECT_TRUE(d->LoadActivityAssignmentLines(ActivityRecord("SO1", 10), none));
        EXPECT_TRUE(none.empty());
    }
    EXPECT_EQ(ErrLog(), "");

    // Unreadable: false, none, logged.
    ASSERT_TRUE(Check().Exec("ALTER TABLE tssoc206 RENAME TO tssoc206_away"));
    std::vector<CActivityRecord> failed{ActivityRecord("SO2", 10)};
    EXPECT_FALSE(ora.LoadActivityAssignmentLines(ActivityRecord("SO2", 10), failed));
    EXPECT_TRUE(failed.empty());
    EXPECT_NE(ErrLog().find(" LoadActivityAssignmentLines: "), std::string::npos);
}

// A road that holds only an activity's key reads it as the database stores
// it: each of its own columns and everything joined to it, alike in both
// dialects, whatever the record held before.
TEST_F(OrderActivityFixture, StoredActivityIsTheSameRecordInBothDialects)
{
    Seed();
    ASSERT_TRUE(
        Check().Exec("UPDATE tssoc210 SET crac = 'ACT-1', cstp = 'REP', cagr = 'G1', ccll = 'L1', crtc = 'R4', "
                     "prpr = 1, cupr = 2, obpr = 3, cprl = 'P', cstn = 'S', skla = 'SK1', sklb = 'SK2', "
                     "sklc = 'SK3', acdu = 1.5, appo = 1, estm = '2024-03-10 07:00', lftm = '2024-03-10 18:00', "
                     "astm = '2024-03-10 09:05', aftm = '2024-03-10 09:55' WHERE orno = 'SO2' AND acln = 10"));
    const auto every = [](const CActivityRecord& a) {
        return ActivityFields(a, true, true) + "|" + Trim(a.crac) + "/" + Trim(a.cstp) + "/" + Trim(a.cagr) + "/" +
               Trim(a.ccll) + "/" + Trim(a.crtc) + "/" + std::to_string(a.prpr) + std::to_string(a.cupr) +
               std::to_string(a.obpr) + "/" + Trim(a.cprl) + "/" + Trim(a.cstn) + "/" + Trim(a.skla) + Trim(a.sklb) +
               Trim(a.sklc) + "|" + std::to_string(a.acdu) + "|" + std::to_string(a.appo) + "|" + DateText(a.pftm) +
               "|" + DateText(a.estm) + "|" + DateText(a.lftm) + "|" + DateText(a.astm) + "|" + DateText(a.aftm);
    };
    CActivityRecord key;
    key.orno = "SO2";
    key.acln = 10;
    key.asln = 2;
    CActivityRecord sqlServer = key, oracle = key;
    // What a record held before is not the row.
    oracle.dsca = "as held";
    oracle.asta = 5;
    oracle.emno = "E9";
    ASSERT_TRUE(da.LoadStoredActivity(&sqlServer)) << ErrLog();
    ASSERT_TRUE(ora.LoadStoredActivity(&oracle)) << ErrLog();
    EXPECT_EQ(every(oracle), every(sqlServer));
    EXPECT_EQ(every(oracle),
              "SO2/10|10|Valve swap|CF2/OB1/1|2024-03-10 09:00:00|01|NOADDR||////|////|////|////|//Chloe||Chloe||Valve"
              "|2||-|-|-|1899-12-30 00:00:00|ACT-1/REP/G1/L1/R4/123/P/S/SK1SK2SK3|1.500000|1|2024-03-10 10:00:00|"
              "2024-03-10 07:00:00|"
              "2024-03-10 18:00:00|2024-03-10 09:05:00|2024-03-10 09:55:00");

    // Gone, or its order gone: false, the record as it was, nothing logged.
    ASSERT_TRUE(Check().Exec("INSERT INTO tssoc210 (orno, acln, dsca) VALUES ('SO9', 10, 'no order')"));
    for (const auto& [orno, acln] : {std::pair<const char*, int>{"SO2", 30}, {"SO9", 10}})
        for (CDataAccess* d : {&da, &ora}) {
            CActivityRecord gone;
            gone.orno = orno;
            gone.acln = acln;
            gone.dsca = "as held";
            EXPECT_FALSE(d->LoadStoredActivity(&gone)) << orno;
            EXPECT_EQ(gone.dsca + gone.tecrName, "as held");
        }
    EXPECT_EQ(ErrLog(), "");

    // Unreadable: false, logged, and nothing of the row half taken.
    ASSERT_TRUE(Check().Exec("ALTER TABLE tscfg220 RENAME TO tscfg220_away"));
    CActivityRecord failing = key;
    failing.dsca = "as held";
    EXPECT_FALSE(ora.LoadStoredActivity(&failing));
    EXPECT_EQ(failing.dsca, "as held");
    EXPECT_NE(ErrLog().find(" GetRemainingActyFields: "), std::string::npos);
    ASSERT_TRUE(Check().Exec("ALTER TABLE tssoc210 RENAME TO tssoc210_away"));
    EXPECT_FALSE(ora.LoadStoredActivity(&failing));
    EXPECT_NE(ErrLog().find(" LoadStoredActivity: "), std::string::npos);
}

TEST_F(OrderActivityFixture, PreferredEngineerOfAnActivity)
{
    Seed();
    struct Case { const char* orno; int acln; const char* ccfg; const char* crob; const char* sqlServer; const char* oracle; };
    const Case cases[] = {
        {"SO1", 20, "CF1", "OB2", "Daan O'Brien", "Daan O'Brien"},  // the object's engineer first
        {"SO1", 10, "CF1", "OB1", "Anna", "Anna"},
        {"SO'5", 10, "CF1", "OB1", "Anna", "Anna"},
        {"SO8", 10, "CF3", "OB1", "Bram", "   "},  // a name of blanks counts as empty on SQL Server only
    };
    for (const auto& c : cases) {
        CActivityRecord a =
            ActivityRecord(c.orno, c.acln, {.ccfg = c.ccfg, .crob = c.crob, .oseq = c.crob[2] == '1' ? "1" : "2"});
        std::string name = "unset", oracleName = "unset";
        ASSERT_TRUE(da.GetPreferredEngineerForActivity(a, name));
        ASSERT_TRUE(ora.GetPreferredEngineerForActivity(a, oracleName));
        EXPECT_EQ(name, c.sqlServer) << c.orno;
        EXPECT_EQ(oracleName, c.oracle) << c.orno;
    }
    std::string name = "unchanged";
    ASSERT_TRUE(da.GetPreferredEngineerForActivity(ActivityRecord("SO9", 10), name));
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(OrderActivityFixture, LookUpsAndActivityNumbers)
{
    Seed();
    std::string text = "unset";
    EXPECT_TRUE(da.GetObjectDesc(ActivityRecord("SO1", 10, {.ccfg = "CF1", .crob = "OB1", .oseq = "1"}), &text));
    EXPECT_EQ(text, "Pump");
    EXPECT_TRUE(da.GetActivitySpecificEngineer(ActivityRecord("SO7", 10), &text));
    EXPECT_EQ(text, "Daan O'Brien");
    EXPECT_TRUE(da.GetEngineerFromOrder(ActivityRecord("SO6", 10), &text));
    EXPECT_EQ(text, "Anna");
    struct Cfg { const char* code; bool ok; const char* sqlServer; const char* oracle; };
    const Cfg configurations[] = {
        {"CF1", true, "Config one", "Config one"},
        {"CF2", true, "", ""},  // a NULL description (Oracle gives " "; PostgreSQL drops the blank as text)
        {"   ", true, "", ""},
        {"NOPE", false, "unset", "unset"},
    };
    for (const auto& c : configurations) {
        std::string sqlServer = "unset", oracle = "unset";
        EXPECT_EQ(da.GetConfigurationDesc(c.code, &sqlServer), c.ok) << c.code;
        EXPECT_EQ(ora.GetConfigurationDesc(c.code, &oracle), c.ok) << c.code;
        EXPECT_EQ(sqlServer, c.sqlServer) << c.code;
        EXPECT_EQ(oracle, c.oracle) << c.code;
    }
    EXPECT_EQ(ErrLog(), "");  // a configuration without row is not an error

    std::string numbers;
    EXPECT_TRUE(da.GetActivitiesForOrder(OrderRecord("SO1"), numbers));
    EXPECT_EQ(numbers, "10\x01" "20\x01");
    EXPECT_TRUE(da.GetActivitiesForOrder(OrderRecord("SO'5"), numbers));
    EXPECT_EQ(numbers, "10\x01");
    EXPECT_TRUE(da.GetActivitiesForOrder(OrderRecord("SO4"), numbers));
    EXPECT_EQ(numbers, "");

    text = "unchanged";
    EXPECT_FALSE(da.GetObjectDesc(ActivityRecord("SO1", 10, {.ccfg = "CF1", .crob = "OB9", .oseq = "1"}), &text));
    EXPECT_FALSE(da.GetActivitySpecificEngineer(ActivityRecord("SO1", 10), &text));  // no assignment line
    EXPECT_FALSE(da.GetEngineerFromOrder(ActivityRecord("SO1", 10), &text));         // no header engineer
    EXPECT_EQ(text, "unchanged");
    const std::string log = ErrLog();
    for (const char* name : {" GetObjectDesc: ", " GetActivitySpecificEngineer: ", " GetEngineerFromOrder: "})
        EXPECT_NE(log.find(name), std::string::npos) << name;
}

TEST_F(OrderActivityFixture, CompletionsOnTwoThreadsShareTheAddressCache)
{
    Seed();
    // A worker loads while the GUI thread completes single records: the
    // cache and the connection are shared, and neither waits for the other forever.
    CActivityList worker, gui;
    bool workerOk = false;
    std::thread t([&] {
        workerOk = ora.LaodServiceActivities(kLoadQueue, Selection(), &worker, kMarch1, kMarch31, 2, COrderRecord());
    });
    for (int i = 0; i < 20; ++i) {
        CActivityRecord a = ActivityRecord("SO1", 20, {.ccfg = "CF1", .crob = "OB2", .oseq = "2"});
        ASSERT_TRUE(ora.LoadActivity(&a));
        gui.Add(a);
    }
    t.join();
    EXPECT_TRUE(workerOk);
    EXPECT_EQ(worker.GetCount(), 7u);
    CActivityRecord a;
    ASSERT_TRUE(gui.GetFirst(a));
    EXPECT_EQ(a.nama, "Site one");
    EXPECT_EQ(ora.m_addressCache.GetCount(), 4u);
    EXPECT_EQ(ErrLog(), "");
}
