// Cut, Copy and Paste in one instance, on the demo database with the ERP
// stand-in in model mode: the record on the clipboard, the paste of a cut
// board item onto the queue, and what stays on the clipboard afterwards.
#include "actions_e2e.h"

#include "actions/action_strings.h"
#include "commands/action_codes.h"
#include "records/datetime.h"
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

// A whole record whose times cannot be, as another program could offer
// it: compared with the database it would pass for another planner's
// change. The planner is told what is wrong with the record instead, and
// nothing is sent, written or redrawn.
TEST_F(ClipboardEndToEnd, ARecordWithImpossibleTimesIsRefusedWithWhatIsWrongWithIt)
{
    ShowAndClear(kOrdersByEngineer);
    CutFromBoard(FindBar("XR2"));
    const CClipboardRecord cut = OnClipboard("VRQ 2.1 OBE");
    ASSERT_EQ(QString::fromStdString(cut.m_strOrder).trimmed(), "XR2");
    const int bar = FindBar("XR2");
    const QString start = Board().GetBarStart(bar);
    struct Case {
        const char* what;
        double start;
        double finish;
        int told;
    };
    const double tuesday = CDateTime(2024, 3, 5, 11, 0, 0).Value();
    const Case cases[] = {
        {"finish before start", tuesday, tuesday - 0.25, IDS_RECORD_FINISH_BEFORE_START},
        {"finish in the year 10000", tuesday, 2958466.0, IDS_RECORD_TIME_OUT_OF_RANGE},
        {"start rounding up into the year 10000", 2958465.9999999, tuesday, IDS_RECORD_TIME_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CClipboardRecord record = cut;
        record.m_dtStart = c.start;
        record.m_dtFinish = c.finish;
        PutClipboardBlock("VRQ 2.1 OBE", WriteClipboardRecord(record));
        const std::size_t shownBefore = m_script.Messages().size();
        View().m_nSelectedRow = Board().FindEngineerRow("E00003");
        View().m_dtTarget = CDateTime(2024, 3, 6, 9, 0, 0);
        Frame().SetActivePane(0);
        Frame().DoAction(kActionPaste);
        const auto shown = m_script.Messages();
        ASSERT_EQ(shown.size(), shownBefore + 1) << ::testing::PrintToString(m_script.MessageIds());
        EXPECT_EQ(shown.back().request.id, c.told);
        EXPECT_EQ(shown.back().request.flags, ui::kMbOk);
    }
    EXPECT_TRUE(ErpCalls("*").empty()) << ::testing::PrintToString(ErpCalls("*"));
    EXPECT_TRUE(NothingWrittenSince(m_shown));
    EXPECT_EQ(FindBar("XR2"), bar);
    EXPECT_EQ(Board().GetBarStart(bar), start);
    EXPECT_EQ(Frame().m_bBusy, 0);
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
