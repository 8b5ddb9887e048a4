#pragma once
// A drop-down list of icons: the settings pages let the planner pick the
// symbols drawn on bars by their pictures. Each item's text is the decimal
// icon id, which is how items are found; plain strings never enter it.
#include <QComboBox>
#include <QIcon>

class QPainter;

// The program's icon resource of that id; a null icon for an id that names
// none. The bar symbols 184 to 191 are drawn here, one shape and colour each.
QIcon LoadIconResource(int id);

class CIconComboBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int CB_ERR = -1;

    explicit CIconComboBox(QWidget* parent = nullptr);

    // Index of the new item, or -1 when the id names no icon.
    int AddIcon(int iconId);
    int InsertIcon(int index, int iconId);
    // The index selected, CB_ERR for an index outside the list (which
    // clears the selection).
    int SetCurSel(int index);
    // Selects the item of the id, else the first item; CB_ERR on an empty list.
    int SelectIcon(int iconId);
    // The number of items left, CB_ERR for an index outside the list.
    int DeleteString(int index);
    int DeleteIcon(int iconId);
    // Plain strings are refused.
    int AddString(const QString&) { return CB_ERR; }
    int InsertString(int, const QString&) { return CB_ERR; }

    // Draws item's icon centred in rect: -1 (nothing drawn) while nothing is
    // selected, 0 for an empty list, 1 when drawn.
    int DrawItemIcon(QPainter& painter, const QRect& rect, int item) const;
    // Height of one item: the icon and a pixel above and below.
    int MeasureItem() const { return m_nIconHeight + 2; }
    int IconWidth() const { return m_nIconWidth; }
    int IconHeight() const { return m_nIconHeight; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FindIcon(int iconId) const;

    int m_nIconWidth;
    int m_nIconHeight;
};
