#pragma once
// The queue's row images: four fixed pictures (resting, yes, work to be
// assigned, interruption to be removed) and one colour swatch per row.
#include <QPixmap>

inline constexpr int kImageResting = 0;  // also "No"
inline constexpr int kImageYes = 1;
inline constexpr int kImageFlashAssign = 2;
inline constexpr int kImageFlashInterrupt = 3;
inline constexpr int kFixedRowImages = 4;

// One of the four fixed images, 32 x 15.
QPixmap FixedRowImage(int index);
// A 32 x 16 swatch of a colour value 0x00BBGGRR.
QPixmap ColourSwatch(int colour);
// The colour value 0x00BBGGRR of an RGB colour.
int ColourValue(int red, int green, int blue);
