#include "app/status_bar.h"

#include "app/frame_ids.h"
#include "records/string_table.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QStatusTipEvent>

CFrameStatusBar::CFrameStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName("statusBar");
    for (int i = 0; i < kPanes; ++i) {
        m_panes[i] = new QLabel(this);
        m_panes[i]->setObjectName(QString("pane%1").arg(i));
        m_panes[i]->setFrameShape(QFrame::Panel);
        m_panes[i]->setFrameShadow(QFrame::Sunken);
    }
    addWidget(m_panes[0], 1);
    addPermanentWidget(m_panes[1]);
    const QString syncWidth = QString::fromStdString(strings::Load(IDS_SYNC_STATUS_PANE));
    m_panes[2]->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(syncWidth));
    addPermanentWidget(m_panes[2]);
    // Linux has no lock-key state a program may read; the panes keep their
    // place and show the indicator names.
    const char* indicators[] = {"CAP", "NUM", "SCRL"};
    for (int i = 3; i < kPanes; ++i) {
        m_panes[i]->setText(indicators[i - 3]);
        m_panes[i]->setEnabled(false);
        addPermanentWidget(m_panes[i]);
    }
    // The main menu's prompts reach the main window through its menu bar; a
    // context menu is a window of its own, where Qt lets its prompts end.
    qApp->installEventFilter(this);
}

CFrameStatusBar::~CFrameStatusBar() { qApp->removeEventFilter(this); }

bool CFrameStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::StatusTip) return QStatusBar::eventFilter(watched, event);
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || !menu->isWindow()) return QStatusBar::eventFilter(watched, event);
    // Only the menus of this window: another instance's frame has its own bar.
    for (QWidget* owner = menu->parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner == window()) {
            showMessage(static_cast<QStatusTipEvent*>(event)->tip());
            return true;
        }
    }
    return QStatusBar::eventFilter(watched, event);
}

void CFrameStatusBar::SetPaneText(int pane, const QString& text)
{
    if (pane >= 0 && pane < kPanes) m_panes[pane]->setText(text);
}

QString CFrameStatusBar::GetPaneText(int pane) const
{
    return pane >= 0 && pane < kPanes ? m_panes[pane]->text() : QString();
}

QWidget* CFrameStatusBar::ShowWaitText(const QString& text)
{
    // A prompt left from a toolbar button would cover the pane.
    if (!currentMessage().isEmpty()) clearMessage();
    m_textBeforeWait = m_panes[0]->text();
    m_waitText = text;
    m_panes[0]->setText(text);
    return m_panes[0];
}

void CFrameStatusBar::EndWaitText()
{
    // What a step wrote there during the wait is newer than what it covered.
    if (m_panes[0]->text() == m_waitText) m_panes[0]->setText(m_textBeforeWait);
    m_waitText.clear();
}
