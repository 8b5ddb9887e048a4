#include "support/board_e2e.h"

#include "app/availability_bar.h"
#include "app/erp_link.h"
#include "app/frame_dialogs.h"
#include "app/frame_services.h"
#include "app/status_bar.h"
#include "board/board_values.h"
#include "erp/configuration.h"
#include "erp/erp_protocol.h"
#include "queue/queue_list_ctrl.h"
#include "records/board_date.h"
#include "records/convert.h"
#include "records/engineer.h"
#include "records/view_type.h"
#include "res/resource.h"
#include "support/odbc_test_connection.h"
#include "support/test_time.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace testsupport {

namespace {

// Timers are accepted but never fire, so work the window would do on a timer cannot run in the
// middle of a test.
class CStillClock : public ITimerClock {
public:
    void SetTimer(unsigned, int) override {}
    void KillTimer(unsigned) override {}
};

// A file that cannot be opened gives an empty string, which SetUp then reports as a generator that
// made nothing.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every statement that changes the planning tables or their audit rows
// counts one, whichever connection runs it.
const char* const kWriteCounter[] = {
    "CREATE TABLE e2e_writes (id bigserial, tbl text, op text)",
    "CREATE FUNCTION e2e_count() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
    "INSERT INTO e2e_writes (tbl, op) VALUES (TG_TABLE_NAME, TG_OP); RETURN NULL; END $$",
};
// A write to a table missing from this list goes unnoticed by WrittenSince and
// NothingWrittenSince. PostgreSQL fires statement triggers even when no row matched, so an UPDATE
// that changes nothing counts too.
const char* const kWrittenTables[] = {"tssoc200", "tssoc210", "tssoc206", "tsspc200",
                                      "tssoc200_audit", "tssoc210_audit", "tssoc206_audit"};

// The generator's output depends on its arguments alone, so a process
// makes it once and every case of the process loads the same text.
const std::string& DemoSql(const CTempFolder& dir)
{
    // The lambda runs on the first call only, so the folder matters only then. A failure stays as
    // an empty text for the rest of the process.
    static const std::string text = [&dir] {
        const std::string generator = std::string(std::getenv("SKEDRA_SOURCE_DIR")) + "/db/generate_demo.py";
        const std::string sql = dir.File("demo.sql");
        // The start date is fixed so that the seven days from 4 March 2024 cover the edge rows,
        // which lie on 5, 6 and 7 March.
        if (std::system(("python3 '" + generator +
                         "' --engineers 4 --orders 24 --activities 2 --days 7 "
                         "--start 2024-03-04 --output '" +
                         sql + "'")
                            .c_str()) != 0)
            return std::string();
        return ReadFile(sql);
    }();
    return text;
}

} // namespace

// Takes the function's name out of a call text: in "lib.name(1)" the dot is at 3 and the
// parenthesis at 8, so four characters from position 4 give "name". A text of another shape gives
// an empty string.
std::string ErpFunction(const std::string& call)
{
    // The library never holds a dot; the function's name may.
    const std::size_t dot = call.find('.');
    const std::size_t open = call.find('(');
    // In "f(1.5)" the first dot belongs to an argument and lies behind the parenthesis, so it does
    // not mark a library.
    if (dot == std::string::npos || open == std::string::npos || open < dot) return {};
    return call.substr(dot + 1, open - dot - 1);
}

// Orders for cases the demo data does not promise. XR1 and XR2 overlap from 11:00 to 12:00 on one
// engineer, XR1 also has a line with acln 0, XC1 finished an hour before its plan, and XJ1's line
// has a rejection time. XT1 puts two engineers on one activity at the same time. XT2 does so at
// different times, so its lines cover only the first and last hour of a three-hour order. Tests
// rely on these times, so a change here reaches them.
const char* const BoardEndToEnd::kEdgeRows[] = {
    "INSERT INTO tssoc200 (orno, ccfg, osta, cwoc, csar, emno, blyn, ityn, ordu, tvdu, pstm, pftm, estm, lftm, "
    "appo, emer, stna, cstp) VALUES "
    "('XR1','CF00001',15,'AMS','N1','E00001',0,0,2,0,'2024-03-05 10:00','2024-03-05 12:00',"
    "'2024-03-05 07:00','2024-03-05 18:00',0,0,N'Edge released','REP'), "
    "('XR2','CF00001',10,'AMS','N1','E00001',0,0,2,0,'2024-03-05 11:00','2024-03-05 13:00',"
    "'2024-03-05 07:00','2024-03-05 18:00',0,0,N'Edge overlapping','REP'), "
    "('XJ1','CF00001',10,'AMS','N1','E00001',0,0,1,0,'2024-03-06 09:00','2024-03-06 10:00',"
    "'2024-03-06 07:00','2024-03-06 18:00',0,0,N'Edge rejected','REP'), "
    "('XT1','CF00001',10,'AMS','N1','E00001',0,0,1,0,'2024-03-06 13:00','2024-03-06 14:00',"
    "'2024-03-06 07:00','2024-03-06 18:00',0,0,N'Edge two engineers','REP')",
    "INSERT INTO tssoc200 (orno, ccfg, osta, cwoc, csar, emno, blyn, ityn, ordu, tvdu, pstm, pftm, astm, aftm, "
    "estm, lftm, appo, emer, stna, cstp) VALUES "
    "('XC1','CF00001',20,'AMS','N1','E00001',0,0,2,0,'2024-03-05 14:00','2024-03-05 16:00',"
    "'2024-03-05 14:00','2024-03-05 15:00','2024-03-05 07:00','2024-03-05 18:00',0,0,N'Edge completed','REP')",
    "INSERT INTO tssoc210 (orno, acln, crac, dsca, cstp, ccfg, crob, oseq, crtc, asta, acdu, appo, pstm, pftm, "
    "estm, lftm) VALUES "
    "('XR1',10,'ACT-1',N'Released step','REP','CF00001','OBJ-1','1','R4',15,2,0,'2024-03-05 10:00',"
    "'2024-03-05 12:00','2024-03-05 07:00','2024-03-05 18:00'), "
    "('XR2',10,'ACT-1',N'Overlapping step','REP','CF00001','OBJ-1','1','R4',10,2,0,'2024-03-05 11:00',"
    "'2024-03-05 13:00','2024-03-05 07:00','2024-03-05 18:00'), "
    "('XC1',10,'ACT-1',N'Completed step','REP','CF00001','OBJ-1','1','R4',20,2,0,'2024-03-05 14:00',"
    "'2024-03-05 16:00','2024-03-05 07:00','2024-03-05 18:00'), "
    "('XJ1',10,'ACT-1',N'Rejected step','REP','CF00001','OBJ-1','1','R4',10,1,0,'2024-03-06 09:00',"
    "'2024-03-06 10:00','2024-03-06 07:00','2024-03-06 18:00'), "
    "('XT1',10,'ACT-1',N'Shared step','REP','CF00001','OBJ-1','1','R4',10,1,0,'2024-03-06 13:00',"
    "'2024-03-06 14:00','2024-03-06 07:00','2024-03-06 18:00')",
    "INSERT INTO tssoc206 (orno, asln, acln, emno, dltm, actm, rjtm, pstm, pftm, astm, aftm) VALUES "
    "('XR1',1,0,'E00001',NULL,NULL,NULL,'2024-03-05 10:00','2024-03-05 12:00',NULL,NULL), "
    "('XR1',2,10,'E00001',NULL,NULL,NULL,'2024-03-05 10:00','2024-03-05 12:00',NULL,NULL), "
    "('XR2',1,10,'E00001',NULL,NULL,NULL,'2024-03-05 11:00','2024-03-05 13:00',NULL,NULL), "
    "('XC1',1,10,'E00001','2024-03-05 13:00','2024-03-05 13:10',NULL,'2024-03-05 14:00','2024-03-05 16:00',"
    "'2024-03-05 14:00','2024-03-05 15:00'), "
    "('XJ1',1,10,'E00001','2024-03-06 08:00',NULL,'2024-03-06 08:30','2024-03-06 09:00','2024-03-06 10:00',"
    "NULL,NULL), "
    "('XT1',1,10,'E00001',NULL,NULL,NULL,'2024-03-06 13:00','2024-03-06 14:00',NULL,NULL), "
    "('XT1',2,10,'E00002',NULL,NULL,NULL,'2024-03-06 13:00','2024-03-06 14:00',NULL,NULL)",
    // XT2: one activity, two engineers at different times.
    "INSERT INTO tssoc200 (orno, ccfg, osta, cwoc, csar, emno, blyn, ityn, ordu, tvdu, pstm, pftm, estm, lftm, "
    "appo, emer, stna, cstp) VALUES "
    "('XT2','CF00001',10,'AMS','N1','E00001',0,0,3,0,'2024-03-07 13:00','2024-03-07 16:00',"
    "'2024-03-07 07:00','2024-03-07 18:00',0,0,N'Edge two engineers apart','REP')",
    "INSERT INTO tssoc210 (orno, acln, crac, dsca, cstp, ccfg, crob, oseq, crtc, asta, acdu, appo, pstm, pftm, "
    "estm, lftm) VALUES "
    "('XT2',10,'ACT-1',N'Shared step apart','REP','CF00001','OBJ-1','1','R4',10,3,0,'2024-03-07 13:00',"
    "'2024-03-07 16:00','2024-03-07 07:00','2024-03-07 18:00')",
    "INSERT INTO tssoc206 (orno, asln, acln, emno, dltm, actm, rjtm, pstm, pftm, astm, aftm) VALUES "
    "('XT2',1,10,'E00001',NULL,NULL,NULL,'2024-03-07 13:00','2024-03-07 14:00',NULL,NULL), "
    "('XT2',2,10,'E00002',NULL,NULL,NULL,'2024-03-07 15:00','2024-03-07 16:00',NULL,NULL)",
};

// A temporary message hides the first pane, so it is what the planner sees and comes first. The
// pane's text is used only when there is no such message.
std::string StatusMessage(CMainFrame& frame)
{
    const QString prompt = frame.statusBar()->currentMessage();
    if (!prompt.isEmpty() || !frame.m_wndStatusBar) return prompt.toStdString();
    return frame.m_wndStatusBar->GetPaneText(0).toStdString();
}

BoardEndToEnd::BoardEndToEnd() : m_erp(SKEDRA_ERP_STANDIN, {"--mode", "model"}) {}
BoardEndToEnd::~BoardEndToEnd() = default;

void BoardEndToEnd::SetUp()
{
    ASSERT_TRUE(m_db.IsReady()) << m_db.Error();
    // The document writes "vrq.ini" and its logs into the current directory.
    char* cwd = getcwd(nullptr, 0);
    // getcwd with a null buffer allocates the text itself, so it is freed below. If it fails the
    // name stays empty and TearDown does not try to go back.
    m_previousDir = cwd ? cwd : "";
    std::free(cwd);
    ASSERT_EQ(chdir(m_dir.Path().c_str()), 0);

    // A second instance of the program joins the first one's database and
    // ERP stand-in (SKEDRA_CLASSES comes with the environment).
    const char* attach = std::getenv("SKEDRA_E2E_ATTACH_DB");
    if (!attach) {
        const std::string& demo = DemoSql(m_dir);
        ASSERT_FALSE(demo.empty()) << "db/generate_demo.py made nothing";
        // One batch on one connection: a connection per statement was a
        // good part of every case's set-up under the sanitizers.
        std::string setUp = demo;
        // Each added piece brings its own separator in front, because the statements in the arrays
        // end without one.
        for (const char* row : kEdgeRows) setUp += std::string(";\n") + row;
        setUp += ";\nUPDATE tsparameters SET backendversion = '" + m_backendVersion + "'";
        // The database names the configuration file before it exists. It is saved under the same
        // path further down, ahead of StartSession, and the two paths have to stay equal.
        setUp += ";\nUPDATE tsvrq003 SET kwpa = '" + m_dir.File("demo.kwc") + "' WHERE seco = 'DEMO'";
        // The counter comes last in the batch, so the demo and edge rows are not counted and
        // e2e_writes starts empty.
        for (const char* statement : kWriteCounter) setUp += std::string(";\n") + statement;
        for (const char* table : kWrittenTables)
            setUp += std::string(";\nCREATE TRIGGER e2e_count_") + table + " AFTER INSERT OR UPDATE OR DELETE ON " +
                     table + " FOR EACH STATEMENT EXECUTE FUNCTION e2e_count()";
        ASSERT_TRUE(Exec(setUp));

        // The environment is handed over at the start of the process, so the connection string
        // cannot be set later.
        m_erp.SetEnvironment({"SKEDRA_ERP_STANDIN_DB=" + m_db.ConnectionString()});
        ASSERT_TRUE(m_erp.Start()) << m_erp.Error();
        // Set for the whole process, not just this fixture, so TearDown removes it again. An
        // attached second instance keeps the value it was started with.
        setenv("SKEDRA_CLASSES", m_erp.WriteClassRegistry({"Vorn.Application"}).c_str(), 1);
        CErpConfiguration configuration;
        configuration.SetProgId("Vorn.Application");
        configuration.SetHost("demo-erp");
        ASSERT_EQ(configuration.Save(m_dir.File("demo.kwc")), 1);
    }
    res::RegisterStrings();
    // From here on the script answers in place of dialogs. The login and the choice of settings
    // have to be queued before StartSession asks for them.
    ui::SetUserInterface(&m_script);
    m_script.AddLogin({"skedra", "", CPgTestDatabase::Dsn(), attach ? attach : m_db.Name(), "1", "localhost"});
    m_script.AddSettingChoice("DEMO");
    m_log = std::make_unique<CActivityLog>("/dev/null");
    m_doc = std::make_unique<CSkedraDoc>(m_cmd, *m_log, CreateErpLink());
    ASSERT_EQ(m_doc->StartSession(), 0) << ::testing::PrintToString(m_script.MessageIds());

    CFrameParts parts;
    parts.clock = std::make_unique<CStillClock>();
    // Reads m_now at each call, so a test can move the board's clock after SetUp by changing that
    // member.
    parts.now = [this] { return m_now; };
    // The window holds a reference to the document, so it has to be destroyed before the document
    // is.
    m_frame = std::make_unique<CMainFrame>(*m_doc, false, std::move(parts));
    InstallFrameDialogs(*m_frame);
    m_frame->resize(1400, 900);
    m_frame->show();
    // Positions of bars and rows are only dependable once the window is on screen, and the mouse
    // helpers work with them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get(), ScaledMs(std::chrono::seconds(5))));
}

CSkedraView& BoardEndToEnd::SSecondBoard::View() { return *frame->findChild<CSkedraView*>("boardView"); }

// Opens a second planner in the same process, with a document, ERP link and window of its own but
// the same database, log and clock. It returns null after recording a failure, so the caller has
// to check the pointer before using it.
std::unique_ptr<BoardEndToEnd::SSecondBoard> BoardEndToEnd::OpenSecondBoard(int viewType)
{
    auto second = std::make_unique<SSecondBoard>();
    // The answers are queued right before the session that uses them, as the script is shared with
    // the first board.
    m_script.AddLogin({"skedra", "", CPgTestDatabase::Dsn(), m_db.Name(), "1", "localhost"});
    m_script.AddSettingChoice("DEMO");
    second->doc = std::make_unique<CSkedraDoc>(m_cmd, *m_log, CreateErpLink());
    if (second->doc->StartSession() != 0) {
        ADD_FAILURE() << "the second session did not start";
        return nullptr;
    }
    CFrameParts parts;
    parts.clock = std::make_unique<CStillClock>();
    parts.now = [this] { return m_now; };
    second->frame = std::make_unique<CMainFrame>(*second->doc, false, std::move(parts));
    InstallFrameDialogs(*second->frame);
    second->frame->resize(1400, 900);
    // Set directly, without the view's command, so the reload that follows already loads the
    // wanted view.
    second->frame->m_nViewType = viewType;
    second->frame->OnReloadAllData();
    // The planner's dates inside the planning period, as Get Latest Data reads them.
    second->frame->m_wndAvailabilityBar->SetPeriod(second->doc->m_settings.pbst, second->doc->m_settings.pbet);
    QCoreApplication::processEvents();
    return second;
}

void BoardEndToEnd::TearDown()
{
    // Comes first, so that the rest of the teardown finds a database that accepts connections
    // again.
    if (m_refused) RefuseDatabaseConnections(false);
    if (m_frame) {
        // A handler that raises the busy count has to lower it on every way out, and a count other
        // than 0 here means one did not.
        EXPECT_EQ(m_frame->m_bBusy, 0) << "a handler left the main window busy";
    }
    m_frame.reset();
    m_doc.reset();
    m_otherErp.reset();
    QCoreApplication::processEvents();
    ui::SetUserInterface(nullptr);
    if (!std::getenv("SKEDRA_E2E_ATTACH_DB")) unsetenv("SKEDRA_CLASSES");
    m_erp.Stop();
    // Read after Stop, because a sanitizer reports leaks only when the process ends.
    EXPECT_EQ(m_erp.SanitizerReports(), "") << m_erp.Output();
    if (!m_previousDir.empty()) {
        // Leaves the temporary folder that SetUp made the current directory.
        EXPECT_EQ(chdir(m_previousDir.c_str()), 0);
    }
}

void BoardEndToEnd::Show(int viewType)
{
    // Through the view's own command, so that the panes follow the switch:
    // a configuration view hides the queue, and only a switch from it to an
    // engineer view brings the queue back. A reload alone keeps the panes
    // as they are, and a queue clicked in while hidden has no rows to hit.
    if (viewType != m_frame->m_nViewType) {
        switch (viewType) {
        case kOrdersByEngineer: m_frame->OnViewOrdersByEngineer(); break;
        case kOrdersByConfiguration: m_frame->OnViewOrdersByConfiguration(); break;
        case kActivitiesByEngineer: m_frame->OnViewActivitiesByEngineer(); break;
        case kActivitiesByObjects: m_frame->OnViewActivitiesByObjects(); break;
        case kPlannedActivitiesByConfiguration: m_frame->OnViewPlannedActivitiesByConfiguration(); break;
        case kPlannedActivitiesByObjects: m_frame->OnViewPlannedActivitiesByObjects(); break;
        default: break;
        }
    }
    // Also covers a view type the switch has no command for. The reload runs even when the view
    // stays the same, so the board shows what the database holds now.
    m_frame->m_nViewType = viewType;
    m_frame->OnReloadAllData();
    QCoreApplication::processEvents();
}

void BoardEndToEnd::MarkInterrupted(const std::string& orno)
{
    // The database pads the number to its column's width.
    COrderRecord order;
    CSkedraDoc& doc = *m_doc;
    // The comparison is made on trimmed numbers, but the copy keeps the padded one, which Replace
    // below uses as its key.
    for (const COrderRecord& o : doc.m_boardOrders)
        if (QString::fromStdString(o.orno).trimmed().toStdString() == orno) order = o;
    ASSERT_FALSE(order.orno.empty()) << orno;
    // Only the document's record changes; the database row keeps its value.
    order.ityn = 1;
    doc.m_boardOrders.Replace(order.orno, order);
}

void BoardEndToEnd::SpeakOracle()
{
    // The type has to be set before the settings are worked out for it. The server behind the
    // document stays PostgreSQL.
    m_doc->m_data.m_nDatabaseType = kOracle;
    ASSERT_TRUE(m_doc->m_data.ChangeSettingsForDatabase(""));
}

CSkedraView& BoardEndToEnd::View() { return *m_frame->findChild<CSkedraView*>("boardView"); }
CListCtrlView& BoardEndToEnd::Queue() { return *m_frame->findChild<CListCtrlView*>("queueView"); }

// Gives the first bar of the order, or -1 if there is none. A negative acln accepts any activity;
// otherwise the bar's second key is trimmed and compared as a number, so " 10" matches 10.
int BoardEndToEnd::FindBar(const std::string& orno, int acln)
{
    CSchedBoardCtrl& b = Board();
    for (int bar : b.BarsWithKey1(QString::fromStdString(orno)))
        if (acln < 0 || b.GetBarKey2(bar).trimmed().toInt() == acln) return bar;
    return -1;
}

// Scrolls the board to the bar before measuring it, so a point from an earlier call may no longer
// lie on its bar.
QPoint BoardEndToEnd::BarPoint(int bar)
{
    CSchedBoardCtrl& b = Board();
    b.SetTopRow(b.GetBarRow(bar));
    const QString start = b.GetBarStart(bar);
    // The bar's start a little inside the visible window.
    b.SetScaleStart(0, start);
    QCoreApplication::processEvents();
    QRect r = b.BarRect(bar);
    // Eight pixels inside the left edge, or the middle of a narrow bar: from 50 to 149 the point
    // is 58, but from 50 to 55 it is 52 and still on the bar.
    return QPoint(std::min(r.left() + 8, r.center().x()), r.center().y());
}

void BoardEndToEnd::Press(int bar, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    // BarPoint scrolls while the arguments are evaluated, so the press is sent to the board in its
    // new position.
    QTest::mousePress(Board().viewport(), button, mods, BarPoint(bar));
}

void BoardEndToEnd::MoveTo(const QPoint& point) { QTest::mouseMove(Board().viewport(), point); }

void BoardEndToEnd::Release(const QPoint& point, Qt::MouseButton button)
{
    QTest::mouseRelease(Board().viewport(), button, Qt::NoModifier, point);
}

void BoardEndToEnd::Click(int bar, Qt::MouseButton button)
{
    QTest::mouseClick(Board().viewport(), button, Qt::NoModifier, BarPoint(bar));
}

// Sends the full run of press, release, double click and release, because that is what Qt delivers
// for a real one and the handlers see each part.
void BoardEndToEnd::DoubleClick(int bar)
{
    ASSERT_GE(bar, 0);
    QWidget* port = Board().viewport();
    const QPoint p = BarPoint(bar);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, p);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, p, port->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(port, &dbl);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, p);
    QCoreApplication::processEvents();
}

// The target is a point in the viewport as it looks after BarPoint has scrolled to the bar, since
// the bar is brought into view before the press.
void BoardEndToEnd::DragBarTo(int bar, const QPoint& to)
{
    ASSERT_GE(bar, 0);
    const QPoint press = BarPoint(bar);
    QTest::mousePress(Board().viewport(), Qt::LeftButton, Qt::NoModifier, press);
    // Moves in four parts, so a drag of 40 pixels passes 10, 20 and 30 before it arrives. One jump
    // would skip the states a board goes through while dragging.
    for (int step = 1; step <= 4; ++step) MoveTo(press + (to - press) * step / 4);
    Release(to);
    QCoreApplication::processEvents();
}

namespace {

// The drag of DragBar on any planner's board.
void DragBarOn(CSchedBoardCtrl& b, int bar, int row, const CDateTime& start, const std::function<void()>& midway = {})
{
    // A failed ASSERT leaves only this function. The test that called it goes on, so it still has
    // to check the result of the drag.
    ASSERT_GE(bar, 0);
    ASSERT_GE(row, 0);
    const int barRow = b.GetBarRow(bar);
    // Both rows on screen, and the earlier of the bar's start and the target
    // an hour inside the chart.
    b.SetTopRow(std::min(barRow, row));
    const CDateTime barStart = board::ParseDateText(b.GetBarStart(bar));
    // 1.0 / 24 is one hour, as date values count in days. The margin keeps both the press and the
    // drop clear of the chart's left edge.
    const double left = std::min(barStart.Value(), start.Value()) - 1.0 / 24;
    b.SetScaleStart(0, board::DateText(CDateTime(left, EDateStatus::Valid)));
    QCoreApplication::processEvents();
    const QRect r = b.BarRect(bar);
    const QPoint press(std::min(r.left() + 8, r.center().x()), b.RowTop(barRow) + b.RowHeightPx() / 2);
    // The distance between the grabbed point and the bar's start is kept for the drop. With the
    // start at 100 and the press at 108, a target time at 220 means letting go at 228, so the
    // start and not the pointer lands on the time.
    const double offset = press.x() - b.XOfTime(board::ToBoardTime(board::ParseDateText(b.GetBarStart(bar))));
    const int x = static_cast<int>(std::lround(b.XOfTime(board::ToBoardTime(start)) + offset));
    const QPoint to(x, b.RowTop(row) + b.RowHeightPx() / 2);
    // Checked before the press, so a test with an unreachable target fails here and no drag is
    // left half done.
    ASSERT_TRUE(b.viewport()->rect().contains(to) && to.x() > b.ChartLeft() && press.x() > b.ChartLeft())
        << "the bar or the target is not on the chart";
    QTest::mousePress(b.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(b.viewport(), press + (to - press) * step / 4);
        // Runs once, halfway and with the button still down, so a test can change something in the
        // middle of the drag.
        if (step == 2 && midway) midway();
    }
    QTest::mouseRelease(b.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();
}

} // namespace

void BoardEndToEnd::DragBar(int bar, int row, const CDateTime& start) { DragBarOn(Board(), bar, row, start); }

void BoardEndToEnd::DragBar(int bar, int row, const CDateTime& start, const std::function<void()>& midway)
{
    DragBarOn(Board(), bar, row, start, midway);
}

void BoardEndToEnd::SSecondBoard::DragBar(int bar, int row, const CDateTime& start)
{
    DragBarOn(Board(), bar, row, start);
}

// Builds the menu into the caller's object without opening it, so a test can look through its
// entries and no popup waits for input.
void BoardEndToEnd::RightClickMenu(int bar, QMenu& menu)
{
    const QPoint p = BarPoint(bar);
    // The right button's press sets the point the menu is built for.
    QTest::mousePress(Board().viewport(), Qt::RightButton, Qt::NoModifier, p);
    QTest::mouseRelease(Board().viewport(), Qt::RightButton, Qt::NoModifier, p);
    View().BuildContextMenu(menu, View().m_ptMouseDown);
}

// Looks for free time in the row in steps of half an hour, at most 48 of them or one day. Each
// step makes the tried time the chart's left edge, so a click just inside that edge means that
// time. The time clicked is returned.
CDateTime BoardEndToEnd::RightClickRow(int row, CDateTime from)
{
    CSchedBoardCtrl& b = Board();
    b.SetTopRow(row);
    for (int step = 0; step < 48; ++step, from = CDateTime(from.Value() + 1.0 / 48, EDateStatus::Valid)) {
        b.SetScaleStart(0, QString::fromStdString(FormatBoardDate(from)));
        QCoreApplication::processEvents();
        const QPoint p(b.ChartLeft() + 1, b.RowTop(row) + b.RowHeightPx() / 2);
        int bar = -1;
        // A bar lies at this point, so the menu would be the bar's and not the row's.
        if (b.HitTest(p.x(), p.y(), &bar) > 0) continue;
        QTest::mousePress(b.viewport(), Qt::RightButton, Qt::NoModifier, p);
        QTest::mouseRelease(b.viewport(), Qt::RightButton, Qt::NoModifier, p);
        return from;
    }
    ADD_FAILURE() << "no free time in row " << row;
    return from;
}

CDateTime BoardEndToEnd::RightClickRowMenu(int row, CDateTime from, QMenu& menu)
{
    const CDateTime at = RightClickRow(row, from);
    // The view remembers the point from the right press, so the menu can only be built after the
    // click.
    View().BuildContextMenu(menu, View().m_ptMouseDown);
    return at;
}

// An empty function returns every recorded call, with the bare verb for those that are not library
// calls. "*" returns the texts of all library calls, and a name returns the calls of that
// function.
std::vector<std::string> BoardEndToEnd::ErpCalls(const std::string& function)
{
    std::vector<std::string> texts;
    for (const standin::CStandinCall& call : m_erp.Control().Calls()) {
        // Only an execute call with two arguments carries a library call, and its text is the
        // second one.
        const bool libraryCall = call.verb == erpwire::kExecute && call.args.size() == 2;
        std::string text = libraryCall ? call.args[1] : call.verb;
        if (!function.empty() && !(libraryCall && (function == "*" || ErpFunction(text) == function))) continue;
        texts.push_back(std::move(text));
    }
    return texts;
}

// Returns what followed the last call of the function named by after. For the calls A, B, A, C and
// after A, the list starts anew at the second A and the result is C.
std::vector<std::string> BoardEndToEnd::ErpCallsAfter(const std::string& after, const std::string& function)
{
    const std::vector<std::string> calls = ErpCalls("*");
    std::vector<std::string> since;
    for (const std::string& call : calls) {
        if (ErpFunction(call) == after) {
            // The call itself is kept as the first entry to show that it was seen, and is removed
            // at the end. If it never came, the result is empty.
            since.assign(1, call);
            continue;
        }
        if (!since.empty() && (function == "*" || ErpFunction(call) == function)) since.push_back(call);
    }
    if (!since.empty()) since.erase(since.begin());
    return since;
}

void BoardEndToEnd::ClearErpCalls() { m_erp.Control().ClearCalls(); }

void BoardEndToEnd::ScriptErp(const std::string& function, const std::map<std::string, std::string>& values, int times)
{
    standin::CScriptStep step;
    step.key = function;
    step.times = times;
    step.values = values;
    ASSERT_TRUE(m_erp.Control().Script(step)) << m_erp.Control().LastError();
}

void BoardEndToEnd::ClearErpScript() { ASSERT_TRUE(m_erp.Control().ClearScript()) << m_erp.Control().LastError(); }

// A session apart from the board's, opened at first use and kept, for changes made while the board
// is not told. It takes the document's version and company so that both speak to the same data.
CErpSession& BoardEndToEnd::OtherErpSession()
{
    if (!m_otherErp) {
        m_otherErp = std::make_unique<CErpSession>();
        EXPECT_EQ(m_otherErp->Connect("Vorn.Application"), 0);
        m_otherErp->SetVersion(CErpSession::VersionText(m_doc->m_nErpVersion));
        m_otherErp->SetCompany(m_doc->m_nCompany);
    }
    return *m_otherErp;
}

// Holds the number and what the ERP answers now, not what the board or the database last showed.
COrderRecord BoardEndToEnd::ErpOrder(const std::string& orno)
{
    COrderRecord order;
    order.orno = orno;
    std::string details;
    OtherErpSession().GetFullOrderDetails(order, &details);
    order.FromErpString(details);
    return order;
}

// The engineer to move from is read from the ERP just before, so a test names only the new one.
// The ERP's return code is passed on, "0" meaning success.
std::string BoardEndToEnd::RescheduleInErp(const std::string& orno, const std::string& engineer, const CDateTime& start,
                                           long seconds)
{
    const COrderRecord order = ErpOrder(orno);
    CEngineerRecord from, to;
    from.emno = order.emno;
    to.emno = engineer;
    const long at = static_cast<long>(ToCTime(start));
    std::string details, second;
    return OtherErpSession().RescheduleOrder(order, from, to, at, at + seconds, 0, &details, &second);
}

// Unlike RescheduleInErp, the line and the former engineer come from the caller, since an activity
// can have several lines with different engineers.
std::string BoardEndToEnd::RescheduleActivityInErp(const std::string& orno, int acln, int asln, const std::string& from,
                                                   const std::string& to, const CDateTime& start, long seconds)
{
    CActivityRecord activity;
    activity.orno = orno;
    activity.acln = acln;
    activity.asln = asln;
    CEngineerRecord oldEngineer, newEngineer;
    oldEngineer.emno = from;
    newEngineer.emno = to;
    const long at = static_cast<long>(ToCTime(start));
    std::string details, second;
    return OtherErpSession().RescheduleActivity(activity, oldEngineer, newEngineer, at, at + seconds, &details,
                                                &second);
}

// Sorted by the first two columns, so that rows read before and after an action can be compared by
// position.
std::vector<std::vector<std::string>> BoardEndToEnd::AuditRows(const std::string& table)
{
    auto rows = Check().Query("SELECT * FROM " + table + " ORDER BY 1, 2");
    ForgetCheckAfterError();
    return rows;
}

// Marks the highest number given so far, or 0 when nothing was written. After a mark of 7, writes
// 8 and 9 make WrittenSince return 2, which counts statements and not rows.
BoardEndToEnd::SWriteMark BoardEndToEnd::MarkWrites()
{
    return {std::atol(Scalar("SELECT coalesce(max(id), 0) FROM e2e_writes").c_str())};
}

int BoardEndToEnd::WrittenSince(const SWriteMark& mark)
{
    return std::atoi(Scalar("SELECT count(*) FROM e2e_writes WHERE id > " + std::to_string(mark.last)).c_str());
}

::testing::AssertionResult BoardEndToEnd::NothingWrittenSince(const SWriteMark& mark)
{
    // Lists the writes by name, such as "UPDATE tssoc200", so a failure tells what happened. No
    // writes give one row with an empty text, which differs from a query that failed.
    const auto rows = Check().Query(
        "SELECT coalesce(string_agg(op || ' ' || tbl, ', ' ORDER BY id), '') FROM e2e_writes WHERE id > " +
        std::to_string(mark.last));
    // A count that cannot be read proves nothing.
    if (rows.size() != 1 || rows[0].size() != 1) {
        // Copied first, because the next call may destroy the connection that holds the text.
        const std::string error = Check().LastError();
        ForgetCheckAfterError();
        return ::testing::AssertionFailure() << error;
    }
    if (rows[0][0].empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "written: " << rows[0][0];
}

// Opens the checking connection at first use and again once it is closed. The reference holds only
// until ForgetCheckAfterError drops the connection, so ask anew for each call.
COdbcTestConnection& BoardEndToEnd::Check()
{
    if (!m_check || !m_check->IsOpen()) m_check = std::make_unique<COdbcTestConnection>(m_db.ConnectionString());
    return *m_check;
}

// A failed call may have lost the session (a test that ends sessions or
// makes the server end one): the next call opens a new one, as a call on a
// connection of its own would.
void BoardEndToEnd::ForgetCheckAfterError()
{
    if (m_check && !m_check->LastError().empty()) m_check.reset();
}

bool BoardEndToEnd::Exec(const std::string& sql)
{
    const bool ok = Check().Exec(sql);
    // The statement is cut at 400 characters because SetUp sends the whole demo database as one.
    // The error is read before the connection may be dropped below.
    if (!ok) ADD_FAILURE() << Check().LastError() << "\n" << sql.substr(0, 400);
    ForgetCheckAfterError();
    return ok;
}

std::string BoardEndToEnd::Scalar(const std::string& sql)
{
    std::string value = Check().Scalar(sql);
    ForgetCheckAfterError();
    return value;
}

// For columns of fixed width, whose padding would spoil a comparison with a plain text.
std::string BoardEndToEnd::Column(const std::string& sql) { return Trim(Scalar(sql)); }

int BoardEndToEnd::Told(int id) const
{
    const std::vector<int> ids = m_script.MessageIds();
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}

// Counts messages whose text contains the part, for cases where the id alone does not tell them
// apart.
int BoardEndToEnd::ToldText(const std::string& part) const
{
    int n = 0;
    for (const auto& message : m_script.Messages()) n += message.request.text.find(part) != std::string::npos;
    return n;
}

void BoardEndToEnd::EndDatabaseSessions()
{
    if (!m_admin) m_admin = std::make_unique<COdbcTestConnection>(CPgTestDatabase::AdminConnectionString());
    ASSERT_TRUE(m_admin->IsOpen()) << m_admin->LastError();
    // The checking connection would be among the sessions ended, so it is closed here and opened
    // again when next needed.
    m_check.reset();
    // Used for both ending and counting, so the wait covers exactly the sessions that were told to
    // end. The server's own background processes are left out.
    const std::string others =
        " FROM pg_stat_activity WHERE datname = '" + m_db.Name() + "' AND backend_type = 'client backend'";
    ASSERT_TRUE(m_admin->Exec("SELECT pg_terminate_backend(pid)" + others)) << m_admin->LastError();
    // The terminate call only signals a session, which may take a moment to go, so this asks up to
    // 200 times, 20 milliseconds apart, or about four seconds.
    for (int i = 0; i < 200 && m_admin->Scalar("SELECT count(*)" + others) != "0"; ++i) usleep(20000);
}

void BoardEndToEnd::RefuseDatabaseConnections(bool refuse)
{
    std::string error;
    ASSERT_TRUE(m_db.AllowConnections(!refuse, error)) << error;
    // Remembered only once the server has accepted the change, so that TearDown knows whether it
    // has to allow connections again.
    m_refused = refuse;
}

void BoardEndToEnd::DatabaseGoesAway()
{
    // New connections are refused before the old ones end. The other way round, the board could
    // connect again in between.
    RefuseDatabaseConnections(true);
    EndDatabaseSessions();
}

std::vector<int> BoardEndToEnd::Bars(const std::string& orno, int acln)
{
    std::vector<int> bars;
    CSchedBoardCtrl& b = Board();
    for (int bar : b.BarsWithKey1(QString::fromStdString(orno)))
        if (acln < 0 || b.GetBarKey2(bar).trimmed().toInt() == acln) bars.push_back(bar);
    return bars;
}

// Tells bars of the same order and activity apart by their row, as for XT1, where two engineers
// share one activity. An engineer without a row gives -1.
int BoardEndToEnd::BarOfEngineer(const std::string& orno, const std::string& emno, int acln)
{
    const int row = Board().FindEngineerRow(emno);
    for (int bar : Bars(orno, acln))
        if (row >= 0 && Board().GetBarRow(bar) == row) return bar;
    return -1;
}

int BoardEndToEnd::QueueRow(const std::string& orno, int acln)
{
    CListCtrlView& queue = Queue();
    const std::string key = QString::fromStdString(orno).trimmed().toStdString();
    // Columns 2 and 3 of the queue hold the order number and the activity number. Padding is
    // trimmed on both sides, and a negative acln accepts the first row of the order.
    for (int row = 0; row < queue.GetItemCount(); ++row)
        if (QString::fromStdString(queue.GetItemText(row, 2)).trimmed().toStdString() == key &&
            (acln < 0 || std::atoi(queue.GetItemText(row, 3).c_str()) == acln))
            return row;
    return -1;
}

void BoardEndToEnd::ClickQueueRow(int row)
{
    QAbstractItemView* list = Queue().List();
    // A click sent to a hidden queue lands wherever its rows were last laid out.
    ASSERT_TRUE(list->isVisible());
    const QModelIndex index = list->model()->index(row, 0);
    ASSERT_TRUE(index.isValid()) << row;
    // The row is scrolled into view and laid out first, as its rectangle depends on the scroll
    // position.
    list->scrollTo(index);
    QCoreApplication::processEvents();
    const QRect r = list->visualRect(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 20, r.center().y()));
    QCoreApplication::processEvents();
}

void BoardEndToEnd::SelectBar(int bar)
{
    ASSERT_GE(bar, 0);
    // Calls the view's click handler directly, without the mouse, so the selection does not depend
    // on where the bar lies or what covers it.
    View().OnBarClick(bar);
    Frame().SetActivePane(0);
}

void BoardEndToEnd::SelectQueueRow(int row)
{
    ASSERT_GE(row, 0);
    ClickQueueRow(row);
    // Pane 1 is the queue and pane 0 the board, so commands that follow act on the row and not on
    // a selected bar.
    Frame().SetActivePane(1);
}

} // namespace testsupport
