#pragma once
// Get Latest Data (F8 and the automatic refresh): the keys others changed
// since the last refresh, read from the audit tables, come off the board and
// out of the queue, and the records read again for them go back where this
// view shows them, on the board or in the queue. The order views (Orders by
// Engineer and by Configuration) refresh orders, the activity views
// activities; the planned-activity views have no refresh.
//
// The contract: nothing on the board or in the queue changes before every
// read of the run has answered, so a failed read leaves the view as it was.
// The board and the queue change only through the show-as-stored step's
// helpers (actions/show_as_stored.h), the one place that keeps the board's
// list, its bars and the queue's rows in step. A refresh writes nothing: the
// changes are others' and already audited.
#include "records/configuration.h"
#include "records/datetime.h"
#include "records/engineer.h"
#include "records/order_record.h"
#include "records/user_settings.h"

#include <functional>
#include <string>

class ISkedraSession;

namespace latest {

// What the main window knows of the run beside the session.
struct SLatestDataRun {
    // The moment the last view load or refresh began: the changes since.
    CDateTime previousRefresh;
    // The automatic refresh is switched on: a full synchronisation since the
    // last refresh is not asked about, whether the timer or the planner
    // started this run, so the timer's runs never stop on a question.
    bool refreshTimerOn = false;
    CUserSettings settings;
    // What the view's load is narrowed to besides the settings: the
    // configuration of Activities by Objects, the order of Activities by
    // Order.
    CConfigurationRecord configuration;
    COrderRecord workOrder;
    // A text of the string table shown in a pane of the status bar: 2 says
    // the run reads, 0 what it found.
    std::function<void(int pane, int textId)> status;
};

// True when the refresh time may move on to the run's start: the run read
// what it asked for, or found a full synchronisation since the last refresh
// (the planner was offered the reload, 59597, or the timer stayed silent).
// False when a read failed or the view has no refresh: the next run repeats
// this one. No changed key says 59598 in pane 0.
bool GetLatestData(ISkedraSession& session, const SLatestDataRun& run);

// The engineers of the board's rows as the refresh statements take them:
// 'E1','E2', each code without trailing blanks and its quotes doubled; empty
// without engineers.
std::string EngineerCodeList(const CEngineerList& engineers);

} // namespace latest
