// Order lists, single order reads and the order completion on the real
// database: the SQL Server dialect, and the Oracle statements that PostgreSQL
// also runs, which must fill the same fields.
#include "order_activity_fixture.h"

#include <functional>

namespace {
std::vector<std::string> Numbers(COrderList& list)
{
    return Fields<COrderList, COrderRecord>(list, [](const COrderRecord& o) { return Trim(o.orno); }, false);
}
std::vector<std::string> AllFields(COrderList& list)
{
    return Fields<COrderList, COrderRecord>(list, [](const COrderRecord& o) { return OrderFields(o); });
}
} // namespace

TEST_F(OrderActivityFixture, QueueAndPlannedOrdersAgreeInBothDialects)
{
    Seed();
    COrderList queue, oracleQueue;
    ASSERT_TRUE(da.LoadServiceOrders(kLoadQueue, Selection(), &queue, kMarch1, kMarch31)) << ErrLog();
    ASSERT_TRUE(ora.LoadServiceOrders(kLoadQueue, Selection(), &oracleQueue, kMarch1, kMarch31)) << ErrLog();
    // Unplanned, interrupted or without engineer; SO4 lies after the period.
    auto numbers = Numbers(queue);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"SO'5", "SO1", "SO3", "SO8"}));
    EXPECT_EQ(AllFields(queue), AllFields(oracleQueue));

    COrderRecord so1;
    so1.orno = "SO1      ";  // char(9)
    ASSERT_TRUE(queue.Find(so1));
    EXPECT_EQ(OrderFields(so1), "SO1|CF1|5||-|0|10|A4|Head office/Coolsingel/40/Rotterdam/3000 CC|Config one|"
                                "Anna/Bram/||Anna");  // the first activity's object has no engineer
    COrderRecord so3;
    so3.orno = "SO3      ";
    ASSERT_TRUE(queue.Find(so3));
    EXPECT_EQ(OrderFields(so3), "SO3||10|E1|2024-03-31 23:59:59|1|00||////||//||");

    COrderList planned, oraclePlanned;
    ASSERT_TRUE(da.LoadServiceOrders(kLoadPlanned, Selection(), &planned, kMarch1, kMarch31));
    ASSERT_TRUE(ora.LoadServiceOrders(kLoadPlanned, Selection(), &oraclePlanned, kMarch1, kMarch31));
    EXPECT_EQ(Numbers(planned), (std::vector<std::string>{"SO7", "SO6", "SO2"}));
    EXPECT_EQ(Numbers(oraclePlanned), Numbers(planned));
    EXPECT_EQ(AllFields(planned), AllFields(oraclePlanned));
    // SO2: a configuration without description and an address code without a row; SO6 before it had names.
    COrderRecord so2;
    so2.orno = "SO2      ";
    ASSERT_TRUE(oraclePlanned.Find(so2));
    EXPECT_EQ(OrderFields(so2), "SO2|CF2|10|E3|2024-03-10 09:00:00|0|01|NOADDR|////||//Chloe||Chloe");

    COrderList all, oracleAll;  // no period: every order, also SO4, which has no activity
    ASSERT_TRUE(da.LoadServiceOrders(kLoadAll, Selection(), &all, CDateTime(), CDateTime()));
    ASSERT_TRUE(ora.LoadServiceOrders(kLoadAll, Selection(), &oracleAll, CDateTime(), CDateTime()));
    EXPECT_EQ(all.GetCount(), 8u);
    EXPECT_EQ(AllFields(all), AllFields(oracleAll));
    COrderRecord so4;
    so4.orno = "SO4      ";
    ASSERT_TRUE(all.Find(so4));
    EXPECT_EQ(so4.objectEngineerName + "|" + so4.preferredEngineer, "|Anna");
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(OrderActivityFixture, OracleCompletionQueriesEachAddressOnce)
{
    Seed();
    COrderList list;
    ASSERT_TRUE(ora.LoadServiceOrders(kLoadQueue, Selection(), &list, kMarch1, kMarch31));
    ASSERT_TRUE(ora.LoadServiceOrders(kLoadPlanned, Selection(), &list, kMarch1, kMarch31));
    ASSERT_TRUE(ora.LoadServiceOrders(kLoadQueue, Selection(), &list, kMarch1, kMarch31));
    // A4 (SO1, SO8, twice each), A1 (SO'5, SO7), NOADDR (no row, SO2): one query per code.
    EXPECT_EQ(Count("FROM tccom130"), 3u);
    EXPECT_EQ(ora.m_addressCache.GetCount(), 3u);
    CAddressRecord unknown;
    unknown.cadr = "NOADDR";
    ASSERT_TRUE(ora.m_addressCache.Find(unknown));
    EXPECT_EQ(unknown.nama + unknown.pstc, "");
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(OrderActivityFixture, FailedAddressQueryIsNotCached)
{
    Seed();
    auto check = Check();
    COrderRecord order;
    order.orno = "SO1";
    order.ccfg = "CF1";
    order.lcad = "A4       ";
    ASSERT_TRUE(check.Exec("ALTER TABLE tccom130 RENAME TO tccom130_away"));
    EXPECT_TRUE(ora.GetRemainingOrderFields(&order, 1));  // the address failure is the look-up's own
    EXPECT_EQ(order.nama, "");
    EXPECT_EQ(order.cfgDescription, "Config one");
    EXPECT_EQ(ora.m_addressCache.GetCount(), 0u);
    EXPECT_NE(ErrLog().find(" GetAddressDetails: "), std::string::npos);
    ASSERT_TRUE(check.Exec("ALTER TABLE tccom130_away RENAME TO tccom130"));
    EXPECT_TRUE(ora.GetRemainingOrderFields(&order, 1));
    EXPECT_EQ(order.nama, "Head office");
    EXPECT_EQ(Count("FROM tccom130"), 2u);

    CAddressRecord address;
    address.nama = "old";
    EXPECT_TRUE(ora.GetAddressDetails("ZZ", &address));
    EXPECT_EQ(address.cadr + "|" + address.nama, "ZZ|");
}

TEST_F(OrderActivityFixture, CompletionModesAndStaleNames)
{
    Seed();
    COrderRecord order;
    order.orno = "SO3";  // no configuration; its activity has no object
    order.tecaName = order.tecbName = order.objectEngineerName = order.preferredEngineer = "stale";
    order.cfgDescription = order.nama = "stale";
    ASSERT_TRUE(ora.GetRemainingOrderFields(&order, 2));
    EXPECT_EQ(order.tecaName + order.tecbName + order.objectEngineerName + order.preferredEngineer, "");
    EXPECT_EQ(order.cfgDescription + order.nama, "stalestale");  // mode 2: engineers only
    ASSERT_TRUE(ora.GetRemainingOrderFields(&order, 1));
    EXPECT_EQ(order.cfgDescription + order.nama, "");
    const size_t sent = oracleSent.size();
    ASSERT_TRUE(ora.GetRemainingOrderFields(&order, 3));
    EXPECT_EQ(oracleSent.size(), sent);
    EXPECT_EQ(ErrLog(), "");
}

// The Oracle completion of an order is what Get Latest Data sends for each
// changed order: its reads are prepared once a session, and the statements
// observed still carry their values written in.
TEST_F(OrderActivityFixture, OrderCompletionReadsAreKeptPrepared)
{
    Seed();
    for (int round = 0; round < 2; ++round)
        for (const char* orno : {"SO1", "SO3"}) {  // with a configuration and technicians, and without
            COrderRecord order;
            order.orno = orno;
            order.ccfg = std::string(orno) == "SO1" ? "CF1" : "";
            order.lcad = "A4";
            ASSERT_TRUE(ora.GetRemainingOrderFields(&order, 1)) << ErrLog();
            if (order.ccfg.empty()) continue;
            EXPECT_EQ(order.cfgDescription + "|" + order.tecaName + "/" + order.tecbName + "|" +
                          order.preferredEngineer,
                      "Config one|Anna/Bram|Anna");
        }
    EXPECT_EQ(Count("SELECT tscfg220.dsca FROM tscfg220 WHERE tscfg220.ccfg = N'CF1'"), 2u);
    EXPECT_EQ(Count("SELECT tsmdm140.dsca FROM tsmdm140 WHERE tsmdm140.emno = N'E2"), 2u);  // padded as read
    EXPECT_EQ(Count("WHERE  tssoc210.orno = N'SO3')"), 2u);
    const char* const reads[] = {
        "SELECT tscfg220.dsca FROM tscfg220 WHERE tscfg220.ccfg = $1",
        "SELECT tscfg220.teca, tscfg220.tecb, tscfg220.tecr FROM tscfg220 WHERE tscfg220.ccfg = $1",
        "SELECT tsmdm140.dsca FROM tsmdm140 WHERE tsmdm140.emno = $1",
        "WHERE tssoc210.orno = $2)",
        "WHERE  tssoc210.orno = $2)",
        "tscfg200 WHERE tscfg200.ccfg = $1 AND tscfg200.crob = $2 AND tscfg200.oseq = $3 )",
    };
    for (const std::string read : reads) ExpectOneKeptStatement(ora, read);
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(OrderActivityFixture, ByConfigurationAndAssignedOrders)
{
    Seed();
    COrderList byConfiguration;
    ASSERT_TRUE(da.LoadServiceOrdersByConfiguration(kLoadAll, Selection(), &byConfiguration, kMarch1, kMarch31));
    // By configuration, then planned start; the last second of the period is in, the next midnight is not.
    EXPECT_EQ(Numbers(byConfiguration), (std::vector<std::string>{"SO3", "SO7", "SO6", "SO2"}));
    COrderRecord so7;
    so7.orno = "SO7      ";
    ASSERT_TRUE(byConfiguration.Find(so7));
    // The configuration's description comes with the row: the bar's text.
    EXPECT_EQ(Trim(so7.nama) + "|" + Trim(so7.pstc) + "|" + so7.cfgDescription + so7.preferredEngineer,
              "Site one|1000 AA|Config one");
    COrderList queue;
    ASSERT_TRUE(da.LoadServiceOrdersByConfiguration(kLoadQueue, Selection(), &queue, kMarch1, kMarch31));
    auto queued = Numbers(queue);  // no assignment line, or interrupted; NULL starts sort anywhere in their group
    std::sort(queued.begin() + 2, queued.begin() + 4);
    EXPECT_EQ(queued, (std::vector<std::string>{"SO3", "SO6", "SO'5", "SO1", "SO8"}));

    CEngineerRecord engineer;
    engineer.emno = "E'4";
    COrderList assigned;
    ASSERT_TRUE(da.LoadAssignedServiceOrders(engineer, Selection(), &assigned, kMarch1, kMarch31));
    EXPECT_EQ(Numbers(assigned), (std::vector<std::string>{"SO7"}));
    engineer.emno = "E1";  // SO3 is interrupted, SO6 planned
    ASSERT_TRUE(da.LoadAssignedServiceOrders(engineer, Selection(), &assigned, kMarch1, kMarch31));
    EXPECT_EQ(Numbers(assigned), (std::vector<std::string>{"SO7", "SO6"}));
    // Several engineers in one statement: each gets its own rows.
    CEngineerRecord daan;
    daan.emno = "E'4";
    std::vector<COrderList> lists;
    ASSERT_TRUE(da.LoadAssignedServiceOrders({daan, engineer}, Selection(), lists, kMarch1, kMarch31));
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(Numbers(lists[0]), (std::vector<std::string>{"SO7"}));
    EXPECT_EQ(Numbers(lists[1]), (std::vector<std::string>{"SO6"}));
    EXPECT_EQ(ErrLog(), "");

    auto check = Check();
    ASSERT_TRUE(check.Exec("DROP TABLE tccom130"));
    EXPECT_FALSE(da.LoadAssignedServiceOrders(engineer, Selection(), &assigned, kMarch1, kMarch31));
    EXPECT_EQ(assigned.GetCount(), 2u);
    EXPECT_NE(ErrLog().find(" LoadAssignedServiceOrders: "), std::string::npos);
    EXPECT_FALSE(da.LoadAssignedServiceOrders({daan, engineer}, Selection(), lists, kMarch1, kMarch31));
    EXPECT_TRUE(lists[0].IsEmpty() && lists[1].IsEmpty());
}

// The Oracle forms join the address and the configuration with outer-join
// marks, which the bridge turns into joins: every order read gives the rows
// and fields of the joined form, orders without an address row, without a
// location code or without a configuration included.
TEST_F(OrderActivityFixture, OuterJoinedOracleReadsGiveTheJoinedFormsRows)
{
    Seed();
    const auto fields = [](const COrderRecord& o) {
        return OrderFields(o) + "|" + DateText(o.pftm) + "|" + DateText(o.lftm);
    };
    const auto listed = [&fields](COrderList& list) { return Fields<COrderList, COrderRecord>(list, fields, false); };
    CEngineerRecord e1, daan;
    e1.emno = "E1";
    daan.emno = "E'4";
    struct Case {
        const char* name;
        std::function<bool(CDataAccess&, COrderList&)> read;
    };
    const Case cases[] = {
        {"by configuration, all",
         [](CDataAccess& d, COrderList& l) {
             return d.LoadServiceOrdersByConfiguration(kLoadAll, Selection(), &l, kMarch1, kMarch31);
         }},
        {"by configuration, queue",
         [](CDataAccess& d, COrderList& l) {
             return d.LoadServiceOrdersByConfiguration(kLoadQueue, Selection(), &l, kMarch1, kMarch31);
         }},
        {"by configuration, planned, no period",
         [](CDataAccess& d, COrderList& l) {
             return d.LoadServiceOrdersByConfiguration(kLoadPlanned, Selection(), &l, CDateTime(), CDateTime());
         }},
        {"assigned to E1",
         [&e1](CDataAccess& d, COrderList& l) {
             return d.LoadAssignedServiceOrders(e1, Selection(), &l, kMarch1, kMarch31);
         }},
        {"assigned to E'4",
         [&daan](CDataAccess& d, COrderList& l) {
             return d.LoadAssignedServiceOrders(daan, Selection(), &l, kMarch1, kMarch31);
         }},
    };
    for (const Case& c : cases) {
        COrderList joined, marked;
        ASSERT_TRUE(c.read(da, joined)) << c.name;
        ASSERT_TRUE(c.read(ora, marked)) << c.name << "\n" << ErrLog();
        EXPECT_GT(joined.GetCount(), 0u) << c.name;
        EXPECT_EQ(listed(marked), listed(joined)) << c.name;
    }
    for (const char* number : {"SO1", "SO2", "SO3", "SO4", "SO'5", "SO6", "SO7", "SO8"}) {
        COrderRecord joined, marked;
        joined.orno = marked.orno = number;
        ASSERT_TRUE(da.GetOrder(&joined)) << number;
        ASSERT_TRUE(ora.GetOrder(&marked)) << number << "\n" << ErrLog();
        EXPECT_EQ(fields(marked), fields(joined)) << number;
    }
    EXPECT_EQ(ErrLog(), "");
    // Each read went to the server with its marks, as a real Oracle server takes it.
    std::lock_guard lock(sentMutex);
    EXPECT_GE(std::count_if(oracleSent.begin(), oracleSent.end(),
                            [](const std::string& sql) { return sql.find("(+)") != std::string::npos; }),
              std::ssize(cases) + 8);
}

TEST_F(OrderActivityFixture, SingleOrderReads)
{
    Seed();
    COrderRecord order;
    order.orno = "SO1";
    order.tecaName = "kept";
    order.contract = "dropped";
    ASSERT_TRUE(da.GetOrder(&order));
    EXPECT_EQ(Trim(order.lcad) + "|" + order.nama + "|" + order.tecaName + "|" + order.contract, "A4|Head office|kept|");
    COrderRecord missing;
    missing.orno = "SO9";
    missing.nama = "same";
    EXPECT_FALSE(da.GetOrder(&missing));
    EXPECT_EQ(missing.nama, "same");

    // Read again all at once, each order ends as a read of its own leaves it:
    // an unknown number keeps its values, a number given twice is filled
    // twice, a quote in a number is escaped.
    for (CDataAccess* dialect : {&da, &ora}) {
        std::vector<COrderRecord> several(5);
        const char* numbers[] = {"SO2", "SO9", "SO'5", "SO1", "SO2"};
        for (std::size_t i = 0; i < several.size(); ++i) {
            several[i].orno = numbers[i];
            several[i].nama = "before";
            several[i].tecaName = "kept";
        }
        std::vector<COrderRecord> oneByOne = several;
        for (COrderRecord& o : oneByOne) dialect->GetOrder(&o);
        ASSERT_TRUE(dialect->GetOrders(several)) << ErrLog();
        for (std::size_t i = 0; i < several.size(); ++i)
            EXPECT_EQ(OrderFields(several[i]), OrderFields(oneByOne[i])) << numbers[i];
        EXPECT_EQ(several[1].nama, "before");
        EXPECT_EQ(several[0].tecaName, "kept");
    }
    EXPECT_EQ(ErrLog(), "");

    COrderRecord assigned, oracleAssigned;
    assigned.orno = oracleAssigned.orno = "SO1";
    assigned.lcad = oracleAssigned.lcad = "A4";
    assigned.ccfg = oracleAssigned.ccfg = "CF1";
    ASSERT_TRUE(da.LoadAssignedOrder(&assigned));
    ASSERT_TRUE(ora.LoadAssignedOrder(&oracleAssigned));
    for (const COrderRecord* o : {&assigned, &oracleAssigned}) {
        EXPECT_EQ(Trim(o->contract) + Trim(o->quotation) + Trim(o->shipto) + Trim(o->cstp) + Trim(o->project),
                  "K1Q1B1REPP1");
        EXPECT_EQ(OrderFields(*o), "SO1|CF1|0||1899-12-30 00:00:00|0|00|A4|Head office/Coolsingel/40/Rotterdam/3000 CC|Config one|"
                                   "Anna/Bram/||Anna");
    }
    COrderRecord noCode;  // no location code: the address stays; an unknown one empties it
    noCode.orno = "SO6";
    noCode.nama = "kept";
    ASSERT_TRUE(da.LoadAssignedOrder(&noCode));
    EXPECT_EQ(noCode.nama, "kept");
    noCode.orno = "SO2";
    noCode.lcad = "NOADDR   ";
    ASSERT_TRUE(da.LoadAssignedOrder(&noCode));
    EXPECT_EQ(noCode.nama + "|" + noCode.lcad + "|" + noCode.preferredEngineer, "|NOADDR|Chloe");
    missing.orno = "SO9";
    EXPECT_TRUE(da.LoadAssignedOrder(&missing));
    EXPECT_EQ(missing.nama, "same");

    struct Case { const char* orno; const char* sqlServer; const char* oracle; };
    const Case cases[] = {
        {"SO1", "Anna", "Anna"},
        {"SO2", "Chloe", "Chloe"},
        {"SO'5", "Anna", "Anna"},  // the quote is doubled
        {"SO8", "Bram", "   "},    // blanks are a name on Oracle only
    };
    for (const auto& c : cases) {
        COrderRecord o;
        o.orno = c.orno;
        o.ccfg = Check().Scalar(std::string("SELECT ccfg FROM tssoc200 WHERE orno = '") + EscapeSql(c.orno) + "'");
        std::string name = "unset", oracleName = "unset";
        ASSERT_TRUE(da.GetPreferrredEngineerForOrder(o, name));
        ASSERT_TRUE(ora.GetPreferrredEngineerForOrder(o, oracleName));
        EXPECT_EQ(name, c.sqlServer) << c.orno;
        EXPECT_EQ(oracleName, c.oracle) << c.orno;
    }
    EXPECT_EQ(ErrLog(), "");

    // A read that fails leaves every order as it was, and says so: a number
    // with the mark an IN list is cut at is not sent at all.
    std::vector<COrderRecord> marked(1);
    marked[0].orno = "SO\x1f" "1";
    marked[0].nama = "before";
    EXPECT_FALSE(da.GetOrders(marked));
    EXPECT_EQ(marked[0].nama, "before");
    EXPECT_NE(ErrLog().find(" GetOrders: An order number"), std::string::npos) << ErrLog();
    std::vector<COrderRecord> unread(1);
    unread[0].orno = "SO1";
    unread[0].nama = "before";
    ASSERT_TRUE(Check().Exec("DROP TABLE tccom130"));
    EXPECT_FALSE(da.GetOrders(unread));
    EXPECT_EQ(unread[0].nama, "before");
    EXPECT_NE(ErrLog().find(" GetOrders: "), std::string::npos);
}
