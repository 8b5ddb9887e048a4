#pragma once
// Texts of the timescale labels. A label row shows one label per unit
// boundary; the label format code is the control's own (the custom-timescale dialog lists the
// formats per unit in the control's order). Month and day names and the
// labels' words are the language resource's ("Scale|", res/translate.h),
// English without it; a name the resource leaves out is its language's own
// (res::LanguageLocale). The INTL codes use the default QLocale.
#include "board/gantt/time_axis.h"

#include <QString>

struct SScaleLabelContext {
    BoardTime rangeStart = kNoBoardTime;   // counts "Year 1, Year 2" from here ...
    BoardTime rangeFinish = kNoBoardTime;  // ... and the reverse counts down to here
    BoardTime scaleStart = 0;              // stands in for a range start not set
    BoardTime scaleEnd = 0;                // stands in for a range finish not set
    int firstDayOfWeek = 0;                // 0 Sunday
    int firstWeekRule = 1;                 // 1 week of 1 January, 2 first 4-day week, 3 first full week
    QString customPattern;                 // major label put by dispid 241 (weeks, code 11)
};

// Label of the unit that begins at t. Unknown codes draw format 0.
QString FormatScaleLabel(ETimeUnit unit, int code, BoardTime t, const SScaleLabelContext& ctx);

// The label pattern of a week (format 11): %W is the week's number under the
// context's first day of the week and week rule, the number the ERP gives the
// same week, and %y and %Y the year that number counts in; %U (Sunday-based)
// and %V (ISO) as strftime, %m %b %B %d %a %A %H %M of the date t, %% a
// percent sign. Any other character, and % before any other, is copied.
QString FormatLabelPattern(const QString& pattern, BoardTime t, const SScaleLabelContext& ctx = {});

// Week number of the week holding t under the rule (1, 2 or 3; others = 1);
// weekYear, when given, receives the year the number counts in.
int WeekOfYear(BoardTime t, int firstDayOfWeek, int rule, int* weekYear = nullptr);
