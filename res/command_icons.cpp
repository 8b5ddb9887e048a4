#include "res/command_icons.h"

#include "res/command_ids.h"
#include "res/language_pictures.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QStandardPaths>

// The pictures are compiled into this static library and nothing refers to
// them by name, so the linker would drop their registration: it is done here.
static void RegisterIconResources() { Q_INIT_RESOURCE(icons); }

namespace res {
namespace {

struct CCommandIcon {
    int id;
    const char* theme;  // freedesktop icon name, or nullptr
    const char* own;    // our SVG in res/icons, or nullptr
    const char* alternative = nullptr;  // a theme name behind the first
};

// Theme names are the freedesktop icon names, so any desktop theme can
// answer.
constexpr CCommandIcon kIcons[] = {
    {ID_USER_SETTINGS_SAVE, "document-save", nullptr},
    {ID_RELOAD_ALL_DATA, "view-refresh", nullptr},
    {ID_GET_LATEST_DATA, "go-down", nullptr},  // fetch what changed
    {ID_ACTIONS_FIND, "edit-find", nullptr},
    {ID_VIEW_ORDERS_BY_ENGINEER, nullptr, "view-orders-by-engineer"},
    {ID_VIEW_ORDERS_BY_CONFIGURATION, nullptr, "view-orders-by-configuration"},
    {ID_VIEW_ACTIVITIES_BY_ENGINEER, nullptr, "view-activities-by-engineer"},
    {ID_VIEW_ACTIVITIES_BY_OBJECTS, nullptr, "view-activities-by-objects"},
    {ID_VIEW_PLANNED_ACTIVITIES_BY_CONFIGURATION, nullptr, "view-planned-by-configuration"},
    {ID_VIEW_PLANNED_ACTIVITIES_BY_OBJECTS, nullptr, "view-planned-by-objects"},
    {ID_VIEW_ACTIVITIES_BY_ORDER, nullptr, "view-activities-by-order"},
    {ID_TIMESCALE_TODAY, nullptr, "timescale-today"},
    {ID_TIMESCALE_CURRENT_WEEK, nullptr, "timescale-week"},
    {ID_TIMESCALE_CURRENT_MONTH, nullptr, "timescale-month"},
    {ID_TIMESCALE_CURRENT_QUARTER, nullptr, "timescale-quarter"},
    {ID_TIMESCALE_CURRENT_YEAR, nullptr, "timescale-year"},
    {ID_TIMESCALE_CUSTOM, nullptr, "timescale-custom"},
    {ID_SHOW_GANTT, nullptr, "show-board"},
    {ID_SHOW_UNASSIGNED_QUEUE, nullptr, "show-queue"},
    {ID_VIEW_PLANNED_PROGRESS, nullptr, "planned-progress"},
    // Some themes file the help picture under the application's name only.
    {ID_HELP, "help-contents", nullptr, "help-browser"},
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
        for (const int size : {16, 22, 24, 32})
            for (const char* context : {"actions", "apps", "status"}) {
                const QString file =
                    theme + QStringLiteral("%1x%1/").arg(size) + QLatin1String(context) + '/' + name + ".png";
                // Given its size, the file is read when the picture is drawn;
                // without, every file would be decoded now to learn it.
                if (QFile::exists(file)) icon.addFile(file, QSize(size, size));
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

QIcon LoadIcon(const CCommandIcon& entry)
{
    if (const QString file = LanguagePicture(QLatin1String(entry.own ? entry.own : entry.theme)); !file.isEmpty())
        return QIcon(file);
    if (entry.own) {
        static const bool registered = (RegisterIconResources(), true);
        (void)registered;
        return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(entry.own)));
    }
    QIcon icon = ThemeIcon(entry.theme);
    return icon.isNull() && entry.alternative ? ThemeIcon(entry.alternative) : icon;
}

// The picture is looked up (the theme's files searched, the SVG read) when
// it is first drawn or asked about, not when the command is made: the main
// window is made while the first view waits for it, and most menu pictures
// are never shown.
class CDeferredIcon : public QIconEngine {
public:
    explicit CDeferredIcon(const CCommandIcon& entry) : m_entry(entry) {}
    QIconEngine* clone() const override { return new CDeferredIcon(*this); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    // size is already in device pixels here.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }

private:
    const QIcon& Icon()
    {
        if (!m_loaded) {
            m_icon = LoadIcon(m_entry);
            m_loaded = true;
        }
        return m_icon;
    }

    CCommandIcon m_entry;  // a copy: NamedIcon's entry lives no longer than the call
    bool m_loaded = false;
    QIcon m_icon;
};

} // namespace

QIcon CommandIcon(int id)
{
    for (const CCommandIcon& entry : kIcons)
        if (entry.id == id) return QIcon(new CDeferredIcon(entry));  // the icon owns its engine
    return QIcon();
}

QIcon NamedIcon(const char* name, bool own)
{
    if (!name) return QIcon();
    return QIcon(new CDeferredIcon(CCommandIcon{0, own ? nullptr : name, own ? name : nullptr}));
}

} // namespace res
