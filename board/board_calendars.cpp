// Engineer calendars as time blocks: read only for a window of days around
// the visible part of the board, one query per calendar code and window, and
// never a period twice while the document remembers it as loaded.
#include "board/board_values.h"
#include "board/sched_board.h"
#include "records/convert.h"
#include "records/timescale.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

using namespace board;

namespace {
constexpr int kCalendarBlock = 4;

CDateTime AddDays(const CDateTime& d, int days) { return CDateTime(d.Value() + days, d.GetStatus()); }

std::string CutTrailing(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The colour of an availability type in the settings' entries (byte 1, type,
// byte 2, decimal colour); the first entry whose type begins with it counts.
int AvailabilityColour(const std::string& entries, const std::string& type, int fallback)
{
    const std::size_t m = entries.find('\x01' + type);
    if (m == std::string::npos) return fallback;
    const std::size_t p = entries.find('\x02', m + 1);
    if (p == std::string::npos) return fallback;
    const std::size_t q = entries.find('\x01', p + 2 <= entries.size() ? p + 2 : entries.size());
    const std::string digits = entries.substr(p + 1, (q == std::string::npos ? entries.size() : q) - (p + 1));
    return static_cast<int>(std::strtol(digits.c_str(), nullptr, 10));
}
} // namespace

void CSchedBoardCtrl::UpdateCalendarDays()
{
    SCalendarWindow& w = m_pDoc->CalendarWindow();
    switch (m_pDoc->CurrentTimescale()) {
    case kTimescaleToday: w.m_nCalendarDays = 5; break;
    case kTimescaleWeek: w.m_nCalendarDays = 13; break;
    case kTimescaleMonth: w.m_nCalendarDays = 35; break;
    case kTimescaleQuarter: w.m_nCalendarDays = 95; break;
    case kTimescaleYear: w.m_nCalendarDays = 365; break;
    case kTimescaleCustom: {
        const CUserSettings& s = m_pDoc->CurrentSettings();
        const int n = s.cvmc;
        switch (s.cvmi) {
        case 0: w.m_nCalendarDays = 365 * n; break;
        case 1: w.m_nCalendarDays = 95 * n; break;
        case 2: w.m_nCalendarDays = 35 * n; break;
        case 3: w.m_nCalendarDays = 7 * n + 6; break;
        case 4: w.m_nCalendarDays = n + 5; break;
        case 5: w.m_nCalendarDays = 3; break;
        case 6: w.m_nCalendarDays = 1; break;
        default: break;
        }
        break;
    }
    default: break;
    }
}

void CSchedBoardCtrl::RefreshCalendarWindow()
{
    UpdateCalendarDays();
    SCalendarWindow& w = m_pDoc->CalendarWindow();
    const CUserSettings& s = m_pDoc->CurrentSettings();
    const int d = w.m_nCalendarDays;
    const bool atEdge = w.m_visibleStart == s.pbst || w.m_visibleStart == s.pbet;
    const CDateTime v = ParseDateText(GetScaleStart(0));
    // Away from the period's edges the planner mostly moves forward.
    const CDateTime from = atEdge ? AddDays(v, -d) : AddDays(v, -(d / 2));
    const CDateTime to = atEdge ? AddDays(v, d) : AddDays(v, d + d / 2);
    LoadMissingCalendarPeriods(from, to);
}

void CSchedBoardCtrl::LoadMissingCalendarPeriods(const CDateTime& start, const CDateTime& end)
{
    SCalendarWindow& w = m_pDoc->CalendarWindow();
    const CUserSettings& s = m_pDoc->CurrentSettings();
    CTimeIntervalList missing;
    GetMissingIntervals(start, end, w.m_loadedPeriods, missing, s.pbst, s.pbet);
    for (const CTimeInterval& part : missing) {
        w.m_calendarStart = part.start;
        w.m_calendarEnd = part.end;
        LoadCalendars();
        w.m_loadedPeriods.Insert(part);
    }
    if (!missing.IsEmpty()) w.m_loadedPeriods.Merge();
}

void CSchedBoardCtrl::LoadCalendars()
{
    SCalendarWindow& w = m_pDoc->CalendarWindow();
    CEngineerList& engineers = m_pDoc->Engineers();
    std::vector<std::string> codes;
    for (const CEngineerRecord& e : engineers)
        if (std::find(codes.begin(), codes.end(), e.ccal) == codes.end()) codes.push_back(e.ccal);
    std::vector<CCalendarLineList> lists;
    m_pDoc->LoadCalendarLines(codes, lists, w.m_calendarStart, w.m_calendarEnd);
    // The rows of the engineers sharing each calendar, in list order, from
    // one pass over the list rather than a pass per calendar.
    std::unordered_map<std::string, std::vector<int>> rowsByCalendar;
    for (const CEngineerRecord& e : engineers) {
        const int row = FindEngineerRow(e.emno);
        // Rows of the other views are not engineers: nothing to draw on.
        if (row >= 0) rowsByCalendar[TrimRight(e.ccal)].push_back(row);
    }
    for (std::size_t i = 0; i < codes.size() && i < lists.size(); ++i) {
        const auto sharing = rowsByCalendar.find(TrimRight(codes[i]));
        if (sharing == rowsByCalendar.end()) continue;
        for (const int row : sharing->second) DrawCalendarLines(row, lists[i]);
    }
}

void CSchedBoardCtrl::DrawCalendarLines(int row, const CCalendarLineList& lines)
{
    const CUserSettings& s = m_pDoc->CurrentSettings();
    std::string type = "\x01";  // no availability type equals it
    int colour = s.bcsa;
    for (const CCalendarLineRecord& line : lines) {
        if (line.ract != type) {
            type = CutTrailing(line.ract);
            colour = AvailabilityColour(s.cavb, type, s.bcsa);
        }
        const QString start = DateText(line.ustm), finish = DateText(line.uftm);
        const int before = GetTimeBlockCount();
        // A line whose period makes no block is left out; the others still show.
        if (start.isEmpty() || finish.isEmpty() || line.uftm < line.ustm ||
            (AddTimeBlock(0, kCalendarBlock, 0, start, finish, Q(line.ahrs), 0, row, colour),
             GetTimeBlockCount() == before))
            m_pDoc->LogError("Error occurred on loading calendar lines");
    }
}
