#include "dialogs/progress_dlg.h"

#include "dialogs/progress_ids.h"
#include "records/string_table.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

bool OnGuiThread() { return qApp && QThread::currentThread() == qApp->thread(); }

// The window an owner-less progress window belongs to: a modal window that
// is up, else the main window.
QWidget* DefaultOwner(QWidget* mainWindow)
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (mainWindow) return mainWindow->window();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return QApplication::activeWindow();
}

} // namespace

CProgressDlg::CProgressDlg(unsigned captionId) : m_nCaptionId(captionId ? captionId : progress_ids::kProgressCaption)
{
    RegisterProgressDlgStrings();
    setObjectName("progressDlg");
    // 280 x 118 dialog units.
    setFixedSize(420, 192);
    m_frame = new QGroupBox(this);
    m_frame->setGeometry(10, 6, 400, 130);
    m_status = new QLabel(" ", this);
    m_status->setObjectName("status");
    m_status->setGeometry(22, 26, 376, 24);
    m_percent = new QLabel("0 %", this);
    m_percent->setObjectName("percent");
    m_percent->setAlignment(Qt::AlignCenter);
    m_percent->setGeometry(22, 56, 376, 20);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("progress");
    m_progress->setTextVisible(false);
    m_progress->setGeometry(22, 84, 376, 22);
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("cancel");
    m_cancel->setGeometry(172, 150, 76, 28);
    // Only Cancel, Escape and the close box speak; Enter does nothing.
    m_cancel->setAutoDefault(false);
    m_cancel->setDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &CProgressDlg::reject);
}

CProgressDlg::~CProgressDlg()
{
    if (m_bCreated) DestroyWindow();
}

bool CProgressDlg::Create(QWidget* parent, QWidget* mainWindow)
{
    if (m_bCreated) return true;
    if (!OnGuiThread()) return false;
    QWidget* owner = parent ? parent->window() : DefaultOwner(mainWindow);
    if (owner && owner->isEnabled()) {
        owner->setEnabled(false);
        m_bParentDisabled = true;
    }
    m_owner = owner;
    OnInitDialog();
    // The window has no parent widget (a child would be disabled with its
    // owner), so it is kept above the owner this way.
    winId();
    if (owner && owner->windowHandle() && windowHandle()) windowHandle()->setTransientParent(owner->windowHandle());
    show();
    if (!isVisible()) {
        ReEnableOwner();
        return false;
    }
    m_bCreated = true;
    return true;
}

void CProgressDlg::OnInitDialog()
{
    m_progress->setRange(m_nLower, m_nUpper);
    m_nPos = m_nLower;
    m_progress->setValue(m_nPos);
    setWindowTitle(QString::fromStdString(strings::Load(static_cast<int>(m_nCaptionId))));
}

void CProgressDlg::SetStatus(const std::string& text) { m_status->setText(QString::fromStdString(text)); }

void CProgressDlg::SetRange(int lower, int upper)
{
    m_nLower = lower;
    m_nUpper = upper;
    m_progress->setRange(lower, upper);
    m_nPos = std::clamp(m_nPos, std::min(lower, upper), std::max(lower, upper));
    m_progress->setValue(m_nPos);
}

void CProgressDlg::SetStep(int step) { m_nStep = step; }

int CProgressDlg::StepIt()
{
    PumpMessages();
    const int previous = m_nPos;
    int next = previous + m_nStep;
    UpdatePercent(next);
    // A bar that runs past its end starts over from its beginning.
    if (m_nUpper > m_nLower)
        while (next > m_nUpper) next -= m_nUpper - m_nLower;
    m_nPos = next;
    // A bar that moves repaints itself there and then, in the middle of the
    // work; a window of many steps takes its position when it is served,
    // with everything else it shows.
    if (!ManySteps()) m_progress->setValue(m_nPos);
    return previous;
}

void CProgressDlg::UpdatePercent(int position)
{
    // An empty range has no percentage; dividing by it would bring the
    // operation down.
    const long long width = static_cast<long long>(m_nUpper) - m_nLower;
    if (width <= 0) return;
    long long percent = (static_cast<long long>(position) - m_nLower) * 100 / width;
    if (percent != 100) percent %= 100;
    char text[32];
    std::snprintf(text, sizeof text, "%lld%c", percent, '%');
    const QString now = QString::fromLatin1(text);
    if (m_percent->text() != now) m_percent->setText(now);
}

bool CProgressDlg::CheckCancelButton()
{
    PumpMessages();
    const bool cancelled = m_bCancel;
    m_bCancel = false;
    return cancelled;
}

void CProgressDlg::PumpMessages()
{
    // A load steps once per engineer row, hundreds of times a second; a
    // repaint of the window for each would cost the load more than its
    // queries. Such a window and its Cancel button are served at screen
    // pace. A window of a few steps shows each one, since the work after a
    // step may hold the screen for a while.
    // The pace counts from the end of the last serving: a slow repaint (the
    // window's first, or a busy machine's) must not make the very next
    // check serve the window again before the work has moved on.
    constexpr qint64 kPumpEveryMs = 40;
    if (ManySteps() && m_sincePump.isValid() && !m_sincePump.hasExpired(kPumpEveryMs)) return;
    m_progress->setValue(m_nPos);
    // Never waits: only what is already queued.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_sincePump.start();
}

bool CProgressDlg::ManySteps() const
{
    constexpr long long kFewSteps = 10;
    return static_cast<long long>(m_nUpper) - m_nLower > kFewSteps;
}

void CProgressDlg::ReEnableOwner()
{
    if (m_bParentDisabled && m_owner) m_owner->setEnabled(true);
    m_bParentDisabled = false;
}

bool CProgressDlg::DestroyWindow()
{
    ReEnableOwner();
    const bool was = m_bCreated;
    m_bCreated = false;
    hide();
    return was;
}

void CProgressDlg::accept() {}

void CProgressDlg::reject() { m_bCancel = true; }

CProgressMonitor::CProgressMonitor(IProgressOwnerHost* host) : m_pHost(host)
{
    if (OnGuiThread()) m_pDlg = std::make_unique<CProgressDlg>(0);
}

CProgressMonitor::~CProgressMonitor()
{
    if (m_pDlg) m_pDlg->DestroyWindow();
}

void CProgressMonitor::StartWith(QWidget* parent, int upper, int step, const std::string& text)
{
    if (!m_pDlg) return;
    if (!m_pDlg->Create(parent, m_pHost ? m_pHost->MainWindow() : nullptr)) return;
    m_pDlg->SetRange(0, upper);
    m_pDlg->SetStep(step);
    m_pDlg->SetStatus(text);
}

void CProgressMonitor::Start(int upper, int step, const std::string& text) { StartWith(nullptr, upper, step, text); }

void CProgressMonitor::StartOverBoard(int upper, int step, const std::string& text)
{
    if (!m_pDlg) return;
    StartWith(m_pHost ? m_pHost->BoardView() : nullptr, upper, step, text);
}

bool CProgressMonitor::Step(const std::string& text)
{
    // Without a window there is nothing to show and nobody to cancel.
    if (!m_pDlg || !m_pDlg->IsCreated()) return true;
    m_pDlg->SetStatus(text);
    m_pDlg->StepIt();
    return !m_pDlg->CheckCancelButton();
}
