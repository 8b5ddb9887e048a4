#pragma once
// The one date type of the system: days since 1899-12-30 as a double (the
// fraction is the time of day) plus a status. A record's unset date is value
// 0 with status valid; "no date" from the ERP is status invalid; a NULL
// database column is status null.
#include <string>

enum class EDateStatus { Valid, Invalid, Null };

class CDateTime {
public:
    CDateTime() = default;
    CDateTime(double value, EDateStatus status) : m_dt(value), m_status(status) {}
    CDateTime(int year, int month, int day, int hour, int minute, int second) { SetDateTime(year, month, day, hour, minute, second); }

    static CDateTime Null() { return {0.0, EDateStatus::Null}; }
    static CDateTime Invalid() { return {0.0, EDateStatus::Invalid}; }

    // Sets value and status; parts that make no calendar date give status invalid.
    bool SetDateTime(int year, int month, int day, int hour, int minute, int second);
    void SetStatus(EDateStatus status) { m_status = status; }

    EDateStatus GetStatus() const { return m_status; }
    bool IsValid() const { return m_status == EDateStatus::Valid; }
    double Value() const { return m_dt; }

    // Parts of a valid date; -1 when the status is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 Sunday .. 7 Saturday, -1 when not valid

    // "%Y-%m-%d %H:%M:%S" of the parts; "" when not valid.
    std::string Iso() const;

    bool operator==(const CDateTime& o) const { return m_status == o.m_status && m_dt == o.m_dt; }
    bool operator<(const CDateTime& o) const { return m_dt < o.m_dt; }
    bool operator>(const CDateTime& o) const { return m_dt > o.m_dt; }
    bool operator<=(const CDateTime& o) const { return m_dt <= o.m_dt; }
    bool operator>=(const CDateTime& o) const { return m_dt >= o.m_dt; }

    struct Parts { int year, month, day, hour, minute, second; };
    // Calendar parts of the value (status ignored); false outside years 100..9999.
    static bool Split(double value, Parts& out);
    static bool Join(const Parts& p, double& out);
    // The value of a day number from 1899-12-30 and the seconds of that day:
    // before 1899-12-30 the day counts down while the time of day still
    // counts up.
    static double DayValue(long long day, int secondsOfDay);

private:
    double m_dt = 0.0;
    EDateStatus m_status = EDateStatus::Valid;
};
