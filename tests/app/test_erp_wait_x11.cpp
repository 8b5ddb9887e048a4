// The ERP wait on a real X server: the place of the question the planner
// just closed shows the window again, and the status bar its text, before
// the ERP is called, although the event loop does not run until the ERP has
// answered.
#include "app/erp_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

namespace {

// Read back from the X server: what the planner sees, not what Qt holds.
QImage Shown(const QRect& global)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QColor ShownAt(const QPoint& global) { return Shown(QRect(global, QSize(1, 1))).pixelColor(0, 0); }

void Fill(QWidget& widget, Qt::GlobalColor colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

TEST(ErpWaitX11, TheClosedQuestionsPlaceShowsTheWindowAtOnce)
{
    QMainWindow window;
    auto* board = new QLabel(&window);
    Fill(*board, Qt::green);
    window.setCentralWidget(board);
    QStatusBar* status = window.statusBar();
    window.setGeometry(100, 100, 600, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The question over the middle of the board.
    QWidget question(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    Fill(question, Qt::red);
    const QPoint middle = board->mapToGlobal(board->rect().center());
    question.setGeometry(QRect(middle - QPoint(100, 50), QSize(200, 100)));
    question.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownAt(middle) == QColor(Qt::red); }));

    // Answered: it closes, and the step goes straight on to the ERP.
    question.hide();
    CErpWait wait(board);
    EXPECT_EQ(ShownAt(middle), QColor(Qt::green));
    const QImage text = status->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Shown(QRect(status->mapToGlobal(QPoint()), status->size())), text);
}
