// The catch-up with the ERP in the real main window, on the demo database
// with the ERP stand-in in model mode: its tick never cuts into a planner's
// gesture or box, and while the database refuses it tries again later each
// time and logs the refusal once.
#include "actions_e2e.h"

#include "actions/catch_up.h"
#include "app/main_frame.h"
#include "data/hold_book.h"
#include "support/test_time.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr const char* kInLine = "Order XR2 has been read";

class CatchUpEndToEnd : public ActionsEndToEnd {
protected:
    std::string ErpEngineer() { return QString::fromStdString(ErpOrder("XR2").emno).trimmed().toStdString(); }
    // Lets the event loop run until the planner was told that XR2 is in
    // line, or the deadline passes; no tick of the timer meanwhile.
    bool ToldInLineWithoutTick()
    {
        const auto until = testsupport::Deadline(10s);
        while (ToldText(kInLine) == 0 && std::chrono::steady_clock::now() < until) QTest::qWait(20);
        return ToldText(kInLine) == 1;
    }
    static std::vector<std::string> ErrorLog()
    {
        std::vector<std::string> lines;
        std::ifstream in("errlog.txt");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

} // namespace

// The catch-up's tick comes halfway through a drag of the very order it is
// to write, the button down: it waits. The drop is carried out, and the tick
// runs as soon as the button is up, with no further tick of the timer.
TEST_F(CatchUpEndToEnd, ATickInTheMiddleOfADragWaitsForTheDropAndRunsRightAfterIt)
{
    Show(kOrdersByEngineer);
    // As a write-back that failed after the ERP accepted leaves it: nothing
    // left to carry out, so the first tick writes it, shows it as stored
    // and tells the planner.
    Doc().m_data.Holds().NoteBehindErp("XR2");
    DragBar(FindBar("XR2"), Board().FindEngineerRow("E00002"), CDateTime(2024, 3, 5, 14, 0, 0), [this] {
        Frame().OnTimer(kCatchUpTimer);
        EXPECT_EQ(ToldText(kInLine), 0) << "the tick ran in the middle of the drag";
        EXPECT_TRUE(Doc().m_data.Holds().IsBehindErp("XR2"));
    });
    EXPECT_EQ(ErpEngineer(), "E00002") << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");

    EXPECT_TRUE(ToldInLineWithoutTick());
    EXPECT_FALSE(Doc().m_data.Holds().IsBehindErp("XR2"));
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00002"));
    EXPECT_EQ(Frame().m_bBusy, 0);
}

// A box of the program's own stands when the tick comes: the tick waits
// until the planner has closed it, and runs right after.
TEST_F(CatchUpEndToEnd, ATickUnderABoxWaitsUntilItIsClosed)
{
    Show(kOrdersByEngineer);
    Doc().m_data.Holds().NoteBehindErp("XR2");
    QDialog box(&Frame());
    QTimer::singleShot(0, &box, [&] {
        Frame().OnTimer(kCatchUpTimer);
        QTest::qWait(200);
        EXPECT_EQ(ToldText(kInLine), 0) << "the tick ran under the box";
        box.accept();
    });
    box.exec();
    EXPECT_TRUE(ToldInLineWithoutTick());
    EXPECT_FALSE(Doc().m_data.Holds().IsBehindErp("XR2"));
}

// An hour of a database that refuses the catch-up's write, on a clock that
// moves two seconds at each tick: the order is tried at 0, 2, 6, 14, 30 and
// 62 s and then once a minute, the refusal's entries are logged once, and
// once the database takes the order again the log says how many tries it
// refused.
TEST_F(CatchUpEndToEnd, AnHourOfDatabaseRefusalCostsATryAMinuteAndOneLogOfIt)
{
    Show(kOrdersByEngineer);
    ASSERT_TRUE(Exec("CREATE OR REPLACE FUNCTION e2e_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ "
                     "BEGIN RAISE EXCEPTION 'refused'; END $$; "
                     "CREATE TRIGGER e2e_refuse BEFORE UPDATE ON tssoc200 FOR EACH ROW "
                     "EXECUTE FUNCTION e2e_refuse()"));
    ASSERT_EQ(RescheduleInErp("XR2", "E00002", CDateTime(2024, 3, 5, 14, 0, 0), 7200), "0");
    Doc().m_data.Holds().NoteBehindErp("XR2");
    const std::size_t logged = ErrorLog().size();
    auto now = std::chrono::steady_clock::now();
    catchup::CCatchUp catchUp(*m_host, [&now] { return now; });
    ClearErpCalls();

    int tries = 0;
    std::size_t firstTryLines = 0;
    std::size_t firstTryCalls = 0;
    for (auto elapsed = 0s; elapsed < 1h; elapsed += 2s, now += 2s) {
        if (!catchUp.Due()) continue;
        ++tries;
        EXPECT_EQ(catchUp.BringInLine(), 0);
        if (tries == 1) {
            firstTryLines = ErrorLog().size() - logged;
            firstTryCalls = ErpCalls("*").size();
        }
    }
    const std::size_t lines = ErrorLog().size() - logged;
    const std::size_t calls = ErpCalls("*").size();
    std::cout << "an hour of refusal: " << tries << " tries, " << calls << " ERP calls, " << lines
              << " error-log lines\n";
    EXPECT_EQ(tries, 64);
    EXPECT_GE(firstTryLines, 1u);
    EXPECT_EQ(lines, firstTryLines) << "logged once for the cause";
    EXPECT_EQ(calls, tries * firstTryCalls);
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
    EXPECT_EQ(ToldText(kInLine), 0);

    ASSERT_TRUE(Exec("DROP TRIGGER e2e_refuse ON tssoc200"));
    now += 1min;
    ASSERT_TRUE(catchUp.Due());
    EXPECT_EQ(catchUp.BringInLine(), 1);
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(ToldText(kInLine), 1);
    const std::vector<std::string> log = ErrorLog();
    ASSERT_EQ(log.size(), logged + lines + 1);
    EXPECT_NE(log.back().find("64 times"), std::string::npos) << log.back();
}

// The ERP answers the read of the order but refuses its lines: nothing is
// written, and the try is logged once, naming the order and why, however
// often it is tried again. Once the ERP hands back the whole order it is
// brought in line.
TEST_F(CatchUpEndToEnd, AReadTheErpAnswersOnlyInPartIsLoggedOnceAndTriedAgain)
{
    Show(kOrdersByEngineer);
    ASSERT_EQ(RescheduleInErp("XR2", "E00002", CDateTime(2024, 3, 5, 14, 0, 0), 7200), "0");
    Doc().m_data.Holds().NoteBehindErp("XR2");
    ScriptErp("Get.All.Assignments.Details", {{"return", "-1"}}, 0);
    const std::size_t logged = ErrorLog().size();
    auto now = std::chrono::steady_clock::now();
    catchup::CCatchUp catchUp(*m_host, [&now] { return now; });

    int tries = 0;
    for (auto elapsed = 0s; elapsed < 10min; elapsed += 2s, now += 2s) {
        if (!catchUp.Due()) continue;
        ++tries;
        EXPECT_EQ(catchUp.BringInLine(), 0);
    }
    EXPECT_GE(tries, 2);
    const std::vector<std::string> log = ErrorLog();
    ASSERT_EQ(log.size(), logged + 1);
    EXPECT_NE(log.back().find("Order XR2: the ERP did not hand back"), std::string::npos) << log.back();
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00001");
    EXPECT_EQ(ToldText(kInLine), 0);

    ClearErpScript();
    now += 1h;
    ASSERT_TRUE(catchUp.Due());
    EXPECT_EQ(catchUp.BringInLine(), 1);
    EXPECT_EQ(Column("SELECT emno FROM tssoc200 WHERE orno = 'XR2'"), "E00002");
    EXPECT_EQ(ToldText(kInLine), 1);
}

// The ERP never carried out the step the order was noted for, so the
// database already holds what the ERP holds: nothing is written (the
// database would refuse it here), and the planner is told it is in line.
TEST_F(CatchUpEndToEnd, AnOrderTheDatabaseHoldsAsTheErpDoesIsWrittenNothing)
{
    Show(kOrdersByEngineer);
    ASSERT_TRUE(Exec("CREATE OR REPLACE FUNCTION e2e_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ "
                     "BEGIN RAISE EXCEPTION 'refused'; END $$; "
                     "CREATE TRIGGER e2e_refuse BEFORE UPDATE OR INSERT ON tssoc200 FOR EACH ROW "
                     "EXECUTE FUNCTION e2e_refuse(); "
                     "CREATE TRIGGER e2e_refuse_lines BEFORE UPDATE OR INSERT ON tssoc206 FOR EACH ROW "
                     "EXECUTE FUNCTION e2e_refuse()"));
    Doc().m_data.Holds().NoteBehindErp("XR2");
    const std::size_t logged = ErrorLog().size();
    catchup::CCatchUp catchUp(*m_host);
    ASSERT_TRUE(catchUp.Due());
    EXPECT_EQ(catchUp.BringInLine(), 1);
    EXPECT_EQ(ToldText(kInLine), 1);
    EXPECT_EQ(ErrorLog().size(), logged) << "a write was tried";
    EXPECT_FALSE(Doc().m_data.Holds().IsBehindErp("XR2"));
    EXPECT_EQ(Board().GetBarRow(FindBar("XR2")), Board().FindEngineerRow("E00001"));
}
