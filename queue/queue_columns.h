#pragma once
// The queue's column tables: one descriptor per column drives its header,
// the kind of its cells, its sort type and what its cells show. The filters
// read the same table (attribute = column index - 2). No Qt here.
#include "records/activity_record.h"
#include "records/order_record.h"

#include <array>
#include <string>
#include <vector>

// Sort types: also the value type of a filter attribute on the column.
enum EQueueSortType {
    kSortNone = 0,  // the Flash column: its cells hold an image only
    kSortInteger = 1,
    kSortDecimal = 2,
    kSortDateTime = 3,
    kSortText = 4,
    kSortCode = 5,
    kSortStatus = 6,  // by status code; never in a table, chosen by the header click
};

// Item masks.
inline constexpr short kMaskText = 1;
inline constexpr short kMaskTextImage = 3;

struct QueueColumn {
    int sortType = kSortNone;
    short mask = kMaskText;
    short format = 0;  // left
    short width = 0;
    int titleId = 0;
    int prefixId = 0;
    int keyId = 0;  // identifies the record field of the column
};

inline constexpr int kMaxQueueColumns = 40;
using QueueColumnTable = std::array<QueueColumn, kMaxQueueColumns>;

// Colour column title for a colour procedure (crla).
int ColourColumnTitle(int colourProcedure);

// Fill the table and return the column count: 38 order columns on ERP
// version 5, 37 on any other (no "Reschedule with DSRP"); 39 activity columns.
int BuildOrderColumnTable(QueueColumnTable& table, int erpVersion, int colourProcedure);
int BuildActivityColumnTable(QueueColumnTable& table, int colourProcedure);

// The header titles, the unit appended to the duration titles in brackets.
// Activity titles with a prefix read prefix, blank, title; orders ignore prefixes.
std::vector<std::string> ColumnTitles(const QueueColumnTable& table, int count, bool activities,
                                      const std::string& unit);

// What one cell shows.
struct QueueCell {
    std::string text;
    int image = -1;        // Yes/No cells: 1 yes, 0 no; -1 no image
    bool hasKey = false;   // dates and statuses sort by a key beside the text
    double key = 0.0;
};

// Cells of columns 2 and up, by the column's key id.
QueueCell OrderCell(const COrderRecord& order, int keyId);
QueueCell ActivityCell(const CActivityRecord& activity, int keyId);

// Saved column order: two decimal digits per display position. Reading
// gives a permutation of 0..count-1: pairs that are missing, out of range or
// repeated are dropped and the columns they leave out follow in index order,
// so a damaged text never hides or doubles a column.
std::vector<int> ParseColumnOrder(const std::string& text, int count);
std::string FormatColumnOrder(const std::vector<int>& order);
