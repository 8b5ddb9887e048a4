#include "res/command_icons.h"

#include <QFile>
#include <QStandardPaths>

namespace res {
namespace {

struct CCommandIcon {
    int id;
    const char* theme;  // freedesktop icon name, or nullptr
    const char* own;    // our SVG in res/icons, or nullptr
    const char* alternative = nullptr;  // a theme name behind the first
};

// Theme names come from the freedesktop naming specification, so any
// desktop theme can answer.
constexpr CCommandIcon kIcons[] = {
    {32775, "document-save", nullptr},                    // Save User Settings
    {32772, "view-refresh", nullptr},                     // Reload All Data
    {32935, "go-down", nullptr},                          // Get Latest Data: fetch what changed
    {32778, "edit-cut", nullptr},
    {32779, "edit-copy", nullptr},
    {32780, "edit-paste", nullptr},
    {32898, "edit-find", nullptr},
    {32783, "appointment-new", nullptr},
    {32784, nullptr, "appointment-remove"},
    {32781, "media-playback-pause", nullptr},             // Interrupt
    {32782, "media-playback-start", nullptr},             // Remove Interruption: work goes on
    {32785, "mail-forward", nullptr},                     // Release to the field
    {32788, nullptr, "view-orders-by-engineer"},
    {32790, nullptr, "view-orders-by-configuration"},
    {32789, nullptr, "view-activities-by-engineer"},
    {32791, nullptr, "view-activities-by-objects"},
    {32792, nullptr, "view-planned-by-configuration"},
    {32819, nullptr, "view-planned-by-objects"},
    {32911, nullptr, "view-activities-by-order"},
    {32794, nullptr, "timescale-today"},
    {32795, nullptr, "timescale-week"},
    {32796, nullptr, "timescale-month"},
    {32797, nullptr, "timescale-quarter"},
    {32798, nullptr, "timescale-year"},
    {32799, nullptr, "timescale-custom"},
    {32912, nullptr, "show-board"},
    {32913, nullptr, "show-queue"},
    {32932, nullptr, "planned-progress"},
    // Some themes file the help picture under the application's name only.
    {57670, "help-contents", nullptr, "help-browser"},
};

// The bundled theme's pictures of a name, at each size it is drawn for.
// Qt asks a theme's parents only when the desktop's theme names none (most
// inherit "hicolor"), so the bundled theme is looked up here, not as a parent.
QIcon BundledIcon(const QString& name)
{
    // Qt's search paths come from the platform, and some platforms (the
    // offscreen one of the tests) give none of the system's.
    QStringList roots = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        roots << data + QStringLiteral("/icons");
    QIcon icon;
    for (const QString& root : roots) {
        const QString theme = root + QStringLiteral("/Tango/");
        for (const char* size : {"16x16", "22x22", "24x24", "32x32"})
            for (const char* context : {"actions", "apps", "status"}) {
                const QString file = theme + QLatin1String(size) + '/' + QLatin1String(context) + '/' + name + ".png";
                if (QFile::exists(file)) icon.addFile(file);
            }
        if (!icon.isNull()) break;
    }
    return icon;
}

QIcon ThemeIcon(const char* name)
{
    const QString themeName = QLatin1String(name);
    QIcon icon = QIcon::fromTheme(themeName);
    return icon.isNull() ? BundledIcon(themeName) : icon;
}

} // namespace

QIcon CommandIcon(int id)
{
    for (const CCommandIcon& entry : kIcons) {
        if (entry.id != id) continue;
        if (entry.own) return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(entry.own)));
        QIcon icon = ThemeIcon(entry.theme);
        return icon.isNull() && entry.alternative ? ThemeIcon(entry.alternative) : icon;
    }
    return QIcon();
}

} // namespace res
