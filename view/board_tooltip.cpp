/*
 * Shows a bar's tooltip as a child widget drawn over its owner. Show measures the lines, fits the
 * box inside the owner and keeps copies of text, colours and face, from which paintEvent later
 * draws. The measured height and width also serve as the shown state, which Hide clears by zeroing
 * them.
 */
#include "view/board_tooltip.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int kFontHeight = 14;
constexpr int kSmallFontHeight = 12;
constexpr int kMargin = 12;
} // namespace

CBoardToolTip::CBoardToolTip(QWidget* owner) : QWidget(owner)
{
    setObjectName("barToolTip");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    SetOwner(owner);
}

void CBoardToolTip::SetOwner(QWidget* owner)
{
    m_pOwner = owner;
    // Qt hides a widget when its parent changes, so an unchanged owner is not set again.
    if (owner && parentWidget() != owner) setParent(owner);
}

void CBoardToolTip::MeasureLines(const std::vector<QString>& lines)
{
    m_nLines = static_cast<int>(lines.size());
    m_nLongest = 0;
    for (const QString& line : lines) m_nLongest = std::max(m_nLongest, static_cast<int>(line.size()));
    // Measured for the full font: a box measured after a shrunken one would
    // otherwise be too short for its lines.
    m_nFontHeight = kFontHeight;
    // Three lines, the longest of 15 characters, give 3 * 13 + 12 = 51 high and 122 wide (122.5
    // cut).
    m_nHeight = m_nLines * (m_nFontHeight - 1) + kMargin;
    m_nWidth = static_cast<int>(10 + 7.5 * m_nLongest);
}

void CBoardToolTip::PlaceBox(int x, int y, QRect& box)
{
    const int left = 0, top = 0;
    const int right = m_pOwner ? m_pOwner->width() : 0, bottom = m_pOwner ? m_pOwner->height() : 0;
    int boxTop;
    if (y + m_nHeight <= bottom) {
        boxTop = y;
    } else if (m_nHeight <= bottom - top - kMargin) {
        // With the owner 400 high, a 51-high box at y = 370 would end at 421, so its top moves up
        // to 337.
        boxTop = bottom - kMargin - m_nHeight;
    } else {
        // Too tall even when moved up: the size is worked out again for the small font, three
        // lines now taking 45, before the width is used below.
        m_nHeight = m_nLines * (kSmallFontHeight - 1) + kMargin;
        m_nWidth = m_nLongest * 7 + 10;
        m_nFontHeight = kSmallFontHeight;
        boxTop = top + 1;
    }
    int boxLeft;
    if (x + m_nWidth <= right)
        boxLeft = x;
    else if (x - m_nWidth > left)
        boxLeft = x - m_nWidth;
    else
        boxLeft = left + 1;
    box = QRect(boxLeft, boxTop, m_nWidth, m_nHeight);
}

void CBoardToolTip::Show(int x, int y, const CToolTipLines& lines, const QString& face)
{
    // Returns before anything changes, so a box already up stays as it is.
    if (lines.m_lines.empty()) return;
    MeasureLines(lines.m_lines);
    QRect box;
    PlaceBox(x, y, box);
    m_lines = lines.m_lines;
    m_text = lines.m_crText;
    m_back = lines.m_crBack;
    m_face = face;
    setGeometry(box);
    raise();
    show();
    update();
}

void CBoardToolTip::Hide(int, int)
{
    if (!IsShown()) return;
    hide();
    m_nHeight = m_nWidth = 0;
}

void CBoardToolTip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_back);
    // A raised edge: light above and left, shadow below and right.
    p.setPen(QColor(255, 255, 255));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(160, 160, 160));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    QFont font(m_face);
    font.setPixelSize(m_nFontHeight);
    font.setWeight(QFont::Normal);
    p.setFont(font);
    p.setPen(m_text);
    const int step = m_nFontHeight - 1;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // At the full font the lines start at 5, 18, 31.
        const int top = 5 + static_cast<int>(i) * step;
        p.drawText(QRect(8, top, r.width() - 8, step + 2), Qt::AlignLeft | Qt::AlignTop, m_lines[i]);
    }
}
