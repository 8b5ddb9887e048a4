/*
 * Filters typed input down to digits, optionally up to a number of characters. Key presses and
 * input method text arrive by separate handlers, and both apply AcceptsChar and the limit before
 * passing the event to QLineEdit.
 */
#include "dialogs/numeric_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

CNumericEdit::CNumericEdit(QWidget* parent) : QLineEdit(parent)
{
    // Nothing but typed digits gets in: no paste from a menu, no drop.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

bool CNumericEdit::AcceptsChar(QChar c) { return (c >= u'0' && c <= u'9') || c == u'\b'; }

void CNumericEdit::keyPressEvent(QKeyEvent* event)
{
    // Deleting comes first, so it still works when the field is full.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) return QLineEdit::keyPressEvent(event);
    // Clipboard and undo shortcuts arrive as control characters: dropped.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Undo)
        || event->matches(QKeySequence::Redo) || event->matches(QKeySequence::SelectAll)) {
        // Accepting the event without handling it also keeps it from reaching the parent widget.
        event->accept();
        return;
    }
    const QString text = event->text();
    if (text.isEmpty()) return QLineEdit::keyPressEvent(event);  // moving the cursor, Delete
    const bool control = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (text.size() == 1 && AcceptsChar(text[0]) && !control && RoomForOne()) return QLineEdit::keyPressEvent(event);
    event->accept();
}

bool CNumericEdit::RoomForOne() const
{
    // Typing replaces the selection, so selected characters count as free: with limit 3, "120"
    // with one digit selected has room.
    return m_nLimit <= 0 || this->text().size() - selectedText().size() < m_nLimit;
}

void CNumericEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (m_nLimit > 0 && text().size() - selectedText().size() + commit.size() > m_nLimit) {
        event->accept();
        return;
    }
    // A commit goes in whole or not at all: one other character drops it.
    for (QChar c : commit)
        if (!AcceptsChar(c)) {
            event->accept();
            return;
        }
    QLineEdit::inputMethodEvent(event);
}
