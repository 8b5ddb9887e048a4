#include "actions/planning_roads.h"

#include "commands/board_edit.h"
#include "commands/session.h"

// ---- moved bars -------------------------------------------------------------------

// ---- placing work on an engineer row ----------------------------------------------

// ---- the ERP screens of a bar and what comes back from them -------------------------
