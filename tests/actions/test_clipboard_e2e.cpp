// Cut, Copy and Paste in one instance, on the demo database with the ERP
// stand-in in model mode: the record on the clipboard, the paste of a cut
// board item onto the queue, and what stays on the clipboard afterwards.
#include "actions_e2e.h"

#include "commands/action_codes.h"
#include "records/view_type.h"
#include "res/command_ids.h"


namespace {

class ClipboardEndToEnd : public ActionsEndToEnd {};
class ClipboardEndToEnd5 : public ActionsEndToEndVersion5 {};

} // namespace

TEST_F(ClipboardEndToEnd5, ACutOrderPastedInTheQueueIsUnassignedAndLeavesTheClipboard)
{
    ShowAndClear(kOrdersByEngineer);
    EXPECT_FALSE(PasteOffered());
    CutFromBoard(FindBar("XR2"));
    const CClipboardRecord record = OnClipboard("VRQ 2.1 OBE");
    EXPECT_EQ(QString::fromStdString(record.m_strOrder).trimmed(), "XR2");
    EXPECT_EQ(QString::fromStdString(record.m_strEngineer).trimmed(), "E00001");
    EXPECT_EQ(record.m_nCut, 1);
    EXPECT_EQ(record.m_nSourcePane, CClipboardRecord::kFromBoard);
    EXPECT_EQ(record.m_nOrderStatus, 10);
    // Cut itself changes nothing.
    EXPECT_TRUE(NothingWrittenSince(m_shown));
    EXPECT_GE(BarCount("XR2"), 1);
    EXPECT_TRUE(PasteOffered());

    PasteInQueue();
    EXPECT_EQ(ErpCalls("Remove.allengineers").size(), 1u);
    EXPECT_EQ(Lines("XR2"), 0);
    EXPECT_EQ(Audits("tssoc206_audit", "XR2", "D"), 1);
    EXPECT_EQ(BarCount("XR2"), 0);
    EXPECT_EQ(QueueRows("XR2"), 1);
    EXPECT_FALSE(ClipboardHasFormat("VRQ 2.1 OBE"));
    EXPECT_FALSE(PasteOffered());
}

TEST_F(ClipboardEndToEnd, RefusedPastesOfACutRecordStillEmptyTheClipboard)
{
    ShowAndClear(kOrdersByEngineer);
    // A released order keeps its header engineer: 59566.
    CutFromBoard(FindBar("XR1"));
    PasteInQueue();
    EXPECT_EQ(m_script.MessageIds(), std::vector<int>{59566});
    EXPECT_FALSE(ClipboardHasFormat("VRQ 2.1 OBE"));
    // Done work: nothing, silently.
    CutFromBoard(FindBar("XC1"));
    PasteInQueue();
    EXPECT_FALSE(ClipboardHasFormat("VRQ 2.1 OBE"));
    // Cut with nothing selected: a record with no order, refused.
    Frame().SetActivePane(0);
    View().m_nSelectedBar = -1;
    Frame().DoAction(kActionCut);
    EXPECT_EQ(OnClipboard("VRQ 2.1 OBE").m_strOrder, "");
    EXPECT_EQ(ReadClipboardBlock("VRQ 2.1 OBE")->size(), 53u);
    PasteInQueue();
    EXPECT_FALSE(ClipboardHasFormat("VRQ 2.1 OBE"));

    EXPECT_EQ(m_script.MessageIds(), std::vector<int>{59566});
    EXPECT_TRUE(ErpCalls().empty());
    EXPECT_TRUE(NothingWrittenSince(m_shown));
    EXPECT_GE(BarCount("XR1"), 1);
    EXPECT_GE(BarCount("XC1"), 1);
}

TEST_F(ClipboardEndToEnd, ACopiedRecordStaysForTheNextPaste)
{
    ShowAndClear(kActivitiesByEngineer);
    Frame().SetActivePane(0);
    Select(BarOfEngineer("XR2", "E00001", 10));
    Frame().DoAction(kActionCopy);
    const CClipboardRecord record = OnClipboard("VRQ 2.1 ABE");
    EXPECT_EQ(record.m_nCut, 0);
    EXPECT_EQ(record.m_nActivityLine, 10);
    EXPECT_GT(record.m_nAssignmentLine, 0);
    for (int paste = 0; paste < 2; ++paste) {
        PasteInQueue();
        EXPECT_EQ(OnClipboard("VRQ 2.1 ABE"), record) << paste;
    }
    // Activities by Order takes what Activities by Engineer copied.
    Frame().m_nViewType = kActivitiesByOrder;
    EXPECT_TRUE(PasteOffered());
    Frame().m_nViewType = kOrdersByEngineer;
    EXPECT_FALSE(PasteOffered());
    EXPECT_TRUE(ErpCalls().empty());
    EXPECT_TRUE(NothingWrittenSince(m_shown));
}

TEST_F(ClipboardEndToEnd, ACutActivityPastedInTheQueueLeavesItsEngineer)
{
    ShowAndClear(kActivitiesByEngineer);
    CutFromBoard(BarOfEngineer("XT1", "E00002", 10));
    PasteInQueue();
    ASSERT_EQ(ErpCalls("Remove.engineerforactivity").size(), 1u);
    EXPECT_NE(ErpCalls("Remove.engineerforactivity").front().find("E00002"), std::string::npos);
    EXPECT_EQ(Count("SELECT count(*) FROM tssoc206 WHERE orno = 'XT1' AND emno = 'E00002'"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM tssoc206 WHERE orno = 'XT1' AND emno = 'E00001'"), 1);
    EXPECT_EQ(BarOfEngineer("XT1", "E00002", 10), -1);
    EXPECT_GE(BarOfEngineer("XT1", "E00001", 10), 0);
    EXPECT_EQ(QueueRows("XT1", 10), 1);
}

// The paste onto the queue answers the ERP's refusals with its own texts.
TEST_F(ClipboardEndToEnd, RefusedActivityPastesTellWhy)
{
    ShowAndClear(kActivitiesByEngineer);
    for (const auto& [answer, message] : {std::pair{"-1", 59587}, std::pair{"7", 59219}}) {
        ScriptErp("Remove.engineerforactivity", {{"return", answer}});
        CutFromBoard(BarOfEngineer("XR2", "E00001", 10));
        PasteInQueue();
        EXPECT_EQ(m_script.MessageIds().back(), message) << answer;
    }
    EXPECT_EQ(Lines("XR2", 10), 1);
    EXPECT_EQ(QueueRows("XR2", 10), 0);
    EXPECT_TRUE(NothingWrittenSince(m_shown));
}
