/*
 * Turns what the planner has selected into the key of one ERP screen call and sends it. The key
 * comes from the board when that pane is active, otherwise from the queue's first selected row,
 * mostly through SelectedOrderNumber. The three requirement-line commands share RequirementLines,
 * which also weighs the item's status to choose between two screens. StartRvmBrowser uses no
 * selection and, on back-end version 6, no ERP session either: it reads an address from a local
 * file and has IsWebAddress vet it.
 */
#include "actions/erp_sessions.h"

#include "commands/board_edit.h"
#include "commands/session.h"
#include "erp/erp_session.h"
#include "platform/ui/message_helpers.h"
#include "commands/queue_rows.h"
#include "records/convert.h"
#include "records/status.h"
#include "records/view_type.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

bool BoardActive(ISkedraSession& session) { return !session.IsListViewActive(); }

// The order number of the selection in the active pane; false when the
// board is active without a selected bar.
bool SelectedOrderNumber(ISkedraSession& session, std::string& orno)
{
    // The panes differ when nothing is selected: the queue still answers true with an empty
    // number, so the caller's screen call goes out without an order, while the board answers false
    // and the caller sends nothing.
    if (!BoardActive(session)) {
        orno = QueueSelectionKey(session).orno;
        return true;
    }
    COrderRecord order;
    if (!session.Board().GetSelectedOrder(order) || order.orno.empty()) return false;
    orno = order.orno;
    return true;
}

// The calls of the three requirement-line commands.
struct SLineCalls {
    // Each call takes its record by value, so nothing a screen call does to it reaches the
    // caller's copy.
    std::string (CErpSession::*estimated)(COrderRecord);
    std::string (CErpSession::*actual)(COrderRecord);
    std::string (CErpSession::*planned)(CPlannedActivityRecord);
};

// A planned activity on the board has one screen and leaves early. Everything else is reduced to
// an order number and a status, and the status alone picks the actual or the estimated lines.
void RequirementLines(ISkedraSession& session, const SLineCalls& calls)
{
    CSessionBusy busy(session);
    CErpSession* erp = session.Erp();
    if (!erp) return;
    const int v = session.ViewType();
    COrderRecord order;
    int status = 0;
    if (BoardActive(session)) {
        if (IsPlannedActivityView(v)) {
            // The board's planned activity as the document's list holds it.
            CPlannedActivityRecord planned;
            if (session.Board().GetSelectedPlannedActivity(planned)) (erp->*calls.planned)(planned);
            return;
        }
        if (IsActivityView(v)) {
            CActivityRecord activity;
            if (!session.Board().GetSelectedActivity(activity)) return;
            order.orno = activity.orno;
            status = activity.asta;  // the activity's own status, not its order's
        } else {
            // In an order view the board's whole record is sent; the activity and queue branches
            // fill in just the order number.
            if (!session.Board().GetSelectedOrder(order)) return;
            status = order.osta;
        }
    } else {
        const SQueueKey key = QueueSelectionKey(session);
        order.orno = key.orno;
        if (IsActivityView(v)) {
            CActivityRecord activity;
            activity.orno = key.orno;
            activity.acln = key.acln;
            if (session.QueueActivities().Find(activity)) status = activity.asta;
        } else {
            // The lookup works on a copy, so the order sent keeps only its number. When the list
            // does not find the item, status stays 0 and is compared below as it is.
            COrderRecord listed = order;
            if (session.QueueOrders().Find(listed)) status = listed.osta;
        }
    }
    if (status >= kWorkReleased)
        (erp->*calls.actual)(order);
    else
        (erp->*calls.estimated)(order);
}

} // namespace

SQueueKey QueueSelectionKey(ISkedraSession& session)
{
    SQueueKey key;
    IQueueRows& queue = session.Queue();
    key.row = queue.GetFirstSelectedRow();
    if (key.row < 0) return key;
    key.orno = queue.GetItemText(key.row, 2);
    key.acln = StrToInt(queue.GetItemText(key.row, 3));
    return key;
}

void StartCall(ISkedraSession& session)
{
    CSessionBusy busy(session);
    if (CErpSession* erp = session.Erp()) erp->ShowTsclm1100();
}

void StartServiceOrders(ISkedraSession& session)
{
    CSessionBusy busy(session);
    CErpSession* erp = session.Erp();
    if (!erp) return;
    // Only the order views key the screen; elsewhere it opens on no order.
    COrderRecord order;
    if (IsOrderView(session.ViewType())) {
        if (BoardActive(session)) {
            // The record is reset when the board has no order to give, so nothing half filled can
            // key the screen.
            if (!session.Board().GetSelectedOrder(order)) order = COrderRecord();
        } else {
            order.orno = QueueSelectionKey(session).orno;
        }
    }
    erp->ShowServiceOrders(order);
}

void StartPlannedActivities(ISkedraSession& session)
{
    CSessionBusy busy(session);
    if (CErpSession* erp = session.Erp()) erp->ShowPlannedActivities();
}

void StartDetailSrp(ISkedraSession& session)
{
    CSessionBusy busy(session);
    if (CErpSession* erp = session.Erp()) erp->ShowDSRP();
}

void StartCalendars(ISkedraSession& session)
{
    CSessionBusy busy(session);
    if (CErpSession* erp = session.Erp()) erp->StartCalenders();
}

void StartServiceOrderActivities(ISkedraSession& session)
{
    CSessionBusy busy(session);
    CErpSession* erp = session.Erp();
    CActivityRecord activity;
    if (erp && SelectedOrderNumber(session, activity.orno)) erp->ShowActivities(activity);
}

void OrderActivityEngineers(ISkedraSession& session)
{
    CSessionBusy busy(session);
    CErpSession* erp = session.Erp();
    COrderRecord order;
    if (erp && SelectedOrderNumber(session, order.orno)) erp->ShowOrderEngineers(order);
}

void StartMaterialRequirementLines(ISkedraSession& session)
{
    RequirementLines(session, {&CErpSession::ShowEstimatedMaterialLines, &CErpSession::ShowActualMaterialLines,
                               &CErpSession::ShowMaterialRequirementsPlannedActivity});
}

void StartLaborRequirementLines(ISkedraSession& session)
{
    RequirementLines(session, {&CErpSession::ShowEstimatedLaborLines, &CErpSession::ShowActualLaborLines,
                               &CErpSession::ShowLaborRequirementsPlannedActivity});
}

void StartOtherRequirementLines(ISkedraSession& session)
{
    RequirementLines(session, {&CErpSession::ShowEstimatedOtherLines, &CErpSession::ShowActualOtherLines,
                               &CErpSession::ShowOtherRequirementsPlannedActivity});
}

void OrderActivityHoursAccounting(ISkedraSession& session)
{
    CSessionBusy busy(session);
    CErpSession* erp = session.Erp();
    // The planned-activity views have no order to account hours on.
    if (!erp || IsPlannedActivityView(session.ViewType())) return;
    COrderRecord order;
    if (SelectedOrderNumber(session, order.orno)) erp->ShowHoursAccounting(order);
}

bool IsWebAddress(const std::string& text)
{
    std::string lower;
    for (char c : text) {
        // Plain char may be signed: a byte above 0x7f would then be negative, count as a blank in
        // the next test and be invalid input for tolower.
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

void StartRvmBrowser(ISkedraSession& session)
{
    CSessionBusy busy(session);
    if (session.ErpVersion() == 5) {
        if (CErpSession* erp = session.Erp()) erp->StartRvmBrowser();
        return;
    }
    if (session.ErpVersion() != 6) return;
    std::error_code error;
    const std::string current = std::filesystem::current_path(error).string();
    // The session learns the directory, at most 300 characters of it, before the file is opened,
    // so this happens even when RVM.ini is absent.
    if (!error) session.SetStartDirectory(current.substr(0, 300));
    std::ifstream file("RVM.ini");
    if (!file) return;
    std::string line;
    std::getline(file, line);
    line = line.substr(0, 499);
    // getline stops at the line feed and can leave a carriage return behind, which IsWebAddress
    // would count as a control character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A missing file or a blank first line ends the command silently; only text that is not an
    // address brings the message.
    if (Trim(line).empty()) return;
    if (!IsWebAddress(Trim(line))) {
        ShowMessage(kRvmNotAnAddress, 1, 0);
        return;
    }
    session.OpenUrl(Trim(line));
}
