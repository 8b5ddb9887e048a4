/*
 * Runs scheduling jobs one at a time on a worker thread and brings their results back to the GUI
 * thread. Start marks the thread busy and launches the work; the worker leaves its result in
 * m_result and wakes the GUI, where Deliver applies it and then clears the busy flag. The mutex
 * guards that flag and the result. CQroJobs supplies the work, made from copies so that it does
 * not read the live document.
 */
#include "app/qro_thread.h"

#include "app/doc.h"
#include "app/gui_wake.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/string_table.h"

CQROThread::CQROThread(IQroJobs& jobs) : m_jobs(jobs), m_wake(std::make_unique<CGuiWake>([this] { Deliver(); }))
{
    strings::RegisterMissing({{IDS_ASSISTANT_BUSY, "The QRO Service Skedra Assistant is still working on the previous "
                                                   "request. Please wait until it has finished."}});
}

// The worker uses the mutex, m_result and m_wake, so it must end before they are destroyed.
// Destroying a thread that is still joinable would also terminate the program.
CQROThread::~CQROThread()
{
    // A result still on its way to the GUI thread goes with m_wake.
    Join();
}

bool CQROThread::Start(int job)
{
    // Only the GUI thread starts jobs and clears the busy flag, so the job
    // is prepared only when it will run.
    if (IsBusy()) return Refuse();
    return Start(job, m_jobs.PrepareJob(job));
}

bool CQROThread::Start(int job, CQroWork work)
{
    bool refused;
    {
        // Testing and setting under one lock lets only one caller through; a refused call leaves
        // the flag true, as it was.
        std::lock_guard<std::mutex> lock(m_mutex);
        refused = m_bBusy;
        m_bBusy = true;
    }
    if (refused) return Refuse();
    // The previous worker has handed over its result and ends by itself.
    Join();
    m_nJob = job;
    m_thread = std::thread([this, work = std::move(work)] {
        // Empty work still goes on to the wake-up, because only Deliver clears the busy flag.
        CQroApply result = work ? work() : CQroApply();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_result = std::move(result);
        }
        m_wake->Wake();
    });
    return true;
}

bool CQROThread::Refuse()
{
    // The box pumps events: the running job may finish meanwhile.
    ShowMessageId(IDS_ASSISTANT_BUSY, ui::kInformation, ui::kMbOk);
    return false;
}

void CQROThread::Deliver()
{
    CQroApply result;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        result = std::move(m_result);
        m_result = nullptr;
    }
    // Runs without the lock, since the result may call IsBusy, which takes the same non-recursive
    // mutex. The flag is still set, so a job started from here is refused.
    if (result) result();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bBusy = false;
}

bool CQROThread::IsBusy() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bBusy;
}

int CQROThread::Job() const { return m_nJob; }

void CQROThread::Join()
{
    if (m_thread.joinable()) m_thread.join();
}

CAssistantDocument AssistantDocumentOf(const CSkedraDoc& doc, IAssistantHost* host)
{
    CAssistantDocument copy;
    copy.login = doc.m_strLogin;
    copy.password = doc.m_strPassword;
    copy.dsn = doc.m_strDsn;
    copy.database = doc.m_strDatabase;
    copy.databaseType = doc.m_data.m_nDatabaseType;
    copy.settings = doc.m_settings;
    copy.host = host;
    return copy;
}

namespace {
class CMessageAssistantHost : public IAssistantHost {
public:
    void ShowMessage(int, const std::string& text, int kind) override { ::ShowMessage(text, kind, ui::kMbOk); }
};
} // namespace

IAssistantHost& MessageAssistantHost()
{
    static CMessageAssistantHost host;
    return host;
}

CQroWork GlobalScheduleWork(CAssistantDocument doc, int scheduleType)
{
    return [doc = std::move(doc), scheduleType]() -> CQroApply {
        RunScheduleWizard(doc, 1, scheduleType);
        return {};
    };
}

void CQroJobs::SetJob(int job, std::function<CQroWork()> prepare)
{
    // The codes 0 to 2 index m_viewJobs directly; other codes are ignored.
    if (job >= kJobNewEngineerOnBoard && job <= kJobNewEngineerInQueue) m_viewJobs[job] = std::move(prepare);
}

CQroWork CQroJobs::PrepareJob(int job)
{
    switch (job) {
    case kJobGlobalOrders:
        return GlobalScheduleWork(AssistantDocumentOf(m_doc, &MessageAssistantHost()), kScheduleGlobalOrders);
    case kJobGlobalActivities:
        return GlobalScheduleWork(AssistantDocumentOf(m_doc, &MessageAssistantHost()), kScheduleGlobalActivities);
    case kJobNewEngineerOnBoard:
    case kJobNewEngineerInQueue:
    case kJobNewOrder:
        return m_viewJobs[job] ? m_viewJobs[job]() : CQroWork();
    default:
        return {};
    }
}
