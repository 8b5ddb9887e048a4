/*
 * Checks the message box helpers against a scripted interface that records the boxes and supplies
 * their answers. The fixture registers the string table and installs its interface as the current
 * one, so the helpers reach it without being passed it, and TearDown takes it out again. The tests
 * then read back the recorded requests, the returned button ids and the order in which boxes
 * arrive, also while a thread has holds open.
 */
#include "platform/ui/message_helpers.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class MessageHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Id 57344 supplies the caption the tests expect, trailing space included; 12345 is not
        // registered, so a test can use it as a missing id.
        strings::Register({{57344, "QRO Service Skedra "}, {59600, "Please verify the data you have entered."}});
        ui::SetUserInterface(&m_ui);
    }
    // m_ui is destroyed after TearDown, so the pointer must be cleared here or it would outlive
    // its object.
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
    // The line above shows Yes as the unscripted answer to a question; the queued No replaces it.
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
    // Four threads times 50 boxes; a lost update in the recording would leave fewer than 200.
    EXPECT_EQ(m_ui.Messages().size(), 200u);
}

TEST(MessageHelpersFallback, WithoutInterfaceQuestionsAnswerNo)
{
    ui::SetUserInterface(nullptr);
    EXPECT_EQ(ShowMessage("no screen", 3, ui::kMbYesNo), ui::kIdNo);
    EXPECT_EQ(ShowMessage("no screen", 1, ui::kMbOk), ui::kIdOk);
}

} // namespace

// While the thread holds something other planners wait on, a box that only
// tells waits for the thread's last hold to end, in order, answered OK at
// once; a question is asked at once; another thread's boxes are not kept.
TEST_F(MessageHelpers, BoxesThatOnlyTellWaitForTheThreadsLastHold)
{
    // The queued No must still be there for the question: the kept box in between is answered OK
    // without using it up.
    m_ui.AnswerNextMessage(ui::kIdNo);
    ui::BeginBoxesAfterHold();
    EXPECT_EQ(ShowMessageId(59600, 1, ui::kMbOk), ui::kIdOk);
    ui::BeginBoxesAfterHold();
    EXPECT_EQ(ShowMessage("question", 3, ui::kMbYesNo), ui::kIdNo);
    std::thread([] { ShowMessage("other thread", 1, ui::kMbOk); }).join();
    ShowMessage("second", 1, ui::kMbOk);
    ui::EndBoxesAfterHold();
    // The question and the other thread's box are shown by now; the two kept boxes are not.
    EXPECT_EQ(m_ui.Messages().size(), 2u) << "the outer hold still stands";
    ui::EndBoxesAfterHold();
    ui::EndBoxesAfterHold();  // one End too many changes nothing
    std::vector<std::string> texts;
    for (const auto& shown : m_ui.Messages()) texts.push_back(shown.request.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"question", "other thread", "Please verify the data you have entered.",
                                               "second"}));
    // With no hold left this box is shown at once, as the fifth.
    ShowMessage("after", 1, ui::kMbOk);
    EXPECT_EQ(m_ui.Messages().size(), 5u);
}
