#pragma once
// The pictures a language brings: files in a folder beside its language
// file, looked up by a picture's name before the program's own pictures
// (the toolbar's and the splash). Without a language, or for a name the
// folder lacks, the program's own pictures stay.
#include <QString>

namespace res {

// From now on pictures are looked up in folder first; "" for none.
void SetLanguagePictures(const QString& folder);
// The language's file of the picture name ("<name>.svg", else ".png", else
// ".bmp"), when there is one that can be read; "" otherwise.
QString LanguagePicture(const QString& name);

} // namespace res
