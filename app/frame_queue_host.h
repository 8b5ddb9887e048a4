/*
 * Declares the adapter through which the queue view reaches the document and the main window
 * without including either. It holds two references and no data of its own, so both objects must
 * outlive it.
 */
#pragma once
// The queue view's host over the session document and the main window.
#include "queue/queue_host.h"

class CMainFrame;
class CSkedraDoc;

class CFrameQueueHost : public IQueueHost {
public:
    CFrameQueueHost(CSkedraDoc& doc, CMainFrame& frame) : m_doc(doc), m_frame(frame) {}

    const CUserSettings& Settings() const override;
    COrderList& QueueOrders() override;
    CActivityList& QueueActivities() override;
    int ErpVersion() const override;
    int PlanningMethod() const override;
    // Whole hours of the maximum the ERP gave when flashing was switched on.
    int MaxInterruptionHours() const override;
    // Goes to the ERP on each call, so it is meant for building the columns and not for drawing a
    // row.
    std::string DurationUnit() override;
    int GetPriorityColor(const CDateTime& date, double& hours) override;
    int GetPriorityColorForSpan(const CDateTime& later, const CDateTime& earlier, double& hours) override;
    int GetServiceTypeColor(const std::string& serviceType) override;
    bool GetOrders(std::vector<COrderRecord>& orders) override;
    std::vector<std::string> FilterNames() const override;
    int CurrentFilter() const override;
    int ViewType() const override;
    // Belongs with an EndBusy on every way out, as the busy state is the main window's own and not
    // the queue's.
    void BeginBusy() override;
    void EndBusy() override;
    bool FlashingActive() const override;
    bool BoardShown() const override;
    bool QueueShown() const override;
    CDateTime Now() const override;
    bool ClipboardOffers(const std::string& format) const override;
    // Hands out the window's own action, not a copy, so a change made to it shows wherever the
    // action is used.
    QAction* PlanningAction(int commandId) override;
    void RunFrameCommand(int id) override;
    void ActivitiesByOrder() override;
    void ScheduleNewEngineer(const std::string& orno, int acln) override;
    void SelectionChanged() override;

private:
    CSkedraDoc& m_doc;
    CMainFrame& m_frame;
};
