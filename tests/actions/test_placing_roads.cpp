// The placing roads over a recording session and board: what they refuse
// before the ERP is asked (the planner's No, no session, a row of another
// configuration or object, a queue row whose item is gone) changes nothing.
#include "actions/paste_record.h"
#include "actions/place_on_row.h"
#include "commands/clipboard_record.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/string_table.h"
#include "records/view_type.h"
#include "support/recording_board.h"
#include "support/recording_session.h"
#include "commands/placing_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every object lies in CFG1 with sequence "1", the sequence BoardRecord gives its records too, so
// a record and a board row can differ in their object code alone.
CObjectRecord Object(const std::string& crob)
{
    CObjectRecord object;
    object.ccfg = "CFG1";
    object.crob = crob;
    object.oseq = "1";
    return object;
}

using testsupport::CRecordingBoard;

// The fixture gives the session a board and one queued order but sets neither its data access nor
// its ERP. A road that gets past its question with a Yes therefore still has to end without a
// change.
class PlacingRoads : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::SetUserInterface(&m_ui);
        RegisterPlacingStrings();
        // Engineer, configuration and object rows, the second one clicked last.
        board.rows = {"E1", "E2"};
        // The second row carries the text of the row for orders without a configuration, so a
        // record whose configuration is blank belongs on row 1 and one of CFG1 on row 0.
        board.configurations = {"CFG1", "Empty Configuration"};
        board.objects = {Object("OBJ1"), Object("OBJ2")};
        board.selectedRow = 1;
        session.board = &board;
        // ExpectNothingChanged counts on exactly this one entry; a test that needs another status
        // replaces it under the same key instead of adding a second.
        session.queueOrders.Add(Queued(5));
    }
    // The interface is set globally while m_ui belongs to the fixture, so the pointer has to go
    // before the fixture is destroyed.
    void TearDown() override { ui::SetUserInterface(nullptr); }

    // The status is what the cases vary. Engineer E9 is on neither board row, so the order's own
    // engineer can't be mistaken for the row it is dropped on.
    static COrderRecord Queued(int status)
    {
        COrderRecord queued;
        queued.orno = "SO1";
        queued.osta = status;
        queued.emno = "E9";
        return queued;
    }

    // Nothing but the messages shown changed: no bar, list entry or queue row.
    void ExpectNothingChanged()
    {
        EXPECT_TRUE(board.changes.empty());
        EXPECT_EQ(session.queueOrders.GetCount(), 1u);
        EXPECT_TRUE(session.boardOrders.IsEmpty());
        EXPECT_TRUE(session.calls.empty());
        // Read after the road has returned: a refusal on the way must not leave the session busy
        // or waiting.
        EXPECT_EQ(session.busy, 0);
        EXPECT_EQ(session.waits, 0);
    }

    ui::CScriptedUserInterface m_ui;
    CRecordingBoard board;
    testsupport::CRecordingSession session;
};

COrderRecord Order(const std::string& orno)
{
    COrderRecord order;
    order.orno = orno;
    order.pstm = order.pftm = CDateTime(2024, 3, 5, 9, 0, 0);
    return order;
}

// A No and a Yes that finds no session both end as kDeclined. A time-window warning is no message
// of its own: its text stands before the question in the same box, so one answer settles both.
TEST_F(PlacingRoads, BeforeTheErpIsAskedNoAndAMissingSessionChangeNothing)
{
    const std::string question = strings::Load(IDS_SAVE_ORDER);
    struct Case {
        const char* name;
        int answer;
        // What the recording board reports for the time window: 0 gives the bare question, 1 the
        // warning about the start, 2 the one about the finish.
        int window;
        std::string shown;
    };
    const Case cases[] = {
        {"the planner says No", ui::kIdNo, 0, question},
        {"Yes without a data access or an ERP", ui::kIdYes, 0, question},
        {"No after the time-window warning", ui::kIdNo, 1, strings::Load(IDS_START_BEFORE_EARLIEST) + question},
        {"No after the other time-window warning", ui::kIdNo, 2, strings::Load(IDS_FINISH_AFTER_LATEST) + question},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new interface for each case starts with no messages, so the count below is this case's
        // alone.
        ui::CScriptedUserInterface answers;
        ui::SetUserInterface(&answers);
        answers.AnswerNextMessage(c.answer);
        board.window = c.window;
        SPlacing p;
        p.targetRow = 1;
        EXPECT_EQ(PlaceOrder(session, Order("SO1"), p, {}), EPlaceResult::kDeclined);
        const auto shown = answers.Messages();
        // Stops here on a wrong count, since front() on an empty list would be undefined.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front().request.text, c.shown);
        EXPECT_EQ(shown.front().request.flags, ui::kMbYesNo);
        ExpectNothingChanged();
    }
    // The interfaces set in the loop are gone with their iterations, so the fixture's own is put
    // back.
    ui::SetUserInterface(&m_ui);
}

TEST_F(PlacingRoads, ADropPlansOnlyAQueuedOrderThatIsNotFinishedAtTheDropsTime)
{
    session.viewType = kOrdersByEngineer;
    struct Case {
        const char* name;
        std::string orno;
        int status;
        bool asked;
    };
    const Case cases[] = {
        {"a queued order", "SO1  ", 5, true},  // the row's text may carry trailing blanks
        {"an order the queue's list no longer holds", "SO2", 5, false},
        {"a completed order", "SO1", 20, false},
        {"a costed order", "SO1", 23, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::CScriptedUserInterface answers;
        ui::SetUserInterface(&answers);
        // The case that reaches the question is declined there, which lets the check for no change
        // hold for all four cases.
        answers.SetDefaultQuestionAnswer(ui::kIdNo);
        COrderRecord queued = Queued(c.status);
        // Same key SO1, so the list still has one entry; in the SO2 case the drop names an order
        // that this list lacks.
        session.queueOrders.Replace(queued.orno, queued);
        // Cleared first, so a time found here after the drop was put there by this case and not by
        // the one before.
        board.checkedStart = CDateTime();
        SQueueDrop drop;
        drop.queueRow = 0;
        drop.orno = c.orno;
        drop.targetRow = 1;
        drop.engineer = "E2";
        drop.when = CDateTime(2024, 3, 6, 14, 30, 0);
        DropOnBoard(session, drop);
        EXPECT_EQ(answers.Messages().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // The start that was checked is the moment of the drop, 14:30 on 6 March; the queued
            // order has no planned times set here.
            EXPECT_EQ(board.checkedStart, drop.when);
        }
        ExpectNothingChanged();
    }
    ui::SetUserInterface(&m_ui);
}

// Leaving out the object gives a record without one; the pane marks the record as copied from the
// board, not from the queue.
CClipboardRecord BoardRecord(int viewType, const std::string& configuration, const std::string& object = {})
{
    CClipboardRecord r;
    r.m_nViewType = viewType;
    r.m_nSourcePane = CClipboardRecord::kFromBoard;
    r.m_strConfiguration = configuration;
    r.m_strObject = object;
    r.m_strObjectSequence = "1";
    return r;
}

// The view type decides what is compared: the configuration, the object, or nothing for an
// engineer view. With the fixture's rows, OBJ2 is accepted on row 1 and refused on row 0, while
// OBJ7, which no row has, is accepted on row 0.
TEST_F(PlacingRoads, APastedBoardRecordStaysInItsConfigurationOrObject)
{
    struct Case {
        const char* name;
        CClipboardRecord record;
        int target;
        bool accepted;
    };
    const Case cases[] = {
        {"an order onto its configuration", BoardRecord(kOrdersByConfiguration, "CFG1"), 0, true},
        {"an order onto another configuration", BoardRecord(kOrdersByConfiguration, "CFG2"), 0, false},
        {"an order without one onto the empty configuration", BoardRecord(kOrdersByConfiguration, "   "), 1, true},
        {"an order with one onto the empty configuration", BoardRecord(kOrdersByConfiguration, "CFG1"), 1, false},
        {"an activity onto its object", BoardRecord(kActivitiesByObjects, "CFG1", "OBJ2"), 1, true},
        {"an activity onto another object", BoardRecord(kActivitiesByObjects, "CFG1", "OBJ2"), 0, false},
        {"an activity without an object onto the first row", BoardRecord(kActivitiesByObjects, "CFG1"), 0, true},
        {"an activity of an unknown object onto the first row", BoardRecord(kActivitiesByObjects, "CFG1", "OBJ7"), 0,
         true},
        {"a planned activity onto its configuration", BoardRecord(kPlannedActivitiesByConfiguration, "CFG1"), 0, true},
        {"a planned activity whose code its column padded onto its configuration",
         BoardRecord(kPlannedActivitiesByConfiguration, "CFG1  "), 0, true},
        {"a planned activity onto another configuration", BoardRecord(kPlannedActivitiesByConfiguration, "CFG2"), 0,
         false},
        {"an engineer view takes any row", BoardRecord(kActivitiesByEngineer, "CFG2"), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PasteRowAccepts(session, c.record, c.target), c.accepted);
    }
    // Asking whether a row accepts a record must itself leave no trace, so one check after all the
    // cases is enough.
    ExpectNothingChanged();
}

// The records name a configuration and object that the board does have, so the missing data access
// is what stops them. Messages of all twelve calls would gather in m_ui, which is why it is
// checked once at the end.
TEST_F(PlacingRoads, APasteWithoutADataAccessAsksNothingAndChangesNothing)
{
    for (int viewType : {kOrdersByEngineer, kActivitiesByEngineer, kOrdersByConfiguration, kActivitiesByObjects}) {
        SCOPED_TRACE(viewType);
        const CClipboardRecord record = BoardRecord(viewType, "CFG1", "OBJ1");
        PasteRecordToEngineer(session, record);
        PasteRecord(session, record);
        PasteActivityCopy(session, record, 0);
    }
    EXPECT_TRUE(m_ui.MessageIds().empty());
    ExpectNothingChanged();
}

} // namespace
