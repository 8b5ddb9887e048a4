// Bar tooltips: while the pointer is over a bar, a box beside it lists the
// fields the planner chose for the view type, one "label : value" line per
// field. Records whose joined fields are missing are completed from the
// database first.
#include "view/skedra_view.h"

#include "data/data_access.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/view_type.h"
#include "res/field_strings.h"
#include "res/tooltip_field_table.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

#include <iterator>

namespace {

constexpr int kToolTipRestMs = 500;

QString Line(int label, int second, const std::string& value)
{
    std::string text = strings::Load(label);
    if (second) text += " " + strings::Load(second);
    return QString::fromStdString(text + " : " + value);
}

std::string Date(const CDateTime& date) { return FormatLocaleDate(date); }
std::string Number(double value) { return FloatToStr(static_cast<float>(value)); }

// A planned activity's dates: a null date shows nothing, an invalid one says so.
std::string PlannedDate(const CDateTime& date)
{
    if (date.GetStatus() == EDateStatus::Null) return {};
    if (!date.IsValid()) return "Invalid DateTime";
    return FormatLocaleDate(date);
}

std::string OrderValue(int item, const COrderRecord& o)
{
    switch (item) {
    case 0: return o.orno;
    case 1: return o.ccfg;
    case 2: return o.cfgDescription;
    case 3: return o.preferredEngineer;
    case 4: return o.nama;
    case 5: return o.namc;
    case 6: return o.hono;
    case 7: return o.name;
    case 8: return o.pstc;
    case 9: return o.project;
    case 10: return Date(o.ordt);
    case 11: return OrderStatusText(o.osta);
    case 12: return o.cwoc;
    case 13: return o.csar;
    case 14: return o.emno;
    case 15: return YesNoText(o.blyn);
    case 16: return YesNoText(o.ityn);
    case 17: return YesNoText(o.emer);
    case 18: return Number(o.ordu);
    case 19: return Number(o.tvdu);
    case 20: return Date(o.pstm);
    case 21: return Date(o.pftm);
    case 22: return Date(o.estm);
    case 23: return Date(o.lftm);
    case 24: return YesNoText(o.otim);
    case 25: return YesNoText(o.appo);
    case 26: return YesNoText(o.rsrp);
    case 27: return Date(o.ract);
    case 28: return Date(o.tstm);
    case 29: return Date(o.astm);
    case 30: return Date(o.aftm);
    case 31: return o.contract;
    case 32: return o.quotation;
    case 33: return o.shipto;
    case 34: return o.stna;
    case 35: return o.crit;
    default: return {};
    }
}

// byObjects: Activities by Objects, which shows the activity's own planned
// times and the assignment's execution times; the engineer views show the
// assignment's planned times and the activity's execution times.
std::string ActivityValue(int item, const CActivityRecord& a, bool byObjects)
{
    switch (item) {
    case 0: return a.orno;
    case 1: return IntToStr(a.acln);
    case 2: return IntToStr(a.asln);
    case 3: return a.dsca;
    case 4: return OrderStatusText(a.asta);
    case 5: return a.crac;
    case 6: return a.cstp;
    case 7: return a.cagr;
    case 8: return a.ccfg;
    case 9: return a.cfgDescription;
    case 10: return a.crob;
    case 11: return a.objectDescription;
    case 12: return a.oseq;
    case 13: return a.preferredEngineer;
    case 14: return a.ccll;
    case 15: return a.crtc;
    case 16: return IntToStr(a.prpr);
    case 17: return IntToStr(a.cupr);
    case 18: return IntToStr(a.obpr);
    case 19: return a.cprl;
    case 20: return a.cstn;
    case 21: return a.skla;
    case 22: return a.sklb;
    case 23: return a.sklc;
    case 24: return Number(a.acdu);
    case 25: return YesNoText(a.appo);
    case 26: return Date(byObjects ? a.pstm : a.asgPstm);
    case 27: return Date(byObjects ? a.pftm : a.asgPftm);
    case 28: return Date(a.estm);
    case 29: return Date(a.lftm);
    case 30: return Date(byObjects ? a.asgAstm : a.astm);
    case 31: return Date(byObjects ? a.asgAftm : a.aftm);
    case 32: return a.nama;
    case 33: return a.stna;
    case 34: return a.namc;
    case 35: return a.hono;
    case 36: return a.name;
    case 37: return a.pstc;
    case 38: return Date(a.dltm);
    case 39: return Date(a.actm);
    case 40: return Date(a.jctm);
    case 41: return Date(a.rjtm);
    default: return {};
    }
}

std::string PlannedValue(int item, const CPlannedActivityRecord& p)
{
    switch (item) {
    case 0: return p.ccfg;
    case 1: return p.crac;
    case 2: return IntToStr(p.aseq);
    case 3: return p.dsca;
    case 4: return p.cagr;
    case 5: return p.cstp;
    case 6: return p.cwoc;
    case 7: return p.crob;
    case 8: return p.oseq;
    case 9: return PlannedDate(p.esct);
    case 10: return PlannedDate(p.psct);
    case 11: return PlannedDate(p.pfct);
    case 12: return PlannedDate(p.lfct);
    case 13: return Number(p.adur);
    case 14: return Number(p.trtm);
    case 15: return p.skla;
    case 16: return p.sklb;
    case 17: return p.sklc;
    case 18: return p.orno;
    case 19: return IntToStr(p.acln);
    case 20: return PlannedActivityStatusText(p.stat);
    case 21: return YesNoText(p.appo);
    default: return {};
    }
}

template <class Add>
void AddLines(std::string codes, CToolTipLines& lines, Add add)
{
    while (!codes.empty()) {
        lines.m_lines.push_back(add(StrToInt(codes.substr(0, 2))));
        ++lines.m_nCount;
        codes.erase(0, std::min<size_t>(2, codes.size()));
    }
}

bool Empty(const std::string& text) { return TrimRight(text).empty(); }

} // namespace

// ---- the lines of one field code ---------------------------------------------------------------------

QString CSkedraView::AddOrderToolTipLines(int code, const COrderRecord& order)
{
    // Version 6 has no "Reschedule with DSRP": its codes from there on name the next field.
    const int item = m_session.ErpVersion() == 6 && code >= 26 ? code + 1 : code;
    if (item < 0 || item >= static_cast<int>(std::size(res::kOrderToolTipFields))) return {};
    return Line(res::kOrderToolTipFields[item], 0, OrderValue(item, order));
}

QString CSkedraView::AddActivityToolTipLines(int code, const CActivityRecord& activity)
{
    const bool byObjects = m_doc.ViewType() == kActivitiesByObjects;
    // The objects' list leaves out the engineer-only fields.
    int item = -1;
    for (int i = 0, n = 0; i < static_cast<int>(std::size(res::kActivityToolTipFields)); ++i) {
        if (byObjects && res::kActivityToolTipFields[i].engineerListOnly) continue;
        if (n++ == code) {
            item = i;
            break;
        }
    }
    if (code < 0 || item < 0) return {};
    const res::SActivityToolTipField& f = res::kActivityToolTipFields[item];
    return Line(f.label, f.second, ActivityValue(item, activity, byObjects));
}

QString CSkedraView::AddPlannedActivityToolTipLines(int code, const CPlannedActivityRecord& planned)
{
    // Version 6 has no "Service Type": its codes from there on name the next field.
    const int item = m_session.ErpVersion() == 6 && code >= 5 ? code + 1 : code;
    if (item < 0 || item >= static_cast<int>(std::size(res::kPlannedToolTipFields))) return {};
    return Line(res::kPlannedToolTipFields[item], 0, PlannedValue(item, planned));
}

// ---- the lines of a bar --------------------------------------------------------------------------------------

void CSkedraView::BuildToolTipLines(int bar, CToolTipLines& lines)
{
    res::RegisterFieldLabelStrings();
    lines = CToolTipLines();
    const CUserSettings& s = m_doc.CurrentSettings();
    CDataAccess* data = m_session.Data();
    const int view = m_doc.ViewType();
    if (IsOrderView(view)) {
        COrderRecord order;
        m_board.GetOrderBar(bar, &order);
        const bool joinedMissing = (Empty(order.nama) && Empty(order.contract) && Empty(order.quotation) &&
                                    Empty(order.shipto)) ||
                                   Empty(order.preferredEngineer) || Empty(order.cfgDescription);
        if (joinedMissing && data) {
            COrderRecord read = order;
            // Kept completed in the board's list, so the next move reads nothing.
            if (data->LoadAssignedOrder(&read)) {
                m_doc.BoardOrders().Replace(order.orno, read);
                order = read;
            }
        }
        AddLines(view == kOrdersByEngineer ? s.tobe : s.tobc, lines,
                 [&](int code) { return AddOrderToolTipLines(code, order); });
    } else if (IsActivityView(view)) {
        // The hovered bar's row is read here, not made the selected row:
        // hovering must not move where a paste lands.
        const int row = m_board.GetBarRow(bar);
        CEngineerRecord engineer;
        m_board.GetEngineerRow(row, &engineer);
        CActivityRecord activity;
        m_board.GetActivityBar(bar, &activity);
        CActivityRecord listed = activity;
        const bool inList = m_doc.BoardActivities().Find(listed);
        if (data && (!inList || (!Empty(activity.ccfg) && Empty(activity.cfgDescription)))) {
            CActivityRecord read;
            read.orno = activity.orno;
            read.acln = activity.acln;
            if (data->LoadStoredActivity(&read)) {
                if (Empty(activity.cfgDescription)) activity.cfgDescription = read.cfgDescription;
                if (Empty(activity.objectDescription)) activity.objectDescription = read.objectDescription;
                if (!inList && Empty(activity.preferredEngineer)) activity.preferredEngineer = read.preferredEngineer;
            }
            if (!inList) data->GetEngineerAssignent(activity, engineer.emno, &activity.asln);
        }
        AddLines(view == kActivitiesByObjects ? s.tabo : s.tabe, lines,
                 [&](int code) { return AddActivityToolTipLines(code, activity); });
    } else if (IsPlannedActivityView(view)) {
        CPlannedActivityRecord planned;
        m_board.GetPlannedActivityBar(bar, &planned);
        AddLines(view == kPlannedActivitiesByConfiguration ? s.tpbc : s.tpbo, lines,
                 [&](int code) { return AddPlannedActivityToolTipLines(code, planned); });
    }
}

// ---- the pointer over the board ---------------------------------------------------------------------------------

void CSkedraView::OnBoardMouseMove(int buttons, int /*shift*/, int x, int y)
{
    CSessionBusy busy(m_session);
    if (buttons != 0) {
        // A held button moves or drags the bar beneath: no box over it.
        HideToolTip();
        return;
    }
    const QPoint p = m_board.mapTo(this, QPoint(x, y));
    int bar = -1;
    if (m_board.HitTest(x, y, &bar) <= 0) bar = -1;
    bool show = false;
    if (bar < 0 || (m_nToolTipBar != -1 && m_nToolTipBar != bar)) {
        // Off the bars, or straight onto another one: the box goes, and
        // comes back once the pointer rests on the new bar.
        m_toolTip.Hide(m_ptToolTip.x(), m_ptToolTip.y());
        m_toolTipTimer.stop();
        m_bToolTipDue = 0;
        if (bar >= 0) m_toolTipTimer.start(kToolTipRestMs);
    } else if (m_nToolTipBar == -1) {
        m_bToolTipDue = 1;
        show = true;
    } else if (m_bToolTipDue) {
        show = true;
    } else if (QPoint(x, y) == m_ptLastMove && !m_session.QueueFlashing()) {
        if (!m_toolTipTimer.isActive()) m_toolTipTimer.start(kToolTipRestMs);
    } else {
        show = true;
    }
    m_ptToolTip = p;
    m_ptLastMove = QPoint(x, y);
    m_nToolTipBar = bar;
    if (show) ShowToolTip();
}

void CSkedraView::ShowToolTip()
{
    m_toolTip.Hide(m_ptToolTip.x(), m_ptToolTip.y());
    if (m_nToolTipBar < 0) return;
    CToolTipLines lines;
    BuildToolTipLines(m_nToolTipBar, lines);
    m_toolTip.Show(m_ptToolTip.x(), m_ptToolTip.y(), lines, QString::fromStdString(m_doc.FontFace()));
}

void CSkedraView::OnToolTipTimer()
{
    m_bToolTipDue = 1;
    // An open menu owns the pointer: the box would lie behind it.
    if (QApplication::activePopupWidget()) return;
    // No move comes while the pointer rests, so the box is shown from here.
    if (m_nToolTipBar >= 0 && !m_toolTip.IsShown()) ShowToolTip();
}

void CSkedraView::HideToolTip()
{
    m_toolTip.Hide(m_ptToolTip.x(), m_ptToolTip.y());
    m_toolTipTimer.stop();
    m_bToolTipDue = 0;
    m_nToolTipBar = -1;
}

