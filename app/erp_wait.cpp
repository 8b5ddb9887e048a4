#include "app/erp_wait.h"

#include "records/string_table.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QRegion>
#include <QStatusBar>
#include <QWidget>
#include <QWindow>

namespace {

// Only the GUI thread paints and waits with the window.
int g_depth = 0;

QString WaitingText(int id)
{
    static const bool once = [] {
        strings::RegisterMissing({{IDS_WAITING_FOR_ERP, "Waiting for the ERP system..."},
                                  {IDS_WAITING_FOR_DATABASE, "Waiting for the database..."}});
        return true;
    }();
    (void)once;
    return QString::fromStdString(strings::Load(id));
}

// Where windows of the program closed since the last wait began, in screen
// coordinates: a question just answered, a menu just chosen from. Until
// the event loop runs again the window system shows what they covered
// as they left it.
QRegion& Uncovered()
{
    static QRegion uncovered;
    return uncovered;
}

class CClosedWindows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            if (widget->isWindow()) Uncovered() += widget->frameGeometry();
        }
        return false;
    }
};

// Watching from the start, for the application's life: the first question
// closes before the first wait.
void WatchClosedWindows()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new CClosedWindows(app));
}
Q_COREAPP_STARTUP_FUNCTION(WatchClosedWindows)

// The text's place in the status bar: the message pane that shows it, or
// else what the panes beside a temporary message leave of the bar.
QRegion TextPlace(QStatusBar* statusBar, QWidget* pane)
{
    if (pane) return pane->isVisible() ? QRegion(pane->geometry()) : QRegion();
    QRegion message(statusBar->rect());
    for (const QWidget* beside : statusBar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (beside->isVisible()) message -= beside->geometry();
    return message;
}

// The status text and the places of closed windows on the screen now, not
// when the event loop runs again after the answer. Nothing else is painted:
// a closed window's place needs only what the window painted last put back.
// Painting the whole window again cost a move as much as the move itself
// (toolbars, scroll bars and the board's frame all redrawn unchanged).
void ShowNow(QWidget* window, QStatusBar* statusBar, QWidget* pane)
{
    QRegion shown = Uncovered().translated(-window->mapToGlobal(QPoint())) & QRect(QPoint(), window->size());
    Uncovered() = QRegion();
    QWindow* handle = window->windowHandle();
    QBackingStore* painted = window->backingStore();
    if (!handle || !handle->isExposed() || !painted) return;
    if (statusBar && statusBar->isVisible()) {
        // The status bar alone: a repaint would paint every widget waiting
        // for its paint as well (the whole board after a drop).
        // Only where the text goes: the panes beside it did not change.
        const QRegion text = TextPlace(statusBar, pane);
        const QPoint at = statusBar->mapTo(window, QPoint());
        const QRegion place = text.translated(at);
        if (!place.isEmpty()) {
            painted->beginPaint(place);
            {
                QPainter painter(painted->paintDevice());
                statusBar->render(&painter, at + text.boundingRect().topLeft(), text,
                                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
            }
            painted->endPaint();
            shown += place;
        }
    }
    if (!shown.isEmpty()) painted->flush(shown, handle);
}

} // namespace

CErpWait::CErpWait(QWidget* inWindow, IErpWaitPane* pane) : m_pane(pane)
{
    if (g_depth++ > 0 || !inWindow) return;
    m_outermost = true;
    QWidget* window = inWindow->window();
    m_statusBar = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    QWidget* shownIn = nullptr;
    if (m_pane)
        shownIn = m_pane->ShowWaitText(WaitingText(IDS_WAITING_FOR_ERP));
    else if (m_statusBar)
        m_statusBar->showMessage(WaitingText(IDS_WAITING_FOR_ERP));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowNow(window, m_statusBar, shownIn);
}

CErpWait::~CErpWait() { End(); }

bool CErpWait::Open() { return g_depth > 0; }

QString CErpWait::Text() { return WaitingText(IDS_WAITING_FOR_ERP); }

QString CErpWait::DatabaseText() { return WaitingText(IDS_WAITING_FOR_DATABASE); }

void CErpWait::End()
{
    if (m_ended) return;
    m_ended = true;
    --g_depth;
    if (!m_outermost) return;
    QApplication::restoreOverrideCursor();
    if (m_pane) {
        m_pane->EndWaitText();
        return;
    }
    if (!m_statusBar) return;
    // The panes the message hid come back where they were. With the status
    // bar's layout on, showing them lays out the whole main window again at
    // once (toolbars and all); off, the layout pass queued for the status
    // bar when the message hid them does it once, when the event loop runs.
    QLayout* layout = m_statusBar->layout();
    const bool laidOut = layout && layout->isEnabled();
    if (laidOut) layout->setEnabled(false);
    m_statusBar->clearMessage();
    if (laidOut) layout->setEnabled(true);
}
