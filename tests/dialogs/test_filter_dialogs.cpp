// The filter editor and chooser over a scripted host: conditions read from
// the grid and checked, a filter stored only with its conditions, renames
// refused on a taken name, removal keeping the applied filter and the
// document's index in step.
#include "dialogs/filter_edit_dlg.h"
#include "dialogs/filter_ids.h"
#include "dialogs/filter_select_dlg.h"
#include "dialogs/ms_flex_grid.h"
#include "platform/ui/scripted_user_interface.h"
#include "records/convert.h"
#include "records/filter_compare.h"
#include "res/resource.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <map>
#include <gtest/gtest.h>

namespace {

// Keeps filters and conditions in memory. Inserts, renames, condition updates, deletions and
// reloads are logged, so tests can check their order; lookups are not logged.
struct CHost : IFilterDlgHost {
    int ViewKind() const override { return 1; }
    std::vector<CFilterAttribute> Attributes() const override
    {
        // The position in this list is the number a condition stores in cfld: City is 1, Status is
        // 2. The attribute combo box uses the same positions.
        return {{"Service Order", kFilterCode, false},
                {"City", kFilterText, false},
                {"Status", kFilterText, true},
                {"Planned Start Time", kFilterDateTime, false},
                {"Order Duration(h)", kFilterDecimal, false}};
    }
    bool LoadFilterConditions(const CFilterItem& filter, CFilterConditionList& list) override
    {
        // Looking up an unknown number creates an empty entry, so a filter without conditions
        // loads as an empty list and still counts as success. The conditions are appended, so the
        // caller passes in an empty list.
        for (const CFilterCondition& c : conditions[filter.cflt]) list.AddTail(c);
        return true;
    }
    bool FilterNameTaken(const CFilterItem& filter) override
    {
        // The given name is trimmed and compared with regard to case. Numbers are not compared, so
        // a stored filter's own name counts as taken as well.
        for (const CFilterItem& f : stored)
            if (f.name == Trim(filter.name)) return true;
        return false;
    }
    int InsertUpdateFilter(CFilterItem& filter, bool isNew) override
    {
        // Logged before the name is trimmed and before a failure is returned, so refused attempts
        // appear too, with the name as it was passed in.
        log.push_back(isNew ? "insert " + filter.name : "rename " + filter.name);
        // The result tells the outcomes apart: 0 for stored, -1 for a taken name on insert, -2 for
        // a failed write.
        if (failWrites) return -2;
        filter.name = Trim(filter.name);
        if (isNew) {
            if (FilterNameTaken(filter)) return -1;
            // The number goes back to the caller through the reference, which is how the
            // conditions can then be stored under it. The first new filter gets 100.
            filter.cflt = nextNumber++;
            stored.push_back(filter);
            return 0;
        }
        // A rename does not check for a taken name here, so the dialog has to ask FilterNameTaken
        // beforehand.
        for (CFilterItem& f : stored)
            if (f.cflt == filter.cflt) f.name = filter.name;
        return 0;
    }
    bool UpdateFilterConditions(const CFilterItem& filter, const CFilterConditionList& list) override
    {
        log.push_back("conditions " + std::to_string(filter.cflt));
        // The new list replaces the old one completely, so conditions removed in the editor do not
        // linger.
        auto& kept = conditions[filter.cflt];
        kept.clear();
        for (const CFilterCondition& c : list) kept.push_back(c);
        return true;
    }
    bool DeleteFilterAndConditions(const CFilterItem& filter) override
    {
        log.push_back("delete " + std::to_string(filter.cflt));
        if (failWrites) return false;
        // Filter and conditions go together, or the conditions would remain under a number that no
        // longer has a filter.
        std::erase_if(stored, [&](const CFilterItem& f) { return f.cflt == filter.cflt; });
        conditions.erase(filter.cflt);
        return true;
    }
    bool ReloadFilters() override
    {
        // Logging is enough, since Filters() reads the same list that the writes change.
        log.push_back("reload");
        return true;
    }
    std::vector<CFilterItem> Filters() const override { return stored; }
    int CurrentFilter() const override { return current; }
    void SetCurrentFilter(int index) override { current = index; }

    // Puts a filter in place without a log entry or conditions, as if it had been saved earlier.
    void Add(int cflt, const std::string& name)
    {
        CFilterItem item;
        item.cflt = cflt;
        item.name = name;
        stored.push_back(item);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const CFilterItem& f : stored) names.push_back(f.name);
        return names;
    }

    std::vector<CFilterItem> stored;
    std::map<int, std::vector<CFilterCondition>> conditions;
    std::vector<std::string> log;
    // Starts above the numbers the tests hand out themselves, 7 to 13, so the two cannot collide.
    int nextNumber = 100;
    // An index into stored, or -1 while no filter is applied.
    int current = -1;
    // Makes inserts, renames and deletions fail; UpdateFilterConditions does not look at it.
    bool failWrites = false;
};

class FilterDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        res::RegisterStrings();
        ui::SetUserInterface(&script);
    }
    void TearDown() override { ui::SetUserInterface(nullptr); }
    template <class T>
    static T* Child(QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Writes the cells directly and passes by the in-place editors, so texts that those would not
    // offer still reach the checks.
    static void Row(CFilterEditDlg& dlg, int row, const std::string& attribute, const std::string& oper,
                    const std::string& value)
    {
        dlg.Grid()->SetTextMatrix(row, 1, attribute);
        dlg.Grid()->SetTextMatrix(row, 2, oper);
        dlg.Grid()->SetTextMatrix(row, 3, value);
    }
    std::vector<int> Shown() const { return script.MessageIds(); }

    ui::CScriptedUserInterface script;
    CHost host;
};

} // namespace

TEST_F(FilterDialogs, OperatorNamesByValueType)
{
    // The same index reads differently by value type: 2 is "Is at least" for numbers, "On or
    // before" for dates and "Equals or before" for text. An index past the end of a type's list,
    // or an unknown type, gives an empty name.
    EXPECT_EQ(CFilterEditDlg::GetOperatorName(kFilterInteger, 2), "Is at least");
    EXPECT_EQ(CFilterEditDlg::GetOperatorName(kFilterDecimal, 7), "Not in");
    EXPECT_EQ(CFilterEditDlg::GetOperatorName(kFilterDecimal, 8), "");
    EXPECT_EQ(CFilterEditDlg::GetOperatorName(kFilterDateTime, 2), "On or before");
    EXPECT_EQ(CFilterEditDlg::GetOperatorName(kFilterDateTime, 6), "");
    EXPECT_EQ(CFilterEditDlg::GetOperatorName(kFilterText, 2), "Equals or before");
    EXPECT_EQ(CFilterEditDlg::GetOperatorName(kFilterCode, 9), "Does not Contain");
    EXPECT_EQ(CFilterEditDlg::GetOperatorName(kFilterText, 10), "");
    EXPECT_EQ(CFilterEditDlg::GetOperatorName(0, 0), "");
}

TEST_F(FilterDialogs, ConditionsAreReadUpToTheFirstRowWithoutAnAttribute)
{
    CFilterEditDlg dlg(host);
    dlg.m_filter.name = "Lisbon";
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Filter Condition");
    // Sixteen rows include the heading row 0, which leaves fifteen for conditions.
    EXPECT_EQ(dlg.Grid()->GetRows(), 16);
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(0, 3), "Value");
    // Attribute names are matched without regard to case.
    Row(dlg, 1, "city", "Is exactly", "Lisbon");
    Row(dlg, 2, "Status", "Is not", "closed");
    // Row 3 is left empty, so reading stops there and this row is dropped without a message. That
    // is why two conditions are expected and not three.
    Row(dlg, 4, "Service Order", "Contains", "SO");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(Shown().empty());
    ASSERT_EQ(host.conditions[100].size(), 2u);
    const CFilterCondition& status = host.conditions[100][1];
    // seqn counts the conditions from 1, while cfld is the position of the attribute counted from
    // 0, so the 2 means something different in each.
    EXPECT_EQ(status.seqn, 2);
    EXPECT_EQ(status.cfld, 2);
    EXPECT_EQ(status.oper, kOpNot);
    EXPECT_EQ(status.valu, "closed");
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"Lisbon"}));
}

TEST_F(FilterDialogs, RowErrorsStopTheDialogWithTheirMessage)
{
    // The faults are a missing operator, an operator that belongs to dates on a text attribute, a
    // list of states where one is wanted, a leading blank that is not trimmed away, and a date
    // with month 31.
    struct Case {
        const char* attribute;
        const char* oper;
        const char* value;
        int message;
    } cases[] = {
        {"City", "", "Lisbon", IDS_FLT_CONDITION_WRONG},
        {"City", "On or before", "Lisbon", IDS_FLT_CONDITION_WRONG},
        {"Status", "Is exactly", "Free,Closed", IDS_FLT_STATUS_INVALID},
        {"Status", "Is exactly", " Free", IDS_FLT_STATUS_INVALID},
        {"Planned Start Time", "On or before", "31/31/2008", IDS_FLT_DATE_INVALID},
    };
    for (const Case& c : cases) {
        ui::CScriptedUserInterface fresh;
        ui::SetUserInterface(&fresh);
        CFilterEditDlg dlg(host);
        dlg.m_filter.name = "F";
        dlg.show();
        // A correct first row shows that the returned 2 is the number of the faulty row and not
        // just a sign of failure.
        Row(dlg, 1, "City", "Is exactly", "Porto");
        Row(dlg, 2, c.attribute, c.oper, c.value);
        EXPECT_EQ(dlg.ValidateConditions(), 2) << c.value;
        // Compared before accept(), so that the list holds just the message of the direct call
        // above.
        EXPECT_EQ(fresh.MessageIds(), std::vector<int>{c.message}) << c.value;
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible());
    }
    // The interface of the last case has been destroyed, so the fixture's own one has to be
    // installed again.
    ui::SetUserInterface(&script);
    EXPECT_TRUE(host.stored.empty());
}

TEST_F(FilterDialogs, ANewFilterIsStoredOnlyWithItsConditions)
{
    CFilterEditDlg dlg(host);
    dlg.m_filter.name = "<Enter the filter name here>";
    dlg.show();
    // The check for conditions comes before the insert, so nothing is stored, and the grid cursor
    // goes to the first cell to be filled in.
    dlg.accept();
    EXPECT_EQ(Shown(), std::vector<int>{IDS_FLT_NO_CONDITION});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(host.stored.empty());
    EXPECT_EQ(dlg.Grid()->GetRow(), 1);
    EXPECT_EQ(dlg.Grid()->GetCol(), 1);

    // Filling the grid afterwards stores it under its name: nothing was taken.
    Child<QLineEdit>(dlg, "name")->setText("Free ones");
    // The state is accepted in lower case.
    Row(dlg, 1, "Status", "Is exactly", "free");
    Child<QPushButton>(dlg, "apply")->click();
    EXPECT_EQ(dlg.m_bApplied, 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"Free ones"}));
    EXPECT_EQ(host.conditions[100].size(), 1u);
}

TEST_F(FilterDialogs, ATakenNameIsRefusedForNewAndRenamedFilters)
{
    host.Add(7, "Porto");
    host.Add(8, "Lisbon");
    // The members are the sequence number, the attribute position, the operator and the value;
    // position 1 is City.
    host.conditions[8] = {{1, 1, kOpExactly, "Lisbon"}};
    {
        CFilterEditDlg dlg(host);
        dlg.m_filter.name = "Porto";
        dlg.show();
        Row(dlg, 1, "City", "Is exactly", "Porto");
        dlg.accept();
        EXPECT_EQ(Shown(), std::vector<int>{IDS_FLT_NAME_EXISTS});
        EXPECT_TRUE(dlg.isVisible());
    }
    CFilterEditDlg dlg(host);
    // Mode and filter are set before show(), after which the grid is expected to hold the stored
    // conditions.
    dlg.m_nMode = CFilterEditDlg::kModeEdit;
    dlg.m_filter = host.stored[1];
    dlg.show();
    // The stored conditions are shown by name.
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(1, 1), "City");
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(1, 2), "Is exactly");
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(1, 3), "Lisbon");
    Child<QLineEdit>(dlg, "name")->setText("Porto");
    // Adding filters and showing the dialog are kept out of the comparison below.
    host.log.clear();
    dlg.accept();
    EXPECT_EQ(Shown().back(), IDS_FLT_NAME_EXISTS);
    // InsertUpdateFilter logs even a refused attempt, so an empty log proves that the name was
    // checked before a rename was tried.
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"Porto", "Lisbon"}));

    Child<QLineEdit>(dlg, "name")->setText("Lisboa");
    dlg.accept();
    // The rename comes first, then the reload, and last the conditions, still under number 8.
    EXPECT_EQ(host.log, (std::vector<std::string>{"rename Lisboa", "reload", "conditions 8"}));
    // accept() is the plain OK; the apply button is what sets this to 1.
    EXPECT_EQ(dlg.m_bApplied, 0);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(FilterDialogs, AStoreThatFailsKeepsTheDialogOpen)
{
    host.failWrites = true;
    CFilterEditDlg dlg(host);
    dlg.m_filter.name = "F";
    dlg.show();
    Row(dlg, 1, "City", "Is exactly", "Porto");
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    // The host reports -2 here, and the dialog stays open without a message of its own, unlike for
    // a taken name.
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FilterDialogs, InPlaceEditorsWriteTheCells)
{
    CFilterEditDlg dlg(host);
    dlg.show();
    auto* attribute = Child<QComboBox>(dlg, "attribute");
    auto* oper = Child<QComboBox>(dlg, "operator");
    EXPECT_TRUE(attribute->isVisible());  // row 1, column 1 is current
    attribute->setCurrentIndex(4);
    // QComboBox sends activated for a choice by the user and not for setCurrentIndex, so the test
    // sends it to have the cell written.
    emit attribute->activated(4);
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(1, 1), "Order Duration(h)");
    dlg.Grid()->SetCol(2);
    EXPECT_FALSE(attribute->isVisible());
    ASSERT_TRUE(oper->isVisible());
    // Row 1 now has a decimal attribute, whose operators run from index 0 to 7.
    EXPECT_EQ(oper->count(), 8);
    oper->setCurrentIndex(6);
    emit oper->activated(6);
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(1, 2), "In");
    dlg.Grid()->SetCol(3);
    auto* value = Child<QLineEdit>(dlg, "value");
    ASSERT_TRUE(value->isVisible());
    EXPECT_EQ(value->maxLength(), 30);
    value->setText("1.50, 2.00");
    // QLineEdit sends textEdited for typing and not for setText, so it is sent by hand as well.
    emit value->textEdited(value->text());
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(1, 3), "1.50, 2.00");

    // Row 3 stays closed while row 2 lacks its attribute.
    dlg.Grid()->SetRow(3);
    dlg.Grid()->SetCol(1);
    EXPECT_FALSE(attribute->isVisible());

    // A date attribute edits its value with the pickers, in a form the filter reads.
    dlg.Grid()->SetRow(2);
    dlg.Grid()->SetCol(1);
    attribute->setCurrentIndex(3);
    emit attribute->activated(3);
    // The operator is written straight into the cell; the value is what is edited here.
    dlg.Grid()->SetTextMatrix(2, 2, "Is after");
    dlg.Grid()->SetCol(3);
    auto* date = Child<QDateEdit>(dlg, "date");
    auto* time = Child<QTimeEdit>(dlg, "time");
    EXPECT_TRUE(date->isVisible());
    EXPECT_TRUE(time->isVisible());
    // Opening the cell already fills it in, before a picker is touched.
    EXPECT_FALSE(dlg.Grid()->GetTextMatrix(2, 3).empty());
    // The pickers signal changes made by code too, so unlike above nothing has to be sent by hand.
    date->setDate(QDate(2008, 3, 5));
    time->setTime(QTime(13, 30, 0));
    // Written with the full month name and a 12-hour clock: 13:30 becomes 01:30:00 PM. The next
    // check reads the text back with the parser used for filters.
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(2, 3), "March/05/2008 01:30:00 PM");
    long day = 0, seconds = 0;
    EXPECT_TRUE(ParseFilterDateTime(dlg.Grid()->GetTextMatrix(2, 3), day, seconds));

    // Remove takes the row out and keeps sixteen rows.
    dlg.Grid()->SetRow(1);
    Child<QPushButton>(dlg, "remove")->click();
    EXPECT_EQ(dlg.Grid()->GetRows(), 16);
    // The date condition moved up from row 2, and the unchanged row count means that the grid did
    // not shrink.
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(1, 1), "Planned Start Time");
}

TEST_F(FilterDialogs, ChooserPicksOrCancels)
{
    host.Add(7, "Porto");
    host.Add(8, "Lisbon");
    host.current = 1;
    CFilterSelectDlg dlg(host);
    dlg.m_nMode = CFilterSelectDlg::kModeApply;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Apply");
    EXPECT_EQ(Child<QPushButton>(dlg, "ok")->text(), "Apply");
    // This grid has no heading row, unlike the editor's, so a row number is also the index in the
    // filter list.
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(1, 0), "Lisbon");
    EXPECT_EQ(dlg.Grid()->GetRowSel(), 1);  // the applied filter
    dlg.Grid()->SetRow(0);
    dlg.accept();
    EXPECT_EQ(dlg.m_nChosen, 0);

    CFilterSelectDlg edit(host);
    edit.m_nMode = CFilterSelectDlg::kModeEdit;
    edit.show();
    EXPECT_EQ(edit.windowTitle(), "Edit...");
    edit.reject();
    // In Edit mode, leaving without a choice reports -1, which cannot be mistaken for filter 0.
    EXPECT_EQ(edit.m_nChosen, -1);
}

TEST_F(FilterDialogs, RemovingKeepsTheAppliedFilterAndItsIndex)
{
    // F0 to F3 get the numbers 10 to 13, so index, name and number can be told apart.
    for (int i = 0; i < 4; ++i) host.Add(10 + i, "F" + std::to_string(i));
    host.current = 2;
    CFilterSelectDlg dlg(host);
    dlg.m_nMode = CFilterSelectDlg::kModeRemove;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Remove");
    // The dialog opens on the applied filter, row 2, so accepting at once tries to remove that
    // one.
    dlg.accept();  // the applied one
    EXPECT_EQ(Shown(), std::vector<int>{IDS_FLT_IN_USE});
    EXPECT_EQ(host.stored.size(), 4u);
    EXPECT_TRUE(dlg.isVisible());

    dlg.Grid()->SetRow(0);
    dlg.accept();
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"F1", "F2", "F3"}));
    // F0 stood before the applied F2, so the index drops from 2 to 1 and still points to F2.
    EXPECT_EQ(host.current, 1);
    // The grid's rows now name other filters than the document's list did:
    // the second removal at row 0 takes F1, not F0 again.
    dlg.Grid()->SetRow(0);
    dlg.accept();
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"F2", "F3"}));
    EXPECT_EQ(host.current, 0);
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(0, 0), "F2");
    // F3 stands after the applied filter, so this time the index stays at 0.
    dlg.Grid()->SetRow(1);
    dlg.accept();
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"F2"}));
    EXPECT_EQ(host.current, 0);
    dlg.reject();
    // In Remove mode closing the dialog reports 1 once something was removed, where the other
    // modes use this member for the chosen row.
    EXPECT_EQ(dlg.m_nChosen, 1);  // the caller reloads
}

TEST_F(FilterDialogs, RemovingTheLastFilterThenNothingIsLeft)
{
    host.Add(10, "Only");
    CFilterSelectDlg dlg(host);
    dlg.m_nMode = CFilterSelectDlg::kModeRemove;
    dlg.show();
    // Nothing is applied here, so the filter in row 0 may go.
    dlg.accept();
    EXPECT_TRUE(host.stored.empty());
    EXPECT_EQ(host.current, -1);
    EXPECT_EQ(dlg.Grid()->GetTextMatrix(0, 0), "");
    // The dialog is still open with an empty list; accepting again gives a message and does not
    // try to delete.
    dlg.accept();
    EXPECT_EQ(Shown(), std::vector<int>{IDS_FLT_NONE_LEFT});

    // A deletion the database refuses leaves the filter listed.
    host.Add(11, "Kept");
    // The deletion now returns false before it touches the list, so the name has to remain in the
    // grid.
    host.failWrites = true;
    CFilterSelectDlg again(host);
    again.m_nMode = CFilterSelectDlg::kModeRemove;
    again.show();
    again.accept();
    EXPECT_EQ(again.Grid()->GetTextMatrix(0, 0), "Kept");
}
