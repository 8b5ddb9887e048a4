// The language resource of the planner's language gives the texts the planner
// reads: the main menu, the context menus, the toolbar's tips, the status
// prompts, the windows' labels, the queue's column titles, the messages, the
// board's time axis, the start-up refusal's detail and the splash; it may
// rebind a command's key and bring its own toolbar pictures and splash, and
// Qt's own words follow it. A text the resource does not name, and every
// text without the resource, stays English; a line no planner could read is
// skipped and named in errlog.txt. One process for the whole test: the
// resource, once read, stays for the rest of the run, as in the program.
#include "frame_fixture.h"
#include "temp_dir.h"

#include "app/dlg_host_capacity.h"
#include "app/language.h"
#include "app/login_dlg.h"
#include "app/qt_user_interface.h"
#include "app/splash_wnd.h"
#include "board/gantt/scale_labels.h"
#include "commands/planning_menu.h"
#include "dialogs/capacity_calculator_dlg.h"
#include "platform/ui/message_helpers.h"
#include "platform/wire/class_registry.h"
#include "queue/queue_columns.h"
#include "queue/queue_ids.h"
#include "records/string_table.h"
#include "res/command_ids.h"
#include "res/context_menus.h"
#include "res/resource.h"
#include "support/test_time.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

struct STexts {
    QString menuTitle, menuItem, menuCommand, menuItemAfterCommand;
    QString contextItem, contextPrompt;
    QString toolTip, commandToolTip;
    QString prompt;
    QString dialogTitle, dialogCancel;
    QStringList dialogLabels;
    QString column;
    QString message, yes;
    QImage splash;
    QStringList menuTitles;  // the menu bar's, in order
    // Keys as the menus show them: a menu bar item's, a planning command's
    // (and its context menu item), a command whose key is kept.
    QString reloadCalendarKey, saveKey, releaseKey, contextRelease, findKey;
    QString contextStopFlashingKey;
    // A key rebound onto another command's: Get Latest Data's and Unassign's.
    QString latestKey, unassignKey, contextUnassign;
    // Menu bar items whose translation writes a key after a tab: Save's (its
    // own key), Reload Calendar's (rebound) and Release's (a planning command).
    QString saveText, reloadCalendarText, releaseText;
    QColor cutPicture;
    QImage copyPicture;
    QStringList axis, names;
    QStringList skillConditions;
    std::string registryFault, noAnswer;
};

QString Key(const QAction* action) { return action->shortcut().toString(QKeySequence::NativeText); }

// Labels of the time axis for Sunday 3 March 2024, the first unit of its scale.
QStringList AxisLabels()
{
    const BoardTime t = MakeBoardTime(2024, 3, 3);
    SScaleLabelContext c;
    c.scaleStart = t;
    c.customPattern = QStringLiteral("Week %W - %y");  // the Week timescale's
    return {FormatScaleLabel(ETimeUnit::Month, 0, t, c),   FormatScaleLabel(ETimeUnit::Month, 2, t, c),
            FormatScaleLabel(ETimeUnit::Day, 8, t, c),     FormatScaleLabel(ETimeUnit::Week, 7, t, c),
            FormatScaleLabel(ETimeUnit::Quarter, 2, t, c), FormatScaleLabel(ETimeUnit::Quarter, 0, t, c),
            FormatScaleLabel(ETimeUnit::Week, 11, t, c)};
}

// Day and month names, full and short, on the axis: Tuesday 5 to Saturday 9 March and October 2024.
QStringList AxisNames()
{
    const struct {
        ETimeUnit unit;
        int code;  // Day 8 and Month 2 the short name, Day 7 and Month 0 the full one
        int month, day;
    } cases[] = {{ETimeUnit::Day, 8, 3, 5},    {ETimeUnit::Day, 8, 3, 6},   {ETimeUnit::Day, 7, 3, 5},
                 {ETimeUnit::Day, 7, 3, 7},    {ETimeUnit::Day, 7, 3, 9},   {ETimeUnit::Day, 8, 3, 9},
                 {ETimeUnit::Month, 0, 10, 1}, {ETimeUnit::Month, 2, 10, 1}};
    QStringList names;
    for (const auto& k : cases) {
        const BoardTime t = MakeBoardTime(2024, k.month, k.day);
        SScaleLabelContext c;
        c.scaleStart = t;
        names << FormatScaleLabel(k.unit, k.code, t, c);
    }
    return names;
}

QAction* ToolbarCommand(QToolBar& toolBar, int id)
{
    for (QAction* action : toolBar.actions())
        if (action->data().toInt() == id) return action;
    return nullptr;
}

// The message box a worker asks with; its texts, once it is shown.
void ReadMessage(STexts& texts)
{
    CQtUserInterface qtUi;
    ui::SetUserInterface(&qtUi);
    QWidget mainWindow;
    mainWindow.show();
    std::thread worker([] { ShowMessageId(IDS_CONFIRM_CLOSE, ui::kQuestion, ui::kMbYesNo); });
    QMessageBox* box = nullptr;
    for (const auto until = testsupport::Deadline(std::chrono::seconds(5));
         !box && std::chrono::steady_clock::now() < until;) {
        QTest::qWait(10);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    }
    if (box) {
        texts.message = box->text();
        texts.yes = box->button(QMessageBox::Yes)->text();
        box->button(QMessageBox::No)->click();
    }
    worker.join();
    ui::SetUserInterface(nullptr);
}

// Every text of the list, read from the widgets as the program builds them.
STexts ReadTexts()
{
    STexts texts;
    {
        CFrameFixture f;
        QMenuBar* bar = f.frame->menuBar();
        QMenu* general = bar->actions().at(0)->menu();
        texts.menuTitle = bar->actions().at(0)->text();
        texts.menuItem = FindMenuCommand(*general, ID_RELOAD_ALL_DATA)->text();
        for (QAction* top : bar->actions()) texts.menuTitles << top->text();
        texts.reloadCalendarKey = Key(FindMenuCommand(*general, ID_RELOAD_CALENDAR));
        texts.saveKey = Key(FindMenuCommand(*general, ID_USER_SETTINGS_SAVE));
        texts.saveText = FindMenuCommand(*general, ID_USER_SETTINGS_SAVE)->text();
        texts.reloadCalendarText = FindMenuCommand(*general, ID_RELOAD_CALENDAR)->text();
        for (QAction* action : f.frame->findChildren<QAction*>()) {
            if (action->data().toInt() == ID_GET_LATEST_DATA) texts.latestKey = Key(action);
            if (action->data().toInt() == ID_ACTIONS_UNASSIGN) texts.unassignKey = Key(action);
        }
        QMenu* actions = bar->actions().at(1)->menu();
        texts.menuCommand = FindMenuCommand(*actions, ID_ACTIONS_CUT)->text();
        texts.menuItemAfterCommand = FindMenuCommand(*actions, ID_ACTIONS_FIND)->text();
        texts.prompt = FindMenuCommand(*actions, ID_ACTIONS_CUT)->statusTip();
        texts.releaseKey = Key(FindMenuCommand(*actions, ID_ACTIONS_RELEASE));
        texts.releaseText = FindMenuCommand(*actions, ID_ACTIONS_RELEASE)->text();
        texts.findKey = Key(FindMenuCommand(*actions, ID_ACTIONS_FIND));
        auto* toolBar = f.frame->findChild<QToolBar*>("toolBar");
        texts.toolTip = ToolbarCommand(*toolBar, ID_RELOAD_ALL_DATA)->toolTip();
        texts.commandToolTip = ToolbarCommand(*toolBar, ID_ACTIONS_CUT)->toolTip();
        texts.cutPicture = ToolbarCommand(*toolBar, ID_ACTIONS_CUT)->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
        texts.copyPicture = ToolbarCommand(*toolBar, ID_ACTIONS_COPY)->icon().pixmap(16, 16).toImage();

        CCapacityDlgHost host(f.doc);
        CCapacityCalculatorDlg capacity(host);
        auto* skill = capacity.findChild<QComboBox*>("skillCondition");
        for (int i = 0; i < skill->count(); ++i) texts.skillConditions << skill->itemText(i);
    }
    QMenu context;
    AppendPlanningMenuItems(context, kOrderActivityMenu);
    texts.contextItem = FindMenuCommand(context, ID_ACTIONS_CUT)->text();
    texts.contextPrompt = FindMenuCommand(context, ID_ACTIONS_CUT)->statusTip();
    texts.contextRelease = FindMenuCommand(context, ID_ACTIONS_RELEASE)->text();
    texts.contextStopFlashingKey = Key(FindMenuCommand(context, ID_ORDER_ACTIVITY_STOP_FLASHING));
    texts.contextUnassign = FindMenuCommand(context, ID_ACTIONS_UNASSIGN)->text();
    texts.axis = AxisLabels();
    texts.names = AxisNames();

    // The class registry names no server for the ERP, or one that does not answer.
    const std::string classes = std::filesystem::current_path().string() + "/classes.ini";
    CTempDir::Write(classes, "[Vorn.Other]\nendpoint = unix:erp.sock\n");
    wire::CClassRegistry registry;
    registry.Load(classes);
    texts.registryFault = registry.Fault("Vorn.Application");
    texts.noAnswer = registry.NoAnswer("Vorn.Other", "unix:/run/erp.sock", "no answer within the time-out");

    CLoginDlg login;
    login.show();
    texts.dialogTitle = login.windowTitle();
    for (QLabel* label : login.findChildren<QLabel*>()) texts.dialogLabels << label->text();
    for (QPushButton* button : login.findChildren<QPushButton*>())
        if (button->objectName() != "ok") texts.dialogCancel = button->text();
    login.hide();

    QueueColumnTable table{};
    const int count = BuildOrderColumnTable(table, 6, 0);
    for (const std::string& title : ColumnTitles(table, count, false, "h"))
        if (title.rfind("Service Order", 0) == 0 || title.rfind("Serviceauftrag", 0) == 0) {
            texts.column = QString::fromStdString(title);
            break;
        }

    ReadMessage(texts);
    texts.splash = CSplashWnd::LoadBitmap().toImage();
    return texts;
}

TEST(LanguageTexts, TheGermanResourceGivesEveryKindOfTextAndEnglishStaysWithoutIt)
{
    res::RegisterStrings();
    RegisterQueueStrings();
    CTempDir dir;
    EXPECT_FALSE(SetLanguage(1031));
    const STexts english = ReadTexts();
    EXPECT_EQ(english.menuTitle, "&General");
    EXPECT_EQ(english.menuItem, "Reload All Data");
    EXPECT_EQ(english.menuCommand, "Cut");
    EXPECT_EQ(english.contextItem, "Cu&t\tCTRL+X");
    EXPECT_EQ(english.contextPrompt, "Cut");
    EXPECT_EQ(english.toolTip, "Reload All Data");
    EXPECT_EQ(english.commandToolTip, "Cut");
    EXPECT_EQ(english.prompt, "Cut");
    EXPECT_EQ(english.dialogTitle, "Login");
    EXPECT_TRUE(english.dialogLabels.contains("User Name")) << english.dialogLabels.join("|").toStdString();
    EXPECT_EQ(english.dialogCancel, "Cancel");
    EXPECT_EQ(english.column, "Service Order");
    EXPECT_EQ(english.message,
              "Are you sure, you want to close the QRO Service Skedra ?\nAll open views will be closed.");
    EXPECT_EQ(english.yes, "&Yes");
    EXPECT_EQ(english.menuTitles,
              QStringList({"&General", "&Actions", "&View", "&Timescale", "&Start", "&Options", "&Help"}));
    EXPECT_EQ(english.reloadCalendarKey, "F6");
    EXPECT_EQ(english.saveKey, "Ctrl+S");
    EXPECT_EQ(english.releaseKey, "Ctrl+L");
    EXPECT_EQ(english.contextRelease, "Re&lease\tCTRL+L");
    EXPECT_EQ(english.findKey, "Ctrl+F");
    EXPECT_EQ(english.latestKey, "F8");
    EXPECT_EQ(english.unassignKey, "Ctrl+G");
    EXPECT_EQ(english.axis, QStringList({"March", "Mar", "Sun", "Week 1", "Qtr 1", "1st Quarter", "Week 10 - 24"}));
    EXPECT_EQ(english.names, QStringList({"Tue", "Wed", "Tuesday", "Thursday", "Saturday", "Sat", "October", "Oct"}));
    EXPECT_EQ(english.saveText, "Save");
    EXPECT_EQ(english.reloadCalendarText, "Reload Calendar");
    EXPECT_EQ(english.releaseText, "Release");
    EXPECT_EQ(english.contextUnassign, "Unassi&gn\tCTRL+G");
    EXPECT_EQ(english.skillConditions, QStringList({"Any Skill", "Full Skill Match", "Within Range"}));
    EXPECT_EQ(english.registryFault, dir.File("classes.ini") + ": there is no entry [Vorn.Application]");
    EXPECT_EQ(english.noAnswer, dir.File("classes.ini") +
                                    ": [Vorn.Other] endpoint \"unix:/run/erp.sock\" does not answer (no answer "
                                    "within the time-out)");

    std::filesystem::create_directory(dir.File("lang"));
    const std::string ids =
        std::to_string(IDS_CONFIRM_CLOSE) + "=Wirklich beenden?\\nAlle Ansichten werden geschlossen.\n" +
        std::to_string(IDS_Q_SERVICE_ORDER) + "=Serviceauftrag\n" + std::to_string(ID_ACTIONS_CUT) + "=Ausschneiden\n";
    const std::string keyed = "Menu|&General=&Allgemein\n"
                              "Menu|Reload All Data=Alle Daten neu laden\n"
                              "Menu|Cut=Ausschneiden\n"
                              "Menu|Cu&t\\tCTRL+X=&Ausschneiden\\tSTRG+X\n"
                              "Toolbar|Reload All Data=Alle Daten neu laden\n"
                              "Window|Login=Anmeldung\n"
                              "Window|User Name=Benutzername\n"
                              "Window|Cancel=Abbrechen\n"
                              "Window|&Yes=&Ja\n"
                              "Splash|Planning board=Planungstafel\n"
                              "Window|a\\=b|c=gleich\n"
                              // Keys written after a tab, as in a context menu: the menu shows the key that runs.
                              "Menu|Save=Speichern\\tStrg+S\n"
                              "Menu|Reload Calendar=Kalender neu laden\\tF6\n"
                              "Menu|Release=Freigeben\\tStrg+L\n";
    // Keys: one by the command's id, one by its name in Qt's German words, one Qt cannot read,
    // one that Unassign already has, and Unassign's onto Remove Interruption's: given back, Unassign
    // takes Ctrl+G back from Get Latest Data. Then lines naming no command of the main window: a
    // misspelt name, a context menu's own item, an id no command has and a name of a whole page.
    const std::string keys = "Key|" + std::to_string(ID_RELOAD_CALENDAR) + "=Shift+F6\n" +
                             "Key|Re&lease=Strg+Umschalt+L\n"
                             "Key|Find=Strg+Banane\n"
                             "Key|Get Latest Data=Strg+G\n"
                             "Key|Unassign=Strg+R\n"
                             "Key|Releese=Strg+K\n"
                             "Key|Stop Flashing=Strg+J\n"
                             "Key|99999=Strg+B\n"
                             "Key|" +
                             std::string(10000, 'N') + "=Strg+N\n";
    const std::string axis =
        "Scale|March=M\xc3\xa4rz\n"
        "Scale|Sun=So\n"
        // Full day names only, one of them other than the locale's: the short ones are the language's.
        "Scale|Tuesday=Dienstag\n"
        "Scale|Wednesday=Mittwoch\n"
        "Scale|Saturday=Sonnabend\n"
        "Scale|Week=Woche\n"
        "Scale|Qtr=Quartal\n"
        "Scale|1st Quarter=1. Quartal\n"
        "Scale|Week %W - %y=KW %W - %y\n"
        "Window|Any Skill=Beliebige Qualifikation\n"
        "Window|Full Skill Match=Alle Qualifikationen\n"
        "Window|Within Range=Im Bereich\n"
        "Detail|%1: there is no entry [%2]=%1: kein Eintrag [%2]\n"
        "Detail|%1: [%2] endpoint \"%3\" does not answer (%4)=[%2] an \"%3\" antwortet nicht (%4), "
        "siehe %1\n";
    // Menu titles no planner could read keep the English ones.
    const std::vector<std::string> unreadable = {
        "Menu|&View=",
        "Menu|&Timescale=" + std::string(2 * 1024 * 1024, 'Z'),
        "Menu|&Options=Opt\x01ionen",
        "Menu|&Help=" + std::string(301, 'H'),
        "Menu|&Start=" + std::string(300, 'S'),  // as wide as a text may be
    };
    // Lines the program cannot follow at all, and a blank one, no fault.
    const std::vector<std::string> unfollowed = {"Speichern ohne Gleichheitszeichen", "Unbekannt=ohne Zusammenhang",
                                                 "99999999999=zu gro\xc3\x9f", "   "};
    // The byte order mark some editors write first.
    std::string file = "\xEF\xBB\xBF# Deutsch\n" + ids + keyed + keys + axis;
    for (const std::string& line : unreadable) file += line + "\n";
    for (const std::string& line : unfollowed) file += line + "\n";
    CTempDir::Write(dir.File("lang/resVRQ30.str"), file);
    const auto lineOf = [&file](const std::string& start) {
        const size_t at = file.find(start);
        return ", line " + std::to_string(std::count(file.begin(), file.begin() + at, '\n') + 1) + ":";
    };
    // The language's pictures: Cut's and the splash; a file that is no picture leaves Copy's own.
    std::filesystem::create_directory(dir.File("lang/resVRQ30"));
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(dir.File("lang/resVRQ30/edit-cut.png"))));
    QImage splash(64, 32, QImage::Format_RGB32);
    splash.fill(Qt::darkGreen);
    ASSERT_TRUE(splash.save(QString::fromStdString(dir.File("lang/resVRQ30/splash.png"))));
    CTempDir::Write(dir.File("lang/resVRQ30/edit-copy.png"), "no picture");
    ASSERT_TRUE(SetLanguage(1031));
    const STexts german = ReadTexts();
    EXPECT_EQ(german.menuTitle, "&Allgemein");
    EXPECT_EQ(german.menuItem, "Alle Daten neu laden");
    EXPECT_EQ(german.menuCommand, "Ausschneiden");
    EXPECT_EQ(german.menuItemAfterCommand, "Find");  // not in the file: English
    EXPECT_EQ(german.contextItem, "&Ausschneiden\tSTRG+X");
    EXPECT_EQ(german.contextPrompt, "Ausschneiden");
    EXPECT_EQ(german.toolTip, "Alle Daten neu laden");
    EXPECT_EQ(german.commandToolTip, "Ausschneiden");
    EXPECT_EQ(german.prompt, "Ausschneiden");
    EXPECT_EQ(german.dialogTitle, "Anmeldung");
    EXPECT_TRUE(german.dialogLabels.contains("Benutzername")) << german.dialogLabels.join("|").toStdString();
    EXPECT_TRUE(german.dialogLabels.contains("Password"));  // not in the file
    EXPECT_EQ(german.dialogCancel, "Abbrechen");
    EXPECT_EQ(german.column, "Serviceauftrag");
    EXPECT_EQ(german.message, "Wirklich beenden?\nAlle Ansichten werden geschlossen.");
    EXPECT_EQ(german.yes, "&Ja");
    EXPECT_NE(german.splash, english.splash);
    EXPECT_EQ(german.splash.size(), QSize(64, 32));
    EXPECT_EQ(german.cutPicture, QColor(Qt::red));
    EXPECT_NE(english.cutPicture, QColor(Qt::red));
    EXPECT_FALSE(german.copyPicture.isNull());
    EXPECT_EQ(german.copyPicture, english.copyPicture);

    EXPECT_EQ(german.menuTitles,
              QStringList({"&Allgemein", "&Actions", "&View", "&Timescale", QString(300, 'S'), "&Options", "&Help"}));
    EXPECT_EQ(german.reloadCalendarKey, "Umschalt+F6");
    EXPECT_EQ(german.saveKey, "Strg+S");
    EXPECT_EQ(german.saveText, "Speichern");
    EXPECT_EQ(german.reloadCalendarText, "Kalender neu laden");
    EXPECT_EQ(german.releaseText, "Freigeben");
    EXPECT_EQ(german.releaseKey, "Strg+Umschalt+L");
    EXPECT_EQ(german.contextRelease, "Re&lease\tStrg+Umschalt+L");
    // A key no command of the main window takes: the line binds nothing.
    EXPECT_EQ(german.contextStopFlashingKey, "");
    EXPECT_EQ(german.findKey, "Strg+F");
    // Both would be deaf with one key: the rebound command keeps its own.
    EXPECT_EQ(german.latestKey, "F8");
    EXPECT_EQ(german.unassignKey, "Strg+G");
    EXPECT_EQ(german.contextUnassign, "Unassi&gn\tCTRL+G");
    EXPECT_EQ(german.axis,
              QStringList({"M\u00e4rz", "M\u00e4r", "So", "Woche 1", "Quartal 1", "1. Quartal", "KW 10 - 24"}));
    EXPECT_EQ(german.names, QStringList({"Di", "Mi", "Dienstag", "Donnerstag", "Sonnabend", "Sa", "Oktober", "Okt"}));
    EXPECT_EQ(german.skillConditions, QStringList({"Beliebige Qualifikation", "Alle Qualifikationen", "Im Bereich"}));
    EXPECT_EQ(german.registryFault, dir.File("classes.ini") + ": kein Eintrag [Vorn.Application]");
    EXPECT_EQ(german.noAnswer, "[Vorn.Other] an \"unix:/run/erp.sock\" antwortet nicht (no answer within the "
                               "time-out), siehe " +
                                   dir.File("classes.ini"));

    // Each unreadable line is named once; an empty one is no fault.
    const std::string errlog = CTempDir::Read(dir.File("errlog.txt"));
    for (const char* line : {"Key|Find", "Menu|&Timescale", "Menu|&Options", "Menu|&Help", "Key|Get Latest Data",
                             "Key|Unassign", "Speichern ohne", "Unbekannt=", "99999999999=", "Key|Releese",
                             "Key|Stop Flashing", "Key|99999", "Key|NNNN"}) {
        const std::string named = lineOf(line);
        const size_t first = errlog.find(named);
        EXPECT_NE(first, std::string::npos) << line << "\n" << errlog;
        EXPECT_EQ(errlog.find(named, first + 1), std::string::npos) << line;
    }
    EXPECT_EQ(errlog.find(lineOf("Menu|&View")), std::string::npos);
    EXPECT_EQ(errlog.find(lineOf("Menu|&Start")), std::string::npos);
    EXPECT_EQ(errlog.find(lineOf("   \n")), std::string::npos);
    EXPECT_EQ(errlog.find(", line 1:"), std::string::npos) << errlog;
    EXPECT_NE(errlog.find(lineOf("Key|Get Latest Data") +
                          " another command has the key Ctrl+G; the line is given back and the command keeps F8"),
              std::string::npos)
        << errlog;
    EXPECT_LT(errlog.size(), 2000u);
    // An English text with "=" and "|" in it is a key too.
    EXPECT_EQ(strings::Translate("Window", "a=b|c"), "gleich");
    EXPECT_EQ(strings::Translate("Menu", "a=b|c"), "a=b|c");
}

} // namespace
