#pragma once
// The queue's row images: four fixed pictures (resting, yes, work to be
// assigned, interruption to be removed) and one colour swatch per row.
#include <QIcon>
#include <QPixmap>

#include <unordered_map>
#include <vector>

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

// The row image list: the four fixed images, then one swatch per written
// row. A swatch is kept as its colour value and drawn once per colour, so a
// long queue does not hold a picture per row; every row still has an image
// index of its own.
class CQueueRowImages {
public:
    CQueueRowImages();

    int Count() const { return static_cast<int>(m_colours.size()); }
    // The colour value a swatch was drawn with; -1 for the fixed images and
    // an index outside the list.
    int Colour(int image) const;
    // Appends a swatch; its index.
    int AddSwatch(int colour);
    // Back to the four fixed images.
    void Trim();
    // The image's picture; a null icon for an index outside the list.
    QIcon Icon(int image) const;

private:
    std::vector<int> m_colours;
    std::vector<QIcon> m_fixed;
    mutable std::unordered_map<int, QIcon> m_swatches;
};
