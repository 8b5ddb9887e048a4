#pragma once
// The calendar pop-ups of every date picker of the session begin their weeks
// on the ERP's first day of the week, as the board's Week timescale does.
// Installed on the application once the session knows that day; a calendar
// takes the day as it is shown, so pickers made later follow it too.
#include <QObject>

#include <functional>

class CCalendarWeekStart : public QObject {
public:
    // firstDayOfWeek: 0 Sunday .. 6 Saturday, as the ERP gave it.
    CCalendarWeekStart(std::function<int()> firstDayOfWeek, QObject* parent);
    ~CCalendarWeekStart() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<int()> m_firstDayOfWeek;
};
