/*
 * Drives the custom timescale dialog through its child widgets, found by object name, and checks
 * what it shows and what it writes back to the user settings. The tests share a fixture that
 * starts from one fixed set of settings, kept in a small host that the dialog reads and writes by
 * reference. A test adjusts those settings first if it needs to, since the dialog takes them over
 * while it is being built, then changes widgets and clicks ok or cancel. Message boxes go to a
 * scripted user interface, whose recorded ids and requests are compared afterwards.
 */
#include "dialogs/custom_timescale_dlg.h"
#include "platform/ui/scripted_user_interface.h"
#include "res/resource.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

// The dialog gets a reference to this object's own settings, so whatever it writes can be read
// from host.settings as soon as the click returns.
struct CHost : ICustomTimescaleHost {
    CUserSettings& Settings() override { return settings; }
    CUserSettings settings;
};

class CustomTimescale : public ::testing::Test {
protected:
    void SetUp() override
    {
        res::RegisterStrings();
        ui::SetUserInterface(&script);
        CUserSettings& s = host.settings;
        // pbst and pbet bound the planning period that the view start is held to.
        s.pbst = CDateTime(2009, 1, 5, 0, 0, 0);
        s.pbet = CDateTime(2009, 12, 31, 0, 0, 0);
        // Units and formats are stored as list indexes: cvma 2 with vmaf 3 opens as Months and
        // "Dec '94", cvmi 4 with vmif 7 as Days and "Friday".
        s.cvma = 2, s.vmaf = 3, s.cvmi = 4, s.vmif = 7, s.cvmt = 2, s.cvmc = 6;
        // Inside the period, so opening leaves it alone, and with uneven minutes and seconds, so a
        // lost time part would show.
        s.cvst = CDateTime(2009, 3, 4, 10, 37, 15);
    }
    // The scripted interface is a member of the fixture and dies with it, so the global pointer is
    // cleared first.
    void TearDown() override { ui::SetUserInterface(nullptr); }
    template <class T>
    static T* Child(QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(name);
        // A missing child is reported by name but does not stop the test, and the null pointer is
        // still returned. Callers dereference it at once, so both the name and the widget type
        // have to match.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // click() runs the connected slots before it returns, so result and settings can be checked on
    // the next line. On a disabled button it does nothing.
    static void Click(QWidget& dlg, const char* name) { Child<QPushButton>(dlg, name)->click(); }

    ui::CScriptedUserInterface script;
    CHost host;
};

TEST_F(CustomTimescale, OpensOnTheSettingsValues)
{
    CCustomTimescaleDlg dlg(host);
    auto* majorUnits = Child<QComboBox>(dlg, "majorUnits");
    auto* majorFormats = Child<QComboBox>(dlg, "majorFormats");
    auto* minorUnits = Child<QComboBox>(dlg, "minorUnits");
    auto* minorFormats = Child<QComboBox>(dlg, "minorFormats");
    ASSERT_EQ(majorUnits->count(), 7);
    EXPECT_EQ(majorUnits->itemText(0), "Years");
    EXPECT_EQ(majorUnits->itemText(6), "Minutes");
    EXPECT_EQ(majorUnits->currentText(), "Months");
    EXPECT_EQ(majorFormats->count(), 8);
    EXPECT_EQ(majorFormats->currentText(), "Dec '94");
    EXPECT_EQ(minorUnits->currentText(), "Days");
    EXPECT_EQ(minorFormats->count(), 15);
    EXPECT_EQ(minorFormats->currentText(), "Friday");
    EXPECT_EQ(Child<QLineEdit>(dlg, "ticks")->text(), "2");
    EXPECT_EQ(Child<QLineEdit>(dlg, "count")->text(), "6");
    EXPECT_EQ(Child<QDateEdit>(dlg, "viewStartDate")->date(), QDate(2009, 3, 4));
    EXPECT_EQ(Child<QTimeEdit>(dlg, "viewStartTime")->time(), QTime(10, 37, 15));
    // Labels are looked up by their text among those found in the dialog, so neither their order
    // nor further labels matter.
    QStringList labels;
    for (auto* label : dlg.findChildren<QLabel*>()) labels << label->text();
    for (const char* text : {"View Start Time", "Units", "Format", "Ticks", "Count"})
        EXPECT_TRUE(labels.contains(text)) << text;
}

TEST_F(CustomTimescale, FormatListsFollowTheirUnit)
{
    // The first number is the index in the unit list, from 0 for Years to 6 for Minutes. Texts are
    // compared character by character, so the four dots before "Minute 2" count as much as the
    // three before "Year 2".
    const std::pair<int, std::vector<const char*>> units[] = {
        {0, {"1994", "'94", "Year 1, Year 2,...", "...Year 2, Year 1"}},
        {3, {"12/31", "12/31/94", "December 31,1994", "Dec 31, '94", "December 31", "Dec 31", "1,2,...52,1,2",
             "Week 1, Week 2", "...Week 2, Week 1", "INTLSHORTDATE", "INTLLONGDATE"}},
        {6, {"14,30,45,...", "12:30 AM", "Minute 1, Minute 2,...", "....Minute 2, Minute 1", "INTLTIME"}},
    };
    CCustomTimescaleDlg dlg(host);
    auto* minorFormats = Child<QComboBox>(dlg, "minorFormats");
    for (const auto& [unit, texts] : units) {
        SCOPED_TRACE(unit);
        Child<QComboBox>(dlg, "minorUnits")->setCurrentIndex(unit);
        // The loop below runs to the count of the combo box, so unequal sizes have to stop the
        // test before texts is read past its end.
        ASSERT_EQ(minorFormats->count(), static_cast<int>(texts.size()));
        for (int i = 0; i < minorFormats->count(); ++i) EXPECT_EQ(minorFormats->itemText(i), texts[i]);
    }
    // FormatIds is called on the class, so the sizes for these units are checked without touching
    // the combo boxes.
    EXPECT_EQ(CCustomTimescaleDlg::FormatIds(5).size(), 8u);
    EXPECT_EQ(CCustomTimescaleDlg::FormatIds(1).size(), 8u);
    EXPECT_EQ(CCustomTimescaleDlg::FormatIds(2).size(), 8u);
}

TEST_F(CustomTimescale, OkWritesTheCustomTimescaleFields)
{
    CCustomTimescaleDlg dlg(host);
    // A new unit starts at its first format, even with the format list untouched.
    Child<QComboBox>(dlg, "majorUnits")->setCurrentIndex(3);
    // The major format was 3 on opening, so 0 proves a reset and not a leftover.
    EXPECT_EQ(Child<QComboBox>(dlg, "majorFormats")->currentIndex(), 0);
    // The unit is set before its format, because a change of unit goes back to the first format
    // and would undo an earlier pick.
    Child<QComboBox>(dlg, "minorUnits")->setCurrentIndex(5);
    // The format shown is the one stored, whether or not the list lost the focus.
    Child<QComboBox>(dlg, "minorFormats")->setCurrentIndex(2);
    Child<QLineEdit>(dlg, "ticks")->setText("4");
    Child<QLineEdit>(dlg, "count")->setText("12");
    Child<QDateEdit>(dlg, "viewStartDate")->setDate(QDate(2009, 6, 1));
    Child<QTimeEdit>(dlg, "viewStartTime")->setTime(QTime(7, 30, 0));
    Click(dlg, "ok");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(script.MessageIds().empty());
    const CUserSettings& s = host.settings;
    EXPECT_EQ(s.cvma, 3);
    EXPECT_EQ(s.vmaf, 0);
    EXPECT_EQ(s.cvmi, 5);
    EXPECT_EQ(s.vmif, 2);
    EXPECT_EQ(s.cvmt, 4);
    EXPECT_EQ(s.cvmc, 12);
    EXPECT_EQ(s.cvst, CDateTime(2009, 6, 1, 7, 30, 0));
    EXPECT_EQ(dlg.CountText(), "12");
}

TEST_F(CustomTimescale, ViewStartOutsideThePlanningPeriodGoesToItsStart)
{
    // Both ends of the period belong to it: midnight of 5 January and of 31 December are stored as
    // entered. One second before the start, or a date past the end, gives the start; a late date
    // is not cut back to the end.
    struct Case {
        QDate date;
        QTime time;
        CDateTime stored;
    } cases[] = {
        {QDate(2009, 1, 5), QTime(0, 0, 0), CDateTime(2009, 1, 5, 0, 0, 0)},
        {QDate(2009, 1, 4), QTime(23, 59, 59), CDateTime(2009, 1, 5, 0, 0, 0)},
        {QDate(2010, 2, 1), QTime(8, 0, 0), CDateTime(2009, 1, 5, 0, 0, 0)},
        {QDate(2009, 12, 31), QTime(0, 0, 0), CDateTime(2009, 12, 31, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString());
        // The view start stored by the previous case is still in the settings here. It does not
        // matter, because date and time are both set again before the click.
        CCustomTimescaleDlg dlg(host);
        Child<QDateEdit>(dlg, "viewStartDate")->setDate(c.date);
        Child<QTimeEdit>(dlg, "viewStartTime")->setTime(c.time);
        Click(dlg, "ok");
        EXPECT_EQ(host.settings.cvst, c.stored);
    }
}

TEST_F(CustomTimescale, OpeningMovesAMissingOrEarlyViewStartToThePeriodStart)
{
    // An invalid value, one before the period and a default-constructed one end up alike.
    for (CDateTime cvst : {CDateTime::Invalid(), CDateTime(2008, 12, 1, 9, 0, 0), CDateTime()}) {
        host.settings.cvst = cvst;
        CCustomTimescaleDlg dlg(host);
        // The correction is written while the dialog is being built, before a button is clicked,
        // and Cancel below does not take it back.
        EXPECT_EQ(host.settings.cvst, host.settings.pbst);
        EXPECT_EQ(Child<QDateEdit>(dlg, "viewStartDate")->date(), QDate(2009, 1, 5));
        EXPECT_EQ(Child<QTimeEdit>(dlg, "viewStartTime")->time(), QTime(0, 0, 0));
        Click(dlg, "cancel");
        EXPECT_EQ(host.settings.cvst, host.settings.pbst);
    }
}

TEST_F(CustomTimescale, MinorScaleMayNotRunPast2030)
{
    // For Years the span is count times ticks, and a lone zero counts as 1: 0 x 21 from 2009
    // reaches 2030 and passes, 0 x 22 reaches 2031 and is refused. With both at zero or empty
    // nothing is added, so 2030 itself passes. The largest figures multiply to about 10^18, far
    // beyond a 32-bit int but within 64 bits.
    struct Case {
        int minorUnit;
        const char* count;
        const char* ticks;
        int year;
        bool refused;
    } cases[] = {
        {0, "10", "5", 2009, true},         {0, "0", "0", 2030, false},    {0, "0", "0", 2031, true},
        {0, "", "", 2030, false},           {0, "0", "21", 2009, false},   {0, "0", "22", 2009, true},
        {0, "3", "0", 2028, true},          {0, "2", "0", 2028, false},    {1, "0", "300", 2009, true},
        {1, "0", "250", 2009, false},       {1, "10", "0", 2009, false},   {1, "100", "10", 2009, true},
        {4, "999999999", "999999999", 2009, false},
        // Products beyond an int must not wrap round into a pass.
        {0, "999999999", "999999999", 2009, true}, {1, "999999999", "999999999", 2009, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minorUnit) + " " + c.count + " x " + c.ticks + " from " + std::to_string(c.year));
        // A new interface for each row keeps messages of earlier rows out of the comparison. It is
        // declared before the dialog and so outlives it.
        ui::CScriptedUserInterface fresh;
        ui::SetUserInterface(&fresh);
        // The period moves to the year of the row, or the view start of 1 January would fall
        // outside it and be replaced.
        host.settings.pbst = CDateTime(c.year, 1, 1, 0, 0, 0);
        host.settings.pbet = CDateTime(c.year, 12, 31, 0, 0, 0);
        // A copy, not a reference: it is compared after a refusal and put back at the end of the
        // row, so the next row starts from the same units and figures.
        const CUserSettings before = host.settings;
        CCustomTimescaleDlg dlg(host);
        dlg.show();
        Child<QComboBox>(dlg, "minorUnits")->setCurrentIndex(c.minorUnit);
        Child<QLineEdit>(dlg, "count")->setText(c.count);
        Child<QLineEdit>(dlg, "ticks")->setText(c.ticks);
        Child<QDateEdit>(dlg, "viewStartDate")->setDate(QDate(c.year, 1, 1));
        // The focus is put on count so that finding it on ticks afterwards shows that the refusal
        // moved it.
        Child<QLineEdit>(dlg, "count")->setFocus();
        Click(dlg, "ok");
        if (c.refused) {
            // Fatal on a mismatch, because the next line reads the first message.
            ASSERT_EQ(fresh.MessageIds(), std::vector<int>{59434});
            const ui::CMessageBoxRequest box = fresh.Messages()[0].request;
            EXPECT_EQ(box.text, "Invalid data");
            EXPECT_EQ(box.flags, ui::kMbOk);
            EXPECT_NE(box.kind, ui::kStop);
            EXPECT_NE(box.kind, ui::kExclamation);
            EXPECT_NE(box.kind, ui::kInformation);
            EXPECT_NE(box.kind, ui::kQuestion);
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(dlg.focusWidget(), Child<QLineEdit>(dlg, "ticks"));
            EXPECT_EQ(host.settings.cvmi, before.cvmi);
            EXPECT_EQ(host.settings.cvmt, before.cvmt);
            EXPECT_EQ(host.settings.cvmc, before.cvmc);
        } else {
            EXPECT_TRUE(fresh.MessageIds().empty());
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(host.settings.cvmi, c.minorUnit);
            // The ticks are stored as typed, not as raised for the check.
            EXPECT_EQ(host.settings.cvmt, std::atoi(c.ticks));
        }
        host.settings = before;
    }
    // The last row's interface is gone by now, so the fixture's own one is installed again.
    ui::SetUserInterface(&script);
}

TEST_F(CustomTimescale, CancelMarksTheDialogAndChangesNoSetting)
{
    const CUserSettings before = host.settings;
    CCustomTimescaleDlg dlg(host);
    Child<QComboBox>(dlg, "majorUnits")->setCurrentIndex(0);
    Child<QComboBox>(dlg, "minorFormats")->setCurrentIndex(1);
    Child<QLineEdit>(dlg, "ticks")->setText("9");
    Child<QLineEdit>(dlg, "count")->setText("8");
    Child<QDateEdit>(dlg, "viewStartDate")->setDate(QDate(2009, 7, 7));
    Click(dlg, "cancel");
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // Cancel replaces the typed 8 with 999 in CountText. The next test confirms a typed 999, so
    // result() is what tells the two outcomes apart.
    EXPECT_EQ(dlg.CountText(), "999");
    const CUserSettings& s = host.settings;
    EXPECT_EQ(std::make_tuple(s.cvma, s.vmaf, s.cvmi, s.vmif, s.cvmt, s.cvmc),
              std::make_tuple(before.cvma, before.vmaf, before.cvmi, before.vmif, before.cvmt, before.cvmc));
    // Holds because the stored view start lies inside the period; one outside it would already
    // have been moved on opening.
    EXPECT_EQ(s.cvst, before.cvst);
}

TEST_F(CustomTimescale, ConfirmedCount999IsAnOkAndTheResultSaysSo)
{
    CCustomTimescaleDlg dlg(host);
    Child<QLineEdit>(dlg, "count")->setText("999");
    Click(dlg, "ok");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(host.settings.cvmc, 999);
}

TEST_F(CustomTimescale, UnknownStoredFormatShowsNoChoiceAndIsKeptUntilOneIsPicked)
{
    // Months have eight formats, so 20 lies past the end of the list and -1 before its start. Both
    // give an index of -1, which in a QComboBox means no selection.
    host.settings.vmaf = 20;
    host.settings.vmif = -1;
    CCustomTimescaleDlg dlg(host);
    EXPECT_EQ(Child<QComboBox>(dlg, "majorFormats")->currentIndex(), -1);
    EXPECT_EQ(Child<QComboBox>(dlg, "minorFormats")->currentIndex(), -1);
    Child<QComboBox>(dlg, "minorFormats")->setCurrentIndex(4);
    Click(dlg, "ok");
    // The empty selection is not written back as -1: the stored 20 stays, while the format picked
    // in the other list replaces its old value.
    EXPECT_EQ(host.settings.vmaf, 20);
    EXPECT_EQ(host.settings.vmif, 4);
}

} // namespace
