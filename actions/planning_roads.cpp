#include "actions/planning_roads.h"

#include "actions/move_bar.h"

#include "commands/board_edit.h"
#include "commands/session.h"

// ---- moved bars -------------------------------------------------------------------

bool CPlanningRoads::MoveBar(const SBarMove& move) { return barmove::MoveBar(m_session, move); }

// ---- placing work on an engineer row ----------------------------------------------

// ---- the ERP screens of a bar and what comes back from them -------------------------
