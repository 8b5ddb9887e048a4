/*
 * Keeps each tick in its model item's check-state role, so SetCheck, GetCheck and ToggleCheck work
 * on one stored value and no separate list of ticks has to follow the items.
 */
#include "dialogs/check_list_combo.h"

#include <QAbstractItemView>
#include <QStandardItemModel>

CCheckListCombo::CCheckListCombo(QWidget* parent) : QComboBox(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    connect(view(), &QAbstractItemView::pressed, this, [this](const QModelIndex& index) { ToggleCheck(index.row()); });
}

void CCheckListCombo::AddString(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Qt::Unchecked, Qt::CheckStateRole);
    m_model->appendRow(item);
}

void CCheckListCombo::ResetContent() { m_model->clear(); }

void CCheckListCombo::SetCheck(int index, bool check)
{
    // item() gives null for an index outside the list, so such a call changes nothing. SelChange
    // is not raised from here.
    if (QStandardItem* item = m_model->item(index))
        item->setData(check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

bool CCheckListCombo::GetCheck(int index) const
{
    const QStandardItem* item = m_model->item(index);
    return item && item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

int CCheckListCombo::FindStringExact(const QString& text) const
{
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text) return i;
    return -1;
}

void CCheckListCombo::ToggleCheck(int index)
{
    if (index < 0 || index >= count()) return;
    SetCheck(index, !GetCheck(index));
    // The tick is already flipped at this point, so a slot that calls GetCheck reads the new
    // state.
    emit SelChange();
}
