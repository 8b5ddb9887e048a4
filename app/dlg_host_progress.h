#pragma once
// The session's side of the progress window, the Order Progress dialog and
// the Synchronize Planning Data dialog, and the synchroniser threads'
// messages shown through the message helpers.
//
// The main window runs them so:
//   CProgressMonitor monitor(&progressOwner);          // CFrameProgressOwner
//   COrderProgressHost host(doc); COrderProgressDlg dlg(host);
//   dlg.SetOrder(order); dlg.exec();
//   CSyncDataHost host(doc, sync.threads);             // sync: its CSyncServices
//   CSyncDataDlg dlg(host); dlg.exec();
#include "dialogs/order_progress_dlg.h"
#include "dialogs/progress_dlg.h"
#include "dialogs/sync_data_dlg.h"
#include "outside/sync_threads.h"
#include "platform/ui/user_interface.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CGuiWake;
class CMainFrame;
class CSkedraDoc;
class QMessageBox;

// The main window and its board view as owners of a progress window.
class CFrameProgressOwner : public IProgressOwnerHost {
public:
    explicit CFrameProgressOwner(CMainFrame& frame) : m_frame(frame) {}
    QWidget* MainWindow() override;
    QWidget* BoardView() override;

private:
    CMainFrame& m_frame;
};

// Order Progress asks the document's ERP link and database.
class COrderProgressHost : public IOrderProgressHost {
public:
    explicit COrderProgressHost(CSkedraDoc& doc) : m_doc(doc) {}
    std::string ParameterData() override;
    std::string ActivitiesForOrder(const COrderRecord& order) override;
    // Figures only from a call that went through with the return value 0.
    bool GetActivityProgress(const CActivityRecord& activity, double& planned, double& actual) override;

private:
    CSkedraDoc& m_doc;
};

// What a synchroniser thread needs of the document, copied on the GUI thread.
CSyncDocumentValues SyncDocumentValuesOf(const CSkedraDoc& doc);

// Synchronize Planning Data's OK: the choices with the document's values,
// moved into a thread of the thread owner.
class CSyncDataHost : public ISyncDataHost {
public:
    CSyncDataHost(const CSkedraDoc& doc, CSyncThreads& threads) : m_doc(doc), m_threads(threads) {}
    void StartSyncPlanningData(CSyncDataParam param) override;

private:
    const CSkedraDoc& m_doc;
    CSyncThreads& m_threads;
};

// The synchroniser threads' messages and questions: boxes captioned with
// the application title and owned by no window, as the message helpers
// show them. A thread that is told to stop gives up waiting at once (a
// question then answers No) and its box goes. Made on the GUI thread; only
// a wake-up crosses to it, the requests go through the object's own lock.
class CSyncMessagePrompts : public ISyncPrompts {
public:
    CSyncMessagePrompts();
    ~CSyncMessagePrompts() override;
    CSyncMessagePrompts(const CSyncMessagePrompts&) = delete;
    CSyncMessagePrompts& operator=(const CSyncMessagePrompts&) = delete;

    void ShowMessageId(int id, int kind, std::stop_token stop) override;
    void ShowMessageText(const std::string& text, int kind, std::stop_token stop) override;
    bool AskYesNo(int id, int kind, std::stop_token stop) override;
    // On the GUI thread: the cursor nudge, then what SetOnFinished gave.
    void NudgeCursor() override;

    // Run on the GUI thread when a synchronisation has ended (the status
    // pane shows the new status text).
    void SetOnFinished(std::function<void()> onFinished) { m_onFinished = std::move(onFinished); }

    struct CPending;

private:
    struct CPosted;
    int Show(const ui::CMessageBoxRequest& request, const std::function<int()>& helper, std::stop_token stop);
    void Post(CPosted posted);
    // GUI thread: what the threads have posted.
    void OnWake();
    void OpenBox(const ui::CMessageBoxRequest& request, const std::shared_ptr<CPending>& pending);

    std::mutex m_mutex;
    std::vector<CPosted> m_posted;  // under m_mutex
    std::unique_ptr<CGuiWake> m_wake;
    std::function<void()> m_onFinished;
    std::vector<QPointer<QMessageBox>> m_boxes;  // GUI thread only
};

// What the main window keeps for the synchroniser: the prompts, the status
// text and the thread owner, which is destroyed (and its threads joined)
// before the other two.
struct CSyncServices {
    CSyncMessagePrompts prompts;
    CSyncStatusText status;
    CSyncThreads threads{prompts, status};
};
