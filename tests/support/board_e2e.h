#pragma once
// The whole planning board as a planner meets it, for the board view and
// the re-planning built on it:
//  - a fresh database from db/generate_demo.py (4 engineers, a week from
//    Monday 2024-03-04) plus hand-made rows for the edge cases (see
//    EdgeRows below);
//  - the ERP stand-in in model mode over its socket, seeded from that
//    database, reached through the real ERP link;
//  - a real CMainFrame with the real board view and queue view, started by
//    the document's own session start (login and setting code DEMO
//    answered by the scripted user interface, which also answers every
//    question and records every message);
//  - a fixed "now" (Tuesday 2024-03-05 09:00) and timers that never fire;
//  - helpers: the bar of a key, mouse press/move/release, drags and
//    double-clicks on it (QTest), the stand-in's call log and its scripted
//    answers, the audit rows, and a mark in the statements that wrote to the
//    ERP tables, which proves "nothing written".
// Every test ends with the main window's busy count back at 0.
#include "app/doc.h"
#include "app/main_frame.h"
#include "view/skedra_view.h"
#include "queue/list_ctrl_view.h"
#include "erp/erp_session.h"
#include "platform/ui/scripted_user_interface.h"
#include "support/pg_test_database.h"
#include "support/standin_process.h"

#include <gtest/gtest.h>

#include <QPoint>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The function an ERP call text names: "show.order.details" of
// "tsintdlltsspc.show.order.details(1,\"XR1\",...)"; "" for a text that names none.
std::string ErpFunction(const std::string& call);

// What the main window's status bar shows where its messages go: a
// temporary message (a prompt), or else pane 0.
std::string StatusMessage(CMainFrame& frame);

class BoardEndToEnd : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Edge rows on top of the generated week, all for engineer E00001 on
    // Tuesday 2024-03-05 unless said otherwise:
    //  XR1 released (15), 10:00-12:00, with an order header line (activity
    //      line 0) besides its activity line 10;
    //  XR2 planned (10), 11:00-13:00, overlapping XR1;
    //  XC1 completed (20) with actual times 14:00-15:00 (planned 14:00-16:00);
    //  XJ1 planned, its activity line 10 rejected by the engineer (rjtm);
    //  XT1 planned, activity line 10 assigned to E00001 and E00002;
    //  XT2 planned (Thursday), activity line 10 assigned to E00001 13:00-14:00
    //      and to E00002 15:00-16:00.
    static const char* const kEdgeRows[];

    // The view loaded as Reload All Data loads it, chosen first as the
    // planner chooses it when it is another view.
    void Show(int viewType);
    // The board's record of the order as an interruption leaves it in the
    // session (a load puts interrupted orders in the queue, not on the board).
    void MarkInterrupted(const std::string& orno);
    // The document's data access speaks the Oracle dialect from here on, as
    // the data tests' Oracle sessions do on the same database: called before
    // Show, the view loads in it as on an Oracle server (the session's start
    // read its settings in the SQL Server one).
    void SpeakOracle();

    CMainFrame& Frame() { return *m_frame; }
    CSkedraDoc& Doc() { return *m_doc; }
    CSkedraView& View();
    CSchedBoardCtrl& Board() { return View().m_board; }
    CListCtrlView& Queue();

    // The first bar of the order (and activity line, -1 any); -1 when none.
    int FindBar(const std::string& orno, int acln = -1);
    // The bar's centre in the control's client pixels, its row scrolled in.
    QPoint BarPoint(int bar);
    void Press(int bar, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void MoveTo(const QPoint& point);
    void Release(const QPoint& point, Qt::MouseButton button = Qt::LeftButton);
    void Click(int bar, Qt::MouseButton button = Qt::LeftButton);
    // A double-click on the bar as the window system delivers it: press,
    // release, double-click, release.
    void DoubleClick(int bar);
    // A drag of the bar with the left button, in small steps as a hand
    // moves, so that its start lands on `start` in the row (the pointer
    // keeps its place inside the bar; a move grid may round the time).
    void DragBar(int bar, int row, const CDateTime& start);
    // The same drag with midway run halfway, between two of the pointer's
    // moves, the button still down.
    void DragBar(int bar, int row, const CDateTime& start, const std::function<void()>& midway);
    // The same drag ending at a point of the control's client area, for
    // drops outside the chart.
    void DragBarTo(int bar, const QPoint& to);
    // The context menu of a right-click on the bar, built and not shown.
    void RightClickMenu(int bar, class QMenu& menu);
    // A right-click on the row's empty chart space at the first free half
    // hour from the time on; the time clicked.
    CDateTime RightClickRow(int row, CDateTime from);
    // The same with the row's context menu built, not shown.
    CDateTime RightClickRowMenu(int row, CDateTime from, class QMenu& menu);

    // Another planner's board on the same database and ERP, with a session
    // of its own, showing viewType.
    struct SSecondBoard {
        std::unique_ptr<CSkedraDoc> doc;
        std::unique_ptr<CMainFrame> frame;
        CSkedraView& View();
        CSchedBoardCtrl& Board() { return View().m_board; }
        // The fixture's DragBar on this board.
        void DragBar(int bar, int row, const CDateTime& start);
    };
    std::unique_ptr<SSecondBoard> OpenSecondBoard(int viewType);

    // The ERP stand-in's requests since the last clear, in order: a library
    // call as its text in full ("tsintdlltsspc.show.order.details(1,\"XR1\",...)"),
    // any other request as its verb ("app.timeout.get"). With a function
    // ("show.order.details"), only the calls of that function; with "*", as
    // a script step names any call, only the library calls.
    std::vector<std::string> ErpCalls(const std::string& function = {});
    // The calls of the function ("*": every library call) after the last
    // call of `after` (a step's own call, "releaseorder"): what the step
    // read of the ERP once it had said yes. None when `after` was not called.
    std::vector<std::string> ErpCallsAfter(const std::string& after, const std::string& function);
    void ClearErpCalls();
    // The stand-in answers the next call(s) of the function (as the call
    // text names it, "interruptorder") with these values ("return",
    // "out.N") over what its model answers; times 0: until cleared.
    void ScriptErp(const std::string& function, const std::map<std::string, std::string>& values, int times = 1);
    // The stand-in answers from its model again.
    void ClearErpScript();
    // A second ERP session on the stand-in, the planner's own in the ERP's
    // screens: what it changes, the board's next details call hands back.
    CErpSession& OtherErpSession();
    // The order as the ERP holds it now, read through that session.
    COrderRecord ErpOrder(const std::string& orno);
    // The order moved in the ERP's own screen (through that session) from
    // the engineer the ERP holds to engineer, from start for seconds; the
    // ERP's return value.
    std::string RescheduleInErp(const std::string& orno, const std::string& engineer, const CDateTime& start,
                                long seconds);
    // The activity's assignment line moved in the ERP's own screen (through
    // that session) from engineer `from` to `to`, from start for seconds;
    // nothing of it reaches the database. The ERP's return value.
    std::string RescheduleActivityInErp(const std::string& orno, int acln, int asln, const std::string& from,
                                        const std::string& to, const CDateTime& start, long seconds);
    // Rows of an audit table ("tssoc200_audit" ...), each as its texts.
    std::vector<std::vector<std::string>> AuditRows(const std::string& table);
    // "Nothing written": a mark in the statements that inserted, updated or
    // deleted rows of the ERP's planning tables and their audit tables,
    // whichever connection ran them.
    //     const SWriteMark mark = MarkWrites();
    //     ... EXPECT_TRUE(NothingWrittenSince(mark));
    // The failure names each statement's table and kind.
    struct SWriteMark {
        long last = 0;
    };
    SWriteMark MarkWrites();
    ::testing::AssertionResult NothingWrittenSince(const SWriteMark& mark);
    int WrittenSince(const SWriteMark& mark);
    // A statement or query on the test database, for set-up and checks.
    bool Exec(const std::string& sql);
    std::string Scalar(const std::string& sql);
    // Scalar without the blanks a CHAR column pads its value with.
    std::string Column(const std::string& sql);
    // How many times the planner was told the message with this id; and a
    // message whose text holds part (one formatted with a value has no id).
    int Told(int id) const;
    int ToldText(const std::string& part) const;
    // The database goes away as a restarted or overloaded server takes it:
    // the server ends every session of the test database and refuses new
    // ones (Exec and Scalar too) until it takes connections again. TearDown
    // lets them in again.
    void DatabaseGoesAway();
    void EndDatabaseSessions();
    void RefuseDatabaseConnections(bool refuse);

    // ---- for the planning actions -----------------------------------------------
    // Every bar of the order (and activity line, -1 any).
    std::vector<int> Bars(const std::string& orno, int acln = -1);
    // The first bar of the order (and activity line, -1 any) in the
    // engineer's row; -1 when none.
    int BarOfEngineer(const std::string& orno, const std::string& emno, int acln = -1);
    // The first queue row of the order (padded or not; and activity line, -1
    // any); -1 when none.
    int QueueRow(const std::string& orno, int acln = -1);
    // A click on the row: it is selected and the queue is the active pane.
    void ClickQueueRow(int row);
    // The planner's selection for a command: a click on the bar, the board
    // the active pane; a click on the queue row, the queue the active pane.
    void SelectBar(int bar);
    void SelectQueueRow(int row);

    CPgTestDatabase m_db;
    CTempFolder m_dir;
    CStandinProcess m_erp;
    ui::CScriptedUserInterface m_script;
    CDateTime m_now{2024, 3, 5, 9, 0, 0};
    // The ERP back-end version of the demo database ("6"); a fixture that
    // sets another before SetUp gets a session and a stand-in of that one.
    std::string m_backendVersion = "6";

public:
    BoardEndToEnd();
    ~BoardEndToEnd() override;

private:
    CAppCommandLineInfo m_cmd;
    std::unique_ptr<CActivityLog> m_log;
    std::unique_ptr<CSkedraDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    std::string m_previousDir;
    std::unique_ptr<CErpSession> m_otherErp;
    // On the cluster's own database: a session cannot bar its own database.
    std::unique_ptr<class COdbcTestConnection> m_admin;
    // Exec, Scalar and the write counts share one session on the test
    // database, opened when first needed.
    std::unique_ptr<class COdbcTestConnection> m_check;
    class COdbcTestConnection& Check();
    void ForgetCheckAfterError();
    bool m_refused = false;
};

} // namespace testsupport
