#pragma once
// Schedule New Engineer for a queue row: the scheduling assistant proposes
// an engineer, start and finish for the row's order (Orders by Engineer) or
// activity line (Activities by Engineer, Activities by Order), starting from
// now. Its engine and wizard run on the main window's worker; the proposal
// comes back to the GUI thread minutes later, when the planner may have
// moved on: the database follows the ERP, then the row, found again by its
// keys, either leaves the queue for a bar in the engineer's row or is
// rewritten in place. A read the ERP could not answer, or could not be
// stored, is told once and ends the job there.
#include <string>

class ISkedraSession;
struct SAssistantProposal;

// The queue row the command was given for, by its keys: rows renumber while
// the assistant runs.
struct SQueueJobSubject {
    int viewType = 0;
    std::string order;  // column 2, as the queue's list holds it
    int activity = 0;   // column 3 in the activity views, else 0
};

// The command (GUI thread): starts the job for the order (view type 0) or
// the activity line (view types 2 and 6); other view types do nothing.
void OnScheduleNewEngineer(ISkedraSession& session, const std::string& orno, int acln);

// What the proposal changes, on the GUI thread.
void ScheduleNewEngineerJob(ISkedraSession& session, const SQueueJobSubject& subject,
                            const SAssistantProposal& proposal);
