// "VRQSRV.INI": the server name and the poll interval, read by full path.
#include "outside/sync_server_ini.h"
#include "support/standin_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Puts small files in temporary folders and checks what the reader makes of them: the first token
// is the server name, the second the interval, with 50 standing in for a missing or unusable one.
// An empty name is still a result; only a file that cannot be read gives none.
void WriteFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps the \r\n bytes as given, and truncating matters because the table writes
    // every case to the same path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace

TEST(SyncServerIni, TokensAndDefaults)
{
    const std::string longName(1000, 'm');
    struct Case {
        const char* what;
        std::string text;
        std::string name;
        // The whole token must be a positive number that fits: "12s" gives 50, not 12, and so does
        // 99999999999, which is beyond a 32-bit int.
        int interval;
    } cases[] = {
        {"name and interval", "syncsrv 7", "syncsrv", 7},
        {"empty file", "", "", 50},
        {"only blanks", " \r\n\t ", "", 50},
        {"name only", "syncsrv\n", "syncsrv", 50},
        {"interval 0", "syncsrv 0", "syncsrv", 50},
        {"interval negative", "syncsrv -3", "syncsrv", 50},
        {"interval not a number", "syncsrv fast", "syncsrv", 50},
        {"interval with trailing letters", "syncsrv 12s", "syncsrv", 50},
        {"interval too large", "syncsrv 99999999999", "syncsrv", 50},
        {"any whitespace between", "\r\n  syncsrv\t\t 1\r\n", "syncsrv", 1},
        {"tokens after the second ignored", "syncsrv 3 [section] key=value", "syncsrv", 3},
        {"long name kept whole", longName + " 2", longName, 2},
        {"byte-order mark before the name", "\xEF\xBB\xBFsyncsrv 4", "syncsrv", 4},
    };
    testsupport::CTempFolder folder;
    for (const auto& c : cases) {
        WriteFile(folder.File("VRQSRV.INI"), c.text);
        // No case expects -1, so a reader that left the interval untouched would fail.
        int interval = -1;
        const std::optional<std::string> name = ReadSyncServerIni(&interval, folder.Path());
        ASSERT_TRUE(name.has_value()) << c.what;
        EXPECT_EQ(*name, c.name) << c.what;
        EXPECT_EQ(interval, c.interval) << c.what;
    }
}

TEST(SyncServerIni, UnreadableFileGivesNothing)
{
    testsupport::CTempFolder folder;
    int interval = -1;
    EXPECT_FALSE(ReadSyncServerIni(&interval, folder.Path()).has_value());
    // The default is stored even when there is no file to read.
    EXPECT_EQ(interval, 50);
    // A folder of that name cannot be read as the file.
    std::filesystem::create_directory(folder.File("VRQSRV.INI"));
    EXPECT_FALSE(ReadSyncServerIni(&interval, folder.Path()).has_value());
}

TEST(SyncServerIni, ReadFromTheStartDirectoryWithoutChangingDirectory)
{
    testsupport::CTempFolder start;
    testsupport::CTempFolder elsewhere;
    WriteFile(start.File("VRQSRV.INI"), "fromstart 4");
    // Both values differ from the start folder's, so the result tells which file was read.
    WriteFile(elsewhere.File("VRQSRV.INI"), "fromcwd 9");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.Path());

    int interval = 0;
    // The trailing slash checks that a start path ending in one works too.
    const auto name = ReadSyncServerIni(&interval, start.Path() + "/");
    const auto after = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is restored before any assertion
    // can leave the test early.
    std::filesystem::current_path(before);

    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, "fromstart");
    EXPECT_EQ(interval, 4);
    // The system may report the directory with symbolic links resolved, so the expected path is
    // resolved as well.
    EXPECT_EQ(after, std::filesystem::canonical(elsewhere.Path()));
}
