#pragma once
// The one text form in which dates cross the planning board: "yyyy-MM-dd
// HH:mm:ss", fixed positions, lossless to the second, no locale. Every
// producer and consumer of board date texts (the control wrapper, the grid
// snap, the time click, the queue drop) goes through this pair, so a text put
// on the board reads back identical and parses to the same second.
//
// Inside the board a date-time is a naive local time held as whole seconds
// since 1899-12-30 00:00:00 (the epoch of CDateTime), no time zone and no DST.
// The parser is hand-written: a 20,000-bar fill parses 80,000 texts and a
// generic date parser costs tens of microseconds a text.
#include "records/calendar.h"
#include "records/datetime.h"

#include <cstdint>
#include <string>
#include <string_view>

using BoardTime = std::int64_t;  // seconds since 1899-12-30 00:00:00
inline constexpr BoardTime kNoBoardTime = INT64_MIN;
inline constexpr std::int64_t kBoardSecondsPerDay = 86400;

// A board time's day is a day number of records/calendar.h.
// Valid calendar parts (years 100..9999) to seconds; kNoBoardTime otherwise.
BoardTime MakeBoardTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Parts of a time; false when it lies outside years 100..9999 or is kNoBoardTime.
struct BoardTimeParts { int year, month, day, hour, minute, second; };
bool SplitBoardTime(BoardTime t, BoardTimeParts& out);
// Whether SplitBoardTime would take t apart (years 100..9999), without doing it.
bool IsWritableBoardTime(BoardTime t);

// "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd" (midnight); nothing before, after or
// between may differ. False, with out untouched, for an empty or malformed
// text or a date that does not exist.
bool ParseBoardDate(std::string_view text, BoardTime& out);
bool ParseBoardDate(std::u16string_view text, BoardTime& out);
// Writes the 19 characters of the fixed form to out and returns 19; returns 0
// (writes nothing) for kNoBoardTime or a time outside years 100..9999.
int FormatBoardDate(BoardTime t, char* out);
int FormatBoardDate(BoardTime t, char16_t* out);
std::string FormatBoardDate(BoardTime t);

// The same texts for the records' date type: "" for a date that is not valid,
// and status invalid for a text that does not parse.
std::string FormatBoardDate(const CDateTime& date);
CDateTime ParseBoardDateTime(std::string_view text);
BoardTime BoardTimeFromDate(const CDateTime& date);   // kNoBoardTime when not valid
CDateTime DateFromBoardTime(BoardTime t);             // invalid for kNoBoardTime
