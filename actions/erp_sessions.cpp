#include "actions/erp_sessions.h"

#include "view/board_view_interface.h"
#include "actions/command_host.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "queue/queue_view_interface.h"
#include "records/convert.h"
#include "records/status.h"
#include "records/view_type.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

bool BoardActive(ICommandHost& host) { return host.IsListViewActive() == 0; }

// The order number of the selection in the active pane; false when the
// board is active without a selected bar.
bool SelectedOrderNumber(ICommandHost& host, std::string& orno)
{
    if (!BoardActive(host)) {
        orno = QueueSelectionKey(host).orno;
        return true;
    }
    return host.Board().GetSelectedOrderNumber(orno);
}

// The calls of the three requirement-line commands.
struct SLineCalls {
    std::string (CErpSession::*estimated)(COrderRecord);
    std::string (CErpSession::*actual)(COrderRecord);
    std::string (CErpSession::*planned)(CPlannedActivityRecord);
};

void RequirementLines(ICommandHost& host, const SLineCalls& calls)
{
    CCommandBusy busy(host);
    CErpSession* erp = host.Erp();
    if (!erp) return;
    const int v = host.ViewType();
    COrderRecord order;
    int status = 0;
    if (BoardActive(host)) {
        if (IsPlannedActivityView(v)) {
            // The board's planned activity as the document's list holds it.
            CPlannedActivityRecord planned;
            if (host.Board().GetSelectedPlannedActivity(planned)) (erp->*calls.planned)(planned);
            return;
        }
        if (IsActivityView(v)) {
            CActivityRecord activity;
            if (!host.Board().GetSelectedActivity(activity)) return;
            order.orno = activity.orno;
            status = activity.asta;  // the activity's own status, not its order's
        } else {
            if (!host.Board().GetSelectedOrder(order)) return;
            status = order.osta;
        }
    } else {
        const SQueueKey key = QueueSelectionKey(host);
        order.orno = key.orno;
        if (IsActivityView(v)) {
            CActivityRecord activity;
            activity.orno = key.orno;
            activity.acln = key.acln;
            if (host.QueueActivities().Find(activity)) status = activity.asta;
        } else {
            COrderRecord listed = order;
            if (host.QueueOrders().Find(listed)) status = listed.osta;
        }
    }
    if (status >= kWorkReleased)
        (erp->*calls.actual)(order);
    else
        (erp->*calls.estimated)(order);
}

} // namespace

SQueueKey QueueSelectionKey(ICommandHost& host)
{
    SQueueKey key;
    IQueueView& queue = host.Queue();
    key.row = queue.GetFirstSelectedRow();
    if (key.row < 0) return key;
    key.orno = queue.GetItemText(key.row, 2);
    key.acln = StrToInt(queue.GetItemText(key.row, 3));
    return key;
}

void StartCall(ICommandHost& host)
{
    CCommandBusy busy(host);
    if (CErpSession* erp = host.Erp()) erp->ShowTsclm1100();
}

void StartServiceOrders(ICommandHost& host)
{
    CCommandBusy busy(host);
    CErpSession* erp = host.Erp();
    if (!erp) return;
    // Only the order views key the screen; elsewhere it opens on no order.
    COrderRecord order;
    if (IsOrderView(host.ViewType())) {
        if (BoardActive(host)) {
            if (!host.Board().GetSelectedOrder(order)) order = COrderRecord();
        } else {
            order.orno = QueueSelectionKey(host).orno;
        }
    }
    erp->ShowServiceOrders(order);
}

void StartPlannedActivities(ICommandHost& host)
{
    CCommandBusy busy(host);
    if (CErpSession* erp = host.Erp()) erp->ShowPlannedActivities();
}

void StartDetailSrp(ICommandHost& host)
{
    CCommandBusy busy(host);
    if (CErpSession* erp = host.Erp()) erp->ShowDSRP();
}

void StartCalendars(ICommandHost& host)
{
    CCommandBusy busy(host);
    if (CErpSession* erp = host.Erp()) erp->StartCalenders();
}

void StartServiceOrderActivities(ICommandHost& host)
{
    CCommandBusy busy(host);
    CErpSession* erp = host.Erp();
    CActivityRecord activity;
    if (erp && SelectedOrderNumber(host, activity.orno)) erp->ShowActivities(activity);
}

void OrderActivityEngineers(ICommandHost& host)
{
    CCommandBusy busy(host);
    CErpSession* erp = host.Erp();
    COrderRecord order;
    if (erp && SelectedOrderNumber(host, order.orno)) erp->ShowOrderEngineers(order);
}

void StartMaterialRequirementLines(ICommandHost& host)
{
    RequirementLines(host, {&CErpSession::ShowEstimatedMaterialLines, &CErpSession::ShowActualMaterialLines,
                            &CErpSession::ShowMaterialRequirementsPlannedActivity});
}

void StartLaborRequirementLines(ICommandHost& host)
{
    RequirementLines(host, {&CErpSession::ShowEstimatedLaborLines, &CErpSession::ShowActualLaborLines,
                            &CErpSession::ShowLaborRequirementsPlannedActivity});
}

void StartOtherRequirementLines(ICommandHost& host)
{
    RequirementLines(host, {&CErpSession::ShowEstimatedOtherLines, &CErpSession::ShowActualOtherLines,
                            &CErpSession::ShowOtherRequirementsPlannedActivity});
}

void OrderActivityHoursAccounting(ICommandHost& host)
{
    CCommandBusy busy(host);
    CErpSession* erp = host.Erp();
    // The planned-activity views have no order to account hours on.
    if (!erp || IsPlannedActivityView(host.ViewType())) return;
    COrderRecord order;
    if (SelectedOrderNumber(host, order.orno)) erp->ShowHoursAccounting(order);
}

bool IsWebAddress(const std::string& text)
{
    std::string lower;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f) return false;
        lower += static_cast<char>(std::tolower(u));
    }
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (lower.rfind(prefix, 0) == 0) return lower.size() > prefix.size() && lower[prefix.size()] != '/';
    }
    return false;
}

void StartRvmBrowser(ICommandHost& host)
{
    CCommandBusy busy(host);
    if (host.ErpVersion() == 5) {
        if (CErpSession* erp = host.Erp()) erp->StartRvmBrowser();
        return;
    }
    if (host.ErpVersion() != 6) return;
    std::error_code error;
    const std::string current = std::filesystem::current_path(error).string();
    if (!error) host.SetStartDirectory(current.substr(0, 300));
    std::ifstream file("RVM.ini");
    if (!file) return;
    std::string line;
    std::getline(file, line);
    line = line.substr(0, 499);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Trim(line).empty()) return;
    if (!IsWebAddress(Trim(line))) {
        ShowMessage(kRvmNotAnAddress, 1, 0);
        return;
    }
    host.OpenUrl(Trim(line));
}
