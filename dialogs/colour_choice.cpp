/*
 * Converts stored colours to Qt's and back and asks for a colour, through the replacement function
 * when one is set, otherwise through Qt's dialog.
 */
#include "dialogs/colour_choice.h"

#include <QColorDialog>

namespace {
ColourChooser& Chooser()
{
    static ColourChooser chooser;
    return chooser;
}
} // namespace

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor ColourFromStored(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

int StoredFromColour(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

std::optional<int> ChooseColour(QWidget* parent, int initial)
{
    if (Chooser()) return Chooser()(initial);
    const QColor start = initial < 0 ? QColor(Qt::white) : ColourFromStored(initial);
    const QColor chosen = QColorDialog::getColor(start, parent);
    if (!chosen.isValid()) return std::nullopt;
    return StoredFromColour(chosen);
}

void SetColourChooser(ColourChooser chooser) { Chooser() = std::move(chooser); }
