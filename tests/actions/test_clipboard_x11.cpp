// Two instances of the program on one X display, one database and one ERP
// stand-in: what one cuts or copies, the other pastes. This process is
// instance B; it starts itself again as instance A (the test
// CutterInstance), which joins B's database and stand-in, cuts or copies the
// bar B names and keeps serving the clipboard until B has pasted.
#include "actions_e2e.h"

#include "actions/action_strings.h"
#include "commands/board_strings.h"
#include "commands/clipboard_formats.h"
#include "records/view_type.h"
#include "support/test_time.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace {

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWhole(const std::string& path, const std::string& text)
{
    // Written beside and renamed, so the reader never sees half of it.
    std::ofstream(path + ".part", std::ios::binary) << text;
    QFile::rename(QString::fromStdString(path + ".part"), QString::fromStdString(path));
}

// Runs the event loop (so the clipboard is served) until done or 30 s.
bool SpinUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(testsupport::ScaledMs(std::chrono::seconds(30)));
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// What instance B asks instance A to do: Cut or Copy the bar of the order
// (and activity line, -1 any) in the view.
struct STake {
    int viewType = kOrdersByEngineer;
    bool cut = true;
    std::string orno = "XR2";
    int acln = -1;
};

std::string TakeText(const STake& take)
{
    return std::to_string(take.viewType) + (take.cut ? " cut " : " copy ") + take.orno + " " +
           std::to_string(take.acln);
}

STake TakeFromText(const std::string& text)
{
    STake take;
    std::istringstream in(text);
    std::string kind;
    in >> take.viewType >> kind >> take.orno >> take.acln;
    take.cut = kind == "cut";
    return take;
}

class CrossInstanceClipboard : public ActionsEndToEnd {
protected:
    // Starts instance A, which takes the bar and puts its record on the
    // display's clipboard; the record's bytes as A wrote them.
    std::optional<std::string> OtherInstanceTakes(const STake& take)
    {
        m_exchange = m_dir.File("x11");
        EXPECT_EQ(std::system(("mkdir -p '" + m_exchange + "'").c_str()), 0);
        m_other = std::make_unique<QProcess>();
        m_otherOutput.clear();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("SKEDRA_E2E_ATTACH_DB", QString::fromStdString(m_db.Name()));
        env.insert("SKEDRA_X11_EXCHANGE", QString::fromStdString(m_exchange));
        env.insert("SKEDRA_X11_TAKE", QString::fromStdString(TakeText(take)));
        m_other->setProcessEnvironment(env);
        m_other->setProcessChannelMode(QProcess::MergedChannels);
        m_other->start(QCoreApplication::applicationFilePath(),
                       {"--gtest_filter=CrossInstanceClipboard.CutterInstance", "--gtest_brief=1"});
        if (!m_other->waitForStarted(testsupport::ScaledMs(std::chrono::seconds(30)))) return std::nullopt;
        const std::string taken = m_exchange + "/cut.bin";
        SpinUntil([&] { return Exists(taken) || !OtherRuns(); });
        if (!Exists(taken)) {
            m_other->kill();
            m_other->waitForFinished(testsupport::ScaledMs(std::chrono::seconds(30)));
            ADD_FAILURE() << "instance A took nothing:\n" << OtherOutput();
            m_other.reset();
            return std::nullopt;
        }
        const std::string format(ClipboardFormatOfView(take.viewType));
        EXPECT_TRUE(SpinUntil([&] { return ClipboardHasFormat(format); })) << format;
        return ReadWhole(taken);
    }
    // Tells instance A that B has pasted and waits for it to end; what A
    // found about the clipboard's owner after the paste ("0": not A).
    // taken: a paste took the record off the clipboard.
    std::string OtherInstanceEnds(bool taken = false)
    {
        if (!m_other) return {};
        WriteWhole(m_exchange + "/pasted", taken ? "taken" : "kept");
        if (!SpinUntil([&] { return !OtherRuns(); })) {
            ADD_FAILURE() << "instance A did not end";
            m_other->kill();
            m_other->waitForFinished(testsupport::ScaledMs(std::chrono::seconds(30)));
        }
        EXPECT_EQ(m_other->exitCode(), 0) << OtherOutput();
        m_other.reset();
        return ReadWhole(m_exchange + "/owner");
    }
    // Whether instance A still runs; what it wrote is read meanwhile, for
    // a pipe left full would stop it at its next line.
    bool OtherRuns()
    {
        m_otherOutput += m_other->readAll().toStdString();
        return m_other->state() != QProcess::NotRunning;
    }
    std::string OtherOutput()
    {
        m_otherOutput += m_other->readAll().toStdString();
        return m_otherOutput;
    }
    void TearDown() override
    {
        // A test that stopped early still lets instance A go.
        if (m_other) OtherInstanceEnds();
        ActionsEndToEnd::TearDown();
    }

    std::string m_exchange;
    std::unique_ptr<QProcess> m_other;
    std::string m_otherOutput;
};

} // namespace

// Instance A: runs only when instance B starts it.
TEST_F(CrossInstanceClipboard, CutterInstance)
{
    const char* dir = std::getenv("SKEDRA_X11_EXCHANGE");
    if (!dir || !std::getenv("SKEDRA_E2E_ATTACH_DB")) GTEST_SKIP() << "started by instance B's tests";
    const std::string exchange = dir;
    const char* takeText = std::getenv("SKEDRA_X11_TAKE");
    const STake take = takeText ? TakeFromText(takeText) : STake{};
    Show(take.viewType);
    Frame().SetActivePane(0);
    Select(FindBar(take.orno, take.acln));
    Frame().DoAction(take.cut ? kActionCut : kActionCopy);
    const std::optional<std::string> block = ReadClipboardBlock(ClipboardFormatOfView(take.viewType));
    ASSERT_TRUE(block.has_value());
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
    WriteWhole(exchange + "/cut.bin", *block);
    ASSERT_TRUE(SpinUntil([&] { return Exists(exchange + "/pasted"); }));
    // A paste that took a cut record emptied the display's clipboard: this
    // instance owns it no more.
    if (ReadWhole(exchange + "/pasted") == "taken")
        SpinUntil([] { return !QGuiApplication::clipboard()->ownsClipboard(); });
    WriteWhole(exchange + "/owner", QGuiApplication::clipboard()->ownsClipboard() ? "1" : "0");
}

TEST_F(CrossInstanceClipboard, PasteOfAnotherInstancesCut)
{
    if (std::getenv("SKEDRA_E2E_ATTACH_DB")) GTEST_SKIP() << "instance A runs CutterInstance only";
    ShowAndClear(kOrdersByEngineer);
    const std::optional<std::string> cut = OtherInstanceTakes(STake{});
    ASSERT_TRUE(cut.has_value());

    // B sees A's format and reads the very bytes A wrote.
    EXPECT_TRUE(PasteOffered());
    const std::optional<std::string> block = ReadClipboardBlock("VRQ 2.1 OBE");
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(*block, *cut);

    // Pasted onto B's queue: the order is unassigned in the ERP and the
    // database, and leaves B's board for its queue.
    ClearErpCalls();
    PasteInQueue();
    EXPECT_EQ(ErpCalls("Remove.only.header.engineer").size(), 1u) << ::testing::PrintToString(ErpCalls());
    EXPECT_EQ(Scalar("SELECT trim(emno) FROM tssoc200 WHERE orno = 'XR2'"), "");
    EXPECT_GE(Audits("tssoc200_audit", "XR2", "U"), 1);
    EXPECT_EQ(BarCount("XR2"), 0);
    EXPECT_EQ(QueueRows("XR2"), 1);
    EXPECT_FALSE(ClipboardHasFormat("VRQ 2.1 OBE"));

    EXPECT_EQ(OtherInstanceEnds(true), "0");
}

// ---- a record of another instance that the database has outrun ----------------------------
// The record on the clipboard is what a paste sends: the item's engineer
// and times as instance A read them. Once the item has moved since, sending
// them would name an engineer the item has left, and the ERP would leave
// the item on one engineer with its lines on others.

namespace {

// XR2 is planned on E00001, Tuesday 11:00-13:00, with one line of activity 10.
// Where the other planner puts it: E00002, Tuesday 14:00.
const char* const kMovedTo = "E00002";
const CDateTime kMovedStart(2024, 3, 5, 14, 0, 0);

// Who moved the item after instance A took it.
enum class EMover {
    kNobody,
    // This board, by a drag: it shows the item where it now is.
    kThisBoard,
    // Another planner through a data access of their own; this board has
    // read the database again since.
    kOtherPlanner,
    // The same, the activity's line given up and a new one made for the
    // other engineer: the record's line is gone.
    kOtherPlannerNewLine,
};

struct SStaleCase {
    const char* name;
    int viewType;
    bool cut;
    EMover mover;
};

class StaleRecordOfAnotherInstance : public CrossInstanceClipboard, public ::testing::WithParamInterface<SStaleCase> {
protected:
    bool Orders() const { return GetParam().viewType == kOrdersByEngineer; }
    int Line() const { return Orders() ? -1 : 10; }
    STake Take() const { return STake{GetParam().viewType, GetParam().cut, "XR2", Line()}; }

    void PasteOnEngineer(const std::string& emno, const CDateTime& when)
    {
        View().m_nSelectedRow = Board().FindEngineerRow(emno);
        ASSERT_GE(View().m_nSelectedRow, 0) << emno;
        View().m_dtTarget = when;
        Frame().SetActivePane(0);
        Frame().DoAction(kActionPaste);
        QCoreApplication::processEvents();
    }
    // XR2's assignment lines per engineer: "E00001:1,E00003:1".
    std::string LinesPerEngineer()
    {
        return Scalar("SELECT string_agg(e || ':' || n, ',' ORDER BY e) FROM (SELECT trim(emno) AS e, count(*) AS n "
                      "FROM tssoc206 WHERE orno = 'XR2' GROUP BY trim(emno)) AS lines");
    }
    // The engineer and start the database holds for what the bar shows:
    // the order's row, or activity 10's line.
    std::pair<std::string, std::string> Stored()
    {
        const std::string table =
            Orders() ? "tssoc200 WHERE orno = 'XR2'" : "tssoc206 WHERE orno = 'XR2' AND acln = 10";
        return {Scalar("SELECT string_agg(DISTINCT trim(emno), ',') FROM " + table),
                Scalar("SELECT string_agg(DISTINCT to_char(pstm, 'YYYY-MM-DD HH24:MI'), ',') FROM " + table)};
    }
    std::set<std::string> BarEngineers()
    {
        std::set<std::string> engineers;
        for (int bar : Bars("XR2", Line())) {
            CEngineerRecord engineer;
            Board().GetEngineerRow(Board().GetBarRow(bar), &engineer);
            engineers.insert(Trimmed(engineer.emno));
        }
        return engineers;
    }
    std::vector<std::string> BarStarts()
    {
        std::vector<std::string> starts;
        for (int bar : Bars("XR2", Line())) starts.push_back(Board().GetBarStart(bar).toStdString());
        return starts;
    }
    int Shown(int id)
    {
        const std::vector<int> ids = m_script.MessageIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    int ChangedElsewhereId() const { return Orders() ? IDS_CHANGED_ELSEWHERE : IDS_ACTIVITY_CHANGED_ELSEWHERE; }

    void Move(EMover mover)
    {
        if (mover == EMover::kThisBoard) {
            DragBar(BarOfEngineer("XR2", "E00001", Line()), Board().FindEngineerRow(kMovedTo), kMovedStart);
            QCoreApplication::processEvents();
            return;
        }
        if (mover == EMover::kOtherPlannerNewLine) {
            ASSERT_TRUE(Exec("DELETE FROM tssoc206 WHERE orno = 'XR2'"));
            ASSERT_TRUE(
                Exec(std::string("INSERT INTO tssoc206 (orno, asln, acln, emno, pstm, pftm) VALUES ('XR2', 2, 10, '") +
                     kMovedTo + "', '2024-03-05 14:00', '2024-03-05 16:00')"));
            Show(GetParam().viewType);
            return;
        }
        const std::string set = std::string("SET emno = '") + kMovedTo +
                                "', pstm = '2024-03-05 14:00', pftm = '2024-03-05 16:00' WHERE orno = 'XR2'";
        if (Orders()) {
            ASSERT_TRUE(Exec("UPDATE tssoc200 " + set));
        }
        ASSERT_TRUE(Exec("UPDATE tssoc206 " + set));
        Show(GetParam().viewType);
    }
};

const SStaleCase kStaleCases[] = {
    {"CutOrderMovedHere", kOrdersByEngineer, true, EMover::kThisBoard},
    {"CopiedOrderMovedByAnotherPlanner", kOrdersByEngineer, false, EMover::kOtherPlanner},
    {"CutActivityMovedHere", kActivitiesByEngineer, true, EMover::kThisBoard},
    {"CopiedActivityMovedByAnotherPlanner", kActivitiesByEngineer, false, EMover::kOtherPlanner},
    {"CutActivityGivenANewLineByAnotherPlanner", kActivitiesByEngineer, true, EMover::kOtherPlannerNewLine},
};

} // namespace

TEST_P(StaleRecordOfAnotherInstance, IsRefusedAndTheItemShownAsStored)
{
    if (std::getenv("SKEDRA_E2E_ATTACH_DB")) GTEST_SKIP() << "instance A runs CutterInstance only";
    Show(GetParam().viewType);
    ASSERT_GE(BarOfEngineer("XR2", "E00001", Line()), 0);
    ASSERT_TRUE(OtherInstanceTakes(Take()).has_value());
    Move(GetParam().mover);
    // A drag lands on the pixel's minute, near the time aimed at.
    const auto [movedTo, movedStart] = Stored();
    ASSERT_EQ(movedTo, kMovedTo);
    ASSERT_EQ(movedStart.rfind("2024-03-05 14:", 0), 0u) << movedStart;
    ASSERT_EQ(BarEngineers(), std::set<std::string>{kMovedTo});
    const std::vector<std::string> barStarts = BarStarts();

    const std::string lines = LinesPerEngineer();
    const std::size_t shownBefore = m_script.Messages().size();
    ClearErpCalls();
    const SWriteMark writes = MarkWrites();
    PasteOnEngineer("E00003", CDateTime(2024, 3, 6, 9, 0, 0));

    EXPECT_TRUE(ErpCalls("*").empty()) << ::testing::PrintToString(ErpCalls("*"));
    EXPECT_TRUE(NothingWrittenSince(writes));
    EXPECT_EQ(LinesPerEngineer(), lines);
    // One box, the one that tells: no question before it.
    const auto shown = m_script.Messages();
    ASSERT_EQ(shown.size(), shownBefore + 1) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(shown.back().request.id, ChangedElsewhereId());
    // The bars where the database holds the item.
    EXPECT_EQ(BarEngineers(), std::set<std::string>{kMovedTo});
    EXPECT_EQ(BarStarts(), barStarts);
    EXPECT_EQ(Stored(), std::make_pair(movedTo, movedStart));
    EXPECT_EQ(Frame().m_bBusy, 0);
    OtherInstanceEnds();
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleRecordOfAnotherInstance, ::testing::ValuesIn(kStaleCases),
                         [](const ::testing::TestParamInfo<SStaleCase>& info) { return std::string(info.param.name); });

// One copied record pasted three times onto three engineers. An order's
// first paste moves it, and the record is outdated from then on; a copied
// activity adds a line of the engineer it is pasted on, so its record is
// outdated here by a move of its line first. The outdated pastes change
// nothing: they must not leave lines on the engineers they name.
class CopiedRecordPastedThrice : public StaleRecordOfAnotherInstance {};

TEST_P(CopiedRecordPastedThrice, LeavesNoLinesOnTheEngineersItNames)
{
    if (std::getenv("SKEDRA_E2E_ATTACH_DB")) GTEST_SKIP() << "instance A runs CutterInstance only";
    Show(GetParam().viewType);
    ASSERT_GE(BarOfEngineer("XR2", "E00001", Line()), 0);
    ASSERT_TRUE(OtherInstanceTakes(Take()).has_value());
    ASSERT_EQ(LinesPerEngineer(), "E00001:1");
    const bool firstMoves = GetParam().mover == EMover::kNobody;
    if (!firstMoves) Move(GetParam().mover);

    const char* const targets[] = {"E00003", "E00004", "E00002"};
    const std::size_t shownBefore = m_script.Messages().size();
    ClearErpCalls();
    SWriteMark writes = MarkWrites();
    std::string lines = LinesPerEngineer();
    for (const char* emno : targets) {
        PasteOnEngineer(emno, CDateTime(2024, 3, 6, 9, 0, 0));
        if (firstMoves && emno == targets[0]) {
            ASSERT_EQ(LinesPerEngineer(), "E00003:1") << ::testing::PrintToString(m_script.MessageIds());
            ClearErpCalls();
            writes = MarkWrites();
            lines = LinesPerEngineer();
        }
    }
    EXPECT_TRUE(ErpCalls("*").empty()) << ::testing::PrintToString(ErpCalls("*"));
    EXPECT_TRUE(NothingWrittenSince(writes));
    EXPECT_EQ(LinesPerEngineer(), lines);
    EXPECT_EQ(Shown(ChangedElsewhereId()), firstMoves ? 2 : 3) << ::testing::PrintToString(m_script.MessageIds());
    if (!firstMoves) {
        // Nothing asked either: each paste showed only its refusal.
        EXPECT_EQ(m_script.Messages().size(), shownBefore + 3) << ::testing::PrintToString(m_script.MessageIds());
    }
    EXPECT_EQ(BarEngineers(), std::set<std::string>{firstMoves ? "E00003" : kMovedTo});
    EXPECT_EQ(Frame().m_bBusy, 0);
    OtherInstanceEnds();
}

const SStaleCase kThricePasted[] = {
    {"Order", kOrdersByEngineer, false, EMover::kNobody},
    {"ActivityMovedHere", kActivitiesByEngineer, false, EMover::kThisBoard},
};

INSTANTIATE_TEST_SUITE_P(Cases, CopiedRecordPastedThrice, ::testing::ValuesIn(kThricePasted),
                         [](const ::testing::TestParamInfo<SStaleCase>& info) { return std::string(info.param.name); });
