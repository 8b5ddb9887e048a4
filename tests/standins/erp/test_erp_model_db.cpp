// The ERP stand-in in model mode, seeded from a demo ERP database, driven by
// the session's call builders: what it answers reads back, through the
// board's record conversions, as the rows the database holds.
#include "erp/erp_session.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "records/erp_lines.h"
#include "records_compare.h"
#include "records/tokenizer.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"
#include "support/standin_process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace erpmodeltest;

namespace {

// Runs the query and turns its rows into records through one reused Binding. Because it returns a
// value it can only record failures with EXPECT, not stop the test, so a failed query gives an
// empty vector and the caller's own size check has to end the case.
template <class Record, class Binding>
std::vector<Record> Read(CDbConnection& db, const std::string& sql)
{
    std::vector<Record> out;
    CDbError error;
    auto rs = db.Query(sql, error);
    EXPECT_TRUE(rs) << error.text;
    if (!rs) return out;
    Binding row;
    while (!rs->IsEOF()) {
        EXPECT_TRUE(rs->Bind(row, error)) << error.text;
        Record r;
        r.FromBinding(row);
        out.push_back(r);
        // When the step to the next row fails, the rows read so far are returned, which is why
        // callers that know the count compare it.
        if (!rs->MoveNext(error)) break;
    }
    return out;
}

// Splits an answer holding several records at the character with code 1 between them, so "A\1B"
// gives "A" and "B".
std::vector<std::string> Entries(const std::string& text)
{
    std::vector<std::string> out;
    CStringTokenizer t;
    t.AddDelimiter('\1').SetText(text);
    while (auto entry = t.NextToken()) out.push_back(*entry);
    return out;
}

class ErpModelDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(database.IsReady()) << database.Error();
        // SKEDRA_SOURCE_DIR has to be set in the environment, since a std::string cannot be built
        // from the null pointer getenv gives otherwise.
        const std::string script = std::string(std::getenv("SKEDRA_SOURCE_DIR")) + "/db/generate_demo.py";
        const std::string sqlFile = folder.File("demo.sql");
        // The tests count on these arguments: 12 orders are expected in the order table and 2
        // activities under each of them.
        ASSERT_EQ(std::system(("python3 '" + script + "' --engineers 4 --orders 12 --activities 2 --days 7 --output '" +
                               sqlFile + "'")
                                  .c_str()),
                  0);
        std::ifstream in(sqlFile);
        std::stringstream sql;
        sql << in.rdbuf();
        testsupport::COdbcTestConnection check(database.ConnectionString());
        ASSERT_TRUE(check.Exec(sql.str())) << check.LastError();

        CDbError error;
        ASSERT_TRUE(db.Open(database.ConnectionString(), error)) << error.text;

        // The process receives its environment when it starts, so the connection string has to be
        // set before Start, and the demo rows have to be loaded by then as well.
        standin.SetEnvironment({"SKEDRA_ERP_STANDIN_DB=" + database.ConnectionString()});
        ASSERT_TRUE(standin.Start()) << standin.Error();
        session.SetClassRegistryPath(standin.WriteClassRegistry({"Vorn.Application"}));
        session.SetVersion(CErpSession::VersionText(6));
        // The model answers for this company. The reschedule test switches to 999 and gets "-1"
        // for the same order.
        session.SetCompany(100);
        ASSERT_EQ(session.Connect(""), 0);
    }

    testsupport::CPgTestDatabase database;
    testsupport::CTempFolder folder;
    CDbConnection db;
    testsupport::CStandinProcess standin{SKEDRA_ERP_STANDIN, {"--mode", "model"}};
    CErpSession session;
};

} // namespace

TEST_F(ErpModelDb, OrdersActivitiesAndAssignmentsReadBackAsTheDatabaseHoldsThem)
{
    const auto orders = Read<COrderRecord, COrderBinding>(db, "SELECT tssoc200.* FROM tssoc200 ORDER BY orno");
    ASSERT_EQ(orders.size(), 12u);
    size_t assignments = 0;
    for (const auto& order : orders) {
        SCOPED_TRACE(order.orno);
        std::string text;
        ASSERT_EQ(session.GetFullOrderDetails(order, &text), "0");
        // Starts as a copy of the database row, so a field the answer does not carry keeps its
        // value, and a difference can only come from what the answer did fill in.
        COrderRecord back = order;
        back.FromErpString(text);
        ExpectSameOrderDetails(back, order);

        // The order by acln pairs row i here with line i of the ERP's answer, because the loop
        // below compares them by index.
        const auto activities = Read<CActivityRecord, CActivityBinding>(
            db, "SELECT tssoc210.* FROM tssoc210 WHERE orno = '" + order.orno + "' ORDER BY acln");
        EXPECT_EQ(activities.size(), 2u);
        ASSERT_EQ(session.GetAllActivitiesDetails(order, &text), "0");
        const auto lines = Entries(text);
        // Has to be an ASSERT, since the loop indexes the database rows by the number of answered
        // lines.
        ASSERT_EQ(lines.size(), activities.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            CActivityRecord a;
            a.FromErpActivityLine(lines[i]);
            ExpectSameActivityLine(a, activities[i]);

            std::string detail;
            CActivityRecord key = activities[i];
            ASSERT_EQ(session.GetFullActivityDetails(key, &detail), "0");
            // Starts empty, unlike the order above, so the values compared here have to come from
            // the answer.
            CActivityRecord full;
            full.FromErpString(detail);
            ExpectSameActivityDetails(full, activities[i]);
        }

        testsupport::COdbcTestConnection check(database.ConnectionString());
        const std::string count =
            check.Scalar("SELECT count(*) FROM tssoc206 WHERE orno = '" + order.orno + "'");
        ASSERT_EQ(session.GetAllAssignmentsDetails(order, &text), "0");
        // Scalar returns the count as text, so the number of entries is turned into text for the
        // comparison.
        EXPECT_EQ(std::to_string(Entries(text).size()), count);
        assignments += Entries(text).size();
        ASSERT_EQ(session.GetAllEngineerDetails(order, &text), "0");
        for (const auto& entry : Entries(text)) {
            CAssignmentRecord line;
            line.FromErpLine(entry);
            EXPECT_EQ(TrimRight(line.orno), TrimRight(order.orno));
        }
    }
    // Without this, a database with no assignment lines would pass, as every count above would be
    // 0 on both sides.
    EXPECT_GT(assignments, 0u);
}

TEST_F(ErpModelDb, PlannedActivitiesReadBackAsTheDatabaseHoldsThem)
{
    // The outer join keeps planned activities that have no matching order activity; their asta is
    // then null.
    const auto planned = Read<CPlannedActivityRecord, CPlannedActivityBinding>(
        db, "SELECT tsspc200.*, tssoc210.asta FROM tsspc200 LEFT OUTER JOIN tssoc210 "
            "ON tssoc210.orno = tsspc200.orno AND tssoc210.acln = tsspc200.acln");
    ASSERT_FALSE(planned.empty());
    for (const auto& p : planned) {
        std::string text;
        ASSERT_EQ(session.ShowPlannedActivityDetails(p, &text), "0");
        CPlannedActivityRecord back;
        back.FromErpString(text);
        ExpectSamePlannedDetails(back, p);
    }
}

TEST_F(ErpModelDb, ARescheduleChangesTheModel)
{
    const auto orders = Read<COrderRecord, COrderBinding>(db, "SELECT tssoc200.* FROM tssoc200 ORDER BY orno");
    ASSERT_FALSE(orders.empty());
    // The lowest order number, so each run moves the same order.
    const COrderRecord order = orders.front();
    CEngineerRecord oldEngineer, newEngineer;
    oldEngineer.emno = order.emno;
    newEngineer.emno = "NEWENG";
    // The start is 12 March 2024 08:00 UTC and the finish two hours later, 10:00.
    const long start = 1710230400, finish = start + 7200;
    std::string details, second;
    ASSERT_EQ(session.RescheduleOrder(order, oldEngineer, newEngineer, start, finish, 0, &details, &second), "0");
    COrderRecord moved = order;
    moved.FromErpString(details);
    EXPECT_EQ(moved.emno, "NEWENG");
    EXPECT_EQ(ToCTime(moved.pstm), start);

    // Asked again, the ERP holds the new state.
    std::string text;
    ASSERT_EQ(session.GetFullOrderDetails(order, &text), "0");
    // Filled from the old row on purpose: it can equal the moved order only if the second answer
    // brings the new engineer and times itself.
    COrderRecord again = order;
    again.FromErpString(text);
    ExpectSameOrderDetails(again, moved);
    ASSERT_EQ(session.GetAllEngineerDetails(order, &text), "0");
    EXPECT_NE(text.find("NEWENG"), std::string::npos);

    // A call for another company fails, visibly.
    session.SetCompany(999);
    // Only the company differs from the successful call above, so the failure can be put down to
    // it.
    EXPECT_EQ(session.GetFullOrderDetails(order, &text), "-1");
}

namespace {

// The assignment lines the ERP holds for an order, as the board reads them.
std::vector<CActivityRecord> AssignmentLines(CErpSession& session, const COrderRecord& order)
{
    std::string text;
    // An EXPECT, because a function with a return value cannot use ASSERT. The test goes on with
    // whatever the text holds.
    EXPECT_EQ(session.GetAllAssignmentsDetails(order, &text), "0");
    std::vector<CActivityRecord> lines;
    for (const auto& entry : Entries(text)) {
        CActivityRecord line;
        line.FromErpAssignmentLine(entry);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

// Activities by Objects reschedules an activity with two empty engineers:
// the activity moves in time, and no engineer's line is blanked or added,
// whether the record names one of its lines or none.
TEST_F(ErpModelDb, AnActivityMovedWithoutEngineersKeepsItsLines)
{
    testsupport::COdbcTestConnection check(database.ConnectionString());
    // Picks an order whose line names an engineer, since a blanked line could not be noticed on
    // one that was empty before. The number is trimmed because the column may pad it.
    const std::string orno = TrimRight(check.Scalar("SELECT min(orno) FROM tssoc206 WHERE emno <> ''"));
    ASSERT_FALSE(orno.empty());
    const int acln = std::stoi(check.Scalar("SELECT min(acln) FROM tssoc206 WHERE orno = '" + orno + "'"));
    const int asln = std::stoi(
        check.Scalar("SELECT min(asln) FROM tssoc206 WHERE orno = '" + orno + "' AND acln = " + std::to_string(acln)));
    const auto activities = Read<CActivityRecord, CActivityBinding>(
        db, "SELECT tssoc210.* FROM tssoc210 WHERE orno = '" + orno + "' AND acln = " + std::to_string(acln));
    ASSERT_EQ(activities.size(), 1u);
    // The order number alone is enough to ask for the assignment lines.
    COrderRecord order;
    order.orno = orno;

    // Reduces each line to its number and engineer, such as "1:E00002". Times are left out because
    // the move may change them, while a blanked, added or lost line still changes the list.
    auto engineers = [](const std::vector<CActivityRecord>& lines) {
        std::vector<std::string> out;
        for (const auto& line : lines) out.push_back(std::to_string(line.asln) + ":" + TrimRight(line.emno));
        return out;
    };
    const auto before = engineers(AssignmentLines(session, order));
    ASSERT_FALSE(before.empty());

    long start = 1710230400;  // 12 March 2024 08:00 UTC
    // The first round names an existing line and the second names none, with 0. Both begin from
    // the activity as the database held it at the start.
    for (const int recordLine : {asln, 0}) {
        SCOPED_TRACE(recordLine);
        CActivityRecord activity = activities.front();
        activity.asln = recordLine;
        const CEngineerRecord none;
        std::string details, second;
        ASSERT_EQ(session.RescheduleActivity(activity, none, none, start, start + 3600, &details, &second), "0");
        CActivityRecord moved;
        moved.FromErpString(details);
        EXPECT_EQ(ToCTime(moved.pstm), start);
        EXPECT_EQ(ToCTime(moved.pftm), start + 3600);
        EXPECT_EQ(engineers(AssignmentLines(session, order)), before);
        // The second round asks for 13 March 08:00, so its time checks cannot pass on what the
        // first round left behind.
        start += 86400;
    }
}

// A finish-edge resize of a planned activity: the ERP takes the new finish
// and the duration that goes with it, and holds them afterwards.
TEST_F(ErpModelDb, APlannedActivityResizedKeepsItsNewDuration)
{
    // The sort makes the first row the same one in each run.
    const auto planned = Read<CPlannedActivityRecord, CPlannedActivityBinding>(
        db, "SELECT tsspc200.*, tssoc210.asta FROM tsspc200 LEFT OUTER JOIN tssoc210 "
            "ON tssoc210.orno = tsspc200.orno AND tssoc210.acln = tsspc200.acln ORDER BY ccfg, crac, aseq");
    ASSERT_FALSE(planned.empty());
    const CPlannedActivityRecord p = planned.front();
    // 90 * 60 is 5400 seconds, which is the 1.5 hours expected in adur. 1.5 has an exact binary
    // form, so comparing with EXPECT_EQ works.
    const long start = 1710230400, finish = start + 90 * 60;
    std::string details;
    ASSERT_EQ(session.ReschedulePlannedActivityWithDuration(p, start, finish, &details), "0");
    CPlannedActivityRecord resized;
    resized.FromErpString(details);
    EXPECT_EQ(ToCTime(resized.psct), start);
    EXPECT_EQ(ToCTime(resized.pfct), finish);
    EXPECT_EQ(resized.adur, 1.5);

    std::string text;
    // Asks with the old record as the key, so the new finish and duration have to come from what
    // the ERP holds.
    ASSERT_EQ(session.ShowPlannedActivityDetails(p, &text), "0");
    CPlannedActivityRecord again;
    again.FromErpString(text);
    EXPECT_EQ(ToCTime(again.pfct), finish);
    EXPECT_EQ(again.adur, 1.5);
}

namespace {

// An empty date gives 0, so an unplanned time fails a comparison with a real one instead of being
// converted.
long Seconds(const CDateTime& d) { return d.IsValid() ? static_cast<long>(ToCTime(d)) : 0; }

} // namespace

// The demo's durations are hours. An order planned from the queue without a
// length gets its own, its activities follow one another with theirs, and
// its new line spans it; a planned order moved later keeps each activity's
// and each line's own times.
TEST_F(ErpModelDb, OrdersGetTheirDurationsAndTheirLinesKeepTheirOwnTimes)
{
    testsupport::COdbcTestConnection check(database.ConnectionString());
    const auto queued = Read<COrderRecord, COrderBinding>(
        db, "SELECT tssoc200.* FROM tssoc200 WHERE pstm IS NULL AND osta = 5 ORDER BY orno");
    ASSERT_FALSE(queued.empty());
    const COrderRecord order = queued.front();
    ASSERT_GT(order.ordu, 0);
    const long start = 1710230400;  // 12 March 2024 08:00 UTC
    CEngineerRecord none, engineer;
    engineer.emno = "E00002";
    std::string details, second;
    // Start and finish are the same, which is how a drop from the queue without a length is passed
    // on. The finish expected below therefore comes from the order's own duration.
    ASSERT_EQ(session.RescheduleOrder(order, none, engineer, start, start, 0, &details, &second), "0");
    COrderRecord planned = order;
    planned.FromErpString(details);
    EXPECT_EQ(Seconds(planned.pstm), start);
    // ordu counts hours, so 2.5 would give 9000 seconds. Rounding keeps a fraction such as 0.1
    // from landing a second short.
    EXPECT_EQ(Seconds(planned.pftm), start + std::lround(order.ordu * 3600));

    std::string text;
    ASSERT_EQ(session.GetAllActivitiesDetails(order, &text), "0");
    const auto activities = Read<CActivityRecord, CActivityBinding>(
        db, "SELECT tssoc210.* FROM tssoc210 WHERE orno = '" + order.orno + "' ORDER BY acln");
    const auto entries = Entries(text);
    ASSERT_EQ(entries.size(), activities.size());
    // Carries the finish of one activity on as the expected start of the next, so a gap or an
    // overlap between them fails.
    long next = start;
    for (size_t i = 0; i < entries.size(); ++i) {
        CActivityRecord a;
        a.FromErpActivityLine(entries[i]);
        EXPECT_EQ(Seconds(a.pstm), next) << a.acln;
        EXPECT_EQ(Seconds(a.pftm), next + std::lround(activities[i].acdu * 3600)) << a.acln;
        next = Seconds(a.pftm);
    }
    const auto lines = AssignmentLines(session, order);
    // The order was never planned, so the only line is the one this call added for the new
    // engineer.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(TrimRight(lines[0].emno), "E00002");
    EXPECT_EQ(Seconds(lines[0].asgPstm), start);
    EXPECT_EQ(Seconds(lines[0].asgPftm), Seconds(planned.pftm));

    // A planned order with a line per activity, a day later.
    const std::string orno = TrimRight(check.Scalar(
        "SELECT orno FROM tssoc206 GROUP BY orno HAVING count(DISTINCT acln) > 1 ORDER BY orno LIMIT 1"));
    ASSERT_FALSE(orno.empty());
    const auto moving =
        Read<COrderRecord, COrderBinding>(db, "SELECT tssoc200.* FROM tssoc200 WHERE orno = '" + orno + "'");
    ASSERT_EQ(moving.size(), 1u);
    const auto before = AssignmentLines(session, moving.front());
    ASSERT_GT(before.size(), 1u);
    CEngineerRecord from;
    from.emno = moving.front().emno;
    const long day = 86400;
    // Here the finish differs from the start and both move by a day, so the order keeps its
    // length.
    ASSERT_EQ(session.RescheduleOrder(moving.front(), from, engineer, Seconds(moving.front().pstm) + day,
                                      Seconds(moving.front().pftm) + day, 0, &details, &second),
              "0");
    const auto after = AssignmentLines(session, moving.front());
    ASSERT_EQ(after.size(), before.size());
    // Lines are matched by position, and each must have moved by exactly 86400 seconds from its
    // own former times. Lines stretched over the whole order would miss this.
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(after[i].asln);
        EXPECT_EQ(Seconds(after[i].asgPstm), Seconds(before[i].asgPstm) + day);
        EXPECT_EQ(Seconds(after[i].asgPftm), Seconds(before[i].asgPftm) + day);
        EXPECT_EQ(TrimRight(after[i].emno), "E00002");
    }
}
