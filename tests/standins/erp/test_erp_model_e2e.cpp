// The ERP stand-in's model behind the real board: what a planner's drop and
// drag leave in the database and on the board is work of its own length,
// with each activity and assignment line on its own times.
#include "support/board_e2e.h"

#include "board/board_values.h"
#include "commands/queue_drag_row.h"
#include "queue/list_ctrl_view.h"
#include "records/board_date.h"
#include "records/convert.h"
#include "records/status.h"
#include "records/view_type.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::string Trimmed(const std::string& s) { return TrimRight(TrimLeft(s)); }

class ErpModelEndToEnd : public testsupport::BoardEndToEnd {
protected:
    // Seconds since 1970 of a timestamp column, as the database holds it.
    long Epoch(const std::string& column, const std::string& table, const std::string& where)
    {
        return StrToLong(Scalar("SELECT EXTRACT(EPOCH FROM " + column + ")::bigint FROM " + table + " WHERE " + where));
    }
    // "start finish" in seconds of each row, in key order.
    std::vector<std::pair<long, long>> Spans(const std::string& table, const std::string& orno, const char* order)
    {
        std::vector<std::pair<long, long>> spans;
        const int rows = std::atoi(Scalar("SELECT count(*) FROM " + table + " WHERE orno = '" + orno + "'").c_str());
        for (int i = 0; i < rows; ++i) {
            const std::string where = "orno = '" + orno + "' ORDER BY " + order + " OFFSET " + std::to_string(i) +
                                      " LIMIT 1";
            spans.emplace_back(Epoch("pstm", table, where), Epoch("pftm", table, where));
        }
        return spans;
    }

    // The queue row dragged and let go over the row at the time, delivered
    // to the board as the drag delivers it (offscreen, a drag ends at once).
    void DropQueueRow(int queueRow, int row, const CDateTime& at)
    {
        CSchedBoardCtrl& b = Board();
        b.SetTopRow(row);
        b.SetScaleStart(0, QString::fromStdString(FormatBoardDate(CDateTime(at.Value() - 1.0 / 24, EDateStatus::Valid))));
        QCoreApplication::processEvents();
        const QPoint point(static_cast<int>(b.XOfTime(board::ToBoardTime(at))) + 1, b.RowTop(row) + b.RowHeightPx() / 2);
        QMimeData mime;
        Queue().AddDragRow(mime, queueRow);
        ASSERT_TRUE(mime.hasFormat(kQueueRowMimeType));
        QWidget* target = b.viewport();
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(point, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(point, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCoreApplication::processEvents();
    }
};

} // namespace

// A queue order (never planned, two activities) dropped on an engineer's row:
// the bar, the order row and its activities take the order's duration in
// hours, the activities one after the other.
TEST_F(ErpModelEndToEnd, AQueueOrderDroppedOnAnEngineerBecomesABarOfItsLength)
{
    Show(kOrdersByEngineer);
    std::string orno;
    for (const COrderRecord& o : Doc().m_queueOrders)
        if (o.osta == kWorkFree && o.ityn == 0 && !o.pstm.IsValid() && QueueRow(o.orno) >= 0) {
            orno = Trimmed(o.orno);
            break;
        }
    ASSERT_FALSE(orno.empty());
    const double hours = StrToDouble(Scalar("SELECT ordu FROM tssoc200 WHERE orno = '" + orno + "'"));
    ASSERT_GT(hours, 0);
    const long length = std::lround(hours * 3600);
    const int row = Board().FindEngineerRow("E00002");
    ASSERT_GE(row, 0);

    DropQueueRow(QueueRow(orno), row, CDateTime(2024, 3, 5, 10, 0, 0));

    const int bar = FindBar(orno);
    ASSERT_GE(bar, 0) << ::testing::PrintToString(m_script.MessageIds());
    EXPECT_EQ(Board().GetBarRow(bar), row);
    const CDateTime shownStart = board::ParseDateText(Board().GetBarStart(bar));
    const CDateTime shownFinish = board::ParseDateText(Board().GetBarFinish(bar));
    EXPECT_NEAR((shownFinish.Value() - shownStart.Value()) * 86400, length, 1);
    const std::string key = "orno = '" + orno + "'";
    const long start = Epoch("pstm", "tssoc200", key);
    EXPECT_EQ(Epoch("pftm", "tssoc200", key) - start, length);
    long next = start;
    for (const auto& [from, to] : Spans("tssoc210", orno, "acln")) {
        EXPECT_EQ(from, next);
        next = to;
    }
    EXPECT_EQ(next, start + length);
    EXPECT_EQ(Spans("tssoc206", orno, "asln"), (std::vector<std::pair<long, long>>{{start, start + length}}));
}

// A planned order with a line per activity dragged to another engineer and
// later: in the database each activity and each of its lines moved by the
// order's shift on its own times, none spread over the whole order.
TEST_F(ErpModelEndToEnd, AnOrderDraggedKeepsEachActivitysAndLinesOwnTimes)
{
    Show(kOrdersByEngineer);
    // One that no other bar of its row covers, so the press takes it.
    const std::string orno = Trimmed(Scalar(
        "SELECT o.orno FROM tssoc200 o WHERE o.osta = 10 AND o.orno LIKE 'SO%' AND "
        "(SELECT count(DISTINCT acln) FROM tssoc206 s WHERE s.orno = o.orno) = 2 AND NOT EXISTS (SELECT 1 FROM "
        "tssoc200 p WHERE p.orno <> o.orno AND p.emno = o.emno AND p.pstm < o.pftm AND p.pftm > o.pstm) "
        "ORDER BY o.orno LIMIT 1"));
    ASSERT_FALSE(orno.empty());
    const std::string engineer = Trimmed(Scalar("SELECT emno FROM tssoc200 WHERE orno = '" + orno + "'"));
    const auto activities = Spans("tssoc210", orno, "acln");
    const auto lines = Spans("tssoc206", orno, "asln");
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_NE(lines[0], lines[1]);
    const std::string key = "orno = '" + orno + "'";
    const long start = Epoch("pstm", "tssoc200", key);
    const int bar = FindBar(orno);
    ASSERT_GE(bar, 0);
    const int row = Board().FindEngineerRow(engineer == "E00003" ? "E00004" : "E00003");
    ASSERT_GE(row, 0);

    const CDateTime shown = board::ParseDateText(Board().GetBarStart(bar));
    DragBar(bar, row, CDateTime(shown.Value() + 2.0 / 24, EDateStatus::Valid));

    EXPECT_NE(Trimmed(Scalar("SELECT emno FROM tssoc200 WHERE " + key)), engineer);
    const long shift = Epoch("pstm", "tssoc200", key) - start;
    ASSERT_NE(shift, 0) << orno << " shown " << ::testing::PrintToString(m_script.MessageIds());
    auto shifted = [shift](std::vector<std::pair<long, long>> spans) {
        for (auto& [from, to] : spans) from += shift, to += shift;
        return spans;
    };
    EXPECT_EQ(Spans("tssoc210", orno, "acln"), shifted(activities));
    EXPECT_EQ(Spans("tssoc206", orno, "asln"), shifted(lines));
}
