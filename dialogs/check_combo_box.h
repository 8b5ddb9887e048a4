#pragma once
// CCheckComboBox: a drop-down list with a tick box per item. The ticks are
// set and read by item index. A press on an item flips its tick and raises
// SelChange; closing the list raises CloseUp. The bars read the ticks back
// on CloseUp, the capacity calculator on SelChange.
#include <QComboBox>

class QStandardItemModel;

class CCheckComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CCheckComboBox(QWidget* parent = nullptr);

    void AddString(const QString& text);
    void ResetContent();
    void SetCheck(int index, bool check);
    bool GetCheck(int index) const;
    // The index of the item whose text is exactly text; -1 when none.
    int FindStringExact(const QString& text) const;
    // What a press on an item does.
    void ToggleCheck(int index);
    // The popup's width: the longest item's length in characters times 8 pixels.
    void SetDroppedWidthFromItems();

    void hidePopup() override;

signals:
    void SelChange();
    void CloseUp();

private:
    QStandardItemModel* m_model;
};
