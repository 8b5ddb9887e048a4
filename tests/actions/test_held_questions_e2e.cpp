// A road that asks the planner a question asks it before it holds the
// order: while the planner reads "Save Order?", every other planner's step
// on the order would otherwise be refused. Each road that asks is run in the
// real main window, on the demo database with the ERP stand-in in model
// mode, under a user interface that notes at each question whether this
// board's data access holds an order; the road answers Yes and goes on to
// the ERP, so its hold was taken after the questions.
#include "actions_e2e.h"

#include "actions/place_on_row.h"
#include "data/order_hold.h"
#include "support/forwarding_user_interface.h"

#include <string>
#include <vector>

namespace {

std::string TrimmedText(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// The questions shown, each with whether an order was held while it stood.
class CQuestionsNoteHolds : public testsupport::CForwardingUserInterface {
public:
    CQuestionsNoteHolds(ui::CUserInterface& answers, CDataAccess& data)
        : CForwardingUserInterface(answers), m_data(data)
    {
    }
    int MessageBox(const ui::CMessageBoxRequest& request) override
    {
        if (request.flags == ui::kMbYesNo) questions.push_back({request.text, m_data.Holds().Locks().HoldsAny()});
        return m_answers.MessageBox(request);
    }
    struct SQuestion {
        std::string text;
        bool held;
    };
    std::vector<SQuestion> questions;

private:
    CDataAccess& m_data;
};

class HeldQuestions;

struct SAskingRoad {
    const char* name;
    int viewType;
    void (*run)(HeldQuestions&);
};

class HeldQuestions : public ActionsEndToEnd, public ::testing::WithParamInterface<SAskingRoad> {
public:
    using ActionsEndToEnd::Board;
    using ActionsEndToEnd::CutFromBoard;
    using ActionsEndToEnd::DragBar;
    using ActionsEndToEnd::FindBar;
    using ActionsEndToEnd::Frame;
    using ActionsEndToEnd::Exec;
    using ActionsEndToEnd::Select;
    using ActionsEndToEnd::Show;

    int EngineerRow(const std::string& emno) { return Board().FindEngineerRow(emno); }
    int BarOn(const std::string& orno, const std::string& emno, int acln = -1)
    {
        return BarOfEngineer(orno, emno, acln);
    }
    // Work nobody plans, as the queue lists it: an order of status 5 in
    // Orders by Engineer, an activity of status 5 in the activity views.
    bool QueueItem(std::string& orno, int& acln)
    {
        if (GetParam().viewType == kOrdersByEngineer) {
            for (const COrderRecord& o : Doc().m_queueOrders)
                if (o.osta == 5 && Trim(o.emno).empty() && QueueRow(TrimmedText(o.orno)) >= 0) {
                    orno = TrimmedText(o.orno);
                    acln = -1;
                    return true;
                }
            return false;
        }
        for (const CActivityRecord& a : Doc().m_queueActivities)
            if (a.asta == 5 && Trim(a.emno).empty() && QueueRow(TrimmedText(a.orno), a.acln) >= 0) {
                orno = TrimmedText(a.orno);
                acln = a.acln;
                return true;
            }
        return false;
    }
    void DropQueueRow(const std::string& orno, int acln)
    {
        SQueueDrop drop;
        drop.queueRow = QueueRow(orno, acln);
        ASSERT_GE(drop.queueRow, 0) << orno;
        drop.orno = Queue().GetItemText(drop.queueRow, 2);
        drop.acln = acln < 0 ? 0 : acln;
        drop.targetRow = EngineerRow("E00003");
        drop.engineer = "E00003";
        drop.when = CDateTime(2024, 3, 6, 9, 0, 0);
        DropOnBoard(*m_host, drop);
    }
    void CopyQueueRow(const std::string& orno, int acln)
    {
        const int row = QueueRow(orno, acln);
        ASSERT_GE(row, 0) << orno;
        SelectQueueRow(row);
        Frame().DoAction(kActionCopy);
    }
    // Paste onto the row at the time of a mouse-down there.
    void PasteOnRow(int row, const CDateTime& at)
    {
        View().m_nSelectedRow = row;
        View().m_dtTarget = at;
        Frame().SetActivePane(0);
        Frame().DoAction(kActionPaste);
    }

protected:
    void SetUp() override
    {
        ActionsEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        m_questions = std::make_unique<CQuestionsNoteHolds>(m_script, Doc().m_data);
        ui::SetUserInterface(m_questions.get());
    }
    void TearDown() override
    {
        ui::SetUserInterface(&m_script);
        m_questions.reset();
        ActionsEndToEnd::TearDown();
    }

public:
    std::unique_ptr<CQuestionsNoteHolds> m_questions;
};

const CDateTime kWednesday(2024, 3, 6, 9, 0, 0);

void MoveOnEngineers(HeldQuestions& t)
{
    const bool orders = t.GetParam().viewType == kOrdersByEngineer;
    t.DragBar(t.BarOn("XR2", "E00001", orders ? -1 : 10), t.EngineerRow("E00003"), kWednesday);
}
void MoveInTime(HeldQuestions& t)
{
    const int bar = t.FindBar("XR2");
    t.DragBar(bar, t.Board().GetBarRow(bar), kWednesday);
}
void DropQueueItem(HeldQuestions& t)
{
    std::string orno;
    int acln = -1;
    ASSERT_TRUE(t.QueueItem(orno, acln));
    t.DropQueueRow(orno, acln);
}
void DropInterruptedOrder(HeldQuestions& t)
{
    // Interrupted, a load lists it in the queue; the drop resumes it first.
    ASSERT_TRUE(t.Exec("UPDATE tssoc200 SET ityn = 1 WHERE orno = 'XR2'"));
    t.Show(kOrdersByEngineer);
    t.DropQueueRow("XR2", -1);
}
void PasteQueueItemOnEngineer(HeldQuestions& t)
{
    std::string orno;
    int acln = -1;
    ASSERT_TRUE(t.QueueItem(orno, acln));
    t.CopyQueueRow(orno, acln);
    t.PasteOnRow(t.EngineerRow("E00003"), kWednesday);
}
void PasteCutBarOnEngineer(HeldQuestions& t)
{
    const bool orders = t.GetParam().viewType == kOrdersByEngineer;
    t.CutFromBoard(t.BarOn("XR2", "E00001", orders ? -1 : 10));
    t.PasteOnRow(t.EngineerRow("E00003"), kWednesday);
}
void PasteCopiedActivityOnEngineer(HeldQuestions& t)
{
    t.Frame().SetActivePane(0);
    t.Select(t.BarOn("XR2", "E00001", 10));
    t.Frame().DoAction(kActionCopy);
    t.PasteOnRow(t.EngineerRow("E00003"), kWednesday);
}
void PasteCutBarInTime(HeldQuestions& t)
{
    const int bar = t.FindBar("XR2");
    const int row = t.Board().GetBarRow(bar);
    t.CutFromBoard(bar);
    t.PasteOnRow(row, kWednesday);
}

const SAskingRoad kAskingRoads[] = {
    {"MoveOrder", kOrdersByEngineer, MoveOnEngineers},
    {"MoveActivity", kActivitiesByEngineer, MoveOnEngineers},
    {"MoveOrderInConfiguration", kOrdersByConfiguration, MoveInTime},
    {"DropQueueOrder", kOrdersByEngineer, DropQueueItem},
    {"DropQueueActivity", kActivitiesByEngineer, DropQueueItem},
    {"DropInterruptedOrder", kOrdersByEngineer, DropInterruptedOrder},
    {"PasteQueueOrderOnEngineer", kOrdersByEngineer, PasteQueueItemOnEngineer},
    {"PasteQueueActivityOnEngineer", kActivitiesByEngineer, PasteQueueItemOnEngineer},
    {"PasteOrderOnEngineer", kOrdersByEngineer, PasteCutBarOnEngineer},
    {"PasteActivityOnEngineer", kActivitiesByEngineer, PasteCutBarOnEngineer},
    {"PasteActivityCopyOnEngineer", kActivitiesByEngineer, PasteCopiedActivityOnEngineer},
    {"PasteOrderInConfiguration", kOrdersByConfiguration, PasteCutBarInTime},
};

} // namespace

TEST_P(HeldQuestions, NoOrderIsHeldWhileThePlannerIsAsked)
{
    const SAskingRoad& road = GetParam();
    Show(road.viewType);
    ClearErpCalls();

    road.run(*this);

    const auto& asked = m_questions->questions;
    ASSERT_FALSE(asked.empty()) << "the road asked nothing";
    for (const CQuestionsNoteHolds::SQuestion& question : asked)
        EXPECT_FALSE(question.held) << "held while asking: " << question.text;
    // Answered Yes, the road went on to the ERP: its hold came after the questions.
    EXPECT_FALSE(ErpCalls("*").empty());
    EXPECT_FALSE(Doc().m_data.Holds().Locks().HoldsAny());
    EXPECT_EQ(Frame().m_bBusy, 0);
}

INSTANTIATE_TEST_SUITE_P(AskingRoads, HeldQuestions, ::testing::ValuesIn(kAskingRoads),
                         [](const ::testing::TestParamInfo<SAskingRoad>& info) { return info.param.name; });
