/*
 * Checks three helpers: the INI reader and writer, the class registry that reads such a file, and
 * the starting and stopping of child processes. The registry turns a name or class id into an
 * endpoint, following a clsid entry to a second section where needed. Files are written to
 * temporary folders and read back, and the process tests run small system programs and look at
 * exit codes and captured output.
 */
#include "platform/wire/class_registry.h"
#include "platform/wire/ini.h"
#include "platform/wire/process.h"
#include "support/standin_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <fstream>
#include <sstream>

using namespace wire;

namespace {
std::string ReadFile(const std::string& path)
{
    // A file that can't be opened reads as empty text here, so a comparison with expected contents
    // fails instead of throwing.
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(Ini, ParseGetSetAndText)
{
    CIniFile ini;
    std::string error;
    // The text starts with a UTF-8 byte order mark, which must not become part of the key "top".
    // It also mixes line ends, and [FIRST] reopens [First], because section names ignore case.
    ASSERT_TRUE(ini.Parse("\xEF\xBB\xBFtop = 1\n; comment\n# another\n[First]\n  Key = Value with blanks  \r\n"
                          "empty=\n[second]\nx=1\n[FIRST]\nlater = 2\n",
                          &error))
        << error;
    // The empty section name stands for the keys before the first header.
    EXPECT_EQ(ini.GetOr("", "top", "?"), "1");
    EXPECT_EQ(ini.GetOr("first", "KEY", "?"), "Value with blanks");
    EXPECT_EQ(ini.GetOr("First", "empty", "?"), "");
    EXPECT_EQ(ini.GetOr("First", "later", "?"), "2");
    // Get returns null for a missing key or section, whereas a key with an empty value is found,
    // as "empty" shows above.
    EXPECT_EQ(ini.Get("First", "missing"), nullptr);
    EXPECT_EQ(ini.Get("none", "x"), nullptr);
    ini.Set("second", "x", "3");
    ini.Set("third", "y", "4");
    // Writing normalises: comments are gone, sections keep their first spelling, "later" has moved
    // into [First], and blanks surround each equals sign. The changed x stays in its place and the
    // new section comes last.
    EXPECT_EQ(ini.Text(), "top = 1\n\n[First]\nKey = Value with blanks\nempty = \nlater = 2\n\n[second]\nx = 3\n\n"
                          "[third]\ny = 4\n");
}

TEST(Ini, BadLinesNameTheirNumber)
{
    CIniFile ini;
    std::string error;
    EXPECT_FALSE(ini.Parse("[ok]\na=1\nno equals sign\n", &error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_FALSE(ini.Parse("[open\n", &error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
    EXPECT_FALSE(ini.Parse("=value\n", &error));
    // A blank section name: its keys must not join those before the first section.
    EXPECT_FALSE(ini.Parse("top = 1\n[A]\nk = 1\n[ ]\nk = 2\n", &error));
    EXPECT_NE(error.find("line 4"), std::string::npos) << error;
    EXPECT_FALSE(ini.Load("/nonexistent/file.ini", &error));
    EXPECT_NE(error.find("/nonexistent/file.ini"), std::string::npos);
}

TEST(Ini, SaveAndLoadBack)
{
    testsupport::CTempFolder folder;
    CIniFile ini;
    // The value holds an equals sign itself, so a line must be split at the first one.
    ini.Set("A", "k", "v=w");
    std::string error;
    ASSERT_TRUE(ini.Save(folder.File("x.ini"), &error)) << error;
    CIniFile back;
    ASSERT_TRUE(back.Load(folder.File("x.ini"), &error)) << error;
    EXPECT_EQ(back.GetOr("a", "K", ""), "v=w");
    // Save does not create the missing folder; it reports failure.
    EXPECT_FALSE(ini.Save(folder.File("missing/x.ini"), &error));

    // The file keeps its permission bits (a read-only one stays read-only),
    // and no temporary file is left beside it.
    for (mode_t mode : {0600, 0444, 0640}) {
        ASSERT_EQ(::chmod(folder.File("x.ini").c_str(), mode), 0);
        // The value differs in each round, so each save has new contents to write.
        ini.Set("A", "k", std::to_string(mode));
        ASSERT_TRUE(ini.Save(folder.File("x.ini"), &error)) << error;
        struct stat st {};
        ASSERT_EQ(::stat(folder.File("x.ini").c_str(), &st), 0);
        // The mask drops the file type bits from st_mode and keeps the permissions with the set-id
        // and sticky bits.
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    // A value with a line break would add a line; nothing is written.
    const std::string before = ReadFile(folder.File("x.ini"));
    // Read back, this value would end at "erp" and open a section named Other.
    ini.Set("A", "Host", "erp\n[Other]");
    EXPECT_FALSE(ini.Save(folder.File("x.ini"), &error));
    EXPECT_EQ(ReadFile(folder.File("x.ini")), before);
}

TEST(ClassRegistry, ResolvesProgIdsAndClassIds)
{
    testsupport::CTempFolder folder;
    const std::string path = folder.File("classes.ini");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it. Skedra.Sync has no endpoint of its own: its clsid leads to the section
    // named by the same id in lower case.
    std::ofstream(path) << "[Vorn.Application]\nendpoint = unix:run/erp.sock\n"
                           "[Skedra.Sync]\nclsid = {5AD49DAB-A2F7-464D-9CC6-C570E5932B70}\n"
                           "[{5ad49dab-a2f7-464d-9cc6-c570e5932b70}]\nendpoint = tcp:{server}:7301\n"
                           "[Absolute]\nendpoint = unix:/var/run/x.sock\n"
                           "[Vorn.Nothing]\ncomment = no server\n";
    CClassRegistry registry;
    ASSERT_TRUE(registry.Load(path));
    std::string endpoint;
    ASSERT_EQ(registry.Resolve("vorn.application", &endpoint), CClassRegistry::Found);
    // A relative socket path is taken from the folder of the classes file, not from the working
    // directory.
    EXPECT_EQ(endpoint, "unix:" + folder.Path() + "/run/erp.sock");
    ASSERT_EQ(registry.Resolve("Skedra.Sync", &endpoint), CClassRegistry::Found);
    // Without a server argument, {server} becomes localhost; the next call passes planner-02 and
    // gets that instead.
    EXPECT_EQ(endpoint, "tcp:localhost:7301");
    ASSERT_EQ(registry.Resolve("{5AD49DAB-A2F7-464D-9CC6-C570E5932B70}", &endpoint, "planner-02"),
              CClassRegistry::Found);
    EXPECT_EQ(endpoint, "tcp:planner-02:7301");
    ASSERT_EQ(registry.Resolve("Absolute", &endpoint), CClassRegistry::Found);
    EXPECT_EQ(endpoint, "unix:/var/run/x.sock");
    // A section without an endpoint is told apart from no section at all, and still counts as
    // registered below.
    EXPECT_EQ(registry.Resolve("Vorn.Nothing", &endpoint), CClassRegistry::NoEndpoint);
    EXPECT_EQ(registry.Resolve("Vorn.Configuration", &endpoint), CClassRegistry::NotRegistered);
    EXPECT_EQ(registry.Resolve("", &endpoint), CClassRegistry::NotRegistered);
    EXPECT_TRUE(registry.IsRegistered("Vorn.Nothing"));
}

TEST(ClassRegistry, AMissingOrBrokenFileRegistersNothing)
{
    testsupport::CTempFolder folder;
    CClassRegistry registry;
    std::string error, endpoint;
    EXPECT_FALSE(registry.Load(folder.File("none.ini"), &error));
    EXPECT_EQ(registry.Resolve("Vorn.Application", &endpoint), CClassRegistry::NotRegistered);
    // The second line lacks its equals sign. The section header before it is sound, yet the
    // registry must not keep it from a file that failed to load.
    std::ofstream(folder.File("bad.ini")) << "[Vorn.Application]\nendpoint unix:x\n";
    EXPECT_FALSE(registry.Load(folder.File("bad.ini"), &error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
    EXPECT_EQ(registry.Resolve("Vorn.Application", &endpoint), CClassRegistry::NotRegistered);
}

TEST(ClassRegistry, DefaultPathFromTheEnvironmentElseBesideTheExecutable)
{
    const char* old = std::getenv("SKEDRA_CLASSES");
    // Copied before setenv runs, since changing the environment may invalidate the pointer getenv
    // returned.
    const std::string saved = old ? old : "";
    ::setenv("SKEDRA_CLASSES", "/somewhere/classes.ini", 1);
    EXPECT_EQ(CClassRegistry::DefaultPath(), "/somewhere/classes.ini");
    ::unsetenv("SKEDRA_CLASSES");
    EXPECT_EQ(CClassRegistry::DefaultPath(), ExecutableFolder() + "/skedra-classes.ini");
    // Holds while the test program is run from its own build folder; moved elsewhere, it fails
    // here.
    EXPECT_NE(ExecutableFolder().find("tests/platform/wire"), std::string::npos);
    if (old) ::setenv("SKEDRA_CLASSES", saved.c_str(), 1);
}

TEST(Process, SpawnWaitAndExitCodes)
{
    std::string error;
    pid_t pid = SpawnProcess({"/bin/true"}, {}, &error);
    ASSERT_GT(pid, 0) << error;
    int code = -1;
    ASSERT_TRUE(WaitProcess(pid, 5000, &code));
    EXPECT_EQ(code, 0);

    pid = SpawnProcess({"/bin/false"}, {}, &error);
    ASSERT_TRUE(WaitProcess(pid, 5000, &code));
    EXPECT_EQ(code, 1);

    // A program that can't be started is reported by the spawn itself, with its path in the error,
    // and not as the exit code of a child.
    EXPECT_EQ(SpawnProcess({"/nonexistent/program"}, {}, &error), -1);
    EXPECT_NE(error.find("/nonexistent/program"), std::string::npos);
    EXPECT_EQ(SpawnProcess({}, {}, &error), -1);
}

TEST(Process, ArgumentsTravelAsGivenAndTheEnvironmentIsAdded)
{
    testsupport::CTempFolder folder;
    CSpawnOptions options;
    options.environment = {"SKEDRA_SPAWN_TEST=a b;c"};
    options.outputFile = folder.File("out.txt");
    std::string error;
    // printf is not a shell: "$HOME" and ";" reach it unchanged.
    pid_t pid = SpawnProcess({"/usr/bin/printf", "[%s][%s]\n", "$HOME; x", ""}, options, &error);
    ASSERT_GT(pid, 0) << error;
    int code = -1;
    ASSERT_TRUE(WaitProcess(pid, 5000, &code));
    // The same options send this output to the same file. The checks below find the text of both
    // runs, so the second must not truncate what the first wrote.
    pid = SpawnProcess({"/usr/bin/env"}, options, &error);
    ASSERT_TRUE(WaitProcess(pid, 5000, &code));
    const std::string out = ReadFile(folder.File("out.txt"));
    // The empty second argument shows as "[]": it is passed on and not dropped.
    EXPECT_NE(out.find("[$HOME; x][]\n"), std::string::npos) << out;
    EXPECT_NE(out.find("SKEDRA_SPAWN_TEST=a b;c\n"), std::string::npos);
}

TEST(Process, StopEndsAProgramThatIgnoresNothing)
{
    std::string error;
    pid_t pid = SpawnProcess({"/bin/sleep", "30"}, {}, &error);
    ASSERT_GT(pid, 0);
    int code = -1;
    // The wait gives up after 50 ms and leaves the child running, so the pid is still valid for
    // StopProcess.
    EXPECT_FALSE(WaitProcess(pid, 50, &code));
    // A program ended by a signal reports 128 plus the signal number; SIGTERM is 15, which gives
    // 143.
    EXPECT_EQ(StopProcess(pid, 2000), 128 + 15);
}
