/*
 * Draws the queue's row pictures and hands them out by index. The fixed pictures are painted once
 * at construction; a swatch enters the list as a colour value and is painted when Icon first needs
 * that colour. The length of the colour list decides the next index, so its first four entries are
 * reserved for the fixed pictures.
 */
#include "queue/queue_images.h"

#include <QColor>
#include <QPainter>

namespace {

QColor FromColourValue(int colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

// The parts are not masked, so each must be 0 to 255 or it spills into its neighbour. The amber
// 255, 140, 0 becomes 0x00008CFF.
int ColourValue(int red, int green, int blue) { return (blue << 16) | (green << 8) | red; }

QPixmap FixedRowImage(int index)
{
    QPixmap image(32, 15);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case kImageYes:
        // A tick.
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawLine(11, 8, 14, 11);
        p.drawLine(14, 11, 20, 3);
        break;
    case kImageFlashAssign:
        // Work that waits to be planned: an amber dot.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 140, 0));
        p.drawEllipse(QPointF(16, 7.5), 5, 5);
        break;
    case kImageFlashInterrupt:
        // An interruption that outlasts its limit: a red bar.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 0, 0));
        p.drawRect(11, 3, 10, 9);
        break;
    default:
        break;  // resting: empty
    }
    return image;
}

QPixmap ColourSwatch(int colour)
{
    QPixmap swatch(32, 16);
    swatch.fill(FromColourValue(colour));
    return swatch;
}

CQueueRowImages::CQueueRowImages()
{
    for (int i = 0; i < kFixedRowImages; ++i) m_fixed.emplace_back(FixedRowImage(i));
    Trim();
}

int CQueueRowImages::Colour(int image) const
{
    return image >= kFixedRowImages && image < Count() ? m_colours[image] : -1;
}

int CQueueRowImages::AddSwatch(int colour)
{
    m_colours.push_back(colour);
    return Count() - 1;
}

// The -1 entries keep the first swatch at index 4. Painted swatches stay cached, so a refill
// reuses them.
void CQueueRowImages::Trim() { m_colours.assign(kFixedRowImages, -1); }

QIcon CQueueRowImages::Icon(int image) const
{
    if (image < 0 || image >= Count()) return QIcon();
    if (image < kFixedRowImages) return m_fixed[image];
    const int colour = m_colours[image];
    auto it = m_swatches.find(colour);
    if (it == m_swatches.end()) it = m_swatches.emplace(colour, QIcon(ColourSwatch(colour))).first;
    return it->second;
}
