#pragma once
// The language resource's words for the texts that have no string id: the
// menus, the toolbar's tips, the labels, buttons and titles of the windows,
// the splash. Each is looked up where a widget takes it, by its context and
// its English text, so the tables that hold the texts stay plain English;
// a text the language resource does not name stays English.
#include <QKeySequence>
#include <QLocale>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QWidget;

namespace res {

// The contexts of the keys; a translator's file names them.
inline constexpr const char* kMenuTexts = "Menu";        // menu titles and items, the planning commands
inline constexpr const char* kToolbarTexts = "Toolbar";  // the toolbar's tips
inline constexpr const char* kWindowTexts = "Window";    // titles, labels, buttons, tabs and tips of windows
inline constexpr const char* kSplashTexts = "Splash";    // the lines the splash draws
inline constexpr const char* kColumnTexts = "Column";    // the board's row column titles
inline constexpr const char* kScaleTexts = "Scale";      // the board's time axis: month and day names, its words
inline constexpr const char* kKeyTexts = "Key";          // a command's key: its name or id, then the key sequence

// The language resource's text for english in context, else english.
QString Tr(const char* context, const QString& english);

// A command's name as a Key line names it: its English menu text without
// the underline marker "&" and without the key hint after a tab.
QString CommandName(const QString& englishMenuText);
// The key the language resource binds to the command, by its id or by its
// name (CommandName of englishMenuText); an empty sequence when it binds none.
QKeySequence ReboundKey(int id, const QString& englishMenuText);
// Gives the action its command's key as CommandKey does, and remembers
// englishKey when the key is a rebound one, for KeepKeysUnambiguous.
void SetCommandKey(QAction& action, int id, const QString& englishMenuText, const QString& englishKey);
// A Key line that names no command whose key the window set (SetCommandKey)
// would bind nothing, or show a key in a context menu that runs nothing: it
// is skipped, and one entry names its line for errlog.txt, once a run.
std::vector<std::string> SkipKeyLinesOfNoCommand(const QWidget& window);
// A key Qt finds on two commands of a window runs neither of them, without a
// word. Every rebound key that another command of the window answers to
// goes back to its command's own key, here and in the context menus built
// later; one entry naming its line for each such key, for errlog.txt.
std::vector<std::string> KeepKeysUnambiguous(QWidget& window);
// The text of a command that carries its key itself (a menu bar item, a
// planning command): its translation up to a tab. Qt shows the action's key
// beside it in the language's words, the key that runs the command; a key a
// translator wrote after a tab would be a second one that may not.
QString CommandText(const QString& englishMenuText);
// Where the language file wrote each Key line ("…/resVRQ30.str, line 12"),
// by the command's id or name as the line names it: a key given back is
// named by its line, as every line the program does not follow.
void SetKeyLinePlaces(std::map<std::string, std::string> places);
// A context menu's item text with the rebound key in place of its key hint
// (the text after a tab); the text as it is when the command keeps its key.
QString WithReboundKey(const QString& text, int id, const QString& englishMenuText);

// The planner's language as Qt's locale data has it, set once its language
// resource is read: the month and day names the resource leaves out are the
// locale's. Nothing while the program speaks English.
void SetLanguageLocale(std::optional<QLocale> locale);
std::optional<QLocale> LanguageLocale();

// Puts the language resource's words in place of the English texts a
// window's widgets show: its title, labels, buttons, group titles, tabs and
// tips. A text that is not a key (a value, or a word already translated)
// stays as it is.
void TranslateWindowTexts(QWidget& window);

// From now on every window (a dialog, a message box, the main window) has
// its texts translated when it is shown. Does nothing before the
// application object exists; a second call adds nothing.
void TranslateWindowsWhenShown();

} // namespace res
