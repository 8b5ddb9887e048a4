#include "view/erp_wait.h"

#include "records/string_table.h"

#include <QApplication>
#include <QStatusBar>
#include <QWidget>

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

} // namespace

CErpWait::CErpWait(QWidget* inWindow)
{
    if (g_depth++ > 0 || !inWindow) return;
    m_outermost = true;
    QWidget* window = inWindow->window();
    m_statusBar = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_statusBar) m_statusBar->showMessage(WaitingText());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Painted now, not when the event loop runs again after the answer: the
    // closed question's place shows the window, and the status bar its text.
    window->repaint();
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
