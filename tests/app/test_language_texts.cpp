// The language resource of the planner's language gives the texts the planner
// reads: the main menu, the context menus, the toolbar's tips, the status
// prompts, the windows' labels, the queue's column titles, the messages and
// the splash. A text the resource does not name, and every text without the
// resource, stays English. One process for the whole test: the resource,
// once read, stays for the rest of the run, as in the program.
#include "frame_fixture.h"
#include "temp_dir.h"

#include "app/language.h"
#include "app/login_dlg.h"
#include "app/qt_user_interface.h"
#include "app/splash_wnd.h"
#include "commands/planning_menu.h"
#include "platform/ui/message_helpers.h"
#include "queue/queue_columns.h"
#include "queue/queue_ids.h"
#include "records/string_table.h"
#include "res/command_ids.h"
#include "res/context_menus.h"
#include "res/resource.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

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
};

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
    for (int i = 0; i < 500 && !box; ++i) {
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
        QMenu* actions = bar->actions().at(1)->menu();
        texts.menuCommand = FindMenuCommand(*actions, ID_ACTIONS_CUT)->text();
        texts.menuItemAfterCommand = FindMenuCommand(*actions, ID_ACTIONS_FIND)->text();
        texts.prompt = FindMenuCommand(*actions, ID_ACTIONS_CUT)->statusTip();
        auto* toolBar = f.frame->findChild<QToolBar*>("toolBar");
        texts.toolTip = ToolbarCommand(*toolBar, ID_RELOAD_ALL_DATA)->toolTip();
        texts.commandToolTip = ToolbarCommand(*toolBar, ID_ACTIONS_CUT)->toolTip();
    }
    QMenu context;
    AppendPlanningMenuItems(context, kOrderActivityMenu);
    texts.contextItem = FindMenuCommand(context, ID_ACTIONS_CUT)->text();
    texts.contextPrompt = FindMenuCommand(context, ID_ACTIONS_CUT)->statusTip();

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
                              "Window|a\\=b|c=gleich\n";
    CTempDir::Write(dir.File("lang/resVRQ30.str"), "# Deutsch\n" + ids + keyed);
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
    // An English text with "=" and "|" in it is a key too.
    EXPECT_EQ(strings::Translate("Window", "a=b|c"), "gleich");
    EXPECT_EQ(strings::Translate("Menu", "a=b|c"), "a=b|c");
}

} // namespace
