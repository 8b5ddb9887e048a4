#pragma once
// CCheckComboBox: a drop-down list with a tick box per item. The ticks are
// set and read by item index. A click on an item (or Space on the current
// one) flips its tick once and raises SelChange; the list stays open for the
// next tick, and closing it raises CloseUp. The bars read the ticks back on
// CloseUp, the capacity calculator on SelChange. The closed box shows what is
// ticked, not the current item.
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
    // What a click on an item does.
    void ToggleCheck(int index);
    // The text of the closed box: the ticked items' texts, ", " between them.
    QString DisplayText() const;
    // The popup's width: the longest item's length in characters times 8 pixels.
    void SetDroppedWidthFromItems();

    void showPopup() override;
    // Raises CloseUp only when an open list closes: Qt also hides the list
    // of a box that a window disables (a progress window over the main
    // window), and the bars would read unchanged ticks back as the
    // planner's choice.
    void hidePopup() override;

signals:
    void SelChange();
    void CloseUp();

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStandardItemModel* m_model;
    int m_pressedRow = -1;  // the item a left press went down on, until its release
    bool m_listOpen = false;
};
