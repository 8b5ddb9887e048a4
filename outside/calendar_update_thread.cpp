#include "outside/calendar_update_thread.h"

#include "outside/sync_messages.h"
#include "outside/sync_protocol.h"

namespace {
// Further polls that may find the job still running before the planner is asked.
constexpr int kCalendarBusyPollLimit = 10;
} // namespace

int UpdateEmployeeCalendarThreadProc(std::stop_token stop, const CCalendarUpdateParam& param,
                                     const CSyncContext& context)
{
    context.SetStatus(syncmsg::kStatusBusy);

    CPlanningSyncServer server;
    int interval = 0;
    int session = 0;
    if (!OpenSyncServerSession(stop, param.m_doc, context, &server, &interval, &session)) return 0;

    // A job that did not start has no number to poll: it fails as a table
    // job's start does.
    int unused = 0;
    int job = 0;
    if (!server.StartCalendarJob(session, param.m_strEngineer, "", 1, &unused, &job)) {
        context.ShowMessageId(stop, syncmsg::kCannotConnect, ISyncPrompts::kExclamation);
        context.SetStatus(syncmsg::kStatusFailed);
        return 0;
    }

    // A poll that fails leaves status 0, which counts as a failure.
    const auto poll = [&] {
        int status = 0;
        server.GetJobStatus(session, job, &status);
        return status;
    };
    int status = 0;
    for (;;) {
        if (!SleepPollInterval(stop, interval)) return 0;
        status = poll();
        int busyPolls = 0;
        while (status == syncwire::kStatusRunning && busyPolls < kCalendarBusyPollLimit) {
            ++busyPolls;
            if (!SleepPollInterval(stop, interval)) return 0;
            status = poll();
        }
        if (status != syncwire::kStatusRunning) break;
        if (!context.AskYesNo(stop, syncmsg::kCalendarWaitLonger, ISyncPrompts::kInformation)) {
            if (stop.stop_requested()) return 0;
            context.SetStatus(syncmsg::kStatusTimeout);
            return 0;
        }
    }

    if (syncwire::HasErrors(status)) {
        context.ShowMessageId(stop, syncmsg::kCompletedWithErrors, ISyncPrompts::kExclamation);
        context.SetStatus(syncmsg::kStatusFailed);
    } else if (syncwire::IsFinished(status)) {
        context.SetStatus(syncmsg::kStatusDone);
    } else {
        context.ShowMessageId(stop, syncmsg::kCalendarNotCompleted, ISyncPrompts::kExclamation);
        context.SetStatus(syncmsg::kStatusFailed);
    }
    return 0;
}
