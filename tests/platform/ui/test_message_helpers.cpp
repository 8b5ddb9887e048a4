#include "platform/ui/message_helpers.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/string_table.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class MessageHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        strings::Register({{57344, "QRO Service Skedra "}, {59600, "Please verify the data you have entered."}});
        ui::SetUserInterface(&m_ui);
    }
    void TearDown() override { ui::SetUserInterface(nullptr); }
    ui::CScriptedUserInterface m_ui;
};

TEST_F(MessageHelpers, TrailingSpaceGoesLeadingStaysCaptionUntrimmed)
{
    ShowMessage("  two lines\nend \t\r\n ", 1, 0);
    auto shown = m_ui.Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.text, "  two lines\nend");
    EXPECT_EQ(shown[0].request.caption, "QRO Service Skedra ");
    EXPECT_EQ(shown[0].request.id, 0);
    EXPECT_EQ(shown[0].request.kind, 1);
}

TEST_F(MessageHelpers, StringIdsAndMissingIds)
{
    ShowMessageId(59600, 1, 0);
    ShowMessageId2(12345, 7, 0);
    auto shown = m_ui.Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].request.text, "Please verify the data you have entered.");
    EXPECT_EQ(shown[1].request.text, "");
    EXPECT_EQ(shown[1].request.caption, "QRO Service Skedra ");
    EXPECT_EQ(m_ui.MessageIds(), (std::vector<int>{59600, 12345}));
}

TEST_F(MessageHelpers, AnswersByButtons)
{
    EXPECT_EQ(ShowMessage("ok", 2, ui::kMbOk), ui::kIdOk);
    EXPECT_EQ(ShowMessage("q", 3, ui::kMbYesNo), ui::kIdYes);
    m_ui.AnswerNextMessage(ui::kIdNo);
    EXPECT_EQ(ShowMessage("q", 3, ui::kMbYesNo), ui::kIdNo);
}

TEST_F(MessageHelpers, WorkerThreadsShowMessagesToo)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([] {
            for (int j = 0; j < 50; ++j) ShowMessageId(59600, 1, 0);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(m_ui.Messages().size(), 200u);
}

TEST(MessageHelpersFallback, WithoutInterfaceQuestionsAnswerNo)
{
    ui::SetUserInterface(nullptr);
    EXPECT_EQ(ShowMessage("no screen", 3, ui::kMbYesNo), ui::kIdNo);
    EXPECT_EQ(ShowMessage("no screen", 1, ui::kMbOk), ui::kIdOk);
}

} // namespace
