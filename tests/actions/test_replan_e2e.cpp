// The database following the ERP after a moved bar, on the demo database
// with the ERP stand-in in model mode, while the server ends the board's
// session in the middle of the write: the order's row, its lines and their
// audit rows are stored together or not at all, and the ERP is asked once.
#include "support/board_e2e.h"

#include "data/write_messages.h"
#include "records/view_type.h"

#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ReplanEndToEnd : public testsupport::BoardEndToEnd {
protected:
    // The server ends the session that writes a row of table, the first
    // `times` times (a sequence counts them outside the transaction the end
    // rolls back).
    void EndSessionOnWrite(const std::string& table, int times)
    {
        ASSERT_TRUE(Exec("CREATE SEQUENCE e2e_ends"));
        const std::string ends = "IF nextval('e2e_ends') <= " + std::to_string(times);
        ASSERT_TRUE(Exec("CREATE FUNCTION e2e_end() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN " + ends +
                         " THEN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF; "
                         "RETURN NEW; END $$"));
        ASSERT_TRUE(Exec("CREATE TRIGGER e2e_end BEFORE INSERT OR UPDATE ON " + table +
                         " FOR EACH ROW EXECUTE FUNCTION e2e_end()"));
    }
    int Ends() { return std::stoi(Scalar("SELECT last_value FROM e2e_ends")); }

    // The order's row, its activities and assignment lines, and their audit
    // rows, as one text to compare before and after.
    std::string Stored(const std::string& orno)
    {
        const std::string where = " WHERE orno = '" + orno + "'";
        const std::string order = "SELECT trim(emno) || ' ' || to_char(pstm, 'YYYY-MM-DD HH24:MI') FROM tssoc200";
        const std::string activities = "SELECT string_agg(acln || ' ' || asta || ' ' || "
                                       "coalesce(to_char(pstm, 'HH24:MI'), '-'), ', ' ORDER BY acln) FROM tssoc210";
        const std::string lines = "SELECT string_agg(asln || ' ' || acln || ' ' || trim(emno) || ' ' || "
                                  "coalesce(to_char(pstm, 'HH24:MI'), '-'), ', ' ORDER BY asln) FROM tssoc206";
        std::string text = Scalar(order + where) + " | " + Scalar(activities + where) + " | " + Scalar(lines + where);
        text += " | audit";
        for (const char* audit : {"tssoc200_audit", "tssoc210_audit", "tssoc206_audit"})
            text += " " + Scalar(std::string("SELECT count(*) FROM ") + audit + where);
        return text;
    }
    int Told(int id)
    {
        const std::vector<int> ids = m_script.MessageIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    // XR2 dragged from E00001 onto E00003 at 14:00, answered Yes.
    void MoveXr2()
    {
        Show(kOrdersByEngineer);
        const int bar = FindBar("XR2");
        ASSERT_GE(bar, 0);
        const int target = Board().FindEngineerRow("E00003");
        ASSERT_GE(target, 0);
        ASSERT_TRUE(Board().SetGridIntervalText(QStringLiteral("30 Min")));  // lands on the half hour
        ClearErpCalls();
        DragBar(bar, target, CDateTime(2024, 3, 5, 14, 0, 0));
        ASSERT_EQ(ErpCalls("rescheduleorder").size(), 1u);
    }
};

} // namespace

// The server ends the session at every write of the order's audit row: the
// ERP has the move, the database keeps none of it (not the order's lines
// either, which are written after the order's row), and the planner is told
// once.
TEST_F(ReplanEndToEnd, AMoveWhoseOrderRowCannotBeStoredLeavesItsLinesAsTheyWere)
{
    const std::string before = Stored("XR2");
    ASSERT_NE(before.find("E00001"), std::string::npos) << before;
    EndSessionOnWrite("tssoc200_audit", 1000);
    const SWriteMark mark = MarkWrites();

    MoveXr2();

    EXPECT_EQ(Ends(), 2) << "the group runs again once on a new session";
    EXPECT_EQ(Stored("XR2"), before);
    EXPECT_TRUE(NothingWrittenSince(mark));
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 1);
}

// The session ends once, at the last part of the step (an assignment line's
// audit row): the group runs again from the order's row on a new session
// and stores all of it, without asking the ERP again, and nothing is told.
TEST_F(ReplanEndToEnd, AMoveWhoseSessionEndsOnceIsStoredWholeWithoutAskingTheErpAgain)
{
    EndSessionOnWrite("tssoc206_audit", 1);

    MoveXr2();

    EXPECT_GE(Ends(), 2) << "the session ended once, and the lines' audit rows were then written";
    for (const char* refresh : {"Get.All.Activities.Details", "Get.All.Assignments.Details"})
        EXPECT_EQ(ErpCalls(refresh).size(), 1u) << refresh;
    const std::string stored = Stored("XR2");
    EXPECT_EQ(stored.substr(0, stored.find(" | ")), "E00003 2024-03-05 14:00");
    EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc206 WHERE orno = 'XR2' AND emno = 'E00003' AND "
                     "to_char(pstm, 'HH24:MI') = '14:00'"),
              "1")
        << stored;
    EXPECT_EQ(Scalar("SELECT count(*) FROM tssoc200_audit WHERE orno = 'XR2'"), "1");
    EXPECT_NE(Scalar("SELECT count(*) FROM tssoc210_audit WHERE orno = 'XR2'"), "0") << stored;
    EXPECT_NE(Scalar("SELECT count(*) FROM tssoc206_audit WHERE orno = 'XR2'"), "0") << stored;
    EXPECT_EQ(Told(IDS_ERP_CHANGE_NOT_IN_DATABASE), 0);
}
