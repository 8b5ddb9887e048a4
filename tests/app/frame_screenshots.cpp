// Writes pictures of the main window on a running demo database: the first
// fill with its toolbar, each of the seven views on the demo week, the
// orders again after those switches with a queue row selected, and the help
// window. Run by scripts/demo with SKEDRA_DEMO_SCREENSHOTS set, in the demo
// folder (where "lang" holds the help file), on a virtual display.
//
// usage: app_frame_screenshots OUTDIR login dsn database password setting kwc server
#include "app/activity_log.h"
#include "app/command_line.h"
#include "app/doc.h"
#include "app/erp_link.h"
#include "app/main_frame.h"
#include "app/qt_user_interface.h"
#include "queue/list_ctrl_view.h"
#include "queue/queue_list_ctrl.h"
#include "res/resource.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QTest>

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
        ok &= Save(frame, out + "/view-orders-by-engineer.png");
        frame.OnViewOrdersByConfiguration();
        ok &= Save(frame, out + "/view-orders-by-configuration.png");
        frame.OnViewActivitiesByObjects();
        ok &= Save(frame, out + "/view-activities-by-objects.png");
        frame.OnViewPlannedActivitiesByConfiguration();
        ok &= Save(frame, out + "/view-planned-by-configuration.png");
        frame.OnViewPlannedActivitiesByObjects();
        ok &= Save(frame, out + "/view-planned-by-objects.png");
        frame.OnViewActivitiesByEngineer();
        ok &= Save(frame, out + "/view-activities-by-engineer.png");
        // Activities by Order for the order of the first planned activity,
        // as the Find dialog asks for it.
        std::string orno;
        for (const CActivityRecord& activity : doc.m_boardActivities) {
            orno = activity.orno;
            break;
        }
        if (orno.empty()) {
            std::printf("FAILED: no planned activity to show by order\n");
            ok = false;
        } else {
            frame.m_bOrderFromFind = 1;
            frame.m_workOrder.orno = orno;
            frame.OnViewActivitiesByOrder();
            frame.m_bOrderFromFind = 0;
            ok &= Save(frame, out + "/view-activities-by-order.png");
        }
        // Back to the orders: the row table's widths are the layout's again.
        frame.OnViewOrdersByEngineer();
        if (auto* queue = dynamic_cast<CListCtrlView*>(frame.m_pListView); queue && queue->GetItemCount() > 2) {
            queue->List()->setFocus();
            queue->List()->SelectRow(1);
        }
        ok &= Save(frame, out + "/main-window-after-view-switches.png");
        frame.OnHelp();
        auto* help = frame.findChild<QDialog*>("helpViewer");
        if (!help) {
            std::printf("FAILED: no help window\n");
            ok = false;
        } else {
            help->resize(820, 640);
            QTest::qWait(300);
            const bool saved = help->grab().save(out + "/help-window.png");
            std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(out + "/help-window.png"));
            ok &= saved;
        }
    }
    ui::SetUserInterface(nullptr);
    return ok ? 0 : 1;
}
