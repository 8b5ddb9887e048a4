/*
 * Provides the program's message boxes, dialogs, progress and wait windows with Qt widgets.
 * MessageBox checks which thread calls it: on the GUI thread it runs the box directly, from a
 * worker it queues the box to the GUI thread and blocks on a future until the box is finished. The
 * other methods build their widgets where they are called, and Qt allows that only on the GUI
 * thread.
 */
#include "app/qt_user_interface.h"

#include "app/login_dlg.h"
#include "app/wait_window.h"
#include "dialogs/user_settings_id_dlg.h"
#include "records/string_table.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStringList>
#include <QThread>

#include <future>

namespace {

QMessageBox* MakeBox(const ui::CMessageBoxRequest& request)
{
    auto* box = new QMessageBox();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QString::fromStdString(request.caption));
    box->setText(QString::fromStdString(request.text));
    switch (request.kind) {
    case ui::kStop: box->setIcon(QMessageBox::Critical); break;
    case ui::kExclamation: box->setIcon(QMessageBox::Warning); break;
    case ui::kInformation: box->setIcon(QMessageBox::Information); break;
    case ui::kQuestion: box->setIcon(QMessageBox::Question); break;
    default: box->setIcon(QMessageBox::NoIcon); break;
    }
    if (request.flags == ui::kMbYesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    return box;
}

int Answer(int button)
{
    switch (button) {
    case QMessageBox::Yes: return ui::kIdYes;
    case QMessageBox::No: return ui::kIdNo;
    default: return ui::kIdOk;
    }
}

class CQtProgress : public ui::CProgress {
public:
    explicit CQtProgress(int captionId)
    {
        // A caption id of zero selects the general caption from the string table.
        m_dialog.setWindowTitle(QString::fromStdString(strings::Load(captionId ? captionId : 59213)));
        // Without these two the dialog would reset and hide on reaching its maximum, though work
        // may still follow. The zero duration removes Qt's delay before showing.
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setMinimumDuration(0);
    }
    void Show(int lower, int upper, int step, const std::string& status) override
    {
        m_step = step;
        m_dialog.setRange(lower, upper);
        m_dialog.setValue(lower);
        m_dialog.setLabelText(QString::fromStdString(status));
        m_dialog.show();
        QApplication::processEvents();
    }
    void Step(const std::string& status) override
    {
        // Capped at the maximum: a range of 0 to 100 with step 30 goes 30, 60, 90, 100.
        m_dialog.setValue(std::min(m_dialog.maximum(), m_dialog.value() + m_step));
        m_dialog.setLabelText(QString::fromStdString(status));
        QApplication::processEvents();
    }
    bool IsCancelled() override
    {
        QApplication::processEvents();
        bool cancelled = m_dialog.wasCanceled();
        // The reset clears the cancelled state, so a cancel is reported once and the caller has to
        // act on that answer.
        if (cancelled) m_dialog.reset();
        return cancelled;
    }

private:
    QProgressDialog m_dialog;
    int m_step = 10;
};

} // namespace

CQtUserInterface::CQtUserInterface(QObject* parent) : QObject(parent) {}

// Compares with the thread this object belongs to, so it must be created on the GUI thread.
bool CQtUserInterface::OnGuiThread() const { return QThread::currentThread() == thread(); }

int CQtUserInterface::MessageBox(const ui::CMessageBoxRequest& request)
{
    if (OnGuiThread()) {
        QMessageBox* box = MakeBox(request);
        // The box is deleted by hand below; deleting itself on close as well would free it twice.
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        int answer = Answer(box->exec());
        delete box;
        return answer;
    }
    // From a worker: the box belongs to the GUI thread and blocks only the caller.
    auto done = std::make_shared<std::promise<int>>();
    std::future<int> answer = done->get_future();
    QMetaObject::invokeMethod(
        this,
        [request, done] {
            QMessageBox* box = MakeBox(request);
            box->setWindowModality(Qt::NonModal);
            // The handler shares ownership of the promise, which therefore lasts until the box is
            // answered.
            QObject::connect(box, &QMessageBox::finished, box, [box, done](int) {
                done->set_value(Answer(box->standardButton(box->clickedButton())));
            });
            box->show();
        },
        Qt::QueuedConnection);
    // Needs a running GUI event loop. If the GUI thread were waiting for this worker, neither
    // could go on.
    return answer.get();
}

bool CQtUserInterface::RunLoginDialog(ui::CLoginValues& values)
{
    CLoginDlg dlg;
    dlg.SetValues(values);
    // On cancel the caller's values stay unchanged.
    if (dlg.exec() != QDialog::Accepted) return false;
    values = dlg.Values();
    return true;
}

int CQtUserInterface::RunUserSettingsIdDialog(ui::CSettingIdHost& host, int layout)
{
    CUserSettingsIdDlg dlg(host, layout);
    return dlg.exec() == QDialog::Accepted ? ui::kIdOk : ui::kIdCancel;
}

QString CQtUserInterface::ToQtFilter(const std::string& filter)
{
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    // Takes name and pattern in pairs: "Logs|*.log;*.txt|" becomes "Logs (*.log *.txt)". The empty
    // part after the last bar has no partner and is left out.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) continue;
        QString pattern = parts[i + 1];
        pattern.replace(';', ' ');
        filters << parts[i] + " (" + pattern + ")";
    }
    return filters.join(";;");
}

bool CQtUserInterface::RunOpenFileDialog(const std::string& filter, std::string& path)
{
    QString chosen = QFileDialog::getOpenFileName(nullptr, QString(), QString(), ToQtFilter(filter));
    if (chosen.isEmpty()) return false;
    path = chosen.toStdString();
    return true;
}

std::unique_ptr<ui::CProgress> CQtUserInterface::CreateProgress(int captionId)
{
    return std::make_unique<CQtProgress>(captionId);
}

namespace {
class CQtWaitNotice : public ui::CWaitNotice {
public:
    explicit CQtWaitNotice(const std::string& text) : m_window(text) { m_window.ShowNow(); }

private:
    CWaitWindow m_window;
};
} // namespace

std::unique_ptr<ui::CWaitNotice> CQtUserInterface::ShowWaitNotice(const std::string& text)
{
    return std::make_unique<CQtWaitNotice>(text);
}
