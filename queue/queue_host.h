#pragma once
// IQueueHost: what the queue view reads of the session document and asks of
// the main window. The application implements it over the document and the
// frame (app/frame_queue_host.h); tests use a fixture. No Qt here.
#include "records/activity_list.h"
#include "records/datetime.h"
#include "records/order_list.h"
#include "records/user_settings.h"

#include <string>
#include <vector>

class QAction;

class IQueueHost {
public:
    virtual ~IQueueHost() = default;

    // ---- the document ------------------------------------------------------
    virtual const CUserSettings& Settings() const = 0;
    // The work not yet planned: exactly what the queue lists.
    virtual COrderList& QueueOrders() = 0;
    virtual CActivityList& QueueActivities() = 0;
    // The ERP back-end version (5 or 6) and the planning method (5 or 10).
    virtual int ErpVersion() const = 0;
    virtual int PlanningMethod() const = 0;
    // The longest interruption in whole hours, as the ERP last gave it.
    virtual int MaxInterruptionHours() const = 0;
    // The first field of the ERP's parameter data: the unit shown after the
    // duration titles; "" when the ERP gave none.
    virtual std::string DurationUnit() = 0;
    // Colours: a value outside 0..0xFFFFFF means none; hours receives the
    // priority hours of the lookup.
    virtual int GetPriorityColor(const CDateTime& date, double& hours) = 0;
    virtual int GetPriorityColorForSpan(const CDateTime& later, const CDateTime& earlier, double& hours) = 0;
    virtual int GetServiceTypeColor(const std::string& serviceType) = 0;
    // The orders as the database holds them, read together; an order not
    // found keeps what it held, and false leaves those not yet read so.
    virtual bool GetOrders(std::vector<COrderRecord>& orders) = 0;
    // The saved filters of the setting code and view kind, in list order,
    // and the index of the applied one (-1 for none).
    virtual std::vector<std::string> FilterNames() const = 0;
    virtual int CurrentFilter() const = 0;

    // ---- the main window ---------------------------------------------------
    virtual int ViewType() const = 0;
    // The busy count that keeps the main window's timers idle.
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    // True once the flash rows were computed after the last view load and the
    // one-second blink runs.
    virtual bool FlashingActive() const = 0;
    // Whether the splitter shows the board pane and the queue pane.
    virtual bool BoardShown() const = 0;
    virtual bool QueueShown() const = 0;
    // The local date and time.
    virtual CDateTime Now() const = 0;
    // True when the clipboard holds a record in the named format.
    virtual bool ClipboardOffers(const std::string& format) const = 0;
    // The main window's action of a planning command (commands/action_table),
    // nullptr for another id.
    virtual QAction* PlanningAction(int commandId) = 0;
    // Runs a command of the main window by id (Reload All Data, Show Gantt...).
    virtual void RunFrameCommand(int id) = 0;
    // View/Activities by Order for the queue's selection, not a Find result.
    virtual void ActivitiesByOrder() = 0;
    // Schedule New Engineer for the queue's order (acln 0) or activity
    // line: the main window's scheduling-assistant job, keyed so that it
    // finds the row again when the proposal arrives.
    virtual void ScheduleNewEngineer(const std::string& /*orno*/, int /*acln*/) {}
    // The selected row, or what it allows, has changed: the main window's
    // commands follow it. A host without commands lets it pass.
    virtual void SelectionChanged() {}
};

// Holds the main window busy for a scope.
class CQueueBusy {
public:
    explicit CQueueBusy(IQueueHost* host) : m_host(host)
    {
        if (m_host) m_host->BeginBusy();
    }
    ~CQueueBusy()
    {
        if (m_host) m_host->EndBusy();
    }
    CQueueBusy(const CQueueBusy&) = delete;
    CQueueBusy& operator=(const CQueueBusy&) = delete;

private:
    IQueueHost* m_host;
};
