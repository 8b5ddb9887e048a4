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

#include <map>
#include <set>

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

QKeySequence ReboundKey(int id, const QString& englishMenuText)
{
    auto key = strings::FindTranslation(kKeyTexts, std::to_string(id));
    if (!key && !englishMenuText.isEmpty())
        key = strings::FindTranslation(kKeyTexts, CommandName(englishMenuText).toStdString());
    // The file's lines were checked when it was read: what is here is a key.
    return key ? QKeySequence(QString::fromStdString(*key)) : QKeySequence();
}

namespace {
// The property of an action whose key is a rebound one: its own key.
constexpr const char* kOwnKey = "skedraOwnKey";
} // namespace

void SetCommandKey(QAction& action, int id, const QString& englishMenuText, const QString& englishKey)
{
    const QKeySequence rebound = ReboundKey(id, englishMenuText);
    if (rebound.isEmpty()) {
        if (!englishKey.isEmpty()) action.setShortcut(QKeySequence(englishKey));
        return;
    }
    action.setShortcut(rebound);
    action.setProperty(kOwnKey, englishKey);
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
                undone.push_back("Key|" + std::to_string(action->data().toInt()) + "=" + key.toStdString() +
                                 ": another command has that key; the command keeps " +
                                 (own.toString().isEmpty() ? std::string("no key") : own.toString().toStdString()));
                action->setShortcut(QKeySequence(own.toString()));
                action->setProperty(kOwnKey, QVariant());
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
