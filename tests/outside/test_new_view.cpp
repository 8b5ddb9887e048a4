// New View starts a recording stand-in of the program and reads back what
// the child received: the eight parameters, the password only through the
// environment.
#include "outside/new_view.h"
#include "support/standin_process.h"
#include "support/test_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

using testsupport::CTempFolder;

namespace {

const std::string kEmpty = "___|EMPTY|___";

class NewView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        ::setenv("NEW_VIEW_RECORD", record.c_str(), 1);
        doc.program = NEW_VIEW_RECORDER;
    }
    void TearDown() override
    {
        ::unsetenv("NEW_VIEW_RECORD");
        ::unsetenv(kChildPasswordVariable);
    }

    // The lines the child wrote, once it has written them (up to 10 s).
    std::vector<std::string> Received()
    {
        const auto deadline = testsupport::Deadline(std::chrono::seconds(10));
        while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::filesystem::remove(record);
        return lines;
    }

    CTempFolder folder;
    std::string record = folder.File("record.txt");
    CNewViewDocument doc;
};

TEST_F(NewView, ChildReceivesTheEightParametersAndThePasswordInItsEnvironment)
{
    doc.login = "planner";
    doc.dsn = "erp dsn";
    doc.database = "erp";
    doc.password = "pa ss\"word";
    doc.server = "";
    doc.settingCode = "DAY";
    doc.erpConfigPath = "/home/planner/my config.kwc";
    OpenNewViewInstance(3, doc);

    char cwd[4096] = {};
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    const std::vector<std::string> expected = {
        "planner", "erp dsn", "erp", kEmpty, "3", "DAY", "/home/planner/my config.kwc", kEmpty,
        "password:pa ss\"word", std::string("cwd:") + cwd,
    };
    EXPECT_EQ(Received(), expected);
}

TEST_F(NewView, EmptyValuesKeepTheirPositions)
{
    // A password this process was itself started with must not reach a
    // child that has none.
    ::setenv(kChildPasswordVariable, "stale", 1);
    doc.login = "planner";
    doc.dsn = "";
    doc.database = "erp";
    doc.password = "";
    doc.settingCode = "   ";
    doc.erpConfigPath = "";
    doc.server = "dbhost";
    OpenNewViewInstance(5, doc);

    std::vector<std::string> received = Received();
    ASSERT_EQ(received.size(), 10u);
    received.pop_back();  // cwd
    const std::vector<std::string> expected = {
        "planner", kEmpty, "erp", kEmpty, "5", kEmpty, kEmpty, "dbhost", "password:",
    };
    EXPECT_EQ(received, expected);
}

TEST_F(NewView, MissingProgramChangesNothing)
{
    doc.program = folder.File("no-such-program");
    OpenNewViewInstance(0, doc);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(record));
}

} // namespace
