#include "res/language_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace res {
namespace {

QString& Folder()
{
    static QString folder;
    return folder;
}

} // namespace

void SetLanguagePictures(const QString& folder) { Folder() = folder; }

QString LanguagePicture(const QString& name)
{
    if (Folder().isEmpty() || name.isEmpty()) return {};
    for (const char* extension : {".svg", ".png", ".bmp"}) {
        const QString file = QDir(Folder()).filePath(name + QLatin1String(extension));
        // A file that is no picture would leave a blank where the program's own one is.
        if (QFileInfo(file).isFile() && QImageReader(file).canRead()) return file;
    }
    return {};
}

} // namespace res
