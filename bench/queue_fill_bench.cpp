// The queue's fill of 20,000 unassigned orders (every column written, as the
// view load does it): the queue view over its table model against the same
// cells written as a widget item per row with a text, sort key and image per
// cell and a swatch picture per row. Prints, side by side in one run, the
// best fill times and the heap each row holds once filled (goal: at most
// 1 KiB per row).
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_queue_fill [ROWS [model]]
// ("model" fills the model alone, for a profiler).
#include "bench/bench_clock.h"
#include "queue/list_ctrl_view.h"
#include "queue/queue_images.h"
#include "queue/queue_model.h"

#include <QApplication>
#include <QTreeWidget>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

class CBenchHost : public IQueueHost {
public:
    const CUserSettings& Settings() const override { return settings; }
    COrderList& QueueOrders() override { return orders; }
    CActivityList& QueueActivities() override { return activities; }
    int ErpVersion() const override { return 5; }
    int PlanningMethod() const override { return 10; }
    int MaxInterruptionHours() const override { return 0; }
    std::string DurationUnit() override { return "h"; }
    int GetPriorityColor(const CDateTime&, double&) override { return -1; }
    int GetPriorityColorForSpan(const CDateTime&, const CDateTime&, double&) override { return -1; }
    int GetServiceTypeColor(const std::string&) override { return -1; }
    bool GetOrders(std::vector<COrderRecord>&) override { return false; }
    std::vector<std::string> FilterNames() const override { return {}; }
    int CurrentFilter() const override { return -1; }
    int ViewType() const override { return 0; }
    void BeginBusy() override {}
    void EndBusy() override {}
    bool FlashingActive() const override { return false; }
    bool BoardShown() const override { return true; }
    bool QueueShown() const override { return true; }
    CDateTime Now() const override { return CDateTime(2024, 3, 4, 8, 0, 0); }
    bool ClipboardOffers(const std::string&) const override { return false; }
    QAction* PlanningAction(int) override { return nullptr; }
    void RunFrameCommand(int) override {}
    void ActivitiesByOrder() override {}

    CUserSettings settings;
    COrderList orders;
    CActivityList activities;
};

COrderRecord MakeOrder(int n)
{
    COrderRecord o;
    char orno[16];
    std::snprintf(orno, sizeof orno, "SQ%07d", n);
    o.orno = orno;
    o.ccfg = "CF" + std::to_string(n % 1000);
    o.cfgDescription = "Installation " + std::to_string(n % 1000);
    o.nama = "Site " + std::to_string(n % 1000);
    o.namc = "Damrak";
    o.hono = std::to_string(n % 200);
    o.name = "Amsterdam";
    o.pstc = "1012 AB";
    o.ordt = CDateTime(2024, 2, 20, 0, 0, 0);
    o.osta = n % 3 == 0 ? 10 : 5;
    o.cwoc = "AMS";
    o.ordu = 1.0;
    o.tvdu = 0.5;
    o.pstm = CDateTime(2024, 3, 4 + n % 20, 8 + n % 9, 0, 0);
    o.pftm = CDateTime(2024, 3, 4 + n % 20, 9 + n % 9, 0, 0);
    o.estm = CDateTime(2024, 3, 4, 7, 0, 0);
    o.lftm = CDateTime(2024, 3, 29, 18, 0, 0);
    o.stna = "Customer " + std::to_string(n % 97);
    return o;
}

// Bytes the heap has handed out.
long long HeapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

// The cells written as a widget item per row: what the queue did before its model.
void FillItems(QTreeWidget& list, CListCtrlView& view, CBenchHost& host)
{
    list.clear();
    const int count = view.GetColumnCount();
    QueueColumnTable columns{};
    for (int c = 0; c < count; ++c) columns[c] = view.Column(c);
    // The fixed images drawn once and shared; a swatch drawn for every row.
    std::vector<QPixmap> fixed;
    for (int i = 0; i < kFixedRowImages; ++i) fixed.push_back(FixedRowImage(i));
    std::vector<QPixmap> swatches;
    for (const COrderRecord& order : host.orders) {
        auto* item = new QTreeWidgetItem;
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
        item->setData(1, kFlashRole, 0);
        list.insertTopLevelItem(list.topLevelItemCount(), item);
        item->setData(0, kImageRole, 4);
        swatches.push_back(ColourSwatch(host.settings.cfro));
        item->setIcon(0, QIcon(swatches.back()));
        item->setText(0, " ");
        item->setText(1, QString());
        item->setData(1, kImageRole, 0);
        item->setIcon(1, QIcon(fixed[kImageResting]));
        for (int c = 2; c < count; ++c) {
            const QueueCell cell = OrderCell(order, columns[c].keyId);
            item->setText(c, QString::fromStdString(cell.text));
            item->setData(c, kSortKeyRole, cell.hasKey ? QVariant(cell.key) : QVariant());
            if (columns[c].mask == kMaskTextImage && cell.image >= 0) {
                item->setData(c, kImageRole, cell.image);
                item->setIcon(c, QIcon(fixed[cell.image]));
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const bool modelOnly = argc > 2 && std::string(argv[2]) == "model";
    CBenchHost host;
    host.settings.dspr = 0;  // fill order: the fill alone is measured
    for (int n = 1; n <= rows; ++n) host.orders.Add(MakeOrder(n));

    CListCtrlView view(host);
    view.SetupColumns(0);
    view.SetupOrderColumns();
    QTreeWidget list;
    list.setColumnCount(view.GetColumnCount());

    constexpr int kRuns = 3;
    double model = std::numeric_limits<double>::max(), items = model;
    long long modelBytes = 0, itemBytes = 0;
    for (int run = 0; run < kRuns; ++run) {
        view.SetupOrderColumns();
        view.TrimImageList();
        long long before = HeapInUse();
        auto start = std::chrono::steady_clock::now();
        view.FillOrders();
        model = std::min(model, bench::Seconds(start));
        modelBytes = HeapInUse() - before;

        if (modelOnly) continue;
        list.clear();
        before = HeapInUse();
        start = std::chrono::steady_clock::now();
        FillItems(list, view, host);
        items = std::min(items, bench::Seconds(start));
        itemBytes = HeapInUse() - before;
    }
    std::printf("queue fill, %d orders of %d columns: table model %.0f ms, widget items %.0f ms: ratio %.2f\n", rows,
                view.GetColumnCount(), model * 1000, items * 1000, model / items);
    std::printf("  heap per row: table model %.0f bytes, widget items %.0f bytes (goal at most 1024)\n",
                static_cast<double>(modelBytes) / rows, static_cast<double>(itemBytes) / rows);
    return 0;
}
