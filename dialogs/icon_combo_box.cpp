/*
 * Offers a fixed range of icon ids as pictures in a combo box, both in the closed box and in the
 * open list. The icons are painted at run time and stored as ordinary combo items whose text is
 * the decimal id, and lookups compare that text. The list's delegate and paintEvent both draw
 * through DrawItemIcon, which paints nothing until the box has a selection. Inserting leaves an
 * unselected box unselected, so callers fill the list first and then call SetCurSel or SelectIcon.
 */
#include "dialogs/icon_combo_box.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {
constexpr int kIconSize = 32;  // the system's standard icon size

// Bar symbols: a shape and a colour per id, so that every choice is told
// apart at a glance.
QPixmap DrawSymbol(int id)
{
    QPixmap pixmap(kIconSize, kIconSize);
    // A new pixmap starts with undefined pixels, so it is cleared before the shape goes on.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor colours[] = {Qt::red, QColor(255, 140, 0), Qt::darkGreen, Qt::blue,
                                     Qt::magenta, Qt::darkCyan, Qt::black, QColor(128, 64, 0)};
    // Ids start at 184, so 186 takes entry 2, dark green. The table has eight entries, and the
    // range check in LoadIconResource keeps the index within 0 to 7.
    const QColor colour = colours[id - 184];
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour);
    const QRectF r(6, 6, 20, 20);
    QPainterPath path;
    switch (id) {
    case 184: path.addRect(r); break;
    case 185: path.addEllipse(r); break;
    case 186:
        path.moveTo(16, 5);
        path.lineTo(27, 26);
        path.lineTo(5, 26);
        path.closeSubpath();
        break;
    case 187:
        path.moveTo(16, 4);
        path.lineTo(28, 16);
        path.lineTo(16, 28);
        path.lineTo(4, 16);
        path.closeSubpath();
        break;
    case 188:
        path.addRect(13, 5, 6, 22);
        path.addRect(5, 13, 22, 6);
        // The two bars overlap in the middle, and the default odd-even rule would leave a hole
        // there.
        path.setFillRule(Qt::WindingFill);
        break;
    case 189:
        path.addRect(14, 5, 5, 15);
        path.addEllipse(14, 22, 5, 5);
        break;
    case 190:
        path.addEllipse(r);
        // The default odd-even rule is what makes this a ring: the inner circle lies inside the
        // outer one and stays unfilled.
        path.addEllipse(QRectF(11, 11, 10, 10));
        break;
    case 191:
        path.moveTo(5, 5);
        path.lineTo(27, 5);
        path.lineTo(5, 27);
        path.lineTo(27, 27);
        // The corners are joined crosswise, so the outline crosses itself in the middle and gives
        // an hourglass.
        path.closeSubpath();
        break;
    }
    p.drawPath(path);
    return pixmap;
}

// Items of the open list: their background, and their icon once the box
// has a selection.
class CIconItemDelegate : public QStyledItemDelegate {
public:
    explicit CIconItemDelegate(CIconComboBox* box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        // The background is filled even when DrawItemIcon then draws nothing, so a row never keeps
        // old pixels.
        painter->fillRect(option.rect, selected ? pal.highlight() : pal.base());
        m_box->DrawItemIcon(*painter, option.rect, index.row());
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(pal.text().color(), 1, Qt::DotLine));
            // A one-pixel outline reaches one pixel past the rectangle's width and height, hence
            // the shrinking by one.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {m_box->IconWidth() + 4, m_box->MeasureItem()};
    }

private:
    CIconComboBox* m_box;
};
} // namespace

QIcon LoadIconResource(int id)
{
    if (id < 184 || id > 191) return {};
    return QIcon(DrawSymbol(id));
}

CIconComboBox::CIconComboBox(QWidget* parent)
    : QComboBox(parent), m_nIconWidth(kIconSize), m_nIconHeight(kIconSize)
{
    // The box is the delegate's parent and deletes it, so m_box needs no ownership of its own.
    setItemDelegate(new CIconItemDelegate(this));
    setIconSize(QSize(m_nIconWidth, m_nIconHeight));
    setMinimumHeight(MeasureItem() + 4);
}

int CIconComboBox::InsertIcon(int index, int iconId)
{
    const QIcon icon = LoadIconResource(iconId);
    if (icon.isNull()) return CB_ERR;
    // An index outside 0 to count() appends: with three items, both -1 and 7 become 3.
    if (index < 0 || index > count()) index = count();
    // Adding never selects: the list keeps no selection until one is made.
    const bool none = currentIndex() < 0;
    insertItem(index, icon, QString::number(iconId));
    // QComboBox selects the first item put into an empty list by itself, which is undone here.
    if (none) setCurrentIndex(-1);
    return index;
}

int CIconComboBox::AddIcon(int iconId) { return InsertIcon(count(), iconId); }

int CIconComboBox::SetCurSel(int index)
{
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        return CB_ERR;
    }
    setCurrentIndex(index);
    return index;
}

int CIconComboBox::FindIcon(int iconId) const
{
    const QString text = QString::number(iconId);
    // With the same id in the list twice, the first one is found, selected or deleted.
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text) return i;
    return -1;
}

int CIconComboBox::SelectIcon(int iconId)
{
    int index = FindIcon(iconId);
    // On an empty list the index stays -1, which SetCurSel turns into CB_ERR.
    if (index < 0 && count() > 0) index = 0;
    return SetCurSel(index);
}

int CIconComboBox::DeleteString(int index)
{
    if (index < 0 || index >= count()) return CB_ERR;
    removeItem(index);
    return count();
}

int CIconComboBox::DeleteIcon(int iconId)
{
    const int index = FindIcon(iconId);
    if (index < 0) return CB_ERR;
    return DeleteString(index);
}

int CIconComboBox::DrawItemIcon(QPainter& painter, const QRect& rect, int item) const
{
    if (currentIndex() < 0) return -1;
    if (count() == 0 || item < 0 || item >= count()) return 0;
    const QIcon icon = itemIcon(item);
    // Half the icon is taken from the middle of the rectangle: an item 36 wide and 34 high at 0, 0
    // gives x = 18 - 16 = 2 and y = 17 - 16 = 1.
    const int x = rect.left() + rect.width() / 2 - m_nIconWidth / 2;
    const int y = rect.top() + rect.height() / 2 - m_nIconHeight / 2;
    icon.paint(&painter, QRect(x, y, m_nIconWidth, m_nIconHeight), Qt::AlignCenter,
               isEnabled() ? QIcon::Normal : QIcon::Disabled);
    return 1;
}

void CIconComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style must draw only the frame and arrow: the text is a lookup key, and the icon is
    // centred separately below.
    option.currentIcon = QIcon();
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawItemIcon(painter, field, currentIndex());
}
