#include "app/wait_window.h"

#include "res/resource.h"
#include "records/string_table.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// How long the window system may take to map the window before the wait
// begins anyway.
constexpr int kMapWaitMs = 1000;
} // namespace

CWaitWindow::CWaitWindow(const std::string& text) : QWidget(nullptr, Qt::Dialog)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName("waitWindow");
    setWindowTitle(QString::fromStdString(strings::Load(IDS_APP_TITLE)).trimmed());
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(QString::fromStdString(text), this);
    // Each line of the text as one line: wrapped, an endpoint pushed "..."
    // onto a line of its own.
    m_label->setWordWrap(false);
    m_label->setMinimumWidth(360);
    layout->addWidget(m_label);
    layout->setContentsMargins(24, 18, 24, 18);
}

CWaitWindow::~CWaitWindow() = default;

void CWaitWindow::ShowNow()
{
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place = frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    show();
    raise();
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < kMapWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString CWaitWindow::Text() const { return m_label->text(); }

void CWaitWindow::SetText(const std::string& text)
{
    m_label->setText(QString::fromStdString(text));
    adjustSize();
    repaint();
}

void CWaitWindow::closeEvent(QCloseEvent* event)
{
    m_bClosed = true;
    QWidget::closeEvent(event);
}
