#pragma once
// The box of a bar's tooltip: a child of the board view laid over the board,
// letting the mouse through to it, sized from its lines and placed beside
// the pointer within the view.
#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

// The lines of one box.
class CToolTipLines {
public:
    int m_nCount = 0;
    std::vector<QString> m_lines;
    QColor m_crText{0, 0, 0};
    QColor m_crBack{255, 255, 192};
};

class CBoardToolTip : public QWidget {
public:
    explicit CBoardToolTip(QWidget* owner = nullptr);

    // The view the box lies over; its client rectangle bounds the box.
    void SetOwner(QWidget* owner);
    // The box for the pointer at the owner's point (x, y); nothing for no lines.
    void Show(int x, int y, const CToolTipLines& lines, const QString& face);
    // Takes the box away; nothing when none is shown.
    void Hide(int x, int y);
    bool IsShown() const { return m_nHeight != 0 && m_nWidth != 0; }
    // The lines the box shows.
    const std::vector<QString>& Lines() const { return m_lines; }

    // The box's size from the lines, and its rectangle for the point.
    virtual void MeasureLines(const std::vector<QString>& lines);
    virtual void PlaceBox(int x, int y, QRect& box);

    QWidget* m_pOwner = nullptr;
    int m_nHeight = 0;
    int m_nWidth = 0;
    int m_nFontHeight = 14;
    int m_nLines = 0;
    int m_nLongest = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QString> m_lines;
    QColor m_text;
    QColor m_back;
    QString m_face;
};
