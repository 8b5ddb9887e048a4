// Statement texts of the order and activity reads, as built in both dialects.
#include "data/data_access.h"
#include "support/record_builders.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

using testsupport::ActivityRecord;
using testsupport::OrderRecord;

namespace {
// An unconnected object of one dialect whose statements are collected as built (each then fails).
struct Texts {
    CDataAccess da;
    std::vector<std::string> sent;

    // The type is assigned before ChangeSettingsForDatabase runs, so that call already sees the
    // dialect under test. The observer is attached last and captures this, so a Texts object has
    // to stay where it was built: a copy or a move would leave the lambda filling the vector of
    // the old object.
    explicit Texts(int type)
    {
        da.SetLogFile("/dev/null");
        da.m_nDatabaseType = type;
        da.ChangeSettingsForDatabase("");
        da.SetStatementObserver([this](const std::string& sql) { sent.push_back(sql); });
    }
    std::string First(const std::function<void(CDataAccess&)>& call)
    {
        sent.clear();
        call(da);
        return sent.empty() ? std::string("<none>") : sent.front();
    }
};

// Builds user settings from status codes plus the two filter lists, which are written with a caret
// before the entry: "^AMS" as centres ends up as tssoc200.cwoc IN (N'AMS'), and "^N1" as areas as
// tssoc200.csar IN (N'N1'). An empty list adds no condition.
CUserSettings Flags(std::initializer_list<int> codes, const char* centres = "", const char* areas = "")
{
    CUserSettings s;
    s.scse = centres;
    s.sase = areas;
    // All seven flags are cleared first, so the outcome depends on the codes given and not on the
    // defaults of CUserSettings. Flags({}) therefore means no status at all.
    s.vfro = s.vplo = s.vrlo = s.vcmo = s.vcoo = s.vcao = s.vclo = 0;
    // Each code switches on one flag, so order and repetition do not matter, and a code outside
    // these seven is silently ignored. Flags({5, 10}) sets vfro and vplo, which the statements
    // show as osta = 5 OR osta = 10.
    for (int c : codes) {
        if (c == 5) s.vfro = 1;
        if (c == 10) s.vplo = 1;
        if (c == 15) s.vrlo = 1;
        if (c == 20) s.vcmo = 1;
        if (c == 23) s.vcoo = 1;
        if (c == 35) s.vcao = 1;
        if (c == 25) s.vclo = 1;
    }
    return s;
}

// Runs of blanks count as one blank, and none next to a parenthesis: the
// examples of the activity queue are given "blanks aside".
std::string Squeeze(const std::string& text)
{
    std::string out;
    // One pass that looks only at the last character kept. "(  a  = 1 )" becomes "(a = 1)": the
    // blanks after the opening parenthesis are skipped, the run before the equals sign shrinks to
    // one, and the blank before the closing parenthesis is taken back.
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '(')) continue;
        // One pop is enough, because the line above never lets two blanks stand together in out.
        // Blanks outside a parenthesis, as in "AND (", are kept as one.
        if (c == ')' && !out.empty() && out.back() == ' ') out.pop_back();
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Both bounds are at midnight. Where a statement compares times, the expected end is nevertheless
// 23:59:59 of March 31, so the load stretches the end to cover the whole last day.
const CDateTime kMarch1(2024, 3, 1, 0, 0, 0);
const CDateTime kMarch31(2024, 3, 31, 0, 0, 0);
// A default-constructed date stands for an open bound: the statement then carries no condition for
// that side.
const CDateTime kNone;

} // namespace

// Covers LoadServiceOrders in both dialects. The Oracle text is compared in full, the much longer
// SQL Server text only at its start and at the join where the conditions begin.
TEST(OrderListTexts, OracleQueueExample)
{
    Texts ora(kOracle);
    COrderList list;
    const std::string sql = ora.First([&](CDataAccess& da) {
        da.LoadServiceOrders(kLoadQueue, Flags({5, 10}), &list, kMarch1, kMarch31);
    });
    // This load compares the day alone ('yyyy-mm-dd'), so the end needs no time of day. Each bound
    // also lets a NULL pstm through, which keeps orders without a planned time in the queue. The
    // double blanks belong to the expected text, as EXPECT_EQ compares every character.
    EXPECT_EQ(sql, "SELECT tssoc200.* FROM tssoc200 WHERE  ( tssoc200.osta = 5  OR  tssoc200.osta = 10  )"
                   " AND ((  ( tssoc200.pstm IS NULL OR TO_CHAR( tssoc200.pstm, 'yyyy-mm-dd') >= '2024-03-01')  AND"
                   " ( tssoc200.pstm IS NULL OR TO_CHAR( tssoc200.pstm, 'yyyy-mm-dd') <= '2024-03-31')) ) "
                   " AND (tssoc200.pstm IS NULL OR tssoc200.ityn = 1 OR (tssoc200.emno = N' ' OR tssoc200.emno IS NULL) )"
                   " ORDER BY tssoc200.pstm ");
    Texts ss(kSqlServer);
    const std::string joined = ss.First([&](CDataAccess& da) {
        da.LoadServiceOrders(kLoadQueue, Flags({5}), &list, kNone, kNone);
    });
    const std::string joinedStart = " SELECT tssoc200.*,tccom130.*,ISNULL(x.dsca,''),ISNULL(y.dsca,''),"
                                    "ISNULL(z.dsca,''),ISNULL(tsmdm140.dsca,''), ISNULL(tscfg220.dsca,'') FROM tssoc200 ";
    EXPECT_EQ(joined.substr(0, joinedStart.size()), joinedStart);
    // With both dates open, the condition group has to follow WHERE 1 = 1 directly. The constant
    // condition lets every further one start with AND.
    EXPECT_NE(joined.find("LEFT OUTER JOIN tsmdm140 ON tscfg200.emno = tsmdm140.emno WHERE 1 = 1  AND ("),
              std::string::npos);
    // Without a status flag the load builds no statement, rather than one with an empty status
    // group.
    EXPECT_EQ(ss.First([&](CDataAccess& da) { da.LoadServiceOrders(kLoadQueue, Flags({}), &list, kNone, kNone); }),
              "<none>");
}

// The three load modes share the column list and differ in their tails: kLoadAll has only the
// plain bounds, kLoadQueue also admits NULL times and orders without a tssoc206 row, and
// kLoadPlanned demands a time, ityn = 0 and an existing tssoc206 row.
TEST(OrderListTexts, ByConfigurationWindowsPerMode)
{
    Texts ss(kSqlServer), ora(kOracle);
    COrderList list;
    // Both dialects must produce this same column list, so it is written once and each expectation
    // adds its own FROM part.
    const std::string head =
        " SELECT tssoc200.orno,tssoc200.ccfg, tssoc200.ordt, tssoc200.osta, tssoc200.cwoc, "
        "tssoc200.csar, tssoc200.cstp,tssoc200.emno, tssoc200.blyn, tssoc200.emer, tssoc200.ityn, "
        "tssoc200.crit, tssoc200.ordu, tssoc200.tvdu, tssoc200.pstm, tssoc200.pftm, tssoc200.estm, "
        "tssoc200.lftm, tssoc200.otim, tssoc200.appo, tssoc200.rsrp, tssoc200.ract, "
        "tssoc200.tstm,tssoc200.astm, tssoc200.aftm, tssoc200.stna, tssoc200.lcad ,"
        "tccom130.nama, tccom130.name, tccom130.pstc, tscfg220.dsca ";
    // The area N'1 holds a quote and comes back doubled inside the literal, as N'N''1'. The
    // conditions follow a fixed order: centres, areas, status, dates.
    EXPECT_EQ(ss.First([&](CDataAccess& da) {
        da.LoadServiceOrdersByConfiguration(kLoadAll, Flags({10}, "^AMS", "^N'1"), &list, kMarch1, kMarch31);
    }),
              head +
                  "FROM tssoc200 LEFT JOIN tccom130 ON tccom130.cadr = tssoc200.lcad LEFT OUTER JOIN tscfg220 ON "
                  "tssoc200.ccfg = tscfg220.ccfg WHERE 1=1 "
                  " AND tssoc200.cwoc IN (N'AMS') AND tssoc200.csar IN (N'N''1') AND ( tssoc200.osta = 10  )"
                  " AND  tssoc200.pstm >= {Ts  '2024-03-01 00:00:00'} AND tssoc200.pstm <= {Ts  '2024-03-31 23:59:59'}"
                  " ORDER BY tssoc200.ccfg, tssoc200.pstm ");
    // Oracle uses the (+) outer join in the WHERE clause instead of LEFT JOIN, so its conditions
    // follow the join terms and no 1=1 is needed. Here the dates are compared as text down to the
    // second, unlike the day-only form of LoadServiceOrders.
    EXPECT_EQ(ora.First([&](CDataAccess& da) {
        da.LoadServiceOrdersByConfiguration(kLoadQueue, Flags({5}), &list, kMarch1, kMarch31);
    }),
              head + "FROM tssoc200, tccom130, tscfg220 WHERE tssoc200.ccfg = tscfg220.ccfg(+) AND "
                     "tssoc200.lcad = tccom130.cadr(+)  AND ( tssoc200.osta = 5  )"
                     " AND ((  ( tssoc200.pstm IS NULL OR TO_CHAR(tssoc200.pstm, 'yyyy-mm-dd HH24:MI:SS') >= "
                     "'2024-03-01 00:00:00')  AND ( tssoc200.pstm IS NULL  OR TO_CHAR(tssoc200.pstm, "
                     "'yyyy-mm-dd HH24:MI:SS') <= '2024-03-31 23:59:59')) ) "
                     " AND ( tssoc200.pstm IS NULL   OR tssoc200.ityn = 1 OR NOT EXISTS (SELECT tssoc206.orno FROM "
                     "tssoc206 WHERE tssoc206.orno = tssoc200.orno )  ) ORDER BY tssoc200.ccfg, tssoc200.pstm ");
    // The begin is open, so only the upper bound may appear, followed directly by the conditions
    // of the planned mode.
    const std::string planned = ss.First([&](CDataAccess& da) {
        da.LoadServiceOrdersByConfiguration(kLoadPlanned, Flags({10}), &list, kNone, kMarch31);
    });
    // The text is compared from the status group to its end. If that marker were missing, find
    // would give npos and substr would throw std::out_of_range, which GoogleTest reports as a
    // failure of this test. The other substr(find(...)) comparisons work the same way.
    EXPECT_EQ(planned.substr(planned.find(" AND ( tssoc200.osta")),
              " AND ( tssoc200.osta = 10  ) AND  tssoc200.pstm <= {Ts  '2024-03-31 23:59:59'}"
              " AND tssoc200.pstm IS NOT NULL   AND tssoc200.ityn = 0  AND EXISTS (SELECT tssoc206.orno FROM tssoc206 "
              "WHERE tssoc206.orno = tssoc200.orno )  ORDER BY tssoc200.ccfg, tssoc200.pstm ");
    // One queue bound alone still gives a closed group.
    const std::string beginOnly = ss.First([&](CDataAccess& da) {
        da.LoadServiceOrdersByConfiguration(kLoadQueue, Flags({5}), &list, kMarch1, kNone);
    });
    EXPECT_NE(beginOnly.find(" AND (  ( tssoc200.pstm IS NULL OR  tssoc200.pstm >= {Ts  '2024-03-01 00:00:00'})  ) "
                             " AND ( tssoc200.pstm IS NULL "),
              std::string::npos)
        << beginOnly;
}

TEST(OrderListTexts, AssignedOrdersMatchTheEngineerEscaped)
{
    Texts ss(kSqlServer), ora(kOracle);
    COrderList list;
    CEngineerRecord engineer;
    engineer.emno = "E'4";
    // The part of the column list common to both dialects. It stops before the planned times,
    // since Oracle reads those through TO_CHAR while SQL Server names the columns plainly.
    const std::string start = "SELECT tssoc200.orno,tssoc200.ccfg, tssoc200.ordt, tssoc200.osta, tssoc200.cwoc, "
                              "tssoc200.csar,tssoc200.cstp,tssoc200.emno, tssoc200.blyn, tssoc200.emer, tssoc200.ityn, "
                              "tssoc200.crit, tssoc200.ordu, ";
    // For an engineer the planned conditions apply: a time must be set and ityn must be 0. The
    // quote in E'4 is doubled to N'E''4', so it cannot end the literal early.
    const std::string tail = " tssoc200.emno = N'E''4' AND ( tssoc200.osta = 10  OR  tssoc200.osta = 15  ) AND "
                             " tssoc200.pstm >= {Ts  '2024-03-01 00:00:00'} AND tssoc200.pstm <= {Ts  '2024-03-31 "
                             "23:59:59'} AND tssoc200.pstm IS NOT NULL   AND tssoc200.ityn = 0  ORDER BY tssoc200.pstm ";
    EXPECT_EQ(ss.First([&](CDataAccess& da) {
        da.LoadAssignedServiceOrders(engineer, Flags({10, 15}), &list, kMarch1, kMarch31);
    }),
              start +
                  "tssoc200.tvdu, tssoc200.pstm, tssoc200.pftm, tssoc200.estm, tssoc200.lftm, tssoc200.otim, "
                  "tssoc200.appo, tssoc200.rsrp, tssoc200.ract, tssoc200.tstm,tssoc200.astm, tssoc200.aftm, "
                  "tssoc200.stna, tssoc200.lcad, tccom130.nama, tccom130.name, tccom130.pstc, tscfg220.dsca FROM "
                  "tssoc200 LEFT OUTER JOIN tccom130 ON tssoc200.lcad = tccom130.cadr LEFT OUTER JOIN tscfg220 ON "
                  "tssoc200.ccfg = tscfg220.ccfg WHERE " +
                  tail);
    const std::string oracle = ora.First([&](CDataAccess& da) {
        da.LoadAssignedServiceOrders(engineer, Flags({10, 15}), &list, kMarch1, kMarch31);
    });
    // Checks where the dialects part: after tvdu, Oracle turns pstm and pftm into text in the same
    // format that the bounds use.
    const std::string oracleStart = start + "tssoc200.tvdu, TO_CHAR(tssoc200.pstm, 'yyyy-mm-dd HH24:MI:SS'), "
                                            "TO_CHAR(tssoc200.pftm, 'yyyy-mm-dd HH24:MI:SS'), ";
    EXPECT_EQ(oracle.substr(0, oracleStart.size()), oracleStart);
    // Here the Oracle bound is converted with TO_DATE and compared as a date, whereas the order
    // lists above turn the column into text.
    EXPECT_NE(oracle.find("tccom130.pstc, tscfg220.dsca FROM tssoc200, tccom130, tscfg220 WHERE tssoc200.lcad = "
                          "tccom130.cadr(+) AND tssoc200.ccfg = tscfg220.ccfg(+) AND  tssoc200.emno = N'E''4' AND ( "
                          "tssoc200.osta = 10  OR  tssoc200.osta = 15  ) AND  "
                          "tssoc200.pstm >= TO_DATE( '2024-03-01 00:00:00', 'yyyy-mm-dd HH24:MI:SS')"),
              std::string::npos)
        << oracle;
}

// The same order record serves several calls, and each expected text still contains SO''1, so a
// read that fails must leave the order number in the record as it was.
TEST(OrderReadTexts, SingleOrderStatements)
{
    Texts ss(kSqlServer), ora(kOracle);
    COrderRecord order = OrderRecord("SO'1");
    const std::string getOrder = ora.First([&](CDataAccess& da) { da.GetOrder(&order); });
    // Starts at the last columns, so the check covers the joins and the key condition but not the
    // column list before them.
    EXPECT_EQ(getOrder.substr(getOrder.find("tccom130.pstc")),
              "tccom130.pstc, tscfg220.dsca FROM tssoc200, tccom130, tscfg220 WHERE tssoc200.lcad = tccom130.cadr(+) "
              "AND tssoc200.ccfg = tscfg220.ccfg(+) AND tssoc200.orno = N'SO''1'");
    const std::string ssOrder = ss.First([&](CDataAccess& da) { da.GetOrder(&order); });
    EXPECT_EQ(ssOrder.substr(ssOrder.find("tccom130.pstc")),
              "tccom130.pstc, tscfg220.dsca FROM tssoc200 LEFT JOIN tccom130 ON tccom130.cadr = tssoc200.lcad LEFT "
              "OUTER JOIN tscfg220 ON tssoc200.ccfg = tscfg220.ccfg WHERE tssoc200.orno = N'SO''1'");
    // All changed orders in one statement; Oracle's IN lists hold at most
    // 1,000 numbers each, and a number given twice is asked for once.
    std::vector<COrderRecord> two{OrderRecord("SO'1"), OrderRecord("SO2"), OrderRecord("SO'1")};
    // Three records with two distinct numbers give a list of two, in the order of first
    // appearance.
    const std::string ssOrders = ss.First([&](CDataAccess& da) { da.GetOrders(two); });
    EXPECT_EQ(ssOrders.substr(ssOrders.find("tccom130.pstc")),
              "tccom130.pstc, tscfg220.dsca FROM tssoc200 LEFT JOIN tccom130 ON tccom130.cadr = tssoc200.lcad LEFT "
              "OUTER JOIN tscfg220 ON tssoc200.ccfg = tscfg220.ccfg WHERE tssoc200.orno IN (N'SO''1',N'SO2')");
    std::vector<COrderRecord> many;
    // 1001 distinct numbers are the smallest case that needs a second list: SO1 to SO1000 fill the
    // first, and SO1001 stands alone in the next.
    for (int i = 1; i <= 1001; ++i) many.push_back(OrderRecord(("SO" + std::to_string(i)).c_str()));
    const std::string oraOrders = ora.First([&](CDataAccess& da) { da.GetOrders(many); });
    // The parenthesis before the first list matters. AND binds tighter than OR, so without it the
    // second list would escape the join conditions and match against unrelated rows.
    EXPECT_NE(oraOrders.find("WHERE tssoc200.lcad = tccom130.cadr(+) AND tssoc200.ccfg = tscfg220.ccfg(+) AND "
                             "(tssoc200.orno IN (N'SO1',"),
              std::string::npos);
    EXPECT_NE(oraOrders.find(",N'SO1000') OR tssoc200.orno IN (N'SO1001'))"), std::string::npos);
    EXPECT_EQ(ora.First([&](CDataAccess& da) { da.LoadAssignedOrder(&order); }),
              "SELECT tssoc200.csco, tssoc200.csqu, tssoc200.stbp,tssoc200.cstp,tssoc200.cprj FROM tssoc200 WHERE "
              "tssoc200.orno = N'SO''1'");
    std::string name;
    const std::string preferred = ss.First([&](CDataAccess& da) { da.GetPreferrredEngineerForOrder(order, name); });
    // This statement writes the order number as a plain literal without the N prefix, but the
    // quote is doubled all the same.
    EXPECT_EQ(preferred.substr(preferred.find("WHERE tssoc200.orno")), "WHERE tssoc200.orno = 'SO''1'");
}

// Shows how the number before the order record steers the load: with 2 the order is passed but
// adds no condition, while with 6 the queue is limited to that order.
TEST(ActivityListTexts, SqlServerQueueReadsAsTheExampleAndTheOrderViewIsEscaped)
{
    Texts ss(kSqlServer);
    CActivityList list;
    const std::string sql = ss.First([&](CDataAccess& da) {
        da.LaodServiceActivities(kLoadQueue, Flags({5, 10}, "^AMS"), &list, kMarch1, kMarch31, 2, OrderRecord("SO1"));
    });
    const std::string where = sql.substr(sql.find("WHERE 1 = 1"));
    // Both sides go through Squeeze, so this compares the wording with the example and leaves the
    // spacing to the next check.
    EXPECT_EQ(Squeeze(where),
              Squeeze("WHERE 1 = 1 AND tssoc200.cwoc IN (N'AMS') AND ( tssoc210.asta = 5 OR tssoc210.asta = 10 ) AND (( "
                      "( tssoc210.pstm IS NULL or tssoc210.pstm >= {Ts '2024-03-01 00:00:00'}) and ( tssoc210.pstm IS "
                      "NULL or tssoc210.pstm <= {Ts '2024-03-31 23:59:59'})) ) and ( tssoc210.pstm IS NULL OR "
                      "tssoc200.ityn = 1 OR NOT EXISTS(SELECT tssoc206.orno FROM tssoc206 WHERE tssoc206.orno = "
                      "tssoc200.orno AND tssoc206.acln = tssoc210.acln ))"));
    // The same text again with its exact blanks, so a change in spacing fails here while the check
    // above still passes.
    EXPECT_EQ(where, "WHERE 1 = 1 AND tssoc200.cwoc IN (N'AMS') AND ( tssoc210.asta = 5  OR  tssoc210.asta = 10  )"
                     " AND ((  ( tssoc210.pstm IS NULL or  tssoc210.pstm >= {Ts '2024-03-01 00:00:00'})  and ("
                     " tssoc210.pstm IS NULL  or   tssoc210.pstm <= {Ts  '2024-03-31 23:59:59'})) ) "
                     " and ( tssoc210.pstm IS NULL   OR tssoc200.ityn = 1 OR NOT EXISTS(SELECT tssoc206.orno FROM "
                     "tssoc206 WHERE tssoc206.orno  = tssoc200.orno AND tssoc206.acln = tssoc210.acln )) ");

    // With both dates open, the order condition follows the status group directly, and the queue
    // condition closes the statement.
    const std::string byOrder = ss.First([&](CDataAccess& da) {
        da.LaodServiceActivities(kLoadQueue, Flags({5}), &list, kNone, kNone, 6, OrderRecord("SO'1"));
    });
    EXPECT_NE(byOrder.find("( tssoc210.asta = 5  ) AND tssoc210.orno = N'SO''1' and ( tssoc210.pstm IS NULL"),
              std::string::npos)
        << byOrder;
    const std::string planned = ss.First([&](CDataAccess& da) {
        da.LaodServiceActivities(kLoadPlanned, Flags({5}), &list, kMarch1, kMarch31, 6, OrderRecord("SO1"));
    });
    // The planned mode adds no order condition after the status group, even with 6. Its bounds
    // have no NULL alternative, and a comparison with NULL is never true in SQL, so activities
    // without a planned time drop out when a bound is given.
    EXPECT_EQ(planned.substr(planned.find(" AND ( tssoc210")),
              " AND ( tssoc210.asta = 5  ) AND  tssoc210.pstm >= {Ts '2024-03-01 00:00:00'} and tssoc210.pstm <= "
              "{Ts '2024-03-31 23:59:59'} AND tssoc200.ityn = 0 ");
    EXPECT_EQ(ss.First([&](CDataAccess& da) {
        da.LaodServiceActivities(kLoadQueue, Flags({}), &list, kMarch1, kMarch31, 2, OrderRecord("SO1"));
    }),
              "<none>");
}

// The Oracle counterparts of the activity loads: queue, all, by object and assigned to an
// engineer. Three of the four are compared in full.
TEST(ActivityListTexts, OracleForms)
{
    Texts ora(kOracle);
    CActivityList list;
    EXPECT_EQ(ora.First([&](CDataAccess& da) {
        da.LaodServiceActivities(kLoadQueue, Flags({5}, "", "^N1"), &list, kMarch1, kMarch31, 6, OrderRecord("SO1"));
    }),
              " SELECT tssoc210.* FROM tssoc210, tssoc200 WHERE tssoc210.orno = tssoc200.orno  AND tssoc200.csar IN "
              "(N'N1') AND ( tssoc210.asta = 5  ) AND ((  ( tssoc210.pstm IS NULL or TO_CHAR( tssoc210.pstm , "
              "'yyyy-mm-dd HH24:MI:SS') >= '2024-03-01 00:00:00')  and ( tssoc210.pstm IS NULL  or "
              "TO_CHAR(tssoc210.pstm, 'yyyy-mm-dd HH24:MI:SS') <= '2024-03-31 23:59:59')) )  AND tssoc210.orno = N'SO1'"
              " and ( tssoc210.pstm IS NULL   OR tssoc200.ityn = 1 OR NOT EXISTS(SELECT tssoc206.orno FROM tssoc206 "
              "WHERE tssoc206.orno  = tssoc200.orno AND tssoc206.acln = tssoc210.acln )) ");
    const std::string all = ora.First([&](CDataAccess& da) {
        da.LaodServiceActivities(kLoadAll, Flags({5}), &list, kNone, kMarch31, 2, OrderRecord("SO1"));
    });
    // kLoadAll with only an end date gives a single bound without a NULL alternative, and nothing
    // follows it: no order condition, no queue condition and no sorting.
    EXPECT_EQ(all.substr(all.find(" AND ( tssoc210")),
              " AND ( tssoc210.asta = 5  ) AND TO_CHAR( tssoc210.pstm , 'yyyy-mm-dd HH24:MI:SS') <= "
              "'2024-03-31 23:59:59'");

    CConfigurationRecord cfg;
    cfg.ccfg = "CF'1";
    // The configuration condition comes before the status group, and the result is sorted by crob,
    // oseq and then pstm, so activities of one object come out together.
    EXPECT_EQ(ora.First([&](CDataAccess& da) {
                  da.LoadServiceActivitiesByObjects(Flags({10}), cfg, &list, kMarch1, kMarch31);
              }),
              " SELECT tssoc210.* FROM tssoc210, tssoc200 WHERE tssoc210.orno = tssoc200.orno  AND tssoc210.ccfg = "
              "N'CF''1' AND ( tssoc210.asta = 10  ) AND TO_CHAR(tssoc210.pstm, 'yyyy-mm-dd HH24:MI:SS') >= "
              "'2024-03-01 00:00:00' AND TO_CHAR(tssoc210.pstm, 'yyyy-mm-dd HH24:MI:SS') <= '2024-03-31 23:59:59'"
              " ORDER BY tssoc210.crob, tssoc210.oseq, tssoc210.pstm");

    CEngineerRecord engineer;
    engineer.emno = "E'4";
    // The dates and the NOT NULL condition test tssoc206.pstm, the time on the joined assignment
    // row, while the sorting uses tssoc210.pstm. Swapping the two tables would still be valid SQL
    // but select other rows.
    EXPECT_EQ(ora.First([&](CDataAccess& da) {
                  da.LoadAssignedServiceActivities(engineer, Flags({10}), &list, kMarch1, kMarch31);
              }),
              " SELECT tssoc210.*, tssoc206.asln FROM tssoc210, tssoc200, tssoc206 WHERE tssoc210.orno = tssoc200.orno "
              " AND tssoc206.orno = tssoc200.orno AND tssoc206.acln = tssoc210.acln  AND tssoc206.emno = N'E''4' AND "
              "tssoc200.ityn = 0  AND ( tssoc210.asta = 10  ) AND TO_CHAR(tssoc206.pstm, 'yyyy-mm-dd HH24:MI:SS') >= "
              "'2024-03-01 00:00:00' AND TO_CHAR(tssoc206.pstm, 'yyyy-mm-dd HH24:MI:SS') <= '2024-03-31 23:59:59'"
              " AND tssoc206.pstm IS NOT NULL   ORDER BY tssoc210.pstm ");
}

// Each call leaves one bound open, the end for the objects and the begin for the engineer, so each
// statement must carry exactly the other one.
TEST(ActivityListTexts, SqlServerObjectsAndAssignedTails)
{
    Texts ss(kSqlServer);
    CActivityList list;
    CConfigurationRecord cfg;
    cfg.ccfg = "CF1";
    const std::string objects = ss.First([&](CDataAccess& da) {
        da.LoadServiceActivitiesByObjects(Flags({10}, "^AMS"), cfg, &list, kMarch1, kNone);
    });
    EXPECT_EQ(objects.substr(objects.find(" WHERE 1 = 1")),
              " WHERE 1 = 1 AND tssoc210.ccfg = N'CF1' AND tssoc200.cwoc IN (N'AMS') AND ( tssoc210.asta = 10  )"
              " AND tssoc210.pstm >= {Ts  '2024-03-01 00:00:00'} ORDER BY tssoc210.crob, tssoc210.oseq, tssoc210.pstm");
    CEngineerRecord engineer;
    engineer.emno = "E3";
    const std::string assigned = ss.First([&](CDataAccess& da) {
        da.LoadAssignedServiceActivities(engineer, Flags({10}), &list, kNone, kMarch31);
    });
    // The expected column list contains a real tab between these two columns, so replacing it with
    // a blank breaks the match.
    EXPECT_NE(assigned.find("tssoc200.ccfg,\ttscfg220.cadr, "), std::string::npos);
    EXPECT_EQ(assigned.substr(assigned.find(" WHERE 1 = 1")),
              " WHERE 1 = 1 AND tssoc206.emno = N'E3' AND tssoc200.orno = tssoc206.orno  AND tssoc200.ityn = 0  AND ("
              " tssoc210.asta = 10  ) AND  tssoc206.pstm <= {Ts '2024-03-31 23:59:59'} AND tssoc206.pstm IS NOT NULL "
              "  ORDER BY tssoc210.pstm ");
}

TEST(ActivityReadTexts, SingleActivityStatementsAndLookUps)
{
    Texts ss(kSqlServer), ora(kOracle);
    std::string out;
    EXPECT_EQ(ss.First([&](CDataAccess& da) { da.GetActivitiesForOrder(OrderRecord("SO'1"), out); }),
              " SELECT tssoc210.acln FROM tssoc210 WHERE tssoc210.orno = N'SO''1'");
    // This record is reused by the reads and look-ups below, which expect SO1, 10, C1, OB1 and 1
    // in their conditions, so LoadActivity must not change these fields when its statement fails.
    CActivityRecord a = ActivityRecord("SO1", 10, {.ccfg = "C1", .crob = "OB1", .oseq = "1"});
    const std::string load = ss.First([&](CDataAccess& da) { da.LoadActivity(&a); });
    EXPECT_EQ(load.substr(load.find("WHERE")), "WHERE 1 = 1 AND tssoc210.acln = 10 AND tssoc200.orno = N'SO1' ");
    // In Oracle the first statement merely looks for the activity by its key. First returns
    // nothing beyond that, so any later read is not checked here.
    EXPECT_EQ(ora.First([&](CDataAccess& da) { da.LoadActivity(&a); }),
              "SELECT tssoc210.acln FROM tssoc210 WHERE tssoc210.orno = N'SO1' AND tssoc210.acln = 10");
    const std::string preferred =
        ss.First([&](CDataAccess& da) { da.GetPreferredEngineerForActivity(ActivityRecord("SO'1", 10), out); });
    EXPECT_EQ(preferred.substr(preferred.find("WHERE")), "WHERE tssoc200.orno = 'SO''1' AND tssoc210.acln = 10");

    // The worked examples, each beginning with one blank; the activity number is followed by a blank.
    EXPECT_EQ(ss.First([&](CDataAccess& da) { da.GetObjectDesc(a, &out); }),
              " SELECT tscfg200.dsca FROM tscfg200 WHERE  tscfg200.ccfg = N'C1' AND  tscfg200.crob = N'OB1' AND  "
              "tscfg200.oseq = N'1'");
    EXPECT_EQ(ss.First([&](CDataAccess& da) { da.GetActivitySpecificEngineer(a, &out); }),
              " SELECT tsmdm140.dsca FROM tsmdm140, tssoc206 WHERE tssoc206.orno = N'SO1' AND  tssoc206.acln = 10 AND "
              "tssoc206.emno = tsmdm140.emno");
    EXPECT_EQ(ss.First([&](CDataAccess& da) { da.GetEngineerFromOrder(a, &out); }),
              " SELECT tsmdm140.dsca FROM tsmdm140, tssoc200 WHERE tssoc200.orno = N'SO1' AND tssoc200.emno = "
              "tsmdm140.emno");
    EXPECT_EQ(
        ss.First([&](CDataAccess& da) { da.GetActivitySpecificEngineer(ActivityRecord("SO'1", 10), &out); }),
        " SELECT tsmdm140.dsca FROM tsmdm140, tssoc206 WHERE tssoc206.orno = N'SO''1' AND  tssoc206.acln = 10 AND "
        "tssoc206.emno = tsmdm140.emno");
    // The leading blank of " C1" has to survive into the literal: the code is not trimmed before
    // it is used as a key.
    EXPECT_EQ(ss.First([&](CDataAccess& da) { da.GetConfigurationDesc(" C1", &out); }),
              " SELECT ISNULL(tscfg220.dsca,'') FROM tscfg220 WHERE tscfg220.ccfg = N' C1' ");
    // Oracle replaces a missing description with N' ' because it treats an empty string as NULL,
    // so NVL with '' would change nothing.
    EXPECT_EQ(ora.First([&](CDataAccess& da) { da.GetConfigurationDesc("C'1", &out); }),
              " SELECT NVL(tscfg220.dsca,N' ') FROM tscfg220 WHERE tscfg220.ccfg = N'C''1' ");
    // Filled beforehand, so the check after the call proves that a code of blanks empties the
    // output. Such a code counts as success and needs no statement.
    out = "old";
    EXPECT_EQ(ss.First([&](CDataAccess& da) { EXPECT_TRUE(da.GetConfigurationDesc("   ", &out)); }), "<none>");
    EXPECT_EQ(out, "");

    CAddressRecord address;
    address.nama = "kept";
    // An empty address code is handled differently from a blank configuration code: the call
    // returns false, sends nothing and leaves the record untouched, as the kept name shows.
    EXPECT_EQ(ss.First([&](CDataAccess& da) { EXPECT_FALSE(da.GetAddressDetails("", &address)); }), "<none>");
    EXPECT_EQ(address.nama, "kept");
    EXPECT_EQ(ss.First([&](CDataAccess& da) { da.GetAddressDetails("A'1", &address); }),
              "SELECT tccom130.* FROM tccom130 WHERE tccom130.cadr = N'A''1'");
}
