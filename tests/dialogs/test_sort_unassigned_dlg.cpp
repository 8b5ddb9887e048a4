/*
 * Exercises the dialog that picks the sort field and direction for a queue, using an in-memory
 * host in place of the program. The host's view type decides which stored field number is used:
 * view 0 works on dsuo, views 2 and 6 on dsua, while dspr holds the direction for both. The dialog
 * takes these values when it is built, so each case sets up the host first. OK writes the choice
 * to the current settings and to the matching entry of the session's list; Cancel, or a view
 * without a queue, leaves both alone.
 */
#include "dialogs/queue_sort_fields.h"
#include "dialogs/sort_unassigned_dlg.h"
#include "platform/ui/scripted_user_interface.h"
#include "res/resource.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Plain fields stand behind the interface, so a case changes what the dialog sees by assigning to
// them. Settings and list are handed out by reference, which lets the checks read what OK wrote.
struct CHost : ISortUnassignedHost {
    int ViewType() const override { return viewType; }
    int ErpVersion() const override { return erpVersion; }
    CUserSettings& Settings() override { return settings; }
    CUserSettingsList& SettingsList() override { return list; }
    int viewType = 0;
    int erpVersion = 5;
    CUserSettings settings;
    CUserSettingsList list;
};

class SortUnassigned : public ::testing::Test {
protected:
    void SetUp() override
    {
        res::RegisterStrings();
        ui::SetUserInterface(&script);
        Reset();
    }
    // Puts two entries in the list, the current settings and an unrelated one. The list is emptied
    // first so that calling this again inside a loop still leaves exactly two. dsuo and dsua start
    // with different numbers, which shows which of them a view used.
    void Reset()
    {
        host.list.RemoveAll();
        CUserSettings other;
        other.seco = "OTHER";
        other.dsuo = "7";
        host.settings.seco = "PLAN";
        host.settings.dsuo = "3";
        host.settings.dsua = "5";
        host.settings.dspr = 1;
        host.list.Add(host.settings);
        host.list.Add(other);
    }
    // The script is a member of the fixture, so the global pointer to it must be cleared before
    // the fixture is destroyed.
    void TearDown() override { ui::SetUserInterface(nullptr); }
    template <class T>
    static T* Child(QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Looks an entry up by seco alone: Find takes a record with just that filled in and completes
    // it from the list.
    CUserSettings Listed(const std::string& seco)
    {
        CUserSettings s;
        s.seco = seco;
        EXPECT_TRUE(host.list.Find(s)) << seco;
        return s;
    }

    ui::CScriptedUserInterface script;
    CHost host;
};

TEST_F(SortUnassigned, ListsTheFieldsOfTheViewsQueue)
{
    // The selected index comes from the stored text: dsuo "3" gives 3 in view 0, dsua "5" gives 5
    // in views 2 and 6. Version 5 has one order field more than version 6, 36 against 35, so index
    // 27 names a different field in each. Views 1 and 4 get an empty list and no selection.
    struct Case {
        int view, erp, entries;
        int selected;
        const char* selectedText;
        const char* at27;
    } cases[] = {
        {0, 5, 36, 3, "Preferred Engineer", "Reschedule with DSRP"},
        {0, 6, 35, 3, "Preferred Engineer", "Dispatch Time"},
        {2, 5, 38, 5, "Service Type", "Earliest Start Time"},
        {6, 6, 38, 5, "Service Type", "Earliest Start Time"},
        {1, 5, 0, -1, "", ""},
        {4, 5, 0, -1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.view) + " v" + std::to_string(c.erp));
        host.viewType = c.view;
        host.erpVersion = c.erp;
        CSortUnassignedDlg dlg(host);
        auto* field = Child<QComboBox>(dlg, "field");
        ASSERT_EQ(field->count(), c.entries);
        EXPECT_EQ(field->currentIndex(), c.selected);
        EXPECT_EQ(field->currentText(), c.selectedText);
        if (c.entries) {
            EXPECT_EQ(field->itemText(27), c.at27);
        }
        auto* order = Child<QComboBox>(dlg, "sortOrder");
        ASSERT_EQ(order->count(), 3);
        EXPECT_EQ(order->itemText(0), "None");
        EXPECT_EQ(order->itemText(2), "Descending");
        // The stored dspr of 1 is used directly as the index, and entry 1 is Ascending.
        EXPECT_EQ(order->currentText(), "Ascending");
        EXPECT_EQ(Child<QLabel>(dlg, "fieldLabel")->text(), "Field Name");
        EXPECT_EQ(Child<QLabel>(dlg, "orderLabel")->text(), "Sort Order");
    }
    EXPECT_EQ(ActivitySortFieldIds().size(), 38u);
    EXPECT_EQ(OrderSortFieldIds(5).back(), 59177);
}

TEST_F(SortUnassigned, OkStoresFieldAndDirectionOfTheViewsQueue)
{
    // Index 34 is stored as the text "34" in one of the two fields, while the other keeps its
    // starting value. View 0 turns dsuo from "3" into "34" and leaves dsua at "5"; views 2 and 6
    // do the reverse.
    struct Case {
        int view;
        const char* dsuo;
        const char* dsua;
    } cases[] = {{0, "34", "5"}, {2, "3", "34"}, {6, "3", "34"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        // The previous round's OK changed the host's settings, so each round starts again from the
        // same values.
        Reset();
        host.viewType = c.view;
        CSortUnassignedDlg dlg(host);
        Child<QComboBox>(dlg, "field")->setCurrentIndex(34);
        Child<QComboBox>(dlg, "sortOrder")->setCurrentIndex(2);
        Child<QPushButton>(dlg, "ok")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(host.settings.dsuo, c.dsuo);
        EXPECT_EQ(host.settings.dsua, c.dsua);
        EXPECT_EQ(host.settings.dspr, 2);
        // The session's list holds the changed settings once, the others untouched.
        const CUserSettings listed = Listed("PLAN");
        EXPECT_EQ(listed.dsuo, c.dsuo);
        EXPECT_EQ(listed.dsua, c.dsua);
        EXPECT_EQ(listed.dspr, 2);
        // Still two entries: the changed settings replace their old entry instead of being added
        // beside it.
        EXPECT_EQ(host.list.GetCount(), 2u);
        EXPECT_EQ(Listed("OTHER").dsuo, "7");
    }
}

TEST_F(SortUnassigned, CancelAndOtherViewsChangeNothing)
{
    host.viewType = 0;
    {
        CSortUnassignedDlg dlg(host);
        Child<QComboBox>(dlg, "field")->setCurrentIndex(10);
        Child<QComboBox>(dlg, "sortOrder")->setCurrentIndex(0);
        Child<QPushButton>(dlg, "cancel")->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    // These views have no queue to sort. OK still closes the dialog as accepted, but not even the
    // chosen direction is stored.
    for (int view : {1, 3, 4, 5}) {
        host.viewType = view;
        CSortUnassignedDlg dlg(host);
        Child<QComboBox>(dlg, "sortOrder")->setCurrentIndex(2);
        Child<QPushButton>(dlg, "ok")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(host.settings.dsuo, "3");
    EXPECT_EQ(host.settings.dsua, "5");
    EXPECT_EQ(host.settings.dspr, 1);
    EXPECT_EQ(host.list.GetCount(), 2u);
    EXPECT_EQ(host.list.GetAt(host.list.GetHeadPosition()).seco, "PLAN");
}

TEST_F(SortUnassigned, StoredValuesNamingNoEntryShowNoChoiceAndAreKept)
{
    host.viewType = 0;
    host.erpVersion = 6;
    // Version 6 has 35 order fields, so the last index is 34 and 35 lies just past the end.
    host.settings.dsuo = "35";  // an entry only with version 5
    host.settings.dspr = -1;
    CSortUnassignedDlg dlg(host);
    EXPECT_EQ(Child<QComboBox>(dlg, "field")->currentIndex(), -1);
    EXPECT_EQ(Child<QComboBox>(dlg, "sortOrder")->currentIndex(), -1);
    // With nothing selected in either box, OK must not write -1 over the stored values.
    Child<QPushButton>(dlg, "ok")->click();
    EXPECT_EQ(host.settings.dsuo, "35");
    EXPECT_EQ(host.settings.dspr, -1);

    // A text that is no number reads as the first field.
    host.settings.dsuo = "x";
    CSortUnassignedDlg second(host);
    EXPECT_EQ(Child<QComboBox>(second, "field")->currentIndex(), 0);
    // Unlike the out-of-range number, "x" led to a real selection at index 0, so OK replaces it
    // with "0".
    Child<QPushButton>(second, "ok")->click();
    EXPECT_EQ(host.settings.dsuo, "0");
}

} // namespace
