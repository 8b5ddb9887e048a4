#include "actions/planning_roads.h"

#include "actions/move_bar.h"

#include "commands/board_edit.h"
#include "commands/session.h"
#include "actions/place_on_row.h"

// ---- moved bars -------------------------------------------------------------------

bool CPlanningRoads::MoveBar(const SBarMove& move) { return barmove::MoveBar(m_session, move); }

// ---- placing work on an engineer row ----------------------------------------------

void CPlanningRoads::DropOnBoard(const SQueueDrop& drop) { ::DropOnBoard(m_session, drop); }

// ---- the ERP screens of a bar and what comes back from them -------------------------
