#pragma once
// The roads behind the board view's gestures, over one session (and the board
// it edits, session.Board()): each method hands the gesture to its road, a
// free function of this folder.
#include "commands/planning_roads.h"

class ISkedraSession;

class CBoardGestureRoads : public IPlanningRoads {
public:
    // The session must outlive the roads.
    explicit CBoardGestureRoads(ISkedraSession& session) : m_session(session) {}

    // ---- moved bars -------------------------------------------------------------------
    bool MoveBar(const SBarMove& move) override;

    // ---- placing work on an engineer row ----------------------------------------------
    void DropOnBoard(const SQueueDrop& drop) override;

    // ---- the ERP screens of a bar and what comes back from them -------------------------
    void BarDoubleClicked(int bar) override;
    void OrderActivityDetails(int bar) override;
    void PlannedActivityDetails(int bar) override;
    void PlannedActivityStartDetails(int bar) override;
    void PlannedActivityOrderDetails(int bar) override;

    // ---- the scheduling assistant's proposals -------------------------------------------
    bool RefuseIfBarChangedElsewhere(int bar) override;
    void ScheduleNewEngineerJob(const SJobSubject& subject, const SAssistantProposal& proposal) override;
    void ScheduleNewOrderJob(const SJobSubject& subject, const SAssistantProposal& proposal) override;

private:
    ISkedraSession& m_session;
};
