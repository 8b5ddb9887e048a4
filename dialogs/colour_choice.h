#pragma once
// Colours of the settings as the system stores them (0x00BBGGRR) and the
// colour dialog the pages open. Tests replace the dialog by a script.
#include <QColor>

#include <functional>
#include <optional>

class QWidget;

QColor ColourFromStored(int value);
int StoredFromColour(const QColor& colour);

// The system colour dialog, started at initial (-1: no initial colour); the
// stored value of the chosen colour, nullopt on Cancel. Black is returned
// as 0: each caller decides what black means for it.
std::optional<int> ChooseColour(QWidget* parent, int initial);

// Replaces the dialog (empty function: the real dialog again).
using ColourChooser = std::function<std::optional<int>(int initial)>;
void SetColourChooser(ColourChooser chooser);
