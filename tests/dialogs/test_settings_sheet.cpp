/*
 * Drives the settings sheet through its real widgets, with a fake host holding the stored records,
 * the reference lists and the document's current settings. A test puts records into the host,
 * opens the editor modally through Run and works on the sheet from a callback. It then compares
 * the host's stored and current records with what was expected. Messages go to a scripted user
 * interface and colour choices come from a queue, so nothing waits for a person. A few tests skip
 * Run and call a page, the editor or the colour list functions directly.
 */
#include "dialogs/colour_choice.h"
#include "dialogs/icon_combo_box.h"
#include "dialogs/numeric_edit.h"
#include "dialogs/page_colors.h"
#include "dialogs/page_order.h"
#include "dialogs/page_plan.h"
#include "dialogs/page_refresh.h"
#include "dialogs/page_selection.h"
#include "dialogs/page_setting.h"
#include "dialogs/settings_grid.h"
#include "dialogs/user_settings_editor.h"
#include "fake_settings_host.h"
#include "platform/ui/scripted_user_interface.h"
#include "settings_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Marks of the keyed colour lists: kE1 opens every entry and closes the list, kE2 stands between
// key and colour. They are separate strings because inside one literal a hex escape would take a
// following A as another digit.
const std::string kE1 = "\x01";
const std::string kE2 = "\x02";

// Shared state is set up afresh for each test: the host, the message script and the queue of
// colours. Edits reach the host when OK or Apply is clicked.
class SettingsSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::SetUserInterface(&script);
        // Stands in for the colour dialog. It notes the colour it was opened with and hands out
        // the next queued one; an empty queue means the planner cancelled.
        SetColourChooser([this](int initial) -> std::optional<int> {
            chooserInitials.push_back(initial);
            if (colours.empty()) return std::nullopt;
            auto c = colours.front();
            colours.pop_front();
            return c;
        });
        // Some codes are padded with blanks to six characters, as in "C1    ", while settings
        // texts name them without padding, as in "^C1".
        host.centers = {{"C1    ", "Centre one"}, {"C2    ", "Centre two"}, {"C3    ", "Centre three"}};
        host.areas = {{"A1", "Area one"}, {"A2", "Area two"}};
        // Each code is the beginning of the next, so a search by substring instead of by whole
        // code would tick too many.
        host.skills = {{"S1", "Skill one"}, {"S10", "Skill ten"}, {"S100", "Skill hundred"}};
        // The second code is all blanks and still a valid entry, with its own text and its own
        // colour.
        host.availability = {{"AV1   ", "Holiday"}, {"      ", "Blank"}};
        host.serviceTypes = {{"A", "Type A"}, {"AB", "Type AB"}};
        host.thresholds = {8, 24, 48.5};
    }
    void TearDown() override
    {
        // The chooser captures this fixture and the user interface points to its member, so both
        // must be unhooked before the fixture is destroyed.
        SetColourChooser({});
        ui::SetUserInterface(nullptr);
    }

    // Runs the editor; act works on the open sheet, which is cancelled
    // afterwards if act left it open.
    int Run(const std::string& code, int mode, const std::function<void(CSheetMain&)>& act)
    {
        CUserSettingsEditor editor;
        bool acted = false;
        // Posted before editor.Run, which blocks in the modal loop; the callback runs once that
        // loop handles events.
        QTimer::singleShot(0, [&] {
            acted = true;
            ASSERT_NE(editor.Sheet(), nullptr);
            CSheetMain& sheet = *editor.Sheet();
            act(sheet);
            // act may have closed the sheet by OK or Cancel, so it is looked up again. Rejecting
            // one still open lets Run return.
            if (editor.Sheet() && sheet.isVisible()) sheet.reject();
        });
        const int result = editor.Run(code, mode, 0, host);
        // Catches an editor that returned without opening its sheet; the checks inside act would
        // otherwise be skipped without a failure.
        EXPECT_TRUE(acted);
        return result;
    }

    // A page is created when first shown, so a test of what the pages give back has to visit them.
    // Pages() holds those of the current mode, six in mode 10 and three in mode 20.
    static void VisitAll(CSheetMain& sheet)
    {
        for (int i = 0; i < static_cast<int>(sheet.Pages().size()); ++i) sheet.SetActivePage(i);
    }
    // A missing widget is reported by name, but the null pointer is still returned and the caller
    // will use it.
    template <class T>
    static T* Child(QWidget& w, const char* name)
    {
        T* child = w.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void Click(QWidget& w, const char* name) { Child<QPushButton>(w, name)->click(); }

    // A record with fixed dates and the defaults elsewhere. The odd times, such as 03:04:05, would
    // show any rounding or swapping on the way through a page.
    static CUserSettings Stored(const char* code)
    {
        CUserSettings s;
        s.seco = code;
        s.pbst = CDateTime(2026, 3, 1, 0, 0, 0);
        s.pbet = CDateTime(2026, 3, 31, 23, 59, 59);
        s.tost = CDateTime(1899, 12, 30, 7, 30, 0);
        s.toet = CDateTime(1899, 12, 30, 17, 45, 0);
        s.cvst = CDateTime(2026, 1, 2, 3, 4, 5);
        return s;
    }

    ui::CScriptedUserInterface script;
    CFakeSettingsHost host;
    // Taken from the front, one for each colour dialog opened. Left empty, every dialog counts as
    // cancelled.
    std::deque<int> colours;
    // The starting colour passed to each dialog, in the order they were opened.
    std::vector<int> chooserInitials;
};

// ---- the sheet and the editor ----

TEST_F(SettingsSheet, EveryPageGivesBackWhatItWasGivenWhenOkIsPressedWithoutEditing)
{
    std::vector<CUserSettings> table;
    table.push_back(Stored("PLAIN"));
    // Holds values that widgets cannot show or a planner could not type. Showing a page and
    // pressing OK must not push them into range.
    CUserSettings odd = Stored("ODD");
    odd.dsca = "O'Neil \"north\"";
    odd.vers = 3;  // selects nothing in the version list
    odd.uset = 1;
    odd.kwpa = "/etc/vorn/erp.kwc";
    odd.vidt = 5;
    odd.vitt = 5;
    odd.dspr = 2;
    odd.crla = 2;
    odd.grid = 5;
    odd.plmd = 1;
    odd.qropath = "/opt/wizard";
    odd.qroEngineMachine = "engine01";
    odd.vfro = 0;
    odd.vclo = 0;
    odd.vfrp = 0;
    odd.vcmp = 0;
    odd.cfro = 1;
    odd.cclo = 0xFFFFFF;
    odd.sybl = 9;   // outside the symbols: shown as nothing, kept
    odd.syaa = 7;
    odd.syem = -1;
    odd.dsuo = "37";  // beyond the order fields
    odd.dsua = "0";
    odd.obdc = "5";
    odd.abdc = "10";
    odd.aurf = 1;
    odd.rein = 12345;  // longer than can be typed
    odd.flyn = 1;
    odd.flin = -3;
    odd.ftna = 9999;
    odd.fint = 1;
    odd.bcsa = 1;
    odd.catm = 0x123456;
    odd.crtm = 1;
    // The selection texts are in list order and name existing codes, because a visited page writes
    // them back in that form. "^^A2" selects the blank entry and A2.
    odd.scse = "^C1^C3";
    odd.sase = "^^A2";
    odd.skse = "";
    odd.avse = "^AV1^";
    odd.alsk = 0;
    odd.cpts = kE1 + "24.00" + kE2 + "255" + kE1;
    odd.csrp = kE1 + "AB" + kE2 + "65280" + kE1 + "A" + kE2 + "1" + kE1;
    odd.cavb = kE1 + "      " + kE2 + "16711680" + kE1;
    odd.acpo = "0102";
    odd.tobe = "0305";
    odd.cvma = 4;
    table.push_back(odd);

    for (int mode : {10, 20}) {
        for (const CUserSettings& original : table) {
            SCOPED_TRACE(original.seco + " mode " + std::to_string(mode));
            // Each round starts with an empty store holding just the record under test, whatever
            // the previous mode saved.
            host.stored.clear();
            host.ids.clear();
            host.Store(original);
            host.current = original;
            EXPECT_EQ(Run(original.seco, mode, [](CSheetMain& sheet) {
                          VisitAll(sheet);
                          Click(sheet, "ok");
                      }),
                      1);
            auto changed = ChangedFields(original, host.stored.at(original.seco));
            changed.erase("rlst");  // worked out anew from the dates at OK
            changed.erase("rlen");
            EXPECT_TRUE(changed.empty()) << ::testing::PrintToString(changed);
            EXPECT_TRUE(ChangedFields(host.stored.at(original.seco), host.current).empty());
            // The list itself is not cleared between rounds, so a count of one shows that saving
            // refreshes it and does not append.
            EXPECT_EQ(host.list.GetCount(), 1u);
        }
    }
    EXPECT_TRUE(script.MessageIds().empty());
}

TEST_F(SettingsSheet, ASortFieldThatIsNoNumberComesBackAsTheFirstField)
{
    CUserSettings s = Stored("X");
    // Neither "abc" nor the empty text is an index. The boxes fall back to the first entry, and OK
    // then writes "0" over the bad text.
    s.dsuo = "abc";
    s.obdc = "";
    host.Store(s);
    Run("X", 20, [](CSheetMain& sheet) {
        VisitAll(sheet);
        EXPECT_EQ(Child<QComboBox>(sheet, "dsuo")->currentIndex(), 0);
        Click(sheet, "ok");
    });
    EXPECT_EQ(host.stored["X"].dsuo, "0");
    EXPECT_EQ(host.stored["X"].obdc, "0");
}

TEST_F(SettingsSheet, EachModeShowsItsPagesInItsOrderUnderOneTitle)
{
    host.Store(Stored("X"));
    // The captions expected for each mode, in tab order. Mode 20 leaves out General, Selection and
    // Refresh, so a page's tab index depends on the mode: Colors is 5 in mode 10 and 2 in mode 20.
    std::map<int, std::vector<QString>> expected = {
        {10, {"General", "Order/Order Activity", "Planned Activity/Assignment Times", "Selection", "Refresh", "Colors"}},
        {20, {"Order/Order Activity", "Planned Activity/Assignment Times", "Colors"}},
    };
    for (const auto& entry : expected) {
        const std::vector<QString>& captions = entry.second;
        Run("X", entry.first, [&](CSheetMain& sheet) {
            auto* tabs = Child<QTabWidget>(sheet, "tabs");
            std::vector<QString> shown;
            for (int i = 0; i < tabs->count(); ++i) shown.push_back(tabs->tabText(i));
            EXPECT_EQ(shown, captions);
            EXPECT_EQ(tabs->currentIndex(), 0);
            EXPECT_EQ(sheet.windowTitle(), "User Settings");
            // Only the opening page needs to exist at first. The last one is still uncreated here,
            // which is why tests that depend on it must activate it.
            EXPECT_TRUE(sheet.Pages().front()->IsCreated());
            EXPECT_FALSE(sheet.Pages().back()->IsCreated());
            EXPECT_FALSE(Child<QPushButton>(sheet, "apply")->isEnabled());
            sheet.SetActivePage(1);
            for (CSettingsPage* page : sheet.AllPages())
                EXPECT_EQ(page->isVisible(), page == sheet.ActivePage()) << page->Caption().toStdString();
        });
    }
}

TEST_F(SettingsSheet, ColoursModeSavesItsPagesOverTheStoredRecordNotTheOneInMemory)
{
    CUserSettings stored = Stored("X");
    host.Store(stored);
    host.current = stored;
    // Four fields differ in memory from the stored record. None may reach the table, and after the
    // save the document must hold the stored values again.
    host.current.dsca = "changed in memory";
    host.current.tobe = "0102";
    host.current.scse = "^C2";
    host.current.orpo = "0100";
    colours = {0x00FF00};
    EXPECT_EQ(Run("X", 20, [](CSheetMain& sheet) {
                  auto* grid = Child<CSettingsGrid>(*sheet.m_pageOrder, "statusGrid");
                  // Row 3 of the colour column belongs to crlo, so the chooser must open on the
                  // stored crlo and the picked green must land there and nowhere else.
                  grid->setCurrentCell(3, 2);  // Released
                  Click(*sheet.m_pageOrder, "colour");
                  Click(sheet, "ok");
              }),
              1);
    const auto changed = ChangedFields(stored, host.stored["X"]);
    EXPECT_EQ(changed.size(), 1u) << ::testing::PrintToString(changed);
    EXPECT_EQ(host.stored["X"].crlo, 0x00FF00);
    EXPECT_EQ(host.current.dsca, stored.dsca);
    EXPECT_EQ(host.current.tobe, stored.tobe);
    EXPECT_EQ(host.current.orpo, stored.orpo);
    EXPECT_EQ(chooserInitials, std::vector<int>{stored.crlo});
}

TEST_F(SettingsSheet, CancelWritesNothingAndLeavesTheDocumentAlone)
{
    CUserSettings stored = Stored("X");
    host.Store(stored);
    host.current = stored;
    host.current.dsca = "memory";
    EXPECT_EQ(Run("X", 10, [](CSheetMain& sheet) {
                  // Clicked before and after the other pages are shown, so a write triggered
                  // merely by changing pages would be counted in host.writes.
                  Child<QCheckBox>(*sheet.m_pageOrder, "vfro")->click();
                  VisitAll(sheet);
                  Child<QCheckBox>(*sheet.m_pageOrder, "vfro")->click();
                  Click(sheet, "cancel");
              }),
              2);
    EXPECT_EQ(host.writes, 0);
    EXPECT_EQ(host.current.dsca, "memory");
}

TEST_F(SettingsSheet, ApplySavesKeepsTheSheetOpenAndCountsAsSavedAfterCancel)
{
    host.Store(Stored("X"));
    EXPECT_EQ(Run("X", 10, [this](CSheetMain& sheet) {
                  auto* apply = Child<QPushButton>(sheet, "apply");
                  sheet.SetActivePage(1);
                  // The box starts ticked, so one click turns vplo from 1 to 0. The edit enables
                  // Apply, and a successful Apply disables it until the next edit.
                  Child<QCheckBox>(*sheet.m_pageOrder, "vplo")->click();
                  EXPECT_TRUE(apply->isEnabled());
                  apply->click();
                  EXPECT_TRUE(sheet.isVisible());
                  EXPECT_FALSE(apply->isEnabled());
                  EXPECT_EQ(host.writes, 1);
                  EXPECT_EQ(host.stored["X"].vplo, 0);
                  EXPECT_EQ(host.current.vplo, 0);
                  Child<QCheckBox>(*sheet.m_pageOrder, "vrlo")->click();
                  EXPECT_TRUE(apply->isEnabled());
                  apply->click();
                  EXPECT_EQ(host.writes, 2);
                  EXPECT_EQ(host.stored["X"].vrlo, 0);
                  Click(sheet, "cancel");
              }),
              1);  // the document holds new settings: the caller must follow them
}

TEST_F(SettingsSheet, AFailedWriteSavesNothingTellsThePlannerAndKeepsTheSheet)
{
    host.Store(Stored("X"));
    host.current = host.stored["X"];
    // The host refuses the write, so OK must neither close the sheet nor touch the document. Apply
    // stays enabled because the edit is still unsaved, and the reject in Run then gives 2.
    host.failWrite = true;
    EXPECT_EQ(Run("X", 20, [this](CSheetMain& sheet) {
                  sheet.SetActivePage(0);
                  Child<QCheckBox>(*sheet.m_pageOrder, "vplo")->click();
                  Click(sheet, "ok");
                  EXPECT_TRUE(sheet.isVisible());
                  EXPECT_EQ(script.MessageIds(), std::vector<int>{59890});
                  Click(sheet, "apply");
                  EXPECT_TRUE(Child<QPushButton>(sheet, "apply")->isEnabled());
              }),
              2);
    EXPECT_EQ(host.current.vplo, 1);
    EXPECT_EQ(host.list.GetCount(), 0u);

    // A code deleted meanwhile has no row to update.
    ui::CScriptedUserInterface fresh;
    // A new script starts without the message from the first half. The fixture's own is put back
    // below, because fresh is destroyed at the end of this test, before TearDown runs.
    ui::SetUserInterface(&fresh);
    host.failWrite = false;
    host.stored.erase("X");
    // OK writes even when nothing was edited, which is how the missing row comes to light.
    EXPECT_EQ(Run("X", 20, [](CSheetMain& sheet) { Click(sheet, "ok"); }), 2);
    EXPECT_EQ(fresh.MessageIds(), std::vector<int>{59890});
    ui::SetUserInterface(&script);
}

TEST_F(SettingsSheet, AFailedReadDoesNotOpenTheSheetOnDefaults)
{
    host.Store(Stored("X"));
    host.failRead = true;
    CUserSettingsEditor editor;
    // Calls the editor directly: Run of the fixture expects a sheet to open, and here none may.
    // The result is 2, as for a cancel, with one message.
    EXPECT_EQ(editor.Run("X", 10, 0, host), 2);
    EXPECT_EQ(script.MessageIds(), std::vector<int>{59891});
    EXPECT_EQ(host.writes, 0);
}

// ---- General ----

TEST_F(SettingsSheet, PickingAnotherCodeShowsItsValuesOnEveryPageAndOkSavesIt)
{
    CUserSettings a = Stored("AAA");
    CUserSettings b = Stored("BBB");
    b.dsca = "second";
    b.rein = 15;
    b.scse = "^C2";
    b.cfro = 0x0000FF;
    // Stored in reverse order, so AAA coming first in the box shows that the box sorts.
    host.Store(b);
    host.Store(a);
    host.current = a;
    EXPECT_EQ(Run("AAA", 10, [&](CSheetMain& sheet) {
                  // The Refresh page is created while AAA is chosen. It must be filled again after
                  // the switch, or it would go on showing, and saving, the interval of AAA.
                  sheet.SetActivePage(4);  // Refresh, showing AAA
                  sheet.SetActivePage(0);
                  auto* ids = Child<QComboBox>(sheet, "settingId");
                  EXPECT_EQ(ids->currentText(), "AAA");
                  EXPECT_EQ(ids->itemText(0), "AAA");  // sorted
                  ids->setCurrentIndex(1);
                  // Setting the index from code does not send activated, the signal for a choice
                  // made by the user, so it is emitted by hand.
                  emit ids->activated(1);
                  EXPECT_EQ(Child<QLineEdit>(sheet, "description")->text(), "second");
                  EXPECT_TRUE(sheet.m_pageSetting->IsModified());
                  sheet.SetActivePage(4);
                  EXPECT_EQ(Child<QLineEdit>(sheet, "rein")->text(), "15");
                  sheet.SetActivePage(3);
                  auto* centres = Child<QListWidget>(sheet, "centers");
                  EXPECT_EQ(centres->item(1)->checkState(), Qt::Checked);
                  EXPECT_EQ(centres->item(0)->checkState(), Qt::Unchecked);
                  Click(sheet, "ok");
              }),
              1);
    // Saving under the newly picked code also makes it the document's current one. AAA, which was
    // open first, gets no write of its own.
    EXPECT_EQ(host.current.seco, "BBB");
    EXPECT_EQ(host.current.dsca, "second");
    EXPECT_EQ(host.current.cfro, 0x0000FF);
    EXPECT_EQ(host.stored["AAA"].dsca, a.dsca);
    EXPECT_EQ(host.writes, 1);
}

TEST_F(SettingsSheet, AnEndDateBeforeTheStartIsRefusedWithTheStartDate)
{
    host.Store(Stored("X"));
    Run("X", 10, [this](CSheetMain& sheet) {
        auto* end = Child<QDateTimeEdit>(sheet, "endDate");
        end->setDate(QDate(2026, 2, 20));
        // Setting the date from code does not close a calendar popup, so the handler for that is
        // called directly.
        sheet.m_pageSetting->OnCloseupEndDate();
        EXPECT_EQ(script.MessageIds(), std::vector<int>{59608});
        CGeneralValues v;
        sheet.m_pageSetting->GetData(v);
        // The refused end takes over the whole start value, including midnight; it is not moved to
        // the end of that day.
        EXPECT_EQ(v.endDate, v.startDate);
        EXPECT_EQ(v.startDate, CDateTime(2026, 3, 1, 0, 0, 0));
        EXPECT_EQ(end->date(), QDate(2026, 3, 1));

        end->setDate(QDate(2026, 4, 2));
        sheet.m_pageSetting->OnCloseupEndDate();
        EXPECT_EQ(script.MessageIds().size(), 1u);
        sheet.m_pageSetting->GetData(v);
        // An accepted end date runs to the last second of its day, so 2 April is covered
        // completely.
        EXPECT_EQ(v.endDate, CDateTime(2026, 4, 2, 23, 59, 59));
    });
}

TEST_F(SettingsSheet, DaysBackAndForwardAreWholeDaysFromNow)
{
    // The expected days are elapsed time cut towards zero, not differences of calendar dates. From
    // 4 May 10:00 back to 1 May 00:00 is 3 days 10 hours, so 3. The end on 2 May 23:59:59 lies
    // about 34 hours back, so -1 and not -2.
    struct Case {
        CDateTime start, end, now;
        int back, forward;
    } cases[] = {
        {CDateTime(2026, 5, 4, 0, 0, 0), CDateTime(2026, 5, 11, 23, 59, 59), CDateTime(2026, 5, 4, 10, 0, 0), 0, 7},
        {CDateTime(2026, 5, 1, 0, 0, 0), CDateTime(2026, 5, 11, 23, 59, 59), CDateTime(2026, 5, 4, 10, 0, 0), 3, 7},
        {CDateTime(2026, 5, 1, 0, 0, 0), CDateTime(2026, 5, 2, 23, 59, 59), CDateTime(2026, 5, 4, 10, 0, 0), 3, -1},
    };
    // No modal loop is needed here: the page takes its values through SetData, and passing now in
    // makes the result independent of the clock.
    CSheetMain sheet(host);
    for (const auto& c : cases) {
        CGeneralValues v;
        v.startDate = c.start;
        v.endDate = c.end;
        sheet.m_pageSetting->SetData(v);
        sheet.m_pageSetting->ComputeDays(c.now);
        EXPECT_EQ(sheet.m_pageSetting->m_nDaysBack, c.back);
        EXPECT_EQ(sheet.m_pageSetting->m_nDaysForward, c.forward);
    }
}

TEST_F(SettingsSheet, TheGeneralListsFollowTheErpVersionAndSortTheirEntries)
{
    host.Store(Stored("X"));
    // The box offers one entry, chosen by the ERP version. For a version with no text, such as 4,
    // the entry is still there but empty.
    for (const auto& entry : {std::pair{5, "Vorn Release 5"}, {6, "Vorn Release 6"}, {4, ""}}) {
        host.erpVersion = entry.first;
        const char* const text = entry.second;
        Run("X", 10, [&](CSheetMain& sheet) {
            auto* list = Child<QComboBox>(sheet, "version");
            ASSERT_EQ(list->count(), 1);
            EXPECT_EQ(list->itemText(0), text);
            EXPECT_EQ(list->currentIndex(), -1);  // stored vers 1 selects nothing
            auto* horizon = Child<QComboBox>(sheet, "horizon");
            EXPECT_EQ(horizon->itemText(0), "Fixed");
            EXPECT_EQ(horizon->itemText(1), "Relative");
            EXPECT_EQ(Child<QComboBox>(sheet, "grid")->itemText(5), "30");
            EXPECT_EQ(Child<QComboBox>(sheet, "view")->itemText(2), "Activities by Engineer");
        });
    }
}

TEST_F(SettingsSheet, TheConfigurationButtonChoosesAFileOrEditsTheOneNamed)
{
    host.Store(Stored("X"));
    // The answer for the file dialog must be queued before the button is clicked.
    script.AddOpenFile("/home/planner/erp.kwc");
    Run("X", 10, [this](CSheetMain& sheet) {
        Click(sheet, "kwpaBrowse");
        EXPECT_EQ(Child<QLineEdit>(sheet, "kwpa")->text(), "/home/planner/erp.kwc");
        EXPECT_EQ(script.FileFilters(), std::vector<std::string>{"QRO Vorn Configuration Files(*.kwc)|*.kwc|"});
        EXPECT_TRUE(host.edited.empty());
        auto* path = Child<QLineEdit>(sheet, "kwpa");
        // The blanks around the path must be trimmed, both for the file handed to the editor and
        // for the stored value.
        path->setText("  /srv/other.kwc ");
        path->setModified(true);
        emit path->editingFinished();
        Click(sheet, "kwpaBrowse");
        EXPECT_EQ(host.edited, std::vector<std::string>{"/srv/other.kwc"});
        // Still one filter from the first click: with a path in the field, the button edits that
        // file and opens no file dialog.
        EXPECT_EQ(script.FileFilters().size(), 1u);
        Click(sheet, "ok");
    });
    EXPECT_EQ(host.stored["X"].kwpa, "/srv/other.kwc");
}

TEST_F(SettingsSheet, AnEmptySettingIdIsRefused)
{
    host.Store(Stored("X"));
    Run("X", 10, [this](CSheetMain& sheet) {
        auto* ids = Child<QComboBox>(sheet, "settingId");
        ids->setCurrentIndex(-1);
        sheet.m_pageSetting->OnSelchangeSettingId();
        sheet.m_pageSetting->OnKillfocusSettingId();
        // Both handlers refuse an empty choice, one message each. The page stays unmarked and
        // keeps X, so a later OK would still have a code to save under.
        EXPECT_EQ(script.MessageIds(), (std::vector<int>{59303, 59303}));
        EXPECT_FALSE(sheet.m_pageSetting->IsModified());
        std::string code;
        sheet.m_pageSetting->GetSettingId(code);
        EXPECT_EQ(code, "X");
    });
}

// ---- Selection ----

TEST_F(SettingsSheet, SelectionTextsCheckWholeCodesAndComeBackInListOrder)
{
    // A caret comes before every selected code, so "^^S1" is the blank entry plus S1, "^" the
    // blank entry alone and "" nothing. "^S100^S10" comes back as "^S10^S100" because saving
    // follows the list. In "^S1  ^GONE" the padding is ignored and the unknown code is dropped.
    struct Case {
        const char* skills;
        std::vector<Qt::CheckState> checks;  // "[ ] - ", S1, S10, S100
        const char* saved;
    } cases[] = {
        {"^S100^S10", {Qt::Unchecked, Qt::Unchecked, Qt::Checked, Qt::Checked}, "^S10^S100"},
        {"^^S1", {Qt::Checked, Qt::Checked, Qt::Unchecked, Qt::Unchecked}, "^^S1"},
        {"^S1  ^GONE", {Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked}, "^S1"},
        {"", {Qt::Unchecked, Qt::Unchecked, Qt::Unchecked, Qt::Unchecked}, ""},
        {"^", {Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Unchecked}, "^"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skills);
        CUserSettings s = Stored("X");
        s.skse = c.skills;
        host.stored.clear();
        host.Store(s);
        Run("X", 10, [&](CSheetMain& sheet) {
            sheet.SetActivePage(3);
            auto* list = Child<QListWidget>(sheet, "skills");
            // Three skills plus the blank entry that the page puts first.
            ASSERT_EQ(list->count(), 4);
            EXPECT_EQ(list->item(0)->text(), "[ ] - ");
            EXPECT_EQ(list->item(1)->text(), "[S1] - Skill one");
            for (int i = 0; i < 4; ++i) EXPECT_EQ(list->item(i)->checkState(), c.checks[i]) << i;
            Click(sheet, "ok");
        });
        EXPECT_EQ(host.stored["X"].skse, c.saved);
    }
}

TEST_F(SettingsSheet, AnEmptyReferenceListIsHiddenAndSelectsNothing)
{
    host.areas.clear();
    CUserSettings s = Stored("X");
    // Names an area, but the list of areas is empty. Since this page is visited, OK saves what the
    // list can select, which is nothing.
    s.sase = "^A1";
    host.Store(s);
    host.current.alsk = 0;
    Run("X", 10, [](CSheetMain& sheet) {
        sheet.SetActivePage(3);
        EXPECT_FALSE(Child<QListWidget>(sheet, "areas")->isVisible());
        EXPECT_EQ(Child<QLabel>(sheet, "areasLabel")->text(), "");
        EXPECT_EQ(Child<QLabel>(sheet, "skillsLabel")->text(), "Skills");
        EXPECT_TRUE(Child<QRadioButton>(sheet, "anySkill")->isChecked());
        // Switching the radio button does not by itself mark the page as modified.
        Child<QRadioButton>(sheet, "allSkills")->click();
        EXPECT_FALSE(sheet.m_pageSelection->IsModified());
        Click(sheet, "ok");
    });
    EXPECT_EQ(host.stored["X"].sase, "");
    EXPECT_EQ(host.stored["X"].alsk, 1);
}

TEST_F(SettingsSheet, AnUnvisitedSelectionPageKeepsItsTextsAndTheStoredAllSkills)
{
    // Would not survive a visit: the page would put C1 before C3 and drop OLD, which is not in the
    // list. Without a visit the text must pass through unchanged.
    CUserSettings s = Stored("X");
    s.scse = "^C3^C1^OLD";
    s.alsk = 0;
    host.Store(s);
    // The document says 1 and the stored record 0; the stored value has to win when the page was
    // not opened.
    host.current.alsk = 1;
    Run("X", 10, [](CSheetMain& sheet) { Click(sheet, "ok"); });
    EXPECT_EQ(host.stored["X"].scse, "^C3^C1^OLD");
    EXPECT_EQ(host.stored["X"].alsk, 0);
}

// ---- Colors ----

TEST(KeyedColourList, ColoursAreFoundAndStoredByWholeKey)
{
    using P = CPagePriorityServiceType;
    // A is the beginning of AB, so a lookup that does not compare up to the kE2 mark could return
    // the wrong colour. A key not in the list gives white, 0xFFFFFF.
    const std::string list = kE1 + "A" + kE2 + "255" + kE1 + "AB" + kE2 + "65280" + kE1;
    EXPECT_EQ(P::ColourOfKey(list, "A"), 255);
    EXPECT_EQ(P::ColourOfKey(list, "AB"), 65280);
    EXPECT_EQ(P::ColourOfKey(list, "B"), 0xFFFFFF);
    EXPECT_EQ(P::ColourOfKey("", "A"), 0xFFFFFF);

    // A known key has its colour replaced in place and a new key is added at the end, so the order
    // of the others is kept. An empty or blank list is started with its opening mark, and a
    // missing closing mark is supplied.
    struct Case {
        std::string before, key;
        int colour;
        std::string after;
    } cases[] = {
        {list, "A", 7, kE1 + "A" + kE2 + "7" + kE1 + "AB" + kE2 + "65280" + kE1},
        {list, "AB", 8, kE1 + "A" + kE2 + "255" + kE1 + "AB" + kE2 + "8" + kE1},
        {list, "C", 9, list + "C" + kE2 + "9" + kE1},
        {"", "24.00", 1, kE1 + "24.00" + kE2 + "1" + kE1},
        {"   ", "K", 2, kE1 + "K" + kE2 + "2" + kE1},
        // A list that lost its closing mark does not swallow the new key.
        {kE1 + "A" + kE2 + "255", "C", 3, kE1 + "A" + kE2 + "255" + kE1 + "C" + kE2 + "3" + kE1},
        {kE1 + "A" + kE2 + "255", "A", 4, kE1 + "A" + kE2 + "4" + kE1},
    };
    // Taken by value, since StoreColour changes the list passed to it.
    for (auto c : cases) {
        P::StoreColour(c.before, c.key, c.colour);
        EXPECT_EQ(c.before, c.after) << c.key;
        EXPECT_EQ(P::ColourOfKey(c.before, c.key), c.colour);
    }
    // Thresholds are numbers but keys are texts with two decimals, so 24 has to become "24.00" to
    // be found again.
    EXPECT_EQ(P::PriorityKey(24), "24.00");
    EXPECT_EQ(P::PriorityKey(48.5), "48.50");
}

TEST_F(SettingsSheet, ColoursPageStoresChosenColoursUnderTheChosenKeys)
{
    CUserSettings s = Stored("X");
    s.csrp = kE1 + "AB" + kE2 + "65280" + kE1;
    host.Store(s);
    // Used up in the order of the clicks below: black for service type A, 0x0000FF for the blank
    // availability code and 0x00FF00 for the first priority. They are stored in decimal, so the
    // last two become 255 and 65280.
    colours = {0, 0x0000FF, 0x00FF00};
    Run("X", 20, [](CSheetMain& sheet) {
        sheet.SetActivePage(2);
        CPagePriorityServiceType& page = *sheet.m_pagePriorityServiceType;
        EXPECT_EQ(Child<QComboBox>(page, "priority")->itemText(1), "24.00");
        EXPECT_EQ(page.PriorityColour(), 0xFFFFFF);  // no entry: white, not stored
        auto* types = Child<QComboBox>(page, "serviceType");
        types->setCurrentIndex(1);
        emit types->activated(1);
        EXPECT_EQ(page.ServiceTypeColour(), 65280);
        types->setCurrentIndex(0);
        emit types->activated(0);
        Click(page, "serviceTypeChange");  // black
        // Black is kept as 1 and not as 0, on the page and in the stored list alike.
        EXPECT_EQ(page.ServiceTypeColour(), 1);
        auto* availability = Child<QComboBox>(page, "availability");
        // No activated signal is sent this time: the button takes its key from the entry selected
        // at the moment of the click.
        availability->setCurrentIndex(1);  // the blank code
        Click(page, "availabilityChange");
        Click(page, "priorityChange");
        EXPECT_TRUE(Child<QPushButton>(sheet, "apply")->isEnabled());
        Click(sheet, "ok");
    });
    // Each of these dialogs opens with -1, whatever colour the key already has.
    EXPECT_EQ(chooserInitials, (std::vector<int>{-1, -1, -1}));
    // AB keeps its entry and its place, and A is added behind it.
    EXPECT_EQ(host.stored["X"].csrp, kE1 + "AB" + kE2 + "65280" + kE1 + "A" + kE2 + "1" + kE1);
    EXPECT_EQ(host.stored["X"].cavb, kE1 + "      " + kE2 + "255" + kE1);
    EXPECT_EQ(host.stored["X"].cpts, kE1 + "8.00" + kE2 + "65280" + kE1);
}

// ---- Refresh ----

TEST_F(SettingsSheet, RefreshColourButtonAppearsOnlyOverColourCells)
{
    host.Store(Stored("X"));
    colours = {0};
    Run("X", 10, [](CSheetMain& sheet) {
        sheet.SetActivePage(4);
        CPageFlashingBackGround& page = *sheet.m_pageFlashingBackGround;
        auto* grid = Child<CSettingsGrid>(page, "grid");
        auto* button = Child<QPushButton>(page, "colour");
        // Cells and whether the button shows: column 0 has no colours, and in column 1 they are
        // found at rows 8 and 12 but not at rows 0 and 3.
        for (auto [row, col, shown] : {std::tuple{8, 0, false}, {3, 1, false}, {8, 1, true}, {12, 1, true},
                                       {0, 1, false}}) {
            grid->setCurrentCell(row, col);
            EXPECT_EQ(button->isVisible(), shown) << row << "," << col;
        }
        grid->setCurrentCell(10, 1);
        button->click();  // black
        EXPECT_EQ(grid->Colour(10, 1), 1);
        auto* interval = Child<CNumericEdit>(page, "flin");
        // An interval left empty is saved as 0.
        interval->clear();
        interval->setModified(true);
        Click(sheet, "ok");
    });
    EXPECT_EQ(host.stored["X"].bcrv, 1);
    EXPECT_EQ(host.stored["X"].flin, 0);
}

// ---- Plan ----

TEST_F(SettingsSheet, PlanColourDialogsDifferInWhatCancelDoesToApply)
{
    host.Store(Stored("X"));
    Run("X", 20, [](CSheetMain& sheet) {
        sheet.SetActivePage(1);
        CPagePlan& page = *sheet.m_pagePlan;
        auto* apply = Child<QPushButton>(sheet, "apply");
        // No colours are queued in this test, so both dialogs below are cancelled. The first
        // leaves Apply disabled while the second enables it, although no colour changed.
        Child<CSettingsGrid>(page, "statusGrid")->setCurrentCell(1, 2);
        Click(page, "statusColour");  // cancelled
        EXPECT_FALSE(apply->isEnabled());
        Child<CSettingsGrid>(page, "timesGrid")->setCurrentCell(2, 1);
        Click(page, "timesColour");  // cancelled too
        EXPECT_TRUE(apply->isEnabled());
        Child<QCheckBox>(page, "vfrp")->click();
        Click(sheet, "ok");
    });
    CUserSettings expected = Stored("X");
    expected.vfrp = 0;
    // Nothing is left out of this comparison, so rlst and rlen too must stay as stored in this
    // mode, where the General page is missing.
    auto changed = ChangedFields(expected, host.stored["X"]);
    EXPECT_TRUE(changed.empty()) << ::testing::PrintToString(changed);
}

// ---- Order ----

TEST_F(SettingsSheet, OrderListsFollowTheErpVersionAndStoreSortedIndices)
{
    CUserSettings s = Stored("X");
    // There are eight symbols, with indices 0 to 7, so 8 selects nothing. The box shows no choice,
    // and OK must keep the 8.
    s.syap = 8;
    host.Store(s);
    for (int version : {5, 6}) {
        host.erpVersion = version;
        Run("X", 20, [&](CSheetMain& sheet) {
            CPageOrder& page = *sheet.m_pageOrder;
            auto* orders = Child<QComboBox>(page, "dsuo");
            // Version 5 has one sort field more, placed at index 27, so the same index can mean
            // different fields in the two versions. The activity list has 38 entries in both.
            EXPECT_EQ(orders->count(), version == 5 ? 36 : 35);
            EXPECT_EQ(orders->itemText(27), version == 5 ? "Reschedule with DSRP" : "Dispatch Time");
            EXPECT_EQ(Child<QComboBox>(page, "dsua")->count(), 38);
            auto* symbol = Child<CIconComboBox>(page, "syap");
            EXPECT_EQ(symbol->count(), 8);
            EXPECT_EQ(symbol->itemText(0), "184");
            EXPECT_EQ(symbol->currentIndex(), -1);
            auto* bar = Child<QComboBox>(page, "obdc");
            EXPECT_EQ(bar->itemText(0), "City");
            const int zip = bar->findText("Zip Code");
            EXPECT_EQ(zip, 5);
            // What is stored is the position in the sorted list. Zip Code is 5 here and 10 in the
            // activity list, so the two settings cannot share an index.
            bar->setCurrentIndex(zip);
            emit bar->activated(zip);
            auto* activityBar = Child<QComboBox>(page, "abdc");
            EXPECT_EQ(activityBar->itemText(0), "Activity Description");
            EXPECT_EQ(activityBar->itemText(10), "Zip Code");
            Click(sheet, "ok");
        });
        EXPECT_EQ(host.stored["X"].obdc, "5");
        EXPECT_EQ(host.stored["X"].syap, 8);
    }
}

TEST_F(SettingsSheet, ChoosingBlackStoresOneAndCancelStillMarksTheOrderPage)
{
    host.Store(Stored("X"));
    // A single colour: the first click on the button gets black, and the second finds the queue
    // empty and counts as cancelled.
    colours = {0};
    Run("X", 20, [](CSheetMain& sheet) {
        CPageOrder& page = *sheet.m_pageOrder;
        auto* grid = Child<CSettingsGrid>(page, "statusGrid");
        // Column 1 holds no colour, so the button is hidden there; column 2 brings it back.
        grid->setCurrentCell(7, 1);
        EXPECT_FALSE(Child<QPushButton>(page, "colour")->isVisible());
        grid->setCurrentCell(7, 2);
        Click(page, "colour");
        EXPECT_EQ(grid->Colour(7, 2), 1);
        // Saves and clears the modified state, so that what the cancelled dialog does to Apply can
        // be seen on its own.
        sheet.OnApply();
        EXPECT_FALSE(Child<QPushButton>(sheet, "apply")->isEnabled());
        Click(page, "colour");  // cancelled
        EXPECT_TRUE(Child<QPushButton>(sheet, "apply")->isEnabled());
        auto* symbol = Child<CIconComboBox>(page, "syem");
        symbol->setCurrentIndex(3);
        // Emitted by hand, as setting the index from code does not count as a choice by the user.
        emit symbol->activated(3);
        Click(sheet, "ok");
    });
    EXPECT_EQ(host.stored["X"].cclo, 1);
    EXPECT_EQ(host.stored["X"].syem, 3);
}

} // namespace
