// Adding order, activity and planned-activity bars, reading them back into
// records, and bringing a bar up to date after its record changed.
#include "board/sched_board.h"

#include "board/board_values.h"
#include "records/view_type.h"

#include <charconv>
#include <cstdio>

using namespace board;

namespace {
// "%.2f", exactly as printf rounds, without printf's cost on every bar.
QString TwoDecimals(double v)
{
    char buf[64];
    // The buffer takes ordinary values; one like 1e100 needs 104 characters, makes to_chars report
    // an error and goes to asprintf instead. to_chars writes no terminating zero, so the length
    // comes from r.ptr: 1.5 gives "1.50" and a length of 4.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    if (r.ec != std::errc()) return QString::asprintf("%.2f", v);
    return QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
}
} // namespace

QString CSchedBoardCtrl::EngineerKeyText(const std::string& emno)
{
    if (!m_fillCache) return Q(emno);
    // A null text marks a cache not used yet. Without that test an empty emno would match the
    // empty engineer the cache starts with, and its text would never be made.
    if (m_fillCache->engineerText.isNull() || emno != m_fillCache->engineer) {
        m_fillCache->engineer = emno;
        m_fillCache->engineerText = Q(emno);
    }
    return m_fillCache->engineerText;
}

QString CSchedBoardCtrl::DurationKeyText(double duration)
{
    if (!m_fillCache) return TwoDecimals(duration);
    // The durations are compared exactly, not by their texts: 1.001 after 1.002 is formatted again
    // although both give "1.00". The null test also keeps a real duration of -1 from matching the
    // start value.
    if (m_fillCache->durationText.isNull() || duration != m_fillCache->duration) {
        m_fillCache->duration = duration;
        m_fillCache->durationText = TwoDecimals(duration);
    }
    return m_fillCache->durationText;
}

// ---- periods -------------------------------------------------------------------------

bool CSchedBoardCtrl::OrderPeriod(const COrderRecord& o, CDateTime& start, CDateTime& finish) const
{
    // The actual dates count only when both are valid; one alone leaves the bar on its planned
    // dates. GetOrderBar and UpdateOrderBar repeat this test and must change with it, or a bar's
    // times would be read into the wrong pair of fields.
    if (m_pDoc->ViewType() == kOrdersByEngineer && !m_pDoc->PlannedProgress() && o.astm.IsValid() && o.aftm.IsValid())
        return SelectBarDatesPreferred(o.pstm, o.pftm, o.astm, o.aftm, start, finish);
    return SelectBarDates(o.pstm, o.pftm, start, finish);
}

bool CSchedBoardCtrl::ActivityPeriod(const CActivityRecord& a, bool toRow, CDateTime& start, CDateTime& finish) const
{
    const int view = m_pDoc->ViewType();
    // The queue views take the actual times of the assignment line, again only as a full pair.
    // GetActivityBar and UpdateActivityBar make the same choice.
    if (IsActivityQueueView(view) && !m_pDoc->PlannedProgress() && a.asgAstm.IsValid() && a.asgAftm.IsValid())
        return SelectBarDatesPreferred(a.asgPstm, a.asgPftm, a.asgAstm, a.asgAftm, start, finish);
    if (view == kActivitiesByObjects) return SelectBarDates(a.pstm, a.pftm, start, finish);
    // A bar placed on an engineer's row stands for one assignment line, as
    // the load draws it: the activity's own times span all its lines.
    if (toRow && !IsActivityQueueView(view)) return SelectBarDates(a.pstm, a.pftm, start, finish);
    return SelectBarDates(a.asgPstm, a.asgPftm, start, finish);
}

// ---- adding ------------------------------------------------------------------------------

int CSchedBoardCtrl::NextBar()
{
    // Call this once per bar, after its period is accepted and before PutBar, which relies on the
    // bar index and style id set here. Each bar takes a new style: five bars after ClearBoard the
    // style count is 7 and the current id 6.
    ++m_nBars;
    SetBarCount(m_nBars);
    ++m_nStyles;
    SetStyleCount(m_nStyles);
    // Asked only after SetBarCount, so that the answer is the new bar and not the one before it.
    const int bar = GetLastBar();
    ++m_nStyleId;
    m_nLastBar = bar;
    m_nLastBarCopy = bar;
    return bar;
}

void CSchedBoardCtrl::PutBar(int row, const CDateTime& start, const CDateTime& finish, const QString& key1,
                             const QString& key2, const QString& key3, const QString& key4)
{
    // The times go to the control as its own values: the same second as the
    // date text would carry, without formatting and parsing four texts a bar.
    const BoardTime s = ToBoardTime(start), f = ToBoardTime(finish);
    // The bar is tied to the style NextBar reserved, so the callers define that style first.
    SetBarData(m_nLastBar, row, s, f, QString(), m_nStyleId, m_nLastBarCopy, key1, key2, key3, key4);
    // The qualified calls go straight to the base control's own setters, which take the BoardTime
    // values; the updates further down use the unqualified ones with DateText results.
    CGanttControl::SetBarActive(m_nLastBar, true);
    CGanttControl::SetBarStart(m_nLastBar, s);
    CGanttControl::SetBarFinish(m_nLastBar, f);
}

void CSchedBoardCtrl::AddOrder(int row, const COrderRecord& o)
{
    CDateTime start, finish;
    // Leaving before NextBar means a record without a usable period uses up neither a bar nor a
    // style.
    if (!OrderPeriod(o, start, finish)) return;
    NextBar();
    // The bar text is both the style's text and key 3: computed once.
    const QString text = OrderBarText(o);
    PutStyle(text, OrderLook(o, false), 0);
    // GetOrderBar finds the record again by keys 1 and 2, so the order number and engineer must
    // stay in those places.
    PutBar(row, start, finish, Q(o.orno), EngineerKeyText(o.emno), text, DurationKeyText(o.ordu));
}

void CSchedBoardCtrl::AddActivity(int row, bool toRow, const CActivityRecord& a)
{
    CDateTime start, finish;
    if (!ActivityPeriod(a, toRow, start, finish)) return;
    NextBar();
    // Only an activity put on a given row moves the current row; AddOrderBarToRow leaves it as it
    // was. A later AddActivityBar therefore lands on this row.
    if (toRow) m_nCurRow = row;
    const QString text = ActivityBarText(a);
    PutStyle(text, ActivityLook(a), 0);
    // GetActivityBar reads the activity line from key 2 and the assignment line from key 4, both
    // as plain numbers.
    PutBar(row, start, finish, Q(a.orno), QString::number(a.acln), text, QString::number(a.asln));
}

void CSchedBoardCtrl::AddOrderBar(const COrderRecord& order) { AddOrder(m_nCurRow, order); }

void CSchedBoardCtrl::AddOrderBarToRow(int row, const COrderRecord& order) { AddOrder(row, order); }

void CSchedBoardCtrl::AddActivityBar(const CActivityRecord& activity)
{
    const int before = m_nBars;
    AddActivity(m_nCurRow, false, activity);
    // When the activity had no usable period, no bar was added and m_nLastBar still names an
    // earlier one, whose group would be overwritten without this test.
    if (m_nBars != before) SetBarGroup(m_nLastBar, -1);
}

void CSchedBoardCtrl::AddActivityBarToRow(int row, const CActivityRecord& activity) { AddActivity(row, true, activity); }

void CSchedBoardCtrl::AddPlannedActivityBar(CPlannedActivityRecord p)
{
    CDateTime start, finish;
    if (!SelectBarDates(p.psct, p.pfct, start, finish)) return;
    NextBar();
    DefinePlannedActivityBarStyle(p);
    // Here the record's identity takes keys 1 to 3, and key 4 carries the duration rounded to two
    // decimals. GetPlannedActivityBar does not read the duration from that key.
    PutBar(m_nCurRow, start, finish, Q(p.ccfg), Q(p.crac), QString::number(p.aseq), DurationKeyText(p.adur));
}

// ---- reading back ----------------------------------------------------------------------------

void CSchedBoardCtrl::GetOrderBar(int bar, COrderRecord* out)
{
    const int view = m_pDoc->ViewType();
    if (IsOrderView(view)) {
        // The keys are set before Find because they are what it searches by. Its answer is not
        // checked, and the bar's times are written below in either case.
        out->orno = S(GetBarKey(bar));
        out->emno = S(GetBarKey2(bar));
        m_pDoc->BoardOrders().Find(*out);
    } else if (view == kActivitiesByEngineer) {
        // This view only hands over the order number and makes no search, so the remaining fields
        // are the caller's, apart from the planned dates set below.
        out->orno = S(GetBarKey(bar));
    }
    // The times are taken from the bar after the search, so that where the bar stands on the board
    // prevails over the dates of the listed record.
    const CDateTime start = ParseDateText(GetBarStart(bar)), finish = ParseDateText(GetBarFinish(bar));
    if (view == kOrdersByEngineer && out->astm.IsValid() && out->aftm.IsValid() && !m_pDoc->PlannedProgress()) {
        out->astm = start;
        out->aftm = finish;
    } else {
        out->pstm = start;
        out->pftm = finish;
    }
}

void CSchedBoardCtrl::GetActivityBar(int bar, CActivityRecord* out)
{
    const int view = m_pDoc->ViewType();
    out->orno = S(GetBarKey(bar));
    out->acln = KeyNumber(GetBarKey2(bar));
    out->asln = KeyNumber(GetBarKey4(bar));
    if (IsActivityQueueView(view))
        m_pDoc->BoardActivities().FindExact(*out);
    else
        m_pDoc->BoardActivities().Find(*out);
    const CDateTime start = ParseDateText(GetBarStart(bar)), finish = ParseDateText(GetBarFinish(bar));
    // This test reads the actual dates in out, so it has to come after the search and before
    // either of them is overwritten.
    if (IsActivityQueueView(view) && out->asgAstm.IsValid() && out->asgAftm.IsValid() && !m_pDoc->PlannedProgress()) {
        out->asgAstm = start;
        out->asgAftm = finish;
    } else if (view == kActivitiesByObjects) {
        out->pstm = start;
        out->pftm = finish;
    } else {
        out->asgPstm = start;
        out->asgPftm = finish;
    }
}

void CSchedBoardCtrl::GetPlannedActivityBar(int bar, CPlannedActivityRecord* out)
{
    out->ccfg = S(GetBarKey(bar));
    out->crac = S(GetBarKey2(bar));
    out->aseq = KeyNumber(GetBarKey3(bar));
    m_pDoc->PlannedActivities().Find(*out);
    out->psct = ParseDateText(GetBarStart(bar));
    out->pfct = ParseDateText(GetBarFinish(bar));
}

// ---- updates after re-planning ------------------------------------------------------------------

void CSchedBoardCtrl::UpdateOrderBar(int bar, COrderRecord o)
{
    // Redraw is off while the dates and the colours change, so the bar is not painted half
    // updated. It is switched on at the end without regard to a caller that had it off.
    SetRedraw(false);
    // The same choice as in OrderPeriod, so an update leaves the bar on the pair of dates a fill
    // would draw.
    const bool actual =
        m_pDoc->ViewType() == kOrdersByEngineer && o.astm.IsValid() && o.aftm.IsValid() && !m_pDoc->PlannedProgress();
    SetBarStart(bar, DateText(actual ? o.astm : o.pstm));
    SetBarFinish(bar, DateText(actual ? o.aftm : o.pftm));
    RecolorOrderBar(bar, o);
    SetRedraw(true);
}

void CSchedBoardCtrl::UpdateActivityBar(int bar, CActivityRecord a)
{
    SetRedraw(false);
    const int view = m_pDoc->ViewType();
    if (IsActivityQueueView(view) && a.asgAstm.IsValid() && a.asgAftm.IsValid() && !m_pDoc->PlannedProgress()) {
        SetBarStart(bar, DateText(a.asgAstm));
        SetBarFinish(bar, DateText(a.asgAftm));
    } else if (view == kActivitiesByObjects) {
        SetBarStart(bar, DateText(a.pstm));
        SetBarFinish(bar, DateText(a.pftm));
    } else {
        SetBarStart(bar, DateText(a.asgPstm));
        SetBarFinish(bar, DateText(a.asgPftm));
    }
    RecolorActivityBar(bar, a);
    // Only the bars of this very assignment line follow: another engineer's
    // line of the same activity keeps its own times.
    const int n = FindOtherBarsOfActivity(bar, a);
    // Read back from the bar just set, whichever pair of dates was chosen above, so the other bars
    // get exactly the same period.
    const QString start = GetBarStart(bar), finish = GetBarFinish(bar);
    for (int i = 0; i < n; ++i) {
        // The matches lie in m_foundBars, of which only the first n entries belong to this search.
        // Another collecting search inside the loop would overwrite them.
        const int other = GetFoundBar(i);
        SetBarStart(other, start);
        SetBarFinish(other, finish);
        RecolorActivityBar(other, a);
    }
    SetRedraw(true);
}

void CSchedBoardCtrl::UpdatePlannedActivityBar(int bar, CPlannedActivityRecord p)
{
    SetRedraw(false);
    // Planned activities have a single pair of dates, so there is no choice by view, and no other
    // bars are brought along.
    SetBarStart(bar, DateText(p.psct));
    SetBarFinish(bar, DateText(p.pfct));
    RecolorPlannedActivityBar(bar, p);
    SetRedraw(true);
}
