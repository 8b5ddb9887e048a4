#pragma once
// The worker of the scheduling-assistant jobs. A job runs in two halves: its
// outside work (the assistant's engine or wizard, the ERP, the database) on
// the worker thread, on inputs it copied when it started; and what it found,
// applied by the GUI thread to the lists, the board and the queue. The job
// code travels with the start, one job runs at a time, and the thread is
// owned and joined here.
#include "outside/assistant_run.h"

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CGuiWake;
class CSkedraDoc;

// The job codes of the scheduling commands.
enum QroJob {
    kJobNewEngineerOnBoard = 0,  // Schedule New Engineer for a board bar
    kJobNewOrder = 1,            // Schedule New Order for an engineer row
    kJobNewEngineerInQueue = 2,  // Schedule New Engineer for a queue row
    kJobGlobalOrders = 3,        // Global Schedule - Service Orders
    kJobGlobalActivities = 4,    // Global Schedule - Activities
};

// The message that refuses a second job while one is at work.
inline constexpr int IDS_ASSISTANT_BUSY = 59930;

// What a job's result does on the GUI thread; empty when there is nothing to show.
using CQroApply = std::function<void()>;
// A job's outside work, run on the worker thread; it gives back its result.
using CQroWork = std::function<CQroApply()>;

// Where the jobs come from. Called on the GUI thread as a job starts, so the
// job copies the selection and settings it works on; an empty work for a
// code that runs nothing.
class IQroJobs {
public:
    virtual ~IQroJobs() = default;
    virtual CQroWork PrepareJob(int job) = 0;
};

class CQROThread {
public:
    // On the GUI thread, whose event loop applies the jobs' results.
    explicit CQROThread(IQroJobs& jobs);
    // Waits for a job still at work; its result is then not applied.
    ~CQROThread();
    CQROThread(const CQROThread&) = delete;
    CQROThread& operator=(const CQROThread&) = delete;

    // GUI thread. Starts the job of the code and returns at once; false,
    // after a message to the planner, while the previous job is still busy.
    bool Start(int job);
    // The same for work prepared by the caller (a job of the board view).
    bool Start(int job, CQroWork work);
    // From Start until the job's result has been applied on the GUI thread.
    bool IsBusy() const;
    // The code of the running or last job; -1 before the first.
    int Job() const;
    // Waits for the worker thread to end (not for its result to be applied).
    void Join();

private:
    // GUI thread: applies the result the worker left.
    void Deliver();
    bool Refuse();

    IQroJobs& m_jobs;
    mutable std::mutex m_mutex;
    bool m_bBusy = false;
    CQroApply m_result;  // handed over under m_mutex
    int m_nJob = -1;
    std::unique_ptr<CGuiWake> m_wake;
    std::thread m_thread;
};

// The assistant's view of the session: the login and a copy of the settings,
// taken on the GUI thread.
CAssistantDocument AssistantDocumentOf(const CSkedraDoc& doc, IAssistantHost* host);
// Shows the assistant's messages through the message helpers (any thread).
IAssistantHost& MessageAssistantHost();

// The two global schedules: the wizard for the session's selection, the
// engine prepared first; the board and the queue stay as they are.
CQroWork GlobalScheduleWork(CAssistantDocument doc, int scheduleType);

// The main window's jobs: the global schedules here, the jobs of the board
// and the queue as those views register them.
class CQroJobs : public IQroJobs {
public:
    explicit CQroJobs(const CSkedraDoc& doc) : m_doc(doc) {}
    // The preparer of job 0, 1 or 2; called on the GUI thread at its start.
    void SetJob(int job, std::function<CQroWork()> prepare);
    CQroWork PrepareJob(int job) override;

private:
    const CSkedraDoc& m_doc;
    std::function<CQroWork()> m_viewJobs[3];
};
