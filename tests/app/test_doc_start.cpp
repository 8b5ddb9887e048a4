// The session start against the real test database, driven through
// scripted dialogs and a scripted ERP link.
#include "app/doc.h"
#include "data/settings_write.h"
#include "platform/ui/scripted_user_interface.h"
#include "res/resource.h"
#include "scripted_erp_link.h"
#include "support/odbc_test_connection.h"
#include "support/pg_test_database.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the document's StartSession with dialog answers queued on a scripted user interface and ERP
// replies taken from a shared script, while logins and setting codes go to a real database. A
// start gets its values either from the dialogs or, for a child, from a parsed command line. Tests
// queue the answers or parse the command line first, then make the document, start it, and check
// the result (0 started, 1 not), the message ids, the ERP calls and the exact text of vrq.ini.
// That file is the state shared between runs: it prefills the dialogs, gives a child its platform
// and is rewritten by a good start.
const char* kOldIni = "# kept as it was\r\nlogin = skedra\r\nsetting = PLAN1\r\nplatform = 1\r\n";

// Holds what a start needs and what it leaves behind, so that the results can still be read after
// the document is gone.
class DocStart : public ::testing::Test {
public:
    // Declared before the log, which writes to a file in it: members are built in this order and
    // destroyed in reverse.
    CTempDir dir;
    testsupport::CPgTestDatabase db;
    // Registered by raw pointer, so whoever replaces this object must call SetUserInterface again,
    // as the table tests do for each case.
    std::unique_ptr<ui::CScriptedUserInterface> m_script = std::make_unique<ui::CScriptedUserInterface>();
    ui::CScriptedUserInterface& S() { return *m_script; }
    CActivityLog log{dir.File("log.txt")};
    CAppCommandLineInfo cmd;
    // Shared with the link inside each document, so a test can change replies beforehand and read
    // the calls after the document has been destroyed.
    std::shared_ptr<CErpScript> erp = std::make_shared<CErpScript>();

    void SetUp() override
    {
        ASSERT_TRUE(db.IsReady()) << db.Error();
        res::RegisterStrings();
        ui::SetUserInterface(m_script.get());
        log.SetLogging(1);
        testsupport::COdbcTestConnection check(db.ConnectionString());
        // Company 100 and ERP version 5, which a good start must pass on to the ERP link.
        ASSERT_TRUE(check.Exec("INSERT INTO tsparameters VALUES ('100','5')")) << check.LastError();
        CDataAccess da;
        ASSERT_TRUE(da.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(),
                                         db.Name(), "1"));
        da.m_nDatabaseType = 1;
        da.ChangeSettingsForDatabase(db.Name());
        CUserSettings plan1;
        plan1.seco = "PLAN1";
        plan1.dsca = "Planning one";
        // The blanks around the path are deliberate: the start has to trim them, or the lookup of
        // /cfg/good.kwc finds nothing.
        plan1.kwpa = "  /cfg/good.kwc ";
        ASSERT_TRUE(CSettingCodeWrites(da).Insert(plan1));
        // Has no path, so choosing this code in the dialog leads on to the file dialog.
        CUserSettings plan2;
        plan2.seco = "PLAN2";
        plan2.dsca = "No configuration file";
        ASSERT_TRUE(CSettingCodeWrites(da).Insert(plan2));
        // Each entry gives the class to connect to and the host. A path that is not listed, such
        // as /cfg/bad.kwc, does not load.
        erp->files["/cfg/good.kwc"] = {"Vorn.Application", "erp-host"};
        erp->files["/cfg/other.kwc"] = {"Vorn.Other", "other-host"};
        CTempDir::Write(dir.File("vrq.ini"), kOldIni);
    }
    // Withdraws the raw pointer before the fixture destroys the interface behind it.
    void TearDown() override { ui::SetUserInterface(nullptr); }

    ui::CLoginValues Good() const
    {
        return {"skedra", "skedra", testsupport::CPgTestDatabase::Dsn(), db.Name(), "1", "localhost"};
    }
    // Differs from Good in the login alone, so a refusal can have no other cause.
    ui::CLoginValues Bad() const
    {
        auto v = Good();
        v.login = "nobody";
        return v;
    }
    std::unique_ptr<CSkedraDoc> MakeDoc() { return std::make_unique<CSkedraDoc>(cmd, log, std::make_unique<CScriptedErpLink>(erp)); }
    std::string Ini() const { return CTempDir::Read(dir.File("vrq.ini")); }
    std::vector<std::string> LogTexts() const
    {
        std::vector<std::string> texts;
        std::stringstream in(CTempDir::Read(dir.File("log.txt")));
        // Drops the first 20 characters of a line so that the expected texts need no prefix. A
        // shorter line is kept whole, since substr would throw when starting past its end.
        for (std::string line; std::getline(in, line);) texts.push_back(line.size() > 20 ? line.substr(20) : line);
        return texts;
    }
};

// Each case queues answers up to the step that fails and lists the messages expected in order.
// Cancelling a dialog adds no message of its own.
TEST_F(DocStart, EveryFailureEndsWithItsMessageAndLeavesTheFileAlone)
{
    // The script gets the fixture as an argument because the lambdas capture nothing. It may queue
    // answers, change the ERP replies or alter the database.
    struct Case {
        const char* name;
        std::function<void(DocStart&)> script;
        std::vector<int> messages;
    } cases[] = {
        {"three wrong logins",
         [](DocStart& t) { for (int i = 0; i < 3; ++i) t.S().AddLogin(t.Bad()); },
         {59600, 59600, 59601}},
        {"login cancelled", [](DocStart& t) { t.S().AddLoginCancel(); }, {}},
        {"login cancelled after a wrong one",
         [](DocStart& t) {
             t.S().AddLogin(t.Bad());
             t.S().AddLoginCancel();
         },
         {59600}},
        {"no company row",
         [](DocStart& t) {
             // Runs after the loop has put the row back, so the login succeeds and the start fails
             // on the missing company.
             testsupport::COdbcTestConnection(t.db.ConnectionString()).Exec("DELETE FROM tsparameters");
             t.S().AddLogin(t.Good());
         },
         {59604}},
        {"setting code cancelled",
         [](DocStart& t) {
             t.S().AddLogin(t.Good());
             t.S().AddSettingCancel();
         },
         {}},
        {"configuration file dialog cancelled",
         [](DocStart& t) {
             t.S().AddLogin(t.Good());
             t.S().AddSettingChoice("PLAN2");
             t.S().AddOpenFileCancel();
         },
         {}},
        {"chosen configuration file does not load",
         [](DocStart& t) {
             t.S().AddLogin(t.Good());
             t.S().AddSettingChoice("PLAN2");
             t.S().AddOpenFile("/cfg/bad.kwc");
         },
         {59407}},
        {"ERP not registered",
         [](DocStart& t) {
             t.S().AddLogin(t.Good());
             t.S().AddSettingChoice("PLAN1");
             // Connect results 1 and 3 are different failures, but both end in message 59606.
             t.erp->connectResult = 1;
         },
         {59606}},
        {"ERP cannot be created",
         [](DocStart& t) {
             t.S().AddLogin(t.Good());
             t.S().AddSettingChoice("PLAN1");
             t.erp->connectResult = 3;
         },
         {59606}},
        {"first day of the week fails",
         [](DocStart& t) {
             t.S().AddLogin(t.Good());
             t.S().AddSettingChoice("PLAN1");
             t.erp->firstDayOk = false;
         },
         {59407}},
        {"planning method fails",
         [](DocStart& t) {
             t.S().AddLogin(t.Good());
             t.S().AddSettingChoice("PLAN1");
             t.erp->planningOk = false;
         },
         {59407}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new interface for each case, so that unused answers and earlier messages do not carry
        // over.
        m_script = std::make_unique<ui::CScriptedUserInterface>();
        ui::SetUserInterface(m_script.get());
        *erp = CErpScript{.files = erp->files};
        // Puts back the row that the "no company row" case deletes. Without this, later cases with
        // a good login would stop there too.
        testsupport::COdbcTestConnection(db.ConnectionString()).Exec("DELETE FROM tsparameters");
        testsupport::COdbcTestConnection(db.ConnectionString()).Exec("INSERT INTO tsparameters VALUES ('100','5')");
        // Has to follow the resets above, which would otherwise undo what the case sets up.
        c.script(*this);
        {
            auto doc = MakeDoc();
            // The document is destroyed at the end of this block, before the file is checked.
            // Ending a started session writes the setting code to the file, so this also shows
            // that a failed one does not.
            EXPECT_EQ(doc->StartSession(), 1);
            EXPECT_FALSE(doc->IsStarted());
        }
        EXPECT_EQ(S().MessageIds(), c.messages);
        for (const auto& m : S().Messages()) {
            EXPECT_EQ(m.request.kind, ui::kExclamation);
            EXPECT_EQ(m.request.caption, "QRO Service Skedra ");
        }
        // The file is written once in SetUp and not restored between cases, so a change made by
        // one case is caught.
        EXPECT_EQ(Ini(), kOldIni);
    }
}

TEST_F(DocStart, AGoodStartWritesTheFileAndAsksTheErpInOrder)
{
    S().AddLogin(Good());
    S().AddSettingChoice("PLAN1");
    auto doc = MakeDoc();
    ASSERT_EQ(doc->StartSession(), 0);
    EXPECT_TRUE(S().MessageIds().empty());
    // No file dialog appears, because PLAN1 already has a path.
    EXPECT_EQ(S().Events(), (std::vector<std::string>{"login", "settings"}));
    // The dialogs open prefilled from the file; the setting code comes preselected.
    ui::CLoginValues shown{.login = "skedra", .platform = "1"};
    EXPECT_EQ(S().LoginsShown(), std::vector<ui::CLoginValues>{shown});
    EXPECT_EQ(S().SettingIdLayouts(), std::vector<int>{ui::kSettingIdAtStart});

    EXPECT_EQ(doc->m_nCompany, 100);
    EXPECT_EQ(doc->m_nErpVersion, 5);
    EXPECT_EQ(doc->m_data.m_nDatabaseType, 1);
    EXPECT_EQ(doc->m_settings.seco, "PLAN1");
    EXPECT_EQ(doc->m_settings.kwpa, "/cfg/good.kwc");
    EXPECT_EQ(doc->m_strHost, "erp-host");
    EXPECT_EQ(doc->m_nFirstDayOfWeek, 1);
    EXPECT_EQ(doc->m_nFirstDayOfWeek2, 4);
    EXPECT_EQ(doc->m_nPlanningMethod, 10);
    EXPECT_EQ(doc->m_strParameterData, "H");
    EXPECT_EQ(doc->m_settingsList.GetCount(), 1u);
    // The order follows from the data: the configuration file names the class to connect to, and
    // version and company are set before the first question to the ERP.
    EXPECT_EQ(erp->calls, (std::vector<std::string>{"Load /cfg/good.kwc", "Connect Vorn.Application", "SetVersion 5",
                                                    "SetCompany 100", "GetFirstDayWeek", "GetPlanningMethod",
                                                    "GetParameterData"}));

    // The file is written anew, not edited: the old comment line is gone and the headings and
    // blank lines are fixed. The comparison is exact, including the blank after "# database".
    const std::string written = "# login\r\nlogin = skedra\r\n\r\n# dsn\r\ndsn = " + testsupport::CPgTestDatabase::Dsn()
        + "\r\n\r\n# database \r\ndatabase = " + db.Name()
        + "\r\n# setting\r\nsetting = PLAN1\r\n# platform\r\nplatform = 1\r\ndbservername = localhost\r\n";
    EXPECT_EQ(Ini(), written);
    // "login = " is 8 characters long, so both sides point at the same "skedra" only if the dsn
    // heading comes directly after the login line.
    EXPECT_EQ(Ini().find("skedra\r\n\r\n# dsn"), Ini().find("login = skedra") + 8);  // never a password line
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"loading APP", "loaded input/output file",
                                                    "starting application with parameters", "ON login OK"}));

    // The session ends with the code in use then, not the one chosen at the start.
    doc->m_settings.seco = "PLAN2";
    // Destroying the document ends the session, which writes the file again and disconnects the
    // ERP.
    doc.reset();
    EXPECT_NE(Ini().find("setting = PLAN2\r\n"), std::string::npos);
    EXPECT_EQ(erp->calls.back(), "Disconnect");
}

TEST_F(DocStart, SecondAttemptShowsThePasswordTypedInTheFirst)
{
    // The script plays the user: it edits the values shown and returns true to confirm them.
    S().AddLoginScript([this](ui::CLoginValues& v) {
        v = Bad();
        v.password = "typed";
        return true;
    });
    S().AddLoginScript([this](ui::CLoginValues& v) {
        // What the first attempt left, wrong login included, is offered again in the second.
        EXPECT_EQ(v.password, "typed");
        EXPECT_EQ(v.login, "nobody");
        v = Good();
        return true;
    });
    S().AddSettingChoice("PLAN1");
    auto doc = MakeDoc();
    EXPECT_EQ(doc->StartSession(), 0);
    // One refusal and then a good login: the attempt that succeeds adds no message.
    EXPECT_EQ(S().MessageIds(), std::vector<int>{59600});
}

TEST_F(DocStart, ConfigurationFileChosenInTheDialogAndFileWrittenToTheStartDirectory)
{
    CTempDir elsewhere(false);
    S().AddLogin(Good());
    // Acts as the setting dialog from inside the start: loads the codes, finds the one from the
    // file preselected, and picks another.
    S().AddSettingIdScript([&](ui::CSettingIdHost& host, int) {
        host.LoadSettingIds();
        EXPECT_EQ(host.SettingIds(), (std::vector<std::string>{"PLAN1", "PLAN2"}));
        EXPECT_EQ(host.CurrentSettingCode(), "PLAN1");
        host.SelectSettingCode("PLAN2");
        // From here on a relative file name would point to the other directory. The last two
        // checks show that the start still writes where it began.
        std::filesystem::current_path(elsewhere.Path());  // as a file dialog may do
        return ui::kIdOk;
    });
    S().AddOpenFile("/cfg/other.kwc");
    auto doc = MakeDoc();
    ASSERT_EQ(doc->StartSession(), 0);
    EXPECT_EQ(S().FileFilters(), std::vector<std::string>{"QRO Vorn Configuration Files(*.kwc)|*.kwc|"});
    EXPECT_EQ(doc->m_settings.kwpa, "/cfg/other.kwc");
    EXPECT_EQ(doc->m_strHost, "other-host");
    // Entry 0 is the loading of the file; the class connected to comes from the file just chosen,
    // not from PLAN1's.
    EXPECT_EQ(erp->calls[1], "Connect Vorn.Other");
    EXPECT_NE(Ini().find("setting = PLAN2\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File("vrq.ini")));
}

TEST_F(DocStart, AChildTakesItsSessionFromTheCommandLineAndAsksNothing)
{
    // PLAN2 has no stored path, so the path given here is what makes the file dialog unnecessary.
    // It has blanks around it that must be trimmed.
    cmd.Parse({"skedra", testsupport::CPgTestDatabase::Dsn(), db.Name(), "skedra", "4", "PLAN2", " /cfg/other.kwc ",
               "___|EMPTY|___"});
    auto doc = MakeDoc();
    ASSERT_EQ(doc->StartSession(), 0);
    EXPECT_TRUE(S().Events().empty());
    // The command line wins over the file, which still names PLAN1.
    EXPECT_EQ(doc->m_settings.seco, "PLAN2");
    EXPECT_EQ(doc->m_settings.vidt, 4);
    EXPECT_EQ(doc->m_settings.kwpa, "/cfg/other.kwc");
    EXPECT_EQ(doc->m_strPlatform, "1");  // from the file, not the command line
    // The marker passed as the last argument arrives as an empty text, not literally.
    EXPECT_EQ(doc->m_strDbServerName, "");
    // Unlike a start through the dialogs, this one logs no "ON login OK".
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"loading APP", "loaded input/output file",
                                                    "starting application with parameters"}));
}

// A child takes its platform from the file alone: one that is missing or
// unknown stops the start before any connection, naming the file and value.
TEST_F(DocStart, AChildWithoutAKnownPlatformInTheFileStopsNamingTheFileAndTheValue)
{
    const std::string file = dir.File("vrq.ini");
    // The two blanks after Skedra are part of the expected message, which is compared in full.
    const std::string firstLine =
        "The QRO Service Skedra  is unable to connect to the Server. Please contact your system administrator.\n";
    const struct {
        const char* ini;
        std::string fault;
    } cases[] = {
        {"setting = PLAN1\r\n", file + ": no platform is set (platform = 0 Oracle, platform = 1 Microsoft SQL Server)"},
        {"platform = \r\n", file + ": no platform is set (platform = 0 Oracle, platform = 1 Microsoft SQL Server)"},
        {"platform = 7\r\n", file + ": platform = 7 is neither 0 (Oracle) nor 1 (Microsoft SQL Server)"},
        {"platform = sqlserver\r\n",
         file + ": platform = sqlserver is neither 0 (Oracle) nor 1 (Microsoft SQL Server)"},
        // Line ends of a carriage return alone: the file reads as one line,
        // which sets no platform or one holding the rest of the file.
        {"login = skedra\rsetting = PLAN1\rplatform = 1\r",
         file + ": its lines end in a carriage return alone, so it reads as one line"},
        {"platform = 1\rsetting = PLAN1\r",
         file + ": its lines end in a carriage return alone, so it reads as one line"},
        // One at the very end only ends the last line.
        {"setting = PLAN1\r", file + ": no platform is set (platform = 0 Oracle, platform = 1 Microsoft SQL Server)"},
    };
    // These values would give a good start, as the test above shows, so the platform in the file
    // is what stops it.
    cmd.Parse({"skedra", testsupport::CPgTestDatabase::Dsn(), db.Name(), "skedra", "4", "PLAN2", "/cfg/other.kwc",
               "___|EMPTY|___"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        m_script = std::make_unique<ui::CScriptedUserInterface>();
        ui::SetUserInterface(m_script.get());
        // The ERP script is shared by the cases, so its calls are cleared for the check further
        // down.
        erp->calls.clear();
        CTempDir::Write(file, c.ini);
        {
            auto doc = MakeDoc();
            EXPECT_EQ(doc->StartSession(), 1);
        }
        // Fatal on purpose, because the next lines read the first message.
        ASSERT_EQ(S().Messages().size(), 1u) << ::testing::PrintToString(S().MessageIds());
        EXPECT_EQ(S().Messages()[0].request.text, firstLine + c.fault);
        EXPECT_EQ(S().Messages()[0].request.kind, ui::kExclamation);
        EXPECT_TRUE(erp->calls.empty());
        EXPECT_EQ(Ini(), c.ini);
    }
}

// Oracle in the file, on a server that takes the login but no Oracle
// session: the last refusal names the file's platform and the server's words.
TEST_F(DocStart, AChildWhoseFileSaysOracleOnAServerWithoutItNamesTheFile)
{
    const std::string file = dir.File("vrq.ini");
    CTempDir::Write(file, "platform = 0\r\n");
    cmd.Parse({"skedra", testsupport::CPgTestDatabase::Dsn(), db.Name(), "skedra", "4", "PLAN2", "/cfg/other.kwc",
               "___|EMPTY|___"});
    {
        auto doc = MakeDoc();
        EXPECT_EQ(doc->StartSession(), 1);
    }
    // Two ordinary refusals, then a message with id 0, whose text is put together at run time, in
    // place of the usual 59601.
    ASSERT_EQ(S().MessageIds(), (std::vector<int>{59600, 59600, 0}));
    const std::string named = "The QRO Service Skedra  is unable to connect to the Server. Please contact your system "
                              "administrator.\n" +
                              file + ": platform = 0 (Oracle), but the database refused the Oracle session: ";
    const std::string text = S().Messages()[2].request.text;
    // rfind with position 0 tests for a prefix: it cannot match any further on. What follows
    // depends on the server, so only its presence is checked.
    EXPECT_EQ(text.rfind(named, 0), 0u) << text;
    EXPECT_GT(text.size(), named.size()) << "the server's own words follow";
    EXPECT_TRUE(erp->calls.empty());
    EXPECT_EQ(Ini(), "platform = 0\r\n");
}

TEST_F(DocStart, AChildWithWrongValuesTriesThreeTimes)
{
    // The platform in the file is valid here, so the start gets as far as the login, which the
    // unknown user fails.
    cmd.Parse({"nobody", testsupport::CPgTestDatabase::Dsn(), db.Name(), "x", "0", "PLAN1", "", ""});
    auto doc = MakeDoc();
    EXPECT_EQ(doc->StartSession(), 1);
    // The same sequence as three wrong logins in the dialog, although nobody is asked for new
    // values in between.
    EXPECT_EQ(S().MessageIds(), (std::vector<int>{59600, 59600, 59601}));
    EXPECT_EQ(Ini(), kOldIni);
}

} // namespace
