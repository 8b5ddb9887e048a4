#include "app/status_bar.h"

#include "app/frame_ids.h"
#include "records/string_table.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStatusTipEvent>
#include <QStyle>

namespace {

// Pane 0, which can show a text over its own while the ERP is waited for.
// The text over it only paints: a label's new text would change its size
// hint, and the status bar answers the layout request that follows by
// painting itself whole.
class CMessagePane : public QLabel {
public:
    using QLabel::QLabel;
    void SetTextOver(const QString& text)
    {
        m_over = text;
        update();
    }
    QString Shown() const { return m_over.isEmpty() ? text() : m_over; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (m_over.isEmpty()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        drawFrame(&painter);
        const QRect inside = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        style()->drawItemText(&painter, inside, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                              isEnabled(), m_over, foregroundRole());
    }

private:
    QString m_over;
};

} // namespace

CFrameStatusBar::CFrameStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName("statusBar");
    for (int i = 0; i < kPanes; ++i) {
        m_panes[i] = i == 0 ? new CMessagePane(this) : new QLabel(this);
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
    if (pane == 0) return static_cast<const CMessagePane*>(m_panes[0])->Shown();
    return pane > 0 && pane < kPanes ? m_panes[pane]->text() : QString();
}

QWidget* CFrameStatusBar::ShowWaitText(const QString& text)
{
    // A prompt left from a toolbar button would cover the pane.
    if (!currentMessage().isEmpty()) clearMessage();
    static_cast<CMessagePane*>(m_panes[0])->SetTextOver(text);
    return m_panes[0];
}

// What a step wrote into the pane during the wait shows from now on.
void CFrameStatusBar::EndWaitText() { static_cast<CMessagePane*>(m_panes[0])->SetTextOver(QString()); }
