// The board's timescales: which window onto the loaded period the planner
// sees and how its two scale tiers divide it. Every preset but Custom is
// computed from the host's clock at the moment of the call, so choosing Week
// again on another day moves to that day's week.
#include "board/board_values.h"
#include "board/sched_board.h"
#include "records/timescale.h"

using namespace board;

namespace {
// Unit codes of the scale tiers.
enum { kYear = 0, kQuarter = 1, kMonth = 2, kWeek = 3, kDay = 4, kHour = 5 };

CDateTime Midnight(const CDateTime& d) { return CDateTime(d.GetYear(), d.GetMonth(), d.GetDay(), 0, 0, 0); }
} // namespace

void CSchedBoardCtrl::SetupTimescale(int code)
{
    SetRedraw(false);
    switch (static_cast<unsigned>(code)) {
    case kTimescaleToday: SetTimescaleToday(); break;
    case kTimescaleWeek: SetTimescaleWeek(); break;
    case kTimescaleMonth: SetTimescaleMonth(); break;
    case kTimescaleQuarter: SetTimescaleQuarter(); break;
    case kTimescaleYear: SetTimescaleYear(); break;
    case kTimescaleCustom: SetTimescaleCustom(); break;
    default: SetTimescaleDefault(); break;
    }
    SetRedraw(true);
}

void CSchedBoardCtrl::PutTimescale(const STimescale& t)
{
    SetScaleStart(0, DateText(t.start));
    SetScaleColumns(0, t.columns & 0xFFFF);
    SetMinorUnitsPerColumn(0, t.minorUnitsPerColumn & 0xFFFF);
    SetMajorScaleUnit(0, t.majorUnit & 0xFFFF);
    SetMajorScaleFormat(0, t.majorFormat & 0xFFFF);
    SetMinorScaleUnit(0, t.minorUnit & 0xFFFF);
    SetMinorScaleFormat(0, t.minorFormat & 0xFFFF);
}

void CSchedBoardCtrl::SetTimescaleToday()
{
    const CUserSettings& s = m_pDoc->CurrentSettings();
    const CDateTime now = m_pDoc->Now();
    STimescale t{Midnight(now), 12, 2, kDay, 4, kHour, 7};
    if (s.uset) {
        t.start = CDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), s.tost.GetHour(), s.tost.GetMinute(), 0);
        int hours = s.toet.GetHour() - s.tost.GetHour();
        if (s.tost.GetMinute() > 15) ++hours;
        // An end not later than the start still shows the start's hour.
        if (hours < 1) hours = 1;
        if (hours >= 12) {
            t.columns = (hours + 1) / 2;
            t.minorUnitsPerColumn = 2;
        } else {
            t.columns = hours;
            t.minorUnitsPerColumn = 1;
        }
    }
    PutTimescale(t);
}

void CSchedBoardCtrl::SetTimescaleWeek()
{
    const CDateTime today = Midnight(m_pDoc->Now());
    // The week begins on the ERP's first day of the week (0 Sunday), as the
    // week columns and the week numbers of the label do.
    int first = m_pDoc->FirstDayOfWeek();
    if (first < 0 || first > 6) first = 0;
    const int back = (today.GetDayOfWeek() - 1 - first + 7) % 7;
    PutTimescale({CDateTime(today.Value() - back, EDateStatus::Valid), 7, 1, kWeek, 11, kDay, 3});
    SetMajorScaleLabel(0, QStringLiteral("Week %W - %y"));
}

void CSchedBoardCtrl::SetTimescaleMonth()
{
    const CDateTime now = m_pDoc->Now();
    PutTimescale({CDateTime(now.GetYear(), now.GetMonth(), 1, 0, 0, 0), 5, 1, kMonth, 1, kWeek, 2});
}

void CSchedBoardCtrl::SetTimescaleQuarter()
{
    const CDateTime now = m_pDoc->Now();
    const int first = (now.GetMonth() - 1) / 3 * 3 + 1;
    PutTimescale({CDateTime(now.GetYear(), first, 1, 0, 0, 0), 3, 1, kQuarter, 1, kMonth, 1});
}

void CSchedBoardCtrl::SetTimescaleYear()
{
    const CDateTime now = m_pDoc->Now();
    PutTimescale({CDateTime(now.GetYear(), 1, 1, 0, 0, 0), 4, 1, kYear, 0, kQuarter, 0});
}

void CSchedBoardCtrl::SetTimescaleCustom()
{
    // Taken as stored: the Custom Timescale dialog limits them when entered.
    const CUserSettings& s = m_pDoc->CurrentSettings();
    PutTimescale({s.cvst, s.cvmt, s.cvmc, s.cvma, s.vmaf, s.cvmi, s.vmif});
}

void CSchedBoardCtrl::SetTimescaleDefault()
{
    PutTimescale({Midnight(m_pDoc->Now()), 12, 2, kDay, 4, kHour, 2});
}
