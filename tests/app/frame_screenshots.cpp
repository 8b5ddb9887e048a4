// Writes pictures of the main window on a running demo database: the first
// fill (Service Orders by Engineer, board above queue), a configuration
// view, where the queue row is hidden, the activities, and the orders again
// after those switches with a queue row selected. Run by scripts/demo with
// SKEDRA_DEMO_SCREENSHOTS set, in the demo folder, on a virtual display.
//
// usage: app_frame_screenshots OUTDIR login dsn database password setting kwc server
#include "app/activity_log.h"
#include "app/command_line.h"
#include "app/doc.h"
#include "app/erp_link.h"
#include "app/main_frame.h"
#include "app/qt_user_interface.h"
#include "queue/list_ctrl_view.h"
#include "res/resource.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>

namespace {

// The window as grabbed, under a title strip with its window text: a
// virtual display has no window manager to draw one.
bool Save(CMainFrame& frame, const QString& file)
{
    QTest::qWait(500);
    const QPixmap client = frame.grab();
    QPixmap image(client.width(), client.height() + 24);
    image.fill(QColor(0, 84, 147));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(8, 0, image.width() - 16, 24), Qt::AlignVCenter | Qt::AlignLeft, frame.windowTitle());
    painter.drawPixmap(0, 24, client);
    painter.end();
    const bool ok = image.save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 9) {
        std::fprintf(stderr, "usage: app_frame_screenshots OUTDIR login dsn database password setting kwc server\n");
        return 2;
    }
    CAppCommandLineInfo cmd;
    cmd.Parse({argv[2], argv[3], argv[4], argv[5], "0", argv[6], argv[7], argv[8]});
    cmd.m_bShowSplash = false;
    const QString out = argv[1];
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(9);
    QApplication::setFont(base);
    res::RegisterStrings();
    CQtUserInterface userInterface;
    ui::SetUserInterface(&userInterface);
    CActivityLog log("/dev/null");
    CSkedraDoc doc(cmd, log, CreateErpLink());
    if (int rc = doc.StartSession(); rc != 0) return rc;
    bool ok = true;
    {
        CMainFrame frame(doc, true);
        frame.resize(1600, 900);
        frame.show();
        QTest::qWait(200);
        frame.LoadInitialView();
        ok &= Save(frame, out + "/main-window.png");
        frame.OnViewOrdersByConfiguration();
        ok &= Save(frame, out + "/main-window-configuration.png");
        frame.OnViewActivitiesByEngineer();
        ok &= Save(frame, out + "/main-window-activities.png");
        // Back to the orders: the row table's widths are the layout's again.
        frame.OnViewOrdersByEngineer();
        auto* queue = dynamic_cast<CListCtrlView*>(frame.m_pListView);
        if (queue && queue->GetItemCount() > 2) {
            queue->List()->setFocus();
            queue->List()->topLevelItem(1)->setSelected(true);
        }
        ok &= Save(frame, out + "/main-window-after-view-switches.png");
    }
    ui::SetUserInterface(nullptr);
    return ok ? 0 : 1;
}
