#include "res/translate.h"

#include "records/string_table.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace res {
namespace {

QString WindowText(const QString& text) { return text.isEmpty() ? text : Tr(kWindowTexts, text); }

// The setters are called only for a text that changes: a label's new text
// asks its layout again.
void TranslateWidget(QWidget& widget)
{
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (const QString text = WindowText(label->text()); text != label->text()) label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        // A tool button of an action shows the action's text, translated where the action was made.
        auto* tool = qobject_cast<QToolButton*>(button);
        if (!(tool && tool->defaultAction()))
            if (const QString text = WindowText(button->text()); text != button->text()) button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        if (const QString text = WindowText(group->title()); text != group->title()) group->setTitle(text);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            if (const QString text = WindowText(tabs->tabText(i)); text != tabs->tabText(i)) tabs->setTabText(i, text);
    } else if (auto* table = qobject_cast<QTableWidget*>(&widget)) {
        for (int c = 0; c < table->columnCount(); ++c)
            if (QTableWidgetItem* header = table->horizontalHeaderItem(c))
                if (const QString text = WindowText(header->text()); text != header->text()) header->setText(text);
    }
    if (const QString tip = WindowText(widget.toolTip()); tip != widget.toolTip()) widget.setToolTip(tip);
}

class CWindowTextsFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A menu's items are translated where the menu is built.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !qobject_cast<QMenu*>(widget)) TranslateWindowTexts(*widget);
        }
        return false;
    }
};

} // namespace

QString CommandName(const QString& englishMenuText)
{
    QString name = englishMenuText.left(englishMenuText.indexOf(QLatin1Char('\t')));
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // "&&" is a shown ampersand, a single "&" only marks the next letter.
        if (name.at(i) == QLatin1Char('&') && ++i >= name.size()) break;
        out += name.at(i);
    }
    return out;
}

namespace {

// The Key line that rebinds a command: the name it is written under (the
// command's id, else its name) and its key; nothing when none does.
struct SKeyLine {
    std::string name;
    QKeySequence key;
};

// The names of the Key lines given back (KeepKeysUnambiguous) or skipped
// (SkipKeyLinesOfNoCommand): their commands keep their own keys, and a
// context menu built later shows those.
std::set<std::string>& GivenBack()
{
    static std::set<std::string> names;
    return names;
}

std::optional<SKeyLine> FindKeyLine(int id, const QString& englishMenuText)
{
    std::string name = std::to_string(id);
    auto key = strings::FindTranslation(kKeyTexts, name);
    if (!key && !englishMenuText.isEmpty()) {
        name = CommandName(englishMenuText).toStdString();
        key = strings::FindTranslation(kKeyTexts, name);
    }
    if (!key || GivenBack().count(name)) return std::nullopt;
    // The file's lines were checked when it was read: what is here is a key.
    return SKeyLine{std::move(name), QKeySequence(QString::fromStdString(*key))};
}

// The properties of an action whose key is a rebound one: its own key, and
// the name its Key line is written under.
constexpr const char* kOwnKey = "skedraOwnKey";
constexpr const char* kKeyLineName = "skedraKeyLine";
// The name a Key line gives the command of an action whose key was set.
constexpr const char* kCommandName = "skedraCommandName";

std::optional<QLocale>& Locale()
{
    static std::optional<QLocale> locale;
    return locale;
}

std::map<std::string, std::string>& KeyLinePlaces()
{
    static std::map<std::string, std::string> places;
    return places;
}

} // namespace

QKeySequence ReboundKey(int id, const QString& englishMenuText)
{
    const auto line = FindKeyLine(id, englishMenuText);
    return line ? line->key : QKeySequence();
}

void SetKeyLinePlaces(std::map<std::string, std::string> places) { KeyLinePlaces() = std::move(places); }

void SetCommandKey(QAction& action, int id, const QString& englishMenuText, const QString& englishKey)
{
    action.setProperty(kCommandName, CommandName(englishMenuText));
    const auto line = FindKeyLine(id, englishMenuText);
    if (!line) {
        if (!englishKey.isEmpty()) action.setShortcut(QKeySequence(englishKey));
        return;
    }
    action.setShortcut(line->key);
    action.setProperty(kOwnKey, englishKey);
    action.setProperty(kKeyLineName, QString::fromStdString(line->name));
}

std::vector<std::string> SkipKeyLinesOfNoCommand(const QWidget& window)
{
    std::set<std::string> commands;
    for (const QAction* action : window.findChildren<QAction*>()) {
        const QVariant name = action->property(kCommandName);
        if (!name.isValid()) continue;
        commands.insert(std::to_string(action->data().toInt()));
        if (!name.toString().isEmpty()) commands.insert(name.toString().toStdString());
    }
    std::vector<std::string> skipped;
    for (const auto& [name, place] : KeyLinePlaces()) {
        if (commands.count(name) || GivenBack().count(name)) continue;
        // The place only: the name may be a whole line of anything.
        skipped.push_back(place + ": no command of the main window has this name or id; the line is skipped");
        GivenBack().insert(name);
    }
    return skipped;
}

std::vector<std::string> KeepKeysUnambiguous(QWidget& window)
{
    std::vector<std::string> undone;
    // Giving a key back can meet another rebound key: until none is left.
    for (bool changed = true; changed;) {
        changed = false;
        std::map<QString, std::vector<QAction*>> byKey;
        for (QAction* action : window.findChildren<QAction*>())
            if (!action->shortcut().isEmpty())
                byKey[action->shortcut().toString(QKeySequence::PortableText)].push_back(action);
        for (const auto& [key, actions] : byKey) {
            std::set<int> commands;
            for (const QAction* action : actions) commands.insert(action->data().toInt());
            if (commands.size() < 2) continue;
            for (QAction* action : actions) {
                const QVariant own = action->property(kOwnKey);
                if (!own.isValid()) continue;
                // Named by its line, as every line of the file the program does not follow.
                const std::string name = action->property(kKeyLineName).toString().toStdString();
                const auto place = KeyLinePlaces().find(name);
                const std::string where =
                    place != KeyLinePlaces().end() ? place->second : std::string(kKeyTexts) + "|" + name;
                const std::string entry =
                    where + ": another command has the key " + key.toStdString() +
                    "; the line is given back and the command keeps " +
                    (own.toString().isEmpty() ? std::string("no key") : own.toString().toStdString());
                // A command on the menu and the toolbar alike has one line.
                if (std::find(undone.begin(), undone.end(), entry) == undone.end()) undone.push_back(entry);
                GivenBack().insert(name);
                action->setShortcut(QKeySequence(own.toString()));
                action->setProperty(kOwnKey, QVariant());
                action->setProperty(kKeyLineName, QVariant());
                changed = true;
            }
        }
    }
    return undone;
}

QString WithReboundKey(const QString& text, int id, const QString& englishMenuText)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0) return text;
    const QKeySequence rebound = ReboundKey(id, englishMenuText);
    if (rebound.isEmpty()) return text;
    return text.left(tab + 1) + rebound.toString(QKeySequence::NativeText);
}

QString CommandText(const QString& englishMenuText)
{
    const QString text = Tr(kMenuTexts, englishMenuText);
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0) return text;
    const QString name = text.left(tab);
    return name.trimmed().isEmpty() ? englishMenuText : name;
}

void SetLanguageLocale(std::optional<QLocale> locale) { Locale() = std::move(locale); }

std::optional<QLocale> LanguageLocale() { return Locale(); }

QString Tr(const char* context, const QString& english)
{
    if (english.isEmpty()) return english;
    return QString::fromStdString(strings::Translate(context, english.toStdString()));
}

void TranslateWindowTexts(QWidget& window)
{
    if (!strings::HasTranslations()) return;
    if (const QString title = WindowText(window.windowTitle()); title != window.windowTitle())
        window.setWindowTitle(title);
    for (QWidget* widget : window.findChildren<QWidget*>())
        // A window among the children is translated when it is shown itself.
        if (widget->window() == &window) TranslateWidget(*widget);
}

void TranslateWindowsWhenShown()
{
    static QPointer<QObject> filter;
    if (filter || !qApp) return;
    filter = new CWindowTextsFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace res
