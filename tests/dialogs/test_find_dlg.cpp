/*
 * Drives the find dialog by object name against a fake host and a scripted message box, then reads
 * the result back from the host's call log, the message ids and the dialog's result code. OK first
 * asks the host to go to the item on the board; if that fails and the queue box is ticked, the
 * queue rows are read and the match is shown. A failed search leaves the dialog open with a
 * message. The view type picks the fields, the buttons and the message, so a test sets it on the
 * host before constructing the dialog.
 */
#include "dialogs/find_dlg.h"
#include "platform/ui/scripted_user_interface.h"
#include "res/resource.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Answers from plain fields and writes its actions to one log, so a test can compare calls and
// their order as text. GoToItem returns onBoard whatever keys it gets; leaving it false sends a
// search on to the queue.
struct CHost : IFindHost {
    int ViewType() const override { return viewType; }
    int ErpVersion() const override { return erpVersion; }
    bool GoToItem(const std::string& k1, const std::string& k2, const std::string& k3) override
    {
        log.push_back("goto " + k1 + "|" + k2 + "|" + k3);
        return onBoard;
    }
    int QueueRowCount() const override { return static_cast<int>(rows.size()); }
    // Column 2 is the pair's first value (the order) and column 3 its second (the activity line in
    // the activity views). Other columns read as empty, and a row past the end throws from at().
    std::string QueueText(int row, int column) const override
    {
        return column == 2 ? rows.at(row).first : column == 3 ? rows.at(row).second : "";
    }
    void ShowQueueRow(int row) override { log.push_back("queue row " + std::to_string(row)); }
    void ShowOrderActivities(const std::string& orno, int inQueue) override
    {
        log.push_back("activities " + orno + " " + std::to_string(inQueue));
    }
    int viewType = 0;
    int erpVersion = 5;
    bool onBoard = false;
    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> log;
};

class Find : public ::testing::Test {
protected:
    // The strings are registered before a test builds its dialog, because labels and message texts
    // are compared literally. TearDown unhooks the scripted interface before the fixture destroys
    // it.
    void SetUp() override
    {
        res::RegisterStrings();
        ui::SetUserInterface(&script);
    }
    void TearDown() override { ui::SetUserInterface(nullptr); }
    template <class T>
    static T* Child(QWidget& w, const char* name)
    {
        // A missing child is reported by name, but the expectation is not fatal, so the null
        // pointer still goes back to the caller.
        T* child = w.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void Click(QWidget& dlg, const char* name) { Child<QAbstractButton>(dlg, name)->click(); }
    // Types the keys, ticks the queue box when asked and presses OK.
    void Search(CFindDlg& dlg, const char* key1, const char* key2 = "", bool queue = true)
    {
        Child<QLineEdit>(dlg, "key1")->setText(key1);
        Child<QLineEdit>(dlg, "key2")->setText(key2);
        if (queue) Click(dlg, "queue");
        Click(dlg, "ok");
    }

    ui::CScriptedUserInterface script;
    CHost host;
};

TEST_F(Find, FieldsFollowTheViewType)
{
    // One row per view type. A length of 0 belongs to a hidden field and is not checked. The
    // second key of views 4 and 5 takes 8 characters with ERP version 5 and 16 with version 6.
    struct Case {
        int view;
        int erp;
        const char* labels[3];  // "" for a hidden field
        int lengths[3];
        bool queue, orderActivities;
    } cases[] = {
        {0, 5, {"Service Order", "", ""}, {9, 0, 0}, true, true},
        {1, 5, {"Service Order", "", ""}, {9, 0, 0}, false, false},
        {2, 5, {"Order Number", "Activity Line", ""}, {9, 3, 0}, true, true},
        {3, 5, {"Order Number", "Activity Line", ""}, {9, 3, 0}, false, false},
        {4, 5, {"Configuration", "Reference Activity", "Activity Line"}, {8, 8, 4}, false, false},
        {5, 6, {"Configuration", "Reference Activity", "Activity Line"}, {8, 16, 4}, false, false},
        {6, 5, {"Order Number", "Activity Line", ""}, {9, 3, 0}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        host.viewType = c.view;
        host.erpVersion = c.erp;
        CFindDlg dlg(host);
        const char* names[] = {"key1", "key2", "key3"};
        for (int i = 0; i < 3; ++i) {
            auto* edit = Child<QLineEdit>(dlg, names[i]);
            // The dialog is never shown in this test, so isVisible would be false for every field.
            // isHidden tells whether the field itself was hidden.
            EXPECT_EQ(edit->isHidden(), *c.labels[i] == 0) << names[i];
            if (*c.labels[i]) {
                EXPECT_EQ(edit->maxLength(), c.lengths[i]) << names[i];
            }
        }
        QStringList shown;
        // The labels are looked up by text among those not hidden, so the test does not depend on
        // their object names or order.
        for (auto* label : dlg.findChildren<QLabel*>())
            if (!label->isHidden()) shown << label->text();
        for (const char* label : c.labels) {
            if (*label) {
                EXPECT_TRUE(shown.contains(label)) << label;
            }
        }
        EXPECT_EQ(Child<QCheckBox>(dlg, "queue")->isHidden(), !c.queue);
        EXPECT_EQ(Child<QPushButton>(dlg, "orderActivities")->isHidden(), !c.orderActivities);
        EXPECT_EQ(dlg.QueueFlag(), 0);
    }
}

TEST_F(Find, TheBoardIsSearchedFirstWithTheOrderInUpperCase)
{
    host.viewType = 6;
    host.onBoard = true;
    // The queue holds a row that matches the keys exactly. Since the log must equal the single
    // goto entry, reading that row into a result would fail the test: a hit on the board ends the
    // search.
    host.rows = {{"O7", "10"}};
    CFindDlg dlg(host);
    Search(dlg, "o7", "10");
    EXPECT_EQ(host.log, std::vector<std::string>{"goto O7|10|"});
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    host.log.clear();
    host.viewType = 4;
    CFindDlg planned(host);
    // In the planned view the first key is raised to upper case while the second stays as typed:
    // cfg1 becomes CFG1 but ra remains ra.
    Child<QLineEdit>(planned, "key1")->setText("cfg1");
    Child<QLineEdit>(planned, "key2")->setText("ra");
    Child<QLineEdit>(planned, "key3")->setText("3");
    Click(planned, "ok");
    EXPECT_EQ(host.log, std::vector<std::string>{"goto CFG1|ra|3"});
    EXPECT_TRUE(script.MessageIds().empty());
}

TEST_F(Find, QueueSearchTakesTheExactRowElseTheFirstAtOrAfterTheKeys)
{
    // The order numbers are deliberately not in numeric order. They compare as text: 98 finds row
    // 2 (99), because 100 and 200 both sort before 98, and A finds nothing since digits sort
    // before letters.
    const std::vector<std::pair<std::string, std::string>> orders = {{"100", "C1"}, {"200", "C2"}, {"99", "C3"}};
    const std::vector<std::pair<std::string, std::string>> activities = {
        {"O1", "10"}, {"O2", "5"}, {"O2", "20"}, {"O3", "1"}};
    struct Case {
        int view;
        const char* key1;
        const char* key2;
        int row;  // -1: not found
    } cases[] = {
        {0, "200", "", 1},   {0, "99", "", 2},  {0, "150", "", 1},  {0, "98", "", 2},
        {0, "1", "", 0},     {0, "A", "", -1},  {2, "O2", "20", 2}, {2, "o2", "5", 1},
        {6, "O2", "15", 2},  {6, "O2", "020", 2},
        // A larger order with a smaller line does not match.
        {2, "O2", "30", -1}, {2, "O0", "1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key1) + "/" + c.key2);
        // A new interface for each case keeps message ids from earlier cases out of the
        // comparison. It dies with the iteration, so the fixture's own is installed again after
        // the loop.
        ui::CScriptedUserInterface fresh;
        ui::SetUserInterface(&fresh);
        host.viewType = c.view;
        host.rows = c.view == 0 ? orders : activities;
        host.log.clear();
        CFindDlg dlg(host);
        // Shown here so that the visibility check in the not-found branch means something.
        dlg.show();
        Search(dlg, c.key1, c.key2);
        ASSERT_FALSE(host.log.empty());
        if (c.row >= 0) {
            EXPECT_EQ(host.log.back(), "queue row " + std::to_string(c.row));
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_TRUE(fresh.MessageIds().empty());
        } else {
            // The one entry is the failed board search; no queue row may have been shown.
            EXPECT_EQ(host.log.size(), 1u);
            EXPECT_EQ(fresh.MessageIds(), std::vector<int>{c.view == 0 ? 59448 : 59449});
            EXPECT_TRUE(dlg.isVisible());
        }
    }
    ui::SetUserInterface(&script);
}

TEST_F(Find, NotFoundSaysWhatWasMissingAndKeepsTheDialogOpen)
{
    struct Case {
        int view;
        bool queue;
        const char* key1;
        int message;
        const char* text;
    } cases[] = {
        // Without the queue box the queue is not searched.
        {0, false, "100", 59448, "Service Order was not found."},
        // An empty order number is never looked for in the queue.
        {0, true, "", 59448, "Service Order was not found."},
        {1, false, "100", 59448, "Service Order was not found."},
        {2, false, "100", 59449, "Activity was not found."},
        {3, false, "100", 59449, "Activity was not found."},
        {4, false, "100", 59450, "Planned Activity was not found."},
        {5, false, "100", 59450, "Planned Activity was not found."},
        {6, false, "100", 59449, "Activity was not found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        ui::CScriptedUserInterface fresh;
        ui::SetUserInterface(&fresh);
        host.viewType = c.view;
        // This row would match 100 if the queue were searched. It would also match the empty key,
        // since every text sorts at or after an empty one, so that case passes because the dialog
        // skips the queue.
        host.rows = {{"100", "1"}};
        host.log.clear();
        CFindDlg dlg(host);
        dlg.show();
        // Focus starts elsewhere, so finding it on key1 afterwards shows that the dialog moved it
        // there. focusWidget works even when the window is not active.
        Child<QLineEdit>(dlg, "key2")->setFocus();
        Search(dlg, c.key1, "", c.queue);
        EXPECT_EQ(host.log.size(), 1u);
        // Fatal on mismatch, because the next lines index the first message.
        ASSERT_EQ(fresh.MessageIds(), std::vector<int>{c.message});
        EXPECT_EQ(fresh.Messages()[0].request.text, c.text);
        EXPECT_EQ(fresh.Messages()[0].request.kind, ui::kInformation);
        EXPECT_EQ(fresh.Messages()[0].request.flags, ui::kMbOk);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.focusWidget(), Child<QLineEdit>(dlg, "key1"));
    }
    ui::SetUserInterface(&script);
}

TEST_F(Find, OrderActivitiesHandsTheOrderAndTheQueueBoxToTheMainWindow)
{
    // The whole log is compared, so the button must hand over the upper-case order and the flag
    // without first searching the board.
    for (bool queue : {false, true}) {
        host.viewType = 2;
        host.log.clear();
        CFindDlg dlg(host);
        Child<QLineEdit>(dlg, "key1")->setText("so1234");
        if (queue) Click(dlg, "queue");
        EXPECT_EQ(dlg.QueueFlag(), queue ? 1 : 0);
        Click(dlg, "orderActivities");
        EXPECT_EQ(host.log, std::vector<std::string>{std::string("activities SO1234 ") + (queue ? "1" : "0")});
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
}

// A key is typed first, so an empty log shows that Cancel discards it and not merely that there
// was nothing to look for.
TEST_F(Find, CancelSearchesNothing)
{
    CFindDlg dlg(host);
    Child<QLineEdit>(dlg, "key1")->setText("100");
    Click(dlg, "cancel");
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(script.MessageIds().empty());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

} // namespace
