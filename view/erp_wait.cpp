#include "view/erp_wait.h"

#include "records/string_table.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QStatusBar>
#include <QWidget>
#include <QWindow>

namespace {

// Only the GUI thread paints and waits with the window.
int g_depth = 0;

QString WaitingText()
{
    static const bool once = [] {
        strings::RegisterMissing({{IDS_WAITING_FOR_ERP, "Waiting for the ERP system..."}});
        return true;
    }();
    (void)once;
    return QString::fromStdString(strings::Load(IDS_WAITING_FOR_ERP));
}

// The window as it should look, on the screen now rather than when the event
// loop runs again after the answer. Only what changed since the last paint
// is painted (the status text, a bar just dropped); the rest is put back from
// what the window painted last, which is what the place of a closed question
// or menu needs. Painting the whole window again cost a move as much as the
// move itself: toolbars, scroll bars and the board's frame all redrawn
// unchanged.
void ShowNow(QWidget* window)
{
    QEvent paintChanged(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &paintChanged);
    QWindow* handle = window->windowHandle();
    QBackingStore* painted = window->backingStore();
    if (!handle || !handle->isExposed() || !painted) return;
    painted->flush(QRegion(QRect(QPoint(), window->size())), handle);
}

} // namespace

CErpWait::CErpWait(QWidget* inWindow)
{
    if (g_depth++ > 0 || !inWindow) return;
    m_outermost = true;
    QWidget* window = inWindow->window();
    m_statusBar = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_statusBar) m_statusBar->showMessage(WaitingText());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowNow(window);
}

CErpWait::~CErpWait() { End(); }

void CErpWait::End()
{
    if (m_ended) return;
    m_ended = true;
    --g_depth;
    if (!m_outermost) return;
    QApplication::restoreOverrideCursor();
    if (m_statusBar) m_statusBar->clearMessage();
}
