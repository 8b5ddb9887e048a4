#pragma once
// The board view's host over the session document and the main window.
#include "view/skedra_view_host.h"

class CMainFrame;
class CSkedraDoc;

class CFrameViewHost : public ISkedraViewHost {
public:
    CFrameViewHost(CSkedraDoc& doc, CMainFrame& frame) : m_doc(doc), m_frame(frame) {}

    int ErpVersion() const override;
    int PlanningMethod() const override;
    CDataAccess* Data() override;
    CErpSession* Erp() override;
    bool UpdateOrderFromErp(const COrderRecord& order) override;
    bool UpdateActivitiesFromErp(const COrderRecord& order) override;
    bool UpdateAssignmentsFromErp(const COrderRecord& order) override;
    bool UpdateEngineerAssignmentsFromErp(const COrderRecord& order) override;
    void BeginBusy() override;
    void EndBusy() override;
    bool CutOrCopied() const override;
    void ClearCut() override;
    bool ClipboardOffers(const std::string& format) const override;
    bool BoardShown() const override;
    bool QueueShown() const override;
    void ActivitiesByOrder() override;
    void RunFrameCommand(int id) override;
    void StartCalendarUpdate(const std::string& engineer) override;
    bool StartAssistantJob(int job, const SAssistantRequest& request,
                           std::function<void(const SAssistantProposal&)> done) override;
    bool QueueFlashing() const override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void AppendQueueOrder(const COrderRecord& order) override;
    void LoadConfigurationView(const std::string& configuration, int startView) override;
    int Timescale() const override;
    COrderList* QueueOrderList() override;
    CActivityList* QueueActivityList() override;
    void RemoveDraggedQueueRow(int row, const std::string& orno, int acln) override;
    std::string QueueDragOrigin() const override;
    int RemoveQueueOrderRow(const std::string& orno) override;
    int RemoveQueueActivityRow(const CActivityRecord& activity) override;
    void ClearQueueFlashImages() override;
    void UpdateQueueFlashRows(int viewType) override;
    void SetPromptText(const std::string& text) override;
    QAction* PlanningAction(int commandId) override;

private:
    CSkedraDoc& m_doc;
    CMainFrame& m_frame;
};
