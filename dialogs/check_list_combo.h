#pragma once
// A drop-down list with a tick box per item, for the capacity calculator's
// availability types. A press on an item flips its tick and raises
// SelChange, where the dialog reads the ticks back.
#include <QComboBox>

class QStandardItemModel;

class CCheckListCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CCheckListCombo(QWidget* parent = nullptr);

    void AddString(const QString& text);
    void ResetContent();
    void SetCheck(int index, bool check);
    bool GetCheck(int index) const;
    // The index of the item whose text is exactly text; -1 when none.
    int FindStringExact(const QString& text) const;
    // What a press on an item does.
    void ToggleCheck(int index);

signals:
    void SelChange();

private:
    QStandardItemModel* m_model;
};
