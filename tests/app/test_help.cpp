// The help file: shipped where the Help command looks for it in the build
// tree, every picture and jump it holds found, the topics a new planner
// needs, and F1 opening it.
#include "app/language.h"
#include "frame_fixture.h"

#include <QKeySequence>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The build's app folder as the current directory, where the program and
// its "lang" folder are.
class InAppFolder {
public:
    InAppFolder() : m_old(std::filesystem::current_path())
    {
        std::filesystem::current_path(std::filesystem::path(std::getenv("SKEDRA_BINARY_DIR")) / "app");
    }
    ~InAppFolder() { std::filesystem::current_path(m_old); }

private:
    std::filesystem::path m_old;
};

QString ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return QString::fromStdString(text.str());
}

QStringList Captures(const QString& text, const char* pattern)
{
    QStringList out;
    auto matches = QRegularExpression(pattern).globalMatch(text);
    while (matches.hasNext()) out << matches.next().captured(1);
    return out;
}

TEST(HelpFile, ShippedInTheBuildTreeWithEveryPictureJumpAndTopic)
{
    InAppFolder here;
    // Any locale without a help file of its own falls back to the English one.
    for (int localeId : {1033, 1031}) {
        const std::string path = GetHelpFilePath(localeId);
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
    const std::string path = GetHelpFilePath(1033);
    const QString html = ReadFile(path);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();

    const QStringList pictures = Captures(html, R"(<img src="([^"]+)\")");
    EXPECT_GE(pictures.size(), 9);
    for (const QString& picture : pictures)
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / picture.toStdString())) << picture.toStdString();

    const QStringList anchors = Captures(html, R"(<a name="([^"]+)\")");
    const QStringList jumps = Captures(html, R"(<a href="#([^"]+)\")");
    EXPECT_FALSE(jumps.isEmpty());
    for (const QString& jump : jumps) EXPECT_TRUE(anchors.contains(jump)) << jump.toStdString();

    for (const char* topic :
         {"The main window", "Service Orders by Engineer", "Service Orders by Configuration", "Activities by Engineer",
          "Activities by Objects", "Planned Activities by Configuration", "Planned Activities by Objects",
          "Activities by Order", "Timescales", "Moving and placing work", "The unassigned queue and its filters",
          "F5", "F8", "The refresh timer", "Settings and setting codes", "Capacity Calculator", "Overtime Info",
          "Order Progress", "Where a paste lands"})
        EXPECT_TRUE(html.contains(QLatin1String(topic))) << topic;
}

TEST(HelpCommand, F1OpensTheLanguagesHelpFile)
{
    InAppFolder here;
    CFrameFixture f;
    std::vector<std::string> opened;
    f.frame->m_dialogs.help = [&](const std::string& path) { opened.push_back(path); };
    f.frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.frame.get()));
    QTest::keyClick(f.frame.get(), Qt::Key_F1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GetHelpFilePath(CurrentLocaleId()));
    EXPECT_TRUE(std::filesystem::is_regular_file(opened[0]));
}

} // namespace

