// Reloading the changed orders and activities: for the changed keys the
// refresh returns exactly what a full load of the engineer views shows, the
// board's planned work of the loaded engineers and the queue's unplanned work.
#include "writeback_fixture.h"

#include "records/convert.h"

#include <algorithm>
#include <ctime>

namespace {
CUserSettings March()
{
    CUserSettings s;
    s.scse = s.sase = "";
    s.vfro = s.vplo = s.vrlo = 1;  // statuses 5, 10, 15
    s.vcmo = s.vcoo = s.vcao = s.vclo = 0;
    s.pbst = CDateTime(2024, 3, 1, 0, 0, 0);
    s.pbet = CDateTime(2024, 3, 31, 0, 0, 0);
    return s;
}

const char* const kEngineers = "'E1','E''2'";

std::vector<std::string> OrderKeys(COrderList& list)
{
    std::vector<std::string> out;
    COrderRecord o;
    for (bool more = list.GetFirst(o); more; more = list.GetNext(o)) out.push_back(TrimRight(o.orno));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> ActivityKeys(CActivityList& list)
{
    std::vector<std::string> out;
    CActivityRecord a;
    for (bool more = list.GetFirst(a); more; more = list.GetNext(a))
        out.push_back(TrimRight(a.orno) + "/" + std::to_string(a.acln) + "/" + std::to_string(a.asln) + "/"
                      + TrimRight(a.emno));
    std::sort(out.begin(), out.end());
    return out;
}
// What a full load of Orders by Engineer lists for the loaded engineers:
// their board rows and the queue, with no location selected.
std::vector<std::string> FullOrderLoad(CDataAccess& da, const CUserSettings& s)
{
    COrderList full;
    for (const char* emno : {"E1", "E'2"}) {
        CEngineerRecord engineer;
        engineer.emno = emno;
        EXPECT_TRUE(da.LoadAssignedServiceOrders(engineer, s, &full, s.pbst, s.pbet));
    }
    EXPECT_TRUE(da.LoadServiceOrders(kLoadQueue, s, &full, s.pbst, s.pbet));
    return OrderKeys(full);
}

std::vector<std::string> FullActivityLoad(CDataAccess& da, const CUserSettings& s)
{
    CActivityList full;
    for (const char* emno : {"E1", "E'2"}) {
        CEngineerRecord engineer;
        engineer.emno = emno;
        EXPECT_TRUE(da.LoadAssignedServiceActivities(engineer, s, &full, s.pbst, s.pbet));
    }
    EXPECT_TRUE(da.LaodServiceActivities(kLoadQueue, s, &full, s.pbst, s.pbet, 2, COrderRecord()));
    return ActivityKeys(full);
}

// The keys a refresh takes off since the bound, as Get Latest Data reads them.
CAuditList OrderAudit(CDataAccess& da, const CDateTime& since)
{
    CAuditList keys;
    EXPECT_TRUE(da.GetOrderAuditList(&keys, since));
    return keys;
}

CAuditList ActivityAudit(CDataAccess& da, const CDateTime& since)
{
    CAuditList keys;
    EXPECT_TRUE(da.GetActivityAuditList(&keys, since));
    return keys;
}

// The keys of a list whose order (and activity) is among the changed ones.
std::vector<std::string> Changed(std::vector<std::string> keys, const std::vector<std::string>& changed)
{
    std::erase_if(keys, [&](const std::string& k) {
        return std::none_of(changed.begin(), changed.end(), [&](const std::string& c) { return k.rfind(c, 0) == 0; });
    });
    return keys;
}
} // namespace

// Each order changed since the refresh, with where a full load of Orders by
// Engineer shows it: on the board (an engineer loaded, planned in the period,
// not interrupted), in the queue (unplanned, interrupted or without lines,
// and in the period when planned), or nowhere.
TEST_F(WritebackFixture, ChangedOrdersAreThoseAFullLoadShows)
{
    auto check = Check();
    struct Case { const char* orno; const char* emno; int osta; const char* pstm; int ityn; bool line; bool shown; };
    const Case cases[] = {
        {"B1", "E1", 10, "'2024-03-10 08:00'", 0, true, true},          // board
        {"B2", "E'2", 5, "'2024-03-31 23:59:59'", 0, true, true},       // board, last second of the period
        {"B3", "E1", 20, "'2024-03-10 08:00'", 0, true, false},         // completed: not selected
        {"B4", "E1", 10, "'2024-04-01 00:00'", 0, true, false},         // after the period
        {"Q1", "E1", 10, "'2024-03-10 08:00'", 1, true, true},          // interrupted: queue
        {"Q2", "", 5, "NULL", 0, false, true},                          // unplanned: queue
        {"Q3", "", 25, "NULL", 0, false, false},                        // closed, unassigned: not selected
        {"Q4", "", 5, "'2024-05-01 08:00'", 0, false, false},           // unassigned, outside the period
        {"Q5", "", 5, "'2024-03-05 08:00'", 0, false, true},            // no lines, in the period: queue
        {"X1", "E9", 10, "'2024-03-05 08:00'", 0, true, false},         // engineer not loaded
        {"X2", "E9", 10, "NULL", 0, true, true},                        // unplanned: queue
    };
    std::vector<std::string> expected;
    const std::time_t changed = std::time(nullptr) - 10;
    for (const auto& c : cases) {
        const std::string orno = std::string("'") + c.orno + "'";
        ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, emno, osta, pstm, ityn) VALUES (" + orno + ", '"
                               + EscapeSql(c.emno) + "', " + std::to_string(c.osta) + ", " + c.pstm + ", "
                               + std::to_string(c.ityn) + ")"));
        if (c.line) {
            ASSERT_TRUE(check.Exec("INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES (" + orno + ", 1, 1, 'E1')"));
        }
        ASSERT_TRUE(check.Exec("INSERT INTO tssoc200_audit VALUES (" + orno + ", '" + FormatUtcTime(changed) + "', 'U')"));
        if (c.shown) expected.push_back(c.orno);
    }
    // Unchanged and deleted orders never come back.
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, emno, osta, pstm, ityn) VALUES ('N1', 'E1', 10, "
                           "'2024-03-10', 0)"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200_audit VALUES ('N1', '" + FormatUtcTime(changed - 3600) + "', 'U'), "
                           "('D1', '" + FormatUtcTime(changed) + "', 'D')"));

    COrderList list;
    const CAuditList keys = OrderAudit(da, FromCTime(changed - 1));
    EXPECT_TRUE(da.GetLatestOrders(&list, keys, March(), FromCTime(changed - 1), kEngineers)) << ErrLog();
    EXPECT_EQ(OrderKeys(list), expected);
    std::vector<std::string> changedKeys;
    for (const auto& c : cases) changedKeys.push_back(std::string(c.orno) + "\n");
    std::vector<std::string> full = FullOrderLoad(da, March());
    for (auto& k : full) k += "\n";
    for (auto& k : expected) k += "\n";
    EXPECT_EQ(Changed(full, changedKeys), expected);  // what a full load shows of the changed orders

    // Without loaded engineers only the queue's orders come back.
    COrderList queue;
    EXPECT_TRUE(da.GetLatestOrders(&queue, keys, March(), FromCTime(changed - 1), ""));
    EXPECT_EQ(OrderKeys(queue), (std::vector<std::string>{"Q1", "Q2", "Q5", "X2"}));

    // No status selected: nothing runs.
    CUserSettings none = March();
    none.vfro = none.vplo = none.vrlo = 0;
    seen.clear();
    EXPECT_TRUE(da.GetLatestOrders(&queue, keys, none, FromCTime(changed - 1), kEngineers));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(ErrLog(), "");
}

// With service centres selected the board of an engineer view still holds
// its engineers' orders whatever their own centre, and the queue holds the
// unplanned orders of the selected centres: a refresh brings back what that
// load shows, so that Get Latest Data and Reload All Data agree.
TEST_F(WritebackFixture, ChangedOrdersFollowTheLoadsWithCentresSelected)
{
    auto check = Check();
    struct Case { const char* orno; const char* emno; const char* cwoc; const char* pstm; bool shown; };
    const Case cases[] = {
        {"B1", "E1", "C2", "'2024-03-10 08:00'", true},   // a loaded engineer's, another centre: board
        {"B2", "E'2", "C1", "'2024-03-11 08:00'", true},  // a loaded engineer's, selected centre: board
        {"B3", "E9", "C1", "'2024-03-12 08:00'", false},  // an engineer not loaded: nowhere
        {"Q1", "", "C1", "NULL", true},                   // unplanned, selected centre: queue
        {"Q2", "", "C2", "NULL", false},                  // unplanned, another centre: nowhere
        {"Q3", "E9", "C2", "NULL", false},                // unplanned, another centre: nowhere
    };
    const std::time_t changed = std::time(nullptr) - 10;
    std::vector<std::string> expected, changedKeys;
    for (const auto& c : cases) {
        const std::string orno = std::string("'") + c.orno + "'";
        ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, emno, cwoc, osta, pstm, ityn) VALUES (" + orno + ", '"
                               + EscapeSql(c.emno) + "', '" + c.cwoc + "', 10, " + c.pstm + ", 0)"));
        ASSERT_TRUE(check.Exec("INSERT INTO tssoc200_audit VALUES (" + orno + ", '" + FormatUtcTime(changed) + "', 'U')"));
        if (c.shown) expected.push_back(c.orno);
        changedKeys.push_back(std::string(c.orno) + "\n");
    }
    CUserSettings s = March();
    s.scse = "^C1";
    COrderList list;
    EXPECT_TRUE(
        da.GetLatestOrders(&list, OrderAudit(da, FromCTime(changed - 1)), s, FromCTime(changed - 1), kEngineers))
        << ErrLog();
    EXPECT_EQ(OrderKeys(list), expected);
    std::vector<std::string> full = FullOrderLoad(da, s);
    for (auto& k : full) k += "\n";
    for (auto& k : expected) k += "\n";
    EXPECT_EQ(Changed(full, changedKeys), expected);
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(WritebackFixture, ChangedActivitiesAreThoseAFullLoadShows)
{
    auto check = Check();
    const std::time_t changed = std::time(nullptr) - 10;
    const std::string t = "'" + FormatUtcTime(changed) + "'";
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, ityn) VALUES ('SO1', 0), ('SO2', 0), ('SO3', 1)"));
    ASSERT_TRUE(check.Exec(
        "INSERT INTO tssoc210 (orno, acln, asta, pstm) VALUES "
        "('SO1', 10, 10, '2024-03-10 08:00'), "  // one line of E1: board
        "('SO1', 20, 10, '2024-03-12 08:00'), "  // lines of E1 and E'2: two board rows
        "('SO1', 30, 20, '2024-03-12 08:00'), "  // completed: not selected
        "('SO1', 40, 10, '2024-03-12 08:00'), "  // line of an engineer not loaded
        "('SO1', 50, 10, '2024-03-12 08:00'), "  // line after the period
        "('SO2', 10, 5, NULL), "                 // unplanned, no line: queue
        "('SO2', 20, 25, NULL), "                // closed: not selected
        "('SO2', 30, 5, '2024-05-01 08:00'), "   // no line, outside the period
        "('SO2', 40, 5, NULL), "                 // unchanged
        "('SO3', 10, 10, '2024-03-10 08:00')"));  // interrupted order: queue
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206 (orno, asln, acln, emno, pstm) VALUES "
                           "('SO1', 1, 10, 'E1', '2024-03-10 08:00'), ('SO1', 2, 20, 'E1', '2024-03-12 08:00'), "
                           "('SO1', 3, 20, 'E''2', '2024-03-12 09:00'), ('SO1', 4, 30, 'E1', '2024-03-12 08:00'), "
                           "('SO1', 5, 40, 'E9', '2024-03-12 08:00'), ('SO1', 6, 50, 'E1', '2024-04-12 08:00'), "
                           "('SO3', 1, 10, 'E1', '2024-03-10 08:00')"));
    // Changed through the activity's own audit row or through one of its lines'.
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc210_audit VALUES ('SO1', 10, " + t + ", 'U'), ('SO1', 30, " + t
                           + ", 'U'), ('SO1', 40, " + t + ", 'U'), ('SO2', 10, " + t + ", 'I'), ('SO2', 20, " + t
                           + ", 'U'), ('SO2', 30, " + t + ", 'U'), ('SO3', 10, " + t + ", 'U')"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206_audit VALUES ('SO1', 3, 20, " + t + ", 'U'), ('SO1', 6, 50, " + t
                           + ", 'U')"));

    CActivityList list;
    const CAuditList keys = ActivityAudit(da, FromCTime(changed - 1));
    EXPECT_TRUE(da.GetLatestActivities(&list, keys, March(), FromCTime(changed - 1), kEngineers)) << ErrLog();
    EXPECT_EQ(ActivityKeys(list), (std::vector<std::string>{"SO1/10/1/E1", "SO1/20/2/E1", "SO1/20/3/E'2", "SO2/10/0/",
                                                            "SO3/10/0/"}));
    const std::vector<std::string> changedKeys = {"SO1/10/", "SO1/20/", "SO1/30/", "SO1/40/", "SO1/50/",
                                                  "SO2/10/", "SO2/20/", "SO2/30/", "SO3/10/"};
    EXPECT_EQ(Changed(FullActivityLoad(da, March()), changedKeys), ActivityKeys(list));
    // The Oracle statement selects the same rows (it runs here too: no outer-join marks in it).
    CActivityList oracle;
    EXPECT_TRUE(ora.GetLatestActivities(&oracle, keys, March(), FromCTime(changed - 1), kEngineers)) << ErrLog();
    EXPECT_EQ(ActivityKeys(oracle), ActivityKeys(list));

    // An engineer removed since: the line's deletion row brings the activity back, to the queue.
    ASSERT_TRUE(check.Exec("DELETE FROM tssoc206 WHERE orno = 'SO1' AND asln = 1"));
    ASSERT_TRUE(check.Exec("DELETE FROM tssoc210_audit WHERE acln = 10 AND orno = 'SO1'"));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206_audit VALUES ('SO1', 1, 10, " + t + ", 'D')"));
    CActivityList after;
    EXPECT_TRUE(da.GetLatestActivities(&after, ActivityAudit(da, FromCTime(changed - 1)), March(),
                                       FromCTime(changed - 1), kEngineers));
    EXPECT_EQ(ActivityKeys(after), (std::vector<std::string>{"SO1/10/0/", "SO1/20/2/E1", "SO1/20/3/E'2", "SO2/10/0/",
                                                             "SO3/10/0/"}));
    EXPECT_EQ(Changed(FullActivityLoad(da, March()), changedKeys), ActivityKeys(after));
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(WritebackFixture, AMalformedEngineerListIsRefused)
{
    for (const char* list : {"'E1", "E1", "'E1',", "'E1');DROP TABLE tssoc200;--", "'a'b'"}) {
        COrderList orders;
        CActivityList activities;
        EXPECT_FALSE(da.GetLatestOrders(&orders, CAuditList(), March(), CDateTime(2024, 1, 1, 0, 0, 0), list)) << list;
        EXPECT_FALSE(da.GetLatestActivities(&activities, CAuditList(), March(), CDateTime(2024, 1, 1, 0, 0, 0), list));
    }
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(LogLines().size(), 10u);
    EXPECT_EQ(Check().Scalar("SELECT count(*) FROM tssoc200"), "0");
}

TEST_F(WritebackFixture, LatestStatementTexts)
{
    std::vector<std::string> raw;
    da.SetStatementObserver([&](const std::string& s) { raw.push_back(s); });
    ora.SetStatementObserver([&](const std::string& s) { raw.push_back(s); });
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const CDateTime previous(2024, 3, 5, 10, 0, 0);
    CUserSettings s = March();
    s.vrlo = 0;
    COrderList orders;
    CActivityList activities;
    CAuditList orderKey, lineKey;
    orderKey.AddTail({.action = "U", .orno = "O'1"});
    lineKey.AddTail({.action = "U", .acln = 10, .orno = "SO1"});
    EXPECT_TRUE(da.GetLatestOrders(&orders, orderKey, s, previous, "'E1'"));
    ora.GetLatestOrders(&orders, orderKey, s, previous, "'E1'");
    da.GetLatestActivities(&activities, lineKey, s, previous, "'E1'");
    ora.GetLatestActivities(&activities, lineKey, s, previous, "'E1'");
    // The loads the activity refresh follows: engineer E1's board and the queue.
    CEngineerRecord e1;
    e1.emno = "E1";
    for (CDataAccess* dialect : {&da, &ora}) {
        dialect->LoadAssignedServiceActivities(e1, s, &activities, s.pbst, s.pbet);
        dialect->LaodServiceActivities(kLoadQueue, s, &activities, s.pbst, s.pbet, kActivitiesByEngineer,
                                       COrderRecord());
    }
    ASSERT_EQ(raw.size(), 10u);
    // The keys handed fill every slot of the statement's one text, the first
    // one standing in for those the run has no key for.
    std::string orderSlots, lineSlots;
    for (std::size_t i = 0; i < CDataAccess::kLatestKeys; ++i) {
        orderSlots += i == 0 ? "N'O''1'" : ",N'O''1'";
        lineSlots += std::string(i == 0 ? "(" : " OR (") + "keyed.orno = N'SO1' AND keyed.acln = 10)";
    }
    const std::string changedOrders =
        " FROM (SELECT DISTINCT tssoc200_audit.orno FROM tssoc200_audit WHERE tssoc200_audit.action IN (N'U',N'I') AND "
        "tssoc200_audit.time >= {Ts '2024-03-05 09:59:58'} AND tssoc200_audit.orno IN (" +
        orderSlots + ")) changed INNER JOIN tssoc200 ON tssoc200.orno = changed.orno";
    // The board by the condition of an engineer's own load, the queue by the
    // queue load's (its day window and its "unplanned" test).
    const std::string orderBoard =
        " WHERE (tssoc200.emno IN (N'E1') AND ( tssoc200.osta = 5  OR  tssoc200.osta = 10  ) AND  tssoc200.pstm >= "
        "{Ts  '2024-03-01 00:00:00'} AND tssoc200.pstm <= {Ts  '2024-03-31 23:59:59'} AND tssoc200.pstm IS NOT NULL   "
        "AND tssoc200.ityn = 0 )";
    const std::string queueStatus = " OR (1 = 1 AND ( tssoc200.osta = 5  OR  tssoc200.osta = 10  ) AND ((  ( tssoc200.pstm IS NULL OR ";
    const std::string orderSelection = orderBoard + queueStatus
        + " tssoc200.pstm >= {d  '2024-03-01'})  AND ( tssoc200.pstm IS NULL OR  tssoc200.pstm < {d  '2024-04-01'})) )  "
          "AND (tssoc200.pstm IS NULL OR tssoc200.ityn = 1 OR tssoc200.emno = '')) ORDER BY tssoc200.pstm ";
    const std::string oracleSelection = Ora(orderBoard) + queueStatus
        + "TO_CHAR( tssoc200.pstm, 'yyyy-mm-dd') >= '2024-03-01')  AND ( tssoc200.pstm IS NULL OR TO_CHAR( "
          "tssoc200.pstm, 'yyyy-mm-dd') <= '2024-03-31')) )  AND (tssoc200.pstm IS NULL OR tssoc200.ityn = 1 OR "
          "(tssoc200.emno = N' ' OR tssoc200.emno IS NULL) )) ORDER BY tssoc200.pstm ";
    EXPECT_EQ(raw[0],
              " SELECT tssoc200.*, tccom130.*,ISNULL(x.dsca,''),ISNULL(y.dsca,''),ISNULL(z.dsca,''), "
              "ISNULL(tsmdm140.dsca,''), ISNULL(tscfg220.dsca,'')" + changedOrders + " LEFT JOIN tccom130 ON "
              "tccom130.cadr = tssoc200.lcad LEFT OUTER JOIN tscfg220 ON tssoc200.ccfg = tscfg220.ccfg  LEFT OUTER JOIN tsmdm140 x ON "
              "tscfg220.teca = x.emno  LEFT OUTER JOIN tsmdm140 y ON tscfg220.tecb = y.emno  LEFT OUTER JOIN tsmdm140 "
              "z ON tscfg220.tecr = z.emno  LEFT OUTER JOIN tssoc210 ON  (tssoc210.orno = tssoc200.orno AND "
              "tssoc210.acln = (SELECT MIN(tssoc210.acln) FROM tssoc210 WHERE tssoc210.orno = tssoc200.orno))  LEFT "
              "OUTER JOIN tscfg200 ON (tssoc210.ccfg = tscfg200.ccfg AND tssoc210.crob = tscfg200.crob AND "
              "tssoc210.oseq = tscfg200.oseq) LEFT OUTER JOIN tsmdm140 ON tscfg200.emno = tsmdm140.emno"
                  + orderSelection);
    EXPECT_EQ(raw[1], " SELECT tssoc200.*" + Ora(changedOrders) + oracleSelection);
    // Each activity statement is its load's own statement, started from the
    // changed keys and joined to them by key: the database looks up those
    // few rows instead of asking of every activity line whether it changed.
    const std::string changed =
        "(SELECT keyed.orno, keyed.acln FROM (SELECT tssoc210_audit.orno, tssoc210_audit.acln FROM tssoc210_audit "
        "WHERE tssoc210_audit.action IN (N'U',N'I') AND tssoc210_audit.time >= {Ts '2024-03-05 09:59:58'} UNION SELECT "
        "tssoc206_audit.orno, tssoc206_audit.acln FROM tssoc206_audit WHERE tssoc206_audit.time >= {Ts '2024-03-05 "
        "09:59:58'}) keyed WHERE " +
        lineSlots + ") changed";
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::string& boardLoad = raw[6];
    const std::string& queueLoad = raw[7];
    // Each row carries its order's interruption last.
    EXPECT_EQ(raw[2], replaced(replaced(boardLoad, "FROM tssoc206 ",
                                        ", tssoc200.ityn FROM " + changed +
                                            " INNER JOIN tssoc206 ON tssoc206.orno = changed.orno "
                                            "AND tssoc206.acln = changed.acln "),
                               " AND tssoc206.emno = N'E1'", " AND tssoc206.emno IN (N'E1')"));
    EXPECT_EQ(raw[3], replaced(queueLoad, "FROM tssoc210 ",
                               ", tssoc200.ityn FROM " + changed +
                                   " INNER JOIN tssoc210 ON tssoc210.orno = changed.orno AND "
                                   "tssoc210.acln = changed.acln ") +
                          " ORDER BY tssoc210.pstm ");
    // Oracle: the changed keys are one more table of the join; a board row
    // carries its line's engineer, which the load knows as its own.
    const std::string oracleKeys = "FROM " + Ora(changed) + ", tssoc210, tssoc200";
    const std::string oracleKeyJoin = " WHERE tssoc210.orno = changed.orno AND tssoc210.acln = changed.acln AND ";
    EXPECT_EQ(raw[4],
              replaced(replaced(raw[8], " SELECT tssoc210.*, tssoc206.asln FROM tssoc210, tssoc200, tssoc206 WHERE ",
                                " SELECT tssoc210.*, tssoc206.asln, tssoc206.emno , tssoc200.ityn " + oracleKeys +
                                    ", tssoc206" + oracleKeyJoin),
                       " AND tssoc206.emno = N'E1'", " AND tssoc206.emno IN (N'E1')"));
    EXPECT_EQ(raw[5],
              replaced(raw[9], " FROM tssoc210, tssoc200 WHERE ", " , tssoc200.ityn " + oracleKeys + oracleKeyJoin) +
                  " ORDER BY tssoc210.pstm ");
    // None of them asks row by row whether an activity changed.
    for (size_t i = 2; i < 6; ++i) EXPECT_EQ(raw[i].find("EXISTS (SELECT tssoc2"), std::string::npos) << raw[i];
}

// Oracle takes at most 1,000 expressions in one IN list: a long engineer list
// becomes several lists under one OR, and still finds every engineer's work.
TEST_F(WritebackFixture, LongEngineerListsAreCutIntoListsOfAThousand)
{
    auto check = Check();
    std::string engineers;
    for (int i = 1; i <= 2001; ++i) engineers += (i > 1 ? ",'E" : "'E") + std::to_string(i) + "'";
    const std::time_t changed = std::time(nullptr) - 10;
    for (const char* e : {"E1", "E1000", "E1001", "E2001"}) {
        const std::string orno = std::string("'O") + e + "'";
        ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, emno, osta, pstm, ityn) VALUES (" + orno + ", '" + e
                               + "', 10, '2024-03-10 08:00', 0)"));
        ASSERT_TRUE(check.Exec("INSERT INTO tssoc206 (orno, asln, acln, emno) VALUES (" + orno + ", 1, 1, '" + e + "')"));
        ASSERT_TRUE(check.Exec("INSERT INTO tssoc200_audit VALUES (" + orno + ", '" + FormatUtcTime(changed) + "', 'U')"));
    }
    const CAuditList orderKeys = OrderAudit(da, FromCTime(changed - 1));
    std::vector<std::string> raw;
    da.SetStatementObserver([&](const std::string& s) { raw.push_back(s); });
    COrderList orders;
    EXPECT_TRUE(da.GetLatestOrders(&orders, orderKeys, March(), FromCTime(changed - 1), engineers)) << ErrLog();
    EXPECT_EQ(OrderKeys(orders), (std::vector<std::string>{"OE1", "OE1000", "OE1001", "OE2001"}));
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_NE(raw[0].find("((tssoc200.emno IN (N'E1',"), std::string::npos);
    EXPECT_NE(raw[0].find(",N'E1000') OR tssoc200.emno IN (N'E1001',"), std::string::npos);
    EXPECT_NE(raw[0].find(",N'E2000') OR tssoc200.emno IN (N'E2001')) AND ( tssoc200.osta"), std::string::npos);

    CActivityList activities;
    raw.clear();
    CAuditList lineKeys;
    for (const CAuditEntry& entry : orderKeys) lineKeys.AddTail({.action = "U", .acln = 1, .orno = entry.orno});
    EXPECT_TRUE(da.GetLatestActivities(&activities, lineKeys, March(), FromCTime(changed - 1), engineers));
    ASSERT_EQ(raw.size(), 2u);  // the board's statement, then the queue's
    EXPECT_NE(raw[0].find("AND (tssoc206.emno IN (N'E1',"), std::string::npos);
    EXPECT_NE(raw[0].find(",N'E1000') OR tssoc206.emno IN (N'E1001',"), std::string::npos);
}

// A refresh reads the keys it is handed and no others: a key changed since
// the bound but not handed (another planner's change after the key read)
// waits for the next run, a handed key without an inserted or updated audit
// row since the bound is not read, and a key's trailing blanks do not
// matter. More keys than one statement takes are read in several runs of
// the same statement; no key reads nothing.
TEST_F(WritebackFixture, TheReadsAreBoundedByTheKeysHanded)
{
    auto check = Check();
    const std::time_t changed = std::time(nullptr) - 10;
    const std::string t = "'" + FormatUtcTime(changed) + "'";
    const std::size_t many = 2 * CDataAccess::kLatestKeys + 6;
    std::string orders, orderAudit, activities, activityAudit;
    for (std::size_t i = 1; i <= many; ++i) {
        const std::string orno = "'M" + std::to_string(i) + "'";
        orders += ", (" + orno + ", 5, NULL, 0)";
        orderAudit += ", (" + orno + ", " + t + ", 'U')";
        activities += ", (" + orno + ", 10, 5, NULL)";
        activityAudit += ", (" + orno + ", 10, " + t + ", 'U')";
    }
    // Unplanned, so the queue's; OLD changed before the bound, DEL deleted.
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta, pstm, ityn) VALUES ('A1', 5, NULL, 0), ('A2', 5, NULL, "
                           "0), ('A3', 5, NULL, 0), ('OLD', 5, NULL, 0)" +
                           orders));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200_audit VALUES ('A1', " + t + ", 'U'), ('A2', " + t + ", 'I'), ('A3', " +
                           t + ", 'U'), ('OLD', '" + FormatUtcTime(changed - 3600) + "', 'U'), ('DEL', " + t +
                           ", 'D')" + orderAudit));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc210 (orno, acln, asta, pstm) VALUES ('A1', 10, 5, NULL), ('A1', 20, 5, "
                           "NULL), ('A2', 10, 5, NULL), ('A3', 10, 5, NULL)" +
                           activities));
    // A1/10 through its own audit row, A2/10 through its line's only.
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc210_audit VALUES ('A1', 10, " + t + ", 'U'), ('A1', 20, " + t +
                           ", 'U'), ('A3', 10, " + t + ", 'U')" + activityAudit));
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc206_audit VALUES ('A2', 1, 10, " + t + ", 'D')"));
    const CDateTime since = FromCTime(changed - 1);

    const auto orderKeys = [](std::vector<std::string> numbers) {
        CAuditList keys;
        for (std::string& orno : numbers) keys.AddTail({.action = "U", .orno = std::move(orno)});
        return keys;
    };
    const auto lineKeys = [](std::vector<std::pair<std::string, int>> lines) {
        CAuditList keys;
        for (auto& [orno, acln] : lines) keys.AddTail({.action = "U", .acln = acln, .orno = std::move(orno)});
        return keys;
    };
    std::vector<std::string> manyOrders, manyLines;
    std::vector<std::pair<std::string, int>> manyLineKeys;
    for (std::size_t i = 1; i <= many; ++i) {
        manyOrders.push_back("M" + std::to_string(i));
        manyLines.push_back("M" + std::to_string(i) + "/10/0/");
        manyLineKeys.emplace_back("M" + std::to_string(i), 10);
    }
    std::sort(manyOrders.begin(), manyOrders.end());
    std::sort(manyLines.begin(), manyLines.end());

    struct SOrderCase {
        const char* what;
        CAuditList keys;
        std::vector<std::string> read;
        std::size_t statements;
    };
    const SOrderCase orderCases[] = {
        {"handed only", orderKeys({"A1", "A3       ", "A1", "OLD", "DEL", "NONE"}), {"A1", "A3"}, 1},
        {"no key", CAuditList(), {}, 0},
        {"three runs", orderKeys(manyOrders), manyOrders, 3},
    };
    for (const SOrderCase& c : orderCases) {
        SCOPED_TRACE(c.what);
        for (CDataAccess* dialect : {&da, &ora}) {
            seen.clear();
            oraSeen.clear();
            COrderList list;
            EXPECT_TRUE(dialect->GetLatestOrders(&list, c.keys, March(), since, "")) << ErrLog();
            EXPECT_EQ(OrderKeys(list), c.read);
            // The Oracle form completes each order with statements of its own.
            if (dialect == &da) {
                EXPECT_EQ(seen.size(), c.statements);
            }
        }
    }

    struct SLineCase {
        const char* what;
        CAuditList keys;
        std::vector<std::string> read;
        std::size_t statements;
    };
    const SLineCase lineCases[] = {
        {"handed only", lineKeys({{"A1", 20}, {"A2  ", 10}, {"A2", 10}, {"A3", 20}}), {"A1/20/0/", "A2/10/0/"}, 2},
        {"no key", CAuditList(), {}, 0},
        {"three runs", lineKeys(manyLineKeys), manyLines, 6},  // the board's and the queue's, each run
    };
    for (const SLineCase& c : lineCases) {
        SCOPED_TRACE(c.what);
        for (CDataAccess* dialect : {&da, &ora}) {
            seen.clear();
            CActivityList list;
            std::vector<bool> interrupted;
            EXPECT_TRUE(dialect->GetLatestActivities(&list, c.keys, March(), since, kEngineers,
                                                     {kActivitiesByEngineer, {}, {}}, &interrupted))
                << ErrLog();
            EXPECT_EQ(ActivityKeys(list), c.read);
            EXPECT_EQ(interrupted.size(), list.GetCount());
            if (dialect == &da) {
                EXPECT_EQ(seen.size(), c.statements);
            }
        }
    }
    EXPECT_EQ(ErrLog(), "");
}
