// The scheduling-assistant jobs the main window starts and runs: the two
// global schedules, and the worker the board's and the queue's jobs share.
// Only the assistant's engine and wizard run on the worker; what a job
// changes afterwards happens on the GUI thread.
#include "actions/schedule_from_queue.h"
#include "app/doc.h"
#include "app/frame_session.h"
#include "app/main_frame.h"
#include "outside/assistant_run.h"

bool CMainFrame::StartJob(int job) { return m_thread->Start(job); }

bool CMainFrame::StartJob(int job, CQroWork work) { return m_thread->Start(job, std::move(work)); }

bool CMainFrame::JobRuns() const { return m_thread && m_thread->IsBusy(); }

void CMainFrame::OnGlobalScheduleServiceOrders() { StartJob(kJobGlobalOrders); }

void CMainFrame::OnGlobalScheduleActivities() { StartJob(kJobGlobalActivities); }

bool CMainFrame::StartAssistantJob(int job, const SAssistantRequest& request,
                                   std::function<void(const SAssistantProposal&)> done)
{
    // The session and the subject are copied here; the worker reads nothing
    // the GUI thread may change meanwhile.
    CQroWork work = [doc = AssistantDocumentOf(m_doc, &MessageAssistantHost()), request,
                     done = std::move(done)]() -> CQroApply {
        SAssistantProposal proposal;
        proposal.order = request.order;
        proposal.activity = request.activity;
        proposal.engineer = request.engineer;
        proposal.taken = RunSchedulingAssistant(doc, proposal.order, proposal.activity, proposal.engineer,
                                                proposal.start, proposal.finish, request.type, request.startDate) != 0;
        return [done, proposal] { done(proposal); };
    };
    return StartJob(job, std::move(work));
}

void CMainFrame::OnScheduleNewEngineerInQueue(const std::string& orno, int acln)
{
    OnScheduleNewEngineer(*m_session, orno, acln);
}
