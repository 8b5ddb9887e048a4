// Bar styles: colour, fill and hatches by status, assignment times and colour
// procedure; the bar texts; the choice of a bar's period.
#include "board/sched_board.h"

#include "board/board_values.h"
#include "records/convert.h"
#include "records/status.h"
#include "records/view_type.h"

using namespace board;

namespace {
constexpr int kWhite = 0xFFFFFF;
constexpr int kGrey = 0x828282;

// Orders and activities share the status colours; the fill of an unknown
// status differs.
void StatusLook(const CUserSettings& s, int status, int otherFill, int& colour, int& fill)
{
    // Open work (free, planned, released) keeps fill 2 and the five later statuses switch to 4, so
    // only an unknown status depends on otherFill: orders pass 4, activities 0.
    fill = 2;
    switch (status) {
    case kWorkFree: colour = s.cfro; return;
    case kWorkPlanned: colour = s.cplo; return;
    case kWorkReleased: colour = s.crlo; return;
    case kWorkCompleted:
        colour = s.ccmo;
        fill = 4;
        return;
    case kWorkCosted:
        colour = s.ccoo;
        fill = 4;
        return;
    case kWorkClosed:
        colour = s.cclo;
        fill = 4;
        return;
    case kWorkCanceled:
        colour = s.ccao;
        fill = 4;
        return;
    default: colour = kWhite; fill = otherFill; return;
    }
}
} // namespace

// Returns the colour to use instead of the status colour, or the status colour itself when nothing
// replaces it. Setting crla picks the source: 1 asks the priority colours, 2 the service type, and
// another value leaves the answer at kNoGanttColour. Callers pass the colour they have worked out
// so far, so it is also the fallback.
int CSchedBoardCtrl::ColourProcedure(int colour, int status, unsigned char appointment, const CDateTime& start,
                                     const CDateTime& finish, const CDateTime& earliest, const CDateTime& latest,
                                     const std::string& serviceType)
{
    const CUserSettings& s = m_pDoc->CurrentSettings();
    double hours = 0.0;
    int answer = kNoGanttColour;
    if (s.crla == 1) {
        // A planned activity's three statuses share the numbers of open work.
        if (!IsOpenWork(status)) return colour;
        // Setting prsh picks what the priority is measured on: 10 the start, 20 the finish, 30 the
        // span from latest to finish, anything else the span from earliest to start. An
        // appointment keeps its colour only in that last case; under 10, 20 and 30 it is coloured
        // like other work.
        switch (s.prsh) {
        case 10: answer = m_pDoc->GetPriorityColor(start, hours); break;
        case 20: answer = m_pDoc->GetPriorityColor(finish, hours); break;
        case 30: answer = m_pDoc->GetPriorityColorForSpan(latest, finish, hours); break;
        default:
            if (appointment) return colour;
            answer = m_pDoc->GetPriorityColorForSpan(earliest, start, hours);
            break;
        }
    } else if (s.crla == 2) {
        answer = m_pDoc->GetServiceTypeColor(serviceType);
    }
    // An answer that is no usable colour must not reach the style, so the caller's colour stands
    // in for it.
    return IsGanttColour(answer) ? answer : colour;
}

// Picks one symbol for both hatch layers, the strongest flag first: blocked, then appointment with
// emergency, then either alone, and 0 for none. A blocked appointment therefore shows only the
// block symbol. Blocked also forces fill 4, so this has to run after the status and time rules
// have set the fill.
void CSchedBoardCtrl::HatchPair(SStyleLook& look, unsigned char blocked, unsigned char appointment,
                                unsigned char emergency)
{
    int symbol = 0;
    if (blocked) {
        symbol = m_pDoc->GetBlockSymbol();
        look.fill = 4;
    } else if (appointment && emergency) {
        symbol = m_pDoc->GetEmergencyAppointmentSymbol();
    } else if (appointment) {
        symbol = m_pDoc->GetAppointmentSymbol();
    } else if (emergency) {
        symbol = m_pDoc->GetEmergencySymbol();
    }
    look.hatch1 = look.hatch2 = symbol;
}

// Builds the look in layers, each able to override the one before: status, actual times, colour
// procedure, hatches. The recolour flag widens only the rule for the actual-times colour.
CSchedBoardCtrl::SStyleLook CSchedBoardCtrl::OrderLook(const COrderRecord& o, bool recolour)
{
    const CUserSettings& s = m_pDoc->CurrentSettings();
    SStyleLook look;
    StatusLook(s, o.osta, 4, look.colour, look.fill);
    // A valid astm alone changes just the fill; the colour needs aftm as well. For a planned order
    // with both, a first definition keeps cplo while a recolour gives catm.
    if (m_pDoc->ViewType() == kOrdersByEngineer && !m_pDoc->PlannedProgress() && o.astm.IsValid()) {
        look.fill = 4;
        // A recolour after re-planning also shows work started on a free or
        // planned order in the actual-times colour.
        if (o.aftm.IsValid() && (recolour ? o.osta <= kWorkReleased : o.osta == kWorkReleased)) look.colour = s.catm;
    }
    // Runs after the actual-times rule, so a priority or service type colour also replaces catm.
    look.colour = ColourProcedure(look.colour, o.osta, o.appo, o.pstm, o.pftm, o.estm, o.lftm, o.cstp);
    HatchPair(look, o.blyn, o.appo, o.emer);
    return look;
}

// Works like the order look, but in the queue views the assignment's times refine colour and fill,
// and in the by-order view foreign activities turn grey.
CSchedBoardCtrl::SStyleLook CSchedBoardCtrl::ActivityLook(const CActivityRecord& a)
{
    const CUserSettings& s = m_pDoc->CurrentSettings();
    const int view = m_pDoc->ViewType();
    SStyleLook look;
    StatusLook(s, a.asta, 0, look.colour, look.fill);
    // The time rules below are separate tests, not alternatives: each one that applies overwrites
    // the last, so their order is their ranking. The comparison relies on the costed status having
    // a higher number than the open and completed ones.
    if (IsActivityQueueView(view) && a.asta < kWorkCosted) {
        if (IsSet(a.asgAstm) || IsSet(a.asgAftm) || IsSet(a.dltm) || IsSet(a.jctm) || IsSet(a.actm)) look.fill = 4;
        if (IsSet(a.dltm)) look.colour = s.cdtm;
        // Takes back the fill 4 given two lines up while actm is still missing. With only dltm
        // set, the bar ends at fill 2 in cdtm; once a valid actm is there too, it stays at fill 4
        // in cctm.
        if (a.dltm.IsValid() && !a.actm.IsValid()) look.fill = 2;
        if (IsSet(a.actm)) look.colour = s.cctm;
        if (IsSet(a.rjtm)) {
            look.fill = 2;
            look.colour = s.crtm;
        }
        // Both times must come from the same pair, either the activity's own or the assignment's;
        // a start from one and a finish from the other do not count. The colour replaces crtm, but
        // the fill 2 set with it remains.
        if (a.asta == kWorkReleased && ((IsSet(a.astm) && IsSet(a.aftm)) || (IsSet(a.asgAstm) && IsSet(a.asgAftm))))
            look.colour = s.catm;
        // Last of the time rules, so a set jctm decides the colour whatever the earlier ones
        // chose.
        if (IsSet(a.jctm)) look.colour = s.cjtm;
    }
    look.colour = ColourProcedure(look.colour, a.asta, a.appo, a.asgPstm, a.asgPftm, a.estm, a.lftm, a.cstp);
    // Comes after the colour procedure so that grey wins over every other colour. While no work
    // order number is shown, nothing is greyed.
    if (view == kActivitiesByOrder) {
        const std::string shown = m_pDoc->WorkOrderNumber();
        if (!shown.empty() && shown != a.orno) look.colour = kGrey;
    }
    // The order's blocked and emergency flags come with the activity from the
    // statement that read it: a fill reads no order per bar.
    HatchPair(look, a.blyn, a.appo, a.emer);
    return look;
}

// Planned activities have their own three statuses and colours. Only the final status uses fill 4,
// and blocked and emergency flags play no part in the hatches.
CSchedBoardCtrl::SStyleLook CSchedBoardCtrl::PlannedActivityLook(const CPlannedActivityRecord& p)
{
    const CUserSettings& s = m_pDoc->CurrentSettings();
    SStyleLook look;
    switch (p.stat) {
    case kPlanFree:
        look.colour = s.cfrp;
        look.fill = 0;
        break;
    case kPlanReleased:
        look.colour = s.crlp;
        look.fill = 0;
        break;
    case kPlanFinal:
        // A final plan with a blank orno gets cflp. With an order number, the status of the
        // activity in asta decides between ccmp for done work and ctrp for the rest.
        if (Trim(p.orno).empty())
            look.colour = s.cflp;
        else
            look.colour = IsDoneWork(p.asta) ? s.ccmp : s.ctrp;
        look.fill = 4;
        break;
    default: look.colour = kWhite; look.fill = 0; break;  // no such status in the data
    }
    look.colour = ColourProcedure(look.colour, p.stat, p.appo, p.psct, p.pfct, p.esct, p.lfct, p.cstp);
    if (p.appo) look.hatch1 = look.hatch2 = m_pDoc->GetAppointmentSymbol();
    return look;
}

// ---- define and recolour --------------------------------------------------------------

void CSchedBoardCtrl::PutStyle(const QString& text, const SStyleLook& l, int colourValue)
{
    // Writes the style numbered m_nStyleId, so that member must be set before a Define call. The
    // fill becomes the first layer's pattern and the hatches those of the second and third, all
    // three in the same colour. Height 60 at offset 20 is the place of a bar alone in its row; the
    // row layout narrows it later.
    SetStyle(m_nStyleId, text, 60, 20, l.colour, 0, l.fill, 5, 14, QString(), true, colourValue, BoardFontFace(), 90,
             false, false, l.hatch1, 0, l.colour, 60, 20, l.hatch2, 0, l.colour, 60, 20);
}

// Keeps the converted font name between calls, because every style definition asks for it and it
// rarely differs from the last. The null test makes the first call convert even if the name is
// empty. The reference points at the member, so a later call can change what it shows.
const QString& CSchedBoardCtrl::BoardFontFace()
{
    std::string face = m_pDoc->FontFace();
    if (face != m_fontFace || m_fontFaceText.isNull()) {
        // Convert before the move, which may leave face empty.
        m_fontFaceText = Q(face);
        m_fontFace = std::move(face);
    }
    return m_fontFaceText;
}

// Changes only colours and patterns of the bar's existing style, so its text, font and overlap
// track survive a recolour. The flags hold back colours per layer; the patterns are written
// regardless.
void CSchedBoardCtrl::PutRecolour(int bar, const SStyleLook& l, bool layer1, bool layers23)
{
    const int style = GetBarStyle(bar);
    if (layer1) SetStyleColor(style, l.colour);
    if (layers23) {
        SetStyleColor2(style, l.colour);
        SetStyleColor3(style, l.colour);
    }
    SetStylePattern2(style, l.hatch1);
    SetStylePattern3(style, l.hatch2);
    SetStylePattern(style, l.fill);
}

void CSchedBoardCtrl::DefineOrderBarStyle(COrderRecord order)
{
    PutStyle(OrderBarText(order), OrderLook(order, false), 0);
}

void CSchedBoardCtrl::RecolorOrderBar(int bar, COrderRecord order)
{
    // With both ordu and tvdu at zero the first layer keeps its old colour, while the hatch layers
    // still follow the new look.
    PutRecolour(bar, OrderLook(order, true), order.ordu != 0.0 || order.tvdu != 0.0, true);
}

void CSchedBoardCtrl::DefineActivityBarStyle(CActivityRecord activity)
{
    PutStyle(ActivityBarText(activity), ActivityLook(activity), 0);
}

void CSchedBoardCtrl::RecolorActivityBar(int bar, CActivityRecord activity)
{
    // Here a zero acdu holds back the colours of all three layers, not just the first.
    const bool colours = activity.acdu != 0.0;
    PutRecolour(bar, ActivityLook(activity), colours, colours);
}

void CSchedBoardCtrl::DefinePlannedActivityBarStyle(CPlannedActivityRecord planned)
{
    PutStyle(Q(planned.dsca), PlannedActivityLook(planned), kWhite);
}

void CSchedBoardCtrl::RecolorPlannedActivityBar(int bar, CPlannedActivityRecord planned)
{
    PutRecolour(bar, PlannedActivityLook(planned), planned.adur != 0.0, true);
}

// ---- bar texts ----------------------------------------------------------------------------

QString CSchedBoardCtrl::OrderBarText(const COrderRecord& o)
{
    switch (StrToInt(m_pDoc->CurrentSettings().obdc)) {
    case 0: return Q(o.name);
    case 1: {
        QString text;
        // An empty or all-blank code has no description to find, so the text stays empty and no
        // look-up is made.
        if (o.ccfg.find_first_not_of(' ') == std::string::npos) return text;
        // The order views read the description with the order; a record
        // that came another way (a pasted record) asks for it.
        if (o.cfgDescriptionRead) return Q(o.cfgDescription);
        LookUpConfiguration(o.ccfg, text);
        return text;
    }
    case 3: return Q(o.nama);
    case 4: return Q(o.emno);
    case 5: return Q(o.pstc);
    default: return Q(o.stna);  // 2 and unknown codes: the sold-to name
    }
}

// Chooses the text by setting abdc. The look-ups write into text only when they succeed, so a
// failed one gives an empty bar text.
QString CSchedBoardCtrl::ActivityBarText(const CActivityRecord& a)
{
    QString text;
    switch (StrToInt(m_pDoc->CurrentSettings().abdc)) {
    case 1: return Q(a.namc);
    case 2: return Q(a.name);
    case 3:
        if (!a.ccfg.empty()) LookUpConfiguration(a.ccfg, text);
        return text;
    case 4: return Q(a.stna);
    case 5: return Q(a.hono);
    case 6:
        if (!a.ccfg.empty()) LookUpObject(a, text);
        return text;
    case 7: return Q(a.nama);
    case 8:
        LookUpLineEngineer(a, text);
        // Tests the text, not the look-up's result, so an engineer found with an empty text also
        // falls back to the order's engineer.
        if (text.isEmpty()) LookUpOrderEngineer(a, text);
        return text;
    case 9: return Q(a.pstc);
    default: return Q(a.dsca);  // 0 and unknown codes: the description
    }
}

// ---- bar periods ------------------------------------------------------------------------

bool CSchedBoardCtrl::SelectBarDates(CDateTime a, CDateTime b, CDateTime& start, CDateTime& finish)
{
    // Without a first time there is no period: the result is false and start and finish keep what
    // the caller had in them.
    if (!IsSet(a)) return false;
    start = a;
    // A missing second time gives a period of zero length, finish equal to start.
    finish = IsSet(b) ? b : a;
    return true;
}

// Takes c and d only as a complete pair. If just one of them is set, both are ignored and a and b
// decide, which can still end in false.
bool CSchedBoardCtrl::SelectBarDatesPreferred(CDateTime a, CDateTime b, CDateTime c, CDateTime d, CDateTime& start,
                                              CDateTime& finish)
{
    if (IsSet(c) && IsSet(d)) {
        start = c;
        finish = d;
        return true;
    }
    return SelectBarDates(a, b, start, finish);
}
