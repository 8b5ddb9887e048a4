#pragma once
// Whether the database holds what the ERP holds of an order, right before a
// step's call under its hold (held_step.h). The database can lag behind the
// ERP: a planner's write-back failed after the ERP's yes, a planner's program
// ended between the ERP's yes and its write, or the order was changed in the
// ERP's own screens. A call built from the database's order would then name
// an engineer or a line the ERP no longer holds, and the ERP would carry it
// out over the change nobody stored: the order would end with its row on one
// engineer and its lines on another, and nobody would be told.
//
// The question (DatabaseHoldsWhatErpHolds) is answered from two sets of
// answers of one shape, the ERP's and the database's, so that any step or
// job that holds both can ask it (the catch-up asks it before each write,
// catch_up.h); the step's use of it
// (RefuseIfDatabaseBehindErp) reads both, and where they differ the
// database takes what the ERP holds of the whole order before the planner
// is told. No Qt here.
#include "records/order_from_erp.h"

#include <functional>
#include <string>

class CDataAccess;
class ISkedraSession;

namespace erpholding {

// The parts of the order compared for a step on the order (acln 0: its row
// and every assignment line) or on one of its activities (acln above 0: the
// order's row, the activity and the activity's assignment lines).
unsigned PartsCompared(int acln);

// What the database holds of those parts of the order, in the shape of the
// ERP's answers (its row as read under the step's hold; none when the
// database holds no row of the order). False when a read failed (logged).
bool ReadStored(CDataAccess& data, const std::string& orno, unsigned parts, SOrderFromErp& stored);

// Whether the database (stored) holds what the ERP (inErp) holds of the
// order (acln 0) or of one of its activities: the order's row (engineer,
// planned times, status, and with kWithInterruption its interruption), the
// activities' status and planned times, each assignment line's engineer and
// planned times, and each engineer line's activity and engineer. Only what following
// the ERP would write counts: a line or an activity the database holds and
// the ERP does not, or an activity the ERP holds and the database does not
// (following the ERP writes only activities it finds), and the times of an
// activity's lines where the ERP holds them apart (the database keeps one
// span for all lines of an activity) would otherwise differ at every step.
// What of the order's row is weighed. A step weighs what its call is built
// from; its own check weighs the interruption where the step depends on it
// (stale_check.h). The catch-up writes whatever an unanswered call carried
// out, an interruption too, so it weighs that as well.
enum class ERowWeighed { kWhatAStepSends, kWithInterruption };

bool DatabaseHoldsWhatErpHolds(const SOrderFromErp& inErp, const SOrderFromErp& stored, int acln,
                               ERowWeighed weighed = ERowWeighed::kWhatAStepSends);

// Under the step's hold, right after its check found the item as stored:
// the ERP is asked for the parts compared, and when the database does not
// hold what it holds, the database takes what the ERP holds of the whole
// order (one write group under the hold), the item is shown as stored and
// the planner is told: while the program brings the order in line by
// itself (catch_up.h), that it does (59912), otherwise as for another
// planner's change (stale_check.h).
// True when the step must stop, nothing sent: then the planner has been
// told, also when the ERP did not answer (59911), the database could not
// be read (59898) or could not take the ERP's order (59909); in those
// cases putBack leaves a dragged bar where the board read it.
bool RefuseIfDatabaseBehindErp(ISkedraSession& session, const std::string& orno, int acln,
                               const std::function<void()>& putBack);

} // namespace erpholding
