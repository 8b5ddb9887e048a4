/*
 * A combo box whose items carry ticks, kept in the model's check state and nowhere else. Mouse
 * clicks and the space bar in the open list are caught by the event filter and end in ToggleCheck,
 * which emits SelChange; SetCheck, meant for code, does not emit it. The closed box paints the
 * ticked texts, and CloseUp follows once for each opening of the list.
 */
#include "dialogs/check_combo_box.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStringList>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <utility>

CCheckComboBox::CCheckComboBox(QWidget* parent) : QComboBox(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    // The list's own item handling would flip a tick on release as well (the
    // delegate) or close the list on it (the popup): the clicks are taken
    // here, before either sees them, so each click flips its tick exactly once.
    view()->viewport()->installEventFilter(this);
    // Mouse events arrive at the viewport but key presses at the view, so both need the filter. A
    // view set later would have neither.
    view()->installEventFilter(this);
}

bool CCheckComboBox::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* list = view();
    if (watched == list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt sends a double click in place of the second press; if it were not recorded, the
        // second of two quick clicks would be lost.
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            const QModelIndex index = list->indexAt(mouse->position().toPoint());
            if (!index.isValid()) break;
            m_pressedRow = index.row();
            // Makes the clicked row current, so a following space bar acts on it.
            list->setCurrentIndex(index);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            // A release uses up the press. One without a press in the list finds -1 and toggles
            // nothing; pressing row 1 and releasing on row 2 toggles neither.
            const int pressed = std::exchange(m_pressedRow, -1);
            const QModelIndex index = list->indexAt(mouse->position().toPoint());
            if (!index.isValid()) break;
            if (index.row() == pressed) ToggleCheck(pressed);
            return true;
        }
        default: break;
        }
    } else if (watched == list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space && list->currentIndex().isValid()) {
            ToggleCheck(list->currentIndex().row());
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CCheckComboBox::AddString(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // The state is set explicitly because the item view draws a check box only where this role
    // holds a value.
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    m_model->appendRow(item);
}

void CCheckComboBox::ResetContent() { m_model->clear(); }

void CCheckComboBox::SetCheck(int index, bool check)
{
    // A row outside the model gives a null item, so the -1 of FindStringExact is ignored here and
    // reads as unticked in GetCheck.
    if (QStandardItem* item = m_model->item(index))
        item->setData(check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

bool CCheckComboBox::GetCheck(int index) const
{
    const QStandardItem* item = m_model->item(index);
    return item && item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

int CCheckComboBox::FindStringExact(const QString& text) const
{
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text) return i;
    return -1;
}

void CCheckComboBox::ToggleCheck(int index)
{
    if (index < 0 || index >= count()) return;
    SetCheck(index, !GetCheck(index));
    // Emitted after the change, so receivers already read the new tick.
    emit SelChange();
}

// Texts come in list order, not in the order of ticking; with nothing ticked the result is empty.
QString CCheckComboBox::DisplayText() const
{
    QStringList ticked;
    for (int i = 0; i < count(); ++i)
        if (GetCheck(i)) ticked << itemText(i);
    return ticked.join(QStringLiteral(", "));
}

void CCheckComboBox::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    // The current item means nothing in a tick list: the box tells what is ticked.
    option->currentText = DisplayText();
    option->currentIcon = QIcon();
}

void CCheckComboBox::SetDroppedWidthFromItems()
{
    // Allows 8 pixels per character: a longest text of 20 characters gives at least 160. It
    // measures the items present now, so call it after filling.
    int longest = 0;
    for (int i = 0; i < count(); ++i) longest = std::max<int>(longest, itemText(i).size());
    view()->setMinimumWidth(longest * 8);
}

void CCheckComboBox::showPopup()
{
    QComboBox::showPopup();
    // Qt opens no list when there are no items, so the flag takes the real visibility.
    m_listOpen = view()->isVisible();
}

void CCheckComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // hidePopup can also be called with the list already closed. The flag is cleared before the
    // signal, so a receiver that calls hidePopup again does not set off a second CloseUp.
    if (std::exchange(m_listOpen, false)) emit CloseUp();
}
