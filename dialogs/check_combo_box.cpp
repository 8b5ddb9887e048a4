#include "dialogs/check_combo_box.h"

#include <QAbstractItemView>
#include <QStandardItemModel>

#include <algorithm>

CCheckComboBox::CCheckComboBox(QWidget* parent) : QComboBox(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    // A press on an item flips its tick; the list closes on release.
    connect(view(), &QAbstractItemView::pressed, this, [this](const QModelIndex& index) { ToggleCheck(index.row()); });
}

void CCheckComboBox::AddString(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    m_model->appendRow(item);
}

void CCheckComboBox::ResetContent() { m_model->clear(); }

void CCheckComboBox::SetCheck(int index, bool check)
{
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
    emit SelChange();
}

void CCheckComboBox::SetDroppedWidthFromItems()
{
    int longest = 0;
    for (int i = 0; i < count(); ++i) longest = std::max<int>(longest, itemText(i).size());
    view()->setMinimumWidth(longest * 8);
}

void CCheckComboBox::hidePopup()
{
    QComboBox::hidePopup();
    emit CloseUp();
}
