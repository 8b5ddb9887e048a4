// Two instances of the program on one X display, one database and one ERP
// stand-in: what one cuts, the other pastes. This process is instance B;
// it starts itself again as instance A (the test CutterInstance), which
// joins B's database and stand-in, cuts an order bar and keeps serving the
// clipboard until B has pasted.
#include "actions_e2e.h"

#include "records/view_type.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

#include <fstream>
#include <functional>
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
    QDeadlineTimer deadline(30000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

bool Exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

class CrossInstanceClipboard : public ActionsEndToEnd {};

} // namespace

// Instance A: runs only when instance B starts it.
TEST_F(CrossInstanceClipboard, CutterInstance)
{
    const char* dir = std::getenv("SKEDRA_X11_EXCHANGE");
    if (!dir || !std::getenv("SKEDRA_E2E_ATTACH_DB")) GTEST_SKIP() << "started by PasteOfAnotherInstancesCut";
    const std::string exchange = dir;
    Show(kOrdersByEngineer);
    CutFromBoard(FindBar("XR2"));
    const std::optional<std::string> block = ReadClipboardBlock("VRQ 2.1 OBE");
    ASSERT_TRUE(block.has_value());
    ASSERT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
    WriteWhole(exchange + "/cut.bin", *block);
    ASSERT_TRUE(SpinUntil([&] { return Exists(exchange + "/pasted"); }));
    // The paste emptied the display's clipboard: this instance owns it no more.
    SpinUntil([] { return !QGuiApplication::clipboard()->ownsClipboard(); });
    WriteWhole(exchange + "/owner", QGuiApplication::clipboard()->ownsClipboard() ? "1" : "0");
}

TEST_F(CrossInstanceClipboard, PasteOfAnotherInstancesCut)
{
    if (std::getenv("SKEDRA_E2E_ATTACH_DB")) GTEST_SKIP() << "instance A runs CutterInstance only";
    ShowAndClear(kOrdersByEngineer);
    const std::string exchange = m_dir.File("x11");
    ASSERT_EQ(std::system(("mkdir -p '" + exchange + "'").c_str()), 0);

    QProcess cutter;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SKEDRA_E2E_ATTACH_DB", QString::fromStdString(m_db.Name()));
    env.insert("SKEDRA_X11_EXCHANGE", QString::fromStdString(exchange));
    cutter.setProcessEnvironment(env);
    cutter.setProcessChannelMode(QProcess::MergedChannels);
    cutter.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=CrossInstanceClipboard.CutterInstance", "--gtest_brief=1"});
    ASSERT_TRUE(cutter.waitForStarted());
    const bool cut = SpinUntil([&] { return Exists(exchange + "/cut.bin") || cutter.state() == QProcess::NotRunning; });
    ASSERT_TRUE(cut && Exists(exchange + "/cut.bin")) << cutter.readAll().toStdString();

    // B sees A's format and reads the very bytes A wrote.
    ASSERT_TRUE(SpinUntil([] { return ClipboardHasFormat("VRQ 2.1 OBE"); }));
    EXPECT_TRUE(PasteOffered());
    const std::optional<std::string> block = ReadClipboardBlock("VRQ 2.1 OBE");
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(*block, ReadWhole(exchange + "/cut.bin"));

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

    WriteWhole(exchange + "/pasted", "1");
    ASSERT_TRUE(cutter.waitForFinished(60000));
    const std::string output = cutter.readAll().toStdString();
    EXPECT_EQ(cutter.exitCode(), 0) << output;
    EXPECT_EQ(ReadWhole(exchange + "/owner"), "0") << output;
}
