#include "actions/planning_roads.h"

#include "actions/read_back.h"

#include "commands/board_edit.h"
#include "commands/session.h"

// ---- moved bars -------------------------------------------------------------------

// ---- placing work on an engineer row ----------------------------------------------

// ---- the ERP screens of a bar and what comes back from them -------------------------

void CPlanningRoads::BarDoubleClicked(int bar) { readback::BarDoubleClicked(m_session, bar); }
void CPlanningRoads::OrderActivityDetails(int bar) { readback::OrderActivityDetails(m_session, bar); }
void CPlanningRoads::PlannedActivityDetails(int bar) { readback::PlannedActivityDetails(m_session, bar); }
void CPlanningRoads::PlannedActivityStartDetails(int bar) { readback::PlannedActivityStartDetails(m_session, bar); }
void CPlanningRoads::PlannedActivityOrderDetails(int bar) { readback::PlannedActivityOrderDetails(m_session, bar); }
