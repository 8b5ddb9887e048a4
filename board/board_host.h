#pragma once
// ISchedBoardHost: what the planning board reads of the session document and
// the main window. The document implements it in the application; tests, the
// snapshot program and the benchmark use a fixture. No widget and no Qt here,
// so the document can implement it without either.
#include "records/activity_list.h"
#include "records/calendar_line.h"
#include "records/configuration.h"
#include "records/datetime.h"
#include "records/engineer.h"
#include "records/order_list.h"
#include "records/order_record.h"
#include "records/planned_activity.h"
#include "records/time_interval.h"
#include "records/user_settings.h"

#include <string>
#include <vector>

// The calendar window of the engineer views, held by the document: the window
// LoadCalendars reads, its length in days, where the board's visible part
// began at the last fill, and the periods whose lines are already on the board.
struct SCalendarWindow {
    CDateTime m_calendarStart;
    CDateTime m_calendarEnd;
    int m_nCalendarDays = 0;
    CDateTime m_visibleStart;
    CTimeIntervalList m_loadedPeriods;
};

class ISchedBoardHost {
public:
    virtual ~ISchedBoardHost() = default;

    // ---- the document ------------------------------------------------------
    virtual const CUserSettings& CurrentSettings() const = 0;
    virtual std::string FontFace() const = 0;

    // Colours: a value outside 0..0xFFFFFF means none. hours receives the
    // bucket's threshold when one was found.
    virtual int GetPriorityColor(const CDateTime& date, double& hours) = 0;
    virtual int GetPriorityColorForSpan(const CDateTime& later, const CDateTime& earlier, double& hours) = 0;
    virtual int GetServiceTypeColor(const std::string& serviceType) = 0;
    // Symbol numbers of the control's hatches; the board draws the same
    // symbol as both hatches of a bar.
    virtual int GetBlockSymbol() = 0;
    virtual int GetEmergencySymbol() = 0;
    virtual int GetAppointmentSymbol() = 0;
    virtual int GetEmergencyAppointmentSymbol() = 0;

    // The lists the board reads its bars back from.
    virtual COrderList& BoardOrders() = 0;
    virtual CActivityList& BoardActivities() = 0;
    virtual CPlannedActivityList& PlannedActivities() = 0;

    // Database look-ups of the bar texts; false leaves the out value as it
    // was. An activity carries its order's blocked and emergency flags from
    // the statement that read it: the board never reads an order per bar.
    virtual bool GetConfigurationDesc(const std::string& code, std::string& text) = 0;
    virtual bool GetObjectDesc(const CActivityRecord& activity, std::string& text) = 0;
    virtual bool GetActivitySpecificEngineer(const CActivityRecord& activity, std::string& text) = 0;
    virtual bool GetEngineerFromOrder(const CActivityRecord& activity, std::string& text) = 0;

    // What the view load in progress rebuilds.
    virtual bool ReloadEngineers() const = 0;
    virtual bool RebuildRows() const = 0;
    virtual bool PeriodOverride() const = 0;

    // ---- the main window ---------------------------------------------------
    virtual int ViewType() const = 0;
    virtual bool PlannedProgress() const = 0;
    // The order that Activities by Order shows.
    virtual std::string WorkOrderNumber() const = 0;

    // ---- views: timescales, fills, calendars, flashing, refresh --------------
    // The one clock of the board's "now" (local time); tests fix it.
    virtual CDateTime Now() const = 0;
    // The document's copy of the current timescale code, and the week rule
    // and first day of the week (0-based) the ERP gave at start-up.
    virtual int CurrentTimescale() const = 0;
    virtual int FirstWeekOfYear() const = 0;
    virtual int FirstDayOfWeek() const = 0;
    // The ERP's duration unit text.
    virtual std::string DurationUnit() const = 0;
    // The rows of the view and the document's loads of one engineer's work.
    virtual CEngineerList& Engineers() = 0;
    virtual CConfigurationList& Configurations() = 0;
    virtual CObjectList& Objects() = 0;
    virtual void LoadAssignedOrders(const CEngineerRecord& engineer, COrderList& list) = 0;
    virtual void LoadAssignedActivities(const CEngineerRecord& engineer, CActivityList& list) = 0;
    // The flags a fill resets.
    virtual void SetPeriodOverride(bool on) = 0;
    virtual void SetReloadEngineers(bool on) = 0;
    // The progress window over the board; StepProgress is false once the
    // planner cancelled.
    virtual void StartProgress(int count, const std::string& text) = 0;
    virtual bool StepProgress(const std::string& text) = 0;
    virtual void EndProgress() = 0;
    // Calendars: the window and one query per calendar code; false when the
    // query failed (the list holds what was read).
    virtual SCalendarWindow& CalendarWindow() = 0;
    virtual bool LoadCalendarLines(const std::string& calendar, CCalendarLineList& lines, const CDateTime& start,
                                   const CDateTime& end) = 0;
    // The lines of every calendar at once, lists[i] those of calendars[i]: a
    // host that can read them in one query saves a round trip per calendar.
    // False when a query failed; every list holds what was read.
    virtual bool LoadCalendarLines(const std::vector<std::string>& calendars, std::vector<CCalendarLineList>& lists,
                                   const CDateTime& start, const CDateTime& end) = 0;
    // An entry in the session's error log.
    virtual void LogError(const std::string& text) = 0;
    // ---- end of views ----------------------------------------------------------
};
