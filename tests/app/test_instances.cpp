// Instances of the real program finding and closing each other, the main
// window's closing, and the splash.
#include "app/doc.h"
#include "app/instance_channel.h"
#include "app/main_frame.h"
#include "app/splash_wnd.h"
#include "app/wait_window.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/string_table.h"
#include "res/resource.h"
#include "temp_dir.h"
#include "support/test_time.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <gtest/gtest.h>

// Runs the real program as child processes next to windows built inside the test process, and
// checks how instances find each other through sockets in one runtime folder. The fixture points
// the XDG variables at a temporary tree; spawned programs inherit them, so both sides meet at the
// same socket paths and share nothing with the user's session. Messages raised in the test process
// go to a scripted interface whose answers must be queued before the call that asks. Where a real
// first instance would be too quick or too healthy, a raw Unix socket plays its part.
extern char** environ;

namespace {

// One run of the program in a folder of its own, ended by the test if still running.
class CProgram {
public:
    // Starts the program at once. The raw pointers point into the strings of argv, so argv must be
    // complete before they are gathered and must outlive the spawn; the closing null ends the list
    // for the new process.
    CProgram(const std::string& cwd, std::vector<std::string> args)
    {
        std::vector<std::string> argv{SKEDRA_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The folder changes in the child alone, so the test's own working directory and relative
        // paths stay as they were.
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns its error instead of setting errno and may leave the pid unspecified
        // on failure, hence the explicit -1. It also keeps the destructor from signalling: kill
        // with pid -1 would reach every process the user may signal.
        if (posix_spawn(&m_pid, SKEDRA_PROGRAM, &actions, nullptr, raw.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~CProgram()
    {
        // Running() has just found the process not yet reaped, so its pid cannot have passed to
        // another process when the signal goes out. The waitpid after it leaves no zombie.
        if (Running()) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    pid_t Pid() const { return m_pid; }
    bool Running()
    {
        if (m_pid <= 0 || m_done) return false;
        int status = 0;
        // With WNOHANG waitpid gives 0 while the child runs and its pid once it has ended. That
        // status can be collected a single time; a later call would fail and look like "still
        // running", so m_done and m_status keep the result.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_done = true;
            m_status = status;
            return false;
        }
        return true;
    }
    // Waits up to seconds for the end; the exit code, or -1 when it still runs.
    int WaitExit(int seconds)
    {
        const auto until = testsupport::Deadline(std::chrono::seconds(seconds));
        while (Running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (Running()) return -1;
        // An end by signal is reported as a shell does it: SIGKILL, 9, gives 137.
        return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
    }

private:
    pid_t m_pid = -1;
    bool m_done = false;
    int m_status = 0;
};

// Polls every 50 ms through qWait, which keeps this process's Qt events flowing, unlike the plain
// sleep in WaitExit. The condition is tested once more after the deadline, so it counts even if it
// came true during the last pause.
bool WaitFor(const std::function<bool()>& condition, int seconds = 20)
{
    const auto until = testsupport::Deadline(std::chrono::seconds(seconds));
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        QTest::qWait(50);
    }
    return condition();
}

class Instances : public ::testing::Test {
protected:
    // Must stay the first member: runtime and work are initialised from it, in order of
    // declaration.
    CTempDir root{false};
    std::string runtime = root.File("run");
    std::string work = root.File("work");

    void SetUp() override
    {
        std::filesystem::create_directories(runtime);
        // Mode 0700, which the XDG rules demand of a runtime folder and Qt checks.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        std::filesystem::create_directories(work);
        std::filesystem::create_directories(root.File("config/skedra"));
        CTempDir::Write(root.File("config/skedra/skedra.ini"), "logging = 1\n");
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("XDG_CONFIG_HOME", root.File("config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", root.File("none").c_str(), 1);
        res::RegisterStrings();
        ui::SetUserInterface(&script);
    }
    // The interface set in SetUp is a member of the fixture, so it is taken out before that member
    // is destroyed.
    void TearDown() override { ui::SetUserInterface(nullptr); }

    std::string Socket(const std::string& name) const { return CInstanceChannel::SocketFolder().toStdString() + "/" + name; }
    // A child's socket carries its pid, as in "<class>.4711", so several children can listen side
    // by side and a test can wait for one of them.
    bool HasChildSocket(pid_t pid) const
    {
        return std::filesystem::exists(Socket(std::string(kChildInstanceClass) + "." + std::to_string(pid)));
    }
    ui::CScriptedUserInterface script;
};

TEST_F(Instances, ASecondMainInstanceHandsOverAndEnds)
{
    CProgram first(work, {});
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(Socket(kMainInstanceClass)); }));
    // Its socket listens before it has logged the rest of its start-up: the
    // second one starts once that is written, or their lines interleave.
    ASSERT_TRUE(WaitFor([&] {
        return CTempDir::Read(work + "/log.txt").find("starting application with parameters") != std::string::npos;
    }));
    CProgram second(work, {});
    EXPECT_EQ(second.WaitExit(20), 0);
    EXPECT_TRUE(first.Running());
    // The first one waits in its Login dialog and has logged its start-up in order.
    std::string log = CTempDir::Read(work + "/log.txt");
    std::vector<std::string> lines;
    std::stringstream in(log);
    // Drops the first 20 characters of each line and compares the rest. A shorter line makes
    // substr throw std::out_of_range, which fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(20));
    // Both programs run in the same folder and write one log: 14 lines from the first, then a
    // single one from the second, which must hand over before it logs more.
    EXPECT_EQ(lines, (std::vector<std::string>{"start Intializing application", "Enabling Screen", "Setting Language",
                                               "Setting Registry", "Loading Profile ", "Initializing Templates",
                                               "Registered Templates", "Connect to Template",
                                               "Register Clipboard formats", "Update Registry", "Loading Skedra UI",
                                               "loading APP", "loaded input/output file",
                                               "starting application with parameters",
                                               // the second instance, before it found the first
                                               "start Intializing application"}))
        << log;
}

TEST_F(Instances, ClosingTheMainWindowAsksAndClosesTheChildren)
{
    // A child that cannot log in waits at its first message.
    CProgram child(work, {"nobody", "no_such_dsn", "db", "pw", "2", "PLAN1", "", "___|EMPTY|___"});
    // The socket shows that the child can be reached; closing the main window earlier could miss
    // it.
    ASSERT_TRUE(WaitFor([&] { return HasChildSocket(child.Pid()); }));

    CAppCommandLineInfo mainInstance;
    CActivityLog log(root.File("log.txt"));
    CSkedraDoc doc(mainInstance, log, CreateErpLink());
    CMainFrame frame(doc, false);
    frame.show();
    for (int id = ID_NEW_VIEW_ORDERS_BY_ENGINEER; id <= ID_NEW_VIEW_PLANNED_ACTIVITIES_BY_OBJECTS; ++id)
        EXPECT_TRUE(frame.Command(id)->isEnabled()) << id;

    // Queued first because close() asks before it returns. After No, both the window and the child
    // must remain.
    script.AnswerNextMessage(ui::kIdNo);
    frame.close();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(child.Running());

    script.AnswerNextMessage(ui::kIdYes);
    frame.close();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(child.WaitExit(15), 0);
    EXPECT_EQ(script.MessageIds(), (std::vector<int>{IDS_CONFIRM_CLOSE, IDS_CONFIRM_CLOSE}));
    EXPECT_EQ(script.Messages()[0].request.flags, ui::kMbYesNo);
    EXPECT_EQ(script.Messages()[0].request.kind, ui::kQuestion);
}

TEST_F(Instances, AChildWindowClosesWithoutAsking)
{
    CAppCommandLineInfo child;
    child.Parse({"x"});
    CActivityLog log(root.File("log.txt"));
    CSkedraDoc doc(child, log, CreateErpLink());
    CMainFrame frame(doc, true);
    frame.show();
    for (int id = ID_NEW_VIEW_ORDERS_BY_ENGINEER; id <= ID_NEW_VIEW_PLANNED_ACTIVITIES_BY_OBJECTS; ++id)
        EXPECT_FALSE(frame.Command(id)->isEnabled()) << id;
    frame.close();
    EXPECT_FALSE(frame.isVisible());
    // No answer was queued for this window, and no question may have been asked.
    EXPECT_TRUE(script.MessageIds().empty());
    EXPECT_EQ(frame.objectName(), kChildInstanceClass);
}

TEST_F(Instances, ASocketLeftByACrashedMainIsTakenOver)
{
    // A bound socket file that nobody listens on any more, as a crash leaves it.
    std::string path = Socket(kMainInstanceClass);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // bind creates the file and close does not remove it, so a later connect is refused while a
    // plain bind to the same path fails with "address in use". Register has to get past that
    // leftover.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    // Also catches a path too long for sun_path, which snprintf would have cut, leaving the file
    // under another name.
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(CInstanceChannel::ActivateMainInstance());
    CInstanceChannel channel(false);
    EXPECT_TRUE(channel.Register());
}

TEST(Splash, AKeyPressHidesItAndIsSwallowed)
{
    QWidget owner;
    owner.show();
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::ShowSplashScreen(&owner);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(&owner);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(CSplashWnd::Current()->size(), CSplashWnd::LoadBitmap().size());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(CSplashWnd::PreTranslateAppMessage(&press));
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    // With the splash gone the same key is no longer swallowed and may go on to the widgets.
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&press));
    CSplashWnd::CloseSplash();  // nothing left to close
    // The switch is static, so it is put back for tests that run later in this process.
    CSplashWnd::EnableSplashScreen(false);
}

} // namespace

namespace {

void ExpectMidScreenOnOneLine(const CWaitWindow& window)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Manhattan length adds both offsets: 5 across and 3 down pass, 5 and 4 do not.
    EXPECT_LE((window.frameGeometry().center() - screen.center()).manhattanLength(), 8)
        << window.frameGeometry().x() << "," << window.frameGeometry().y();
    const auto* label = window.findChild<QLabel*>();
    ASSERT_TRUE(label);
    // Two lines of text need at least twice the font's height: at 16 pixels a label of 31 passes
    // and one of 32 fails.
    EXPECT_LT(label->height(), 2 * label->fontMetrics().height()) << label->text().toStdString();
}

} // namespace

// The start's window with an endpoint as long as a real one: the "..." stays
// on the line of the text.
TEST_F(Instances, TheStartsWaitWindowShowsItsTextOnOneLineMidScreen)
{
    std::string text = strings::Load(IDS_WAITING_FOR_ERP_AT);
    // The placeholder must be in the loaded text; without it find gives npos and replace throws.
    text.replace(text.find("%s"), 2, "tcp:erp-application-server.field-service.example.com:47001");
    CWaitWindow window(text);
    window.ShowNow();
    EXPECT_EQ(window.Text().toStdString(), text);
    ExpectMidScreenOnOneLine(window);
}

// The product's name ends in a blank; the texts that name it say it once.
TEST_F(Instances, TheTextsNamingTheProductHaveOneBlankAfterIt)
{
    for (const int id : {IDS_CLOSE_WHILE_JOB_RUNS, IDS_WAITING_FOR_MAIN_INSTANCE})
        EXPECT_EQ(strings::Load(id).find("Skedra  "), std::string::npos) << strings::Load(id);
}

// A main instance whose window's thread waits (on its ERP at the start) takes
// the second one's connection and answers late: the second says what it
// waits for until the first answers, or until the planner closes its window.
// The window stands in the middle of the screen, its text on one line.
TEST_F(Instances, ASecondInstanceSaysWhatItWaitsForWhileTheFirstCannotAnswer)
{
    const std::string path = Socket(kMainInstanceClass);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes connections to a listening socket before accept is called, so the
    // second instance connects and then waits for an answer, just as with a busy first one.
    ASSERT_EQ(listen(fd, 8), 0);

    const auto shownWindow = []() -> CWaitWindow* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* wait = qobject_cast<CWaitWindow*>(w); wait && wait->isVisible()) return wait;
        return nullptr;
    };
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "the first answers" : "the planner closes the window");
        QString shown;
        QTimer watch;
        // ActivateMainInstance blocks this thread until it has its result, so the other side is
        // played from a timer that fires while that call processes events.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            CWaitWindow* window = shownWindow();
            if (!window) return;
            // Stopped first, so that one round handles the window once.
            watch.stop();
            shown = window->Text();
            ExpectMidScreenOnOneLine(*window);
            if (!answer) {
                window->close();
                return;
            }
            const int peer = accept(fd, nullptr, nullptr);
            char request[16] = {};
            // "activate" and its newline are 9 bytes. Reading at most 15 into the zeroed 16 leaves
            // a terminator for the string comparison.
            EXPECT_EQ(read(peer, request, sizeof request - 1), 9);
            EXPECT_STREQ(request, "activate\n");
            EXPECT_EQ(write(peer, "ok\n", 3), 3);
            close(peer);
        });
        watch.start(50);
        // True in both rounds: closing the window ends the waiting but still counts as a main
        // instance found, unlike the dead socket that gives false.
        EXPECT_TRUE(CInstanceChannel::ActivateMainInstance());
        // Stays empty, and so fails here, if the timer saw no window before the call returned.
        EXPECT_EQ(shown.toStdString(), strings::Load(IDS_WAITING_FOR_MAIN_INSTANCE));
        EXPECT_EQ(shownWindow(), nullptr);
    }
    close(fd);
}
