/*
 * Describes the queue's columns in two constant tables, one for orders and one for activities, and
 * turns a record into the cells of a row. A build function copies the two fixed columns and then
 * the entries into the caller's table, and each column keeps its title id as the key under which
 * the cell functions later find the record field. Position in the table and key are thus separate:
 * an index may shift with the ERP version while the key still names the same field. The column
 * order functions work on indices alone and know nothing of titles or keys. Nothing here keeps
 * state between calls.
 */
#include "queue/queue_columns.h"

#include "queue/queue_ids.h"
#include "records/convert.h"
#include "records/string_table.h"

#include <cstdio>

namespace {

// One constant row of a column table, holding only what differs between columns; Column() turns it
// into a QueueColumn.
struct Entry {
    int sortType;
    short mask;
    short width;
    // Also becomes the column's key, so within one table each entry needs its own title id, and
    // the cell function needs a case for it.
    int titleId;
    // 0 for no prefix. The activity table's Location is the one entry that sets it, so that its
    // header starts with the title of IDS_QA_OBJECT.
    int prefixId;
};

// Indices 2 and up; the order table's "Reschedule with DSRP" is version 5 only.
constexpr Entry kOrderEntries[] = {
    {kSortCode, kMaskText, 120, IDS_Q_SERVICE_ORDER, 0},
    {kSortCode, kMaskText, 90, IDS_Q_CONFIGURATION, 0},
    {kSortText, kMaskText, 240, IDS_Q_CONFIGURATION_DESC, 0},
    {kSortText, kMaskText, 120, IDS_Q_PREFERRED_ENGINEER, 0},
    {kSortText, kMaskText, 210, IDS_Q_LOCATION, 0},
    {kSortText, kMaskText, 200, IDS_Q_ADDRESS, 0},
    {kSortText, kMaskText, 80, IDS_Q_HOUSE_NUMBER, 0},
    {kSortText, kMaskText, 180, IDS_Q_CITY, 0},
    {kSortCode, kMaskText, 80, IDS_Q_ZIP_CODE, 0},
    {kSortCode, kMaskText, 100, IDS_Q_PROJECT, 0},
    {kSortDateTime, kMaskText, 130, IDS_Q_ORDER_DATE, 0},
    {kSortText, kMaskText, 80, IDS_Q_STATUS, 0},
    {kSortCode, kMaskText, 80, IDS_Q_SERVICE_CENTER, 0},
    {kSortCode, kMaskText, 80, IDS_Q_SERVICE_AREA, 0},
    {kSortCode, kMaskText, 80, IDS_Q_SERVICE_ENGINEER, 0},
    {kSortText, kMaskTextImage, 80, IDS_Q_BLOCKED, 0},
    {kSortCode, kMaskTextImage, 80, IDS_Q_INTERRUPTED, 0},
    {kSortText, kMaskText, 80, IDS_Q_INTERRUPT_CODE, 0},
    {kSortText, kMaskTextImage, 80, IDS_Q_EMERGENCY, 0},
    {kSortDecimal, kMaskText, 105, IDS_Q_ORDER_DURATION, 0},
    {kSortDecimal, kMaskText, 105, IDS_Q_TRAVEL_DURATION, 0},
    {kSortDateTime, kMaskText, 130, IDS_Q_PLANNED_START, 0},
    {kSortDateTime, kMaskText, 130, IDS_Q_PLANNED_FINISH, 0},
    {kSortDateTime, kMaskText, 130, IDS_Q_EARLIEST_START, 0},
    {kSortDateTime, kMaskText, 130, IDS_Q_LATEST_FINISH, 0},
    {kSortText, kMaskTextImage, 80, IDS_Q_OVERTIME, 0},
    {kSortText, kMaskTextImage, 80, IDS_Q_APPOINTMENT, 0},
    {kSortText, kMaskTextImage, 80, IDS_Q_RESCHEDULE_DSRP, 0},
    {kSortDateTime, kMaskText, 130, IDS_Q_DISPATCH_TIME, 0},
    {kSortDateTime, kMaskText, 130, IDS_Q_TRAVEL_START, 0},
    {kSortDateTime, kMaskText, 130, IDS_Q_EXECUTION_START, 0},
    {kSortDateTime, kMaskText, 130, IDS_Q_EXECUTION_FINISH, 0},
    {kSortCode, kMaskText, 100, IDS_Q_SERVICE_CONTRACT, 0},
    {kSortCode, kMaskText, 100, IDS_Q_QUOTATION, 0},
    {kSortCode, kMaskText, 100, IDS_Q_SHIP_TO_BP, 0},
    {kSortText, kMaskText, 180, IDS_Q_SOLD_TO_BP_NAME, 0},
};

// Entry order fixes the column index, which saved column orders and filter attributes refer to:
// IDS_QA_STATUS, the fourth entry, is column 5 and filter attribute 3. An entry inserted in the
// middle renumbers all that follow. The first two must stay in place, because a dragged row takes
// its order number from column 2 and its activity line from column 3.
constexpr Entry kActivityEntries[] = {
    {kSortCode, kMaskText, 120, IDS_QA_SERVICE_ORDER, 0},
    {kSortInteger, kMaskText, 60, IDS_QA_ACTIVITY, 0},
    {kSortText, kMaskText, 180, IDS_QA_DESCRIPTION, 0},
    {kSortText, kMaskText, 80, IDS_QA_STATUS, 0},
    {kSortCode, kMaskText, 100, IDS_QA_REFERENCE_ACTIVITY, 0},
    {kSortCode, kMaskText, 80, IDS_QA_SERVICE_TYPE, 0},
    {kSortCode, kMaskText, 80, IDS_QA_ACTIVITY_GROUP, 0},
    {kSortCode, kMaskText, 90, IDS_QA_CONFIGURATION, 0},
    {kSortText, kMaskText, 240, IDS_Q_CONFIGURATION_DESC, 0},
    {kSortCode, kMaskText, 240, IDS_QA_OBJECT, 0},
    {kSortText, kMaskText, 240, IDS_QA_OBJECT_DESC, 0},
    {kSortText, kMaskText, 80, IDS_QA_OBJECT_NUMBER, 0},
    {kSortCode, kMaskText, 120, IDS_QA_PREFERRED_ENGINEER, 0},
    {kSortCode, kMaskText, 80, IDS_QA_CALL, 0},
    {kSortCode, kMaskText, 80, IDS_QA_RESPONSE_TIME, 0},
    {kSortInteger, kMaskText, 80, IDS_QA_PROBLEM_PRIORITY, 0},
    {kSortInteger, kMaskText, 80, IDS_QA_CUSTOMER_PRIORITY, 0},
    {kSortInteger, kMaskText, 80, IDS_QA_OBJECT_PRIORITY, 0},
    {kSortCode, kMaskText, 80, IDS_QA_PROBLEM, 0},
    {kSortCode, kMaskText, 80, IDS_QA_SOLUTION, 0},
    {kSortText, kMaskText, 60, IDS_QA_SKILL1, 0},
    {kSortText, kMaskText, 60, IDS_QA_SKILL2, 0},
    {kSortText, kMaskText, 60, IDS_QA_SKILL3, 0},
    {kSortDecimal, kMaskText, 115, IDS_QA_ACTIVITY_DURATION, 0},
    {kSortText, kMaskTextImage, 80, IDS_QA_APPOINTMENT, 0},
    {kSortDateTime, kMaskText, 130, IDS_QA_PLANNED_START, 0},
    {kSortDateTime, kMaskText, 130, IDS_QA_PLANNED_FINISH, 0},
    {kSortDateTime, kMaskText, 130, IDS_QA_EARLIEST_START, 0},
    {kSortDateTime, kMaskText, 130, IDS_QA_LATEST_FINISH, 0},
    {kSortDateTime, kMaskText, 130, IDS_QA_EXECUTION_START, 0},
    {kSortDateTime, kMaskText, 130, IDS_QA_EXECUTION_FINISH, 0},
    {kSortCode, kMaskText, 210, IDS_Q_LOCATION, IDS_QA_OBJECT},
    {kSortText, kMaskText, 180, IDS_Q_SOLD_TO_BP_NAME, 0},
    {kSortText, kMaskText, 200, IDS_Q_ADDRESS, 0},
    {kSortText, kMaskText, 80, IDS_Q_HOUSE_NUMBER, 0},
    {kSortCode, kMaskText, 180, IDS_Q_CITY, 0},
    {kSortText, kMaskText, 80, IDS_Q_ZIP_CODE, 0},
};

// The format is not taken from the entry and keeps its default, left.
QueueColumn Column(const Entry& e)
{
    QueueColumn c;
    c.sortType = e.sortType;
    c.mask = e.mask;
    c.width = e.width;
    c.titleId = e.titleId;
    c.prefixId = e.prefixId;
    // The title id doubles as the key that OrderCell and ActivityCell switch on, so a cell does
    // not depend on the column's position.
    c.keyId = e.titleId;
    return c;
}

// Columns 0 (colour) and 1 (Flash), common to both tables.
void BuildFixedColumns(QueueColumnTable& table, int colourProcedure)
{
    table[0] = Column({kSortDecimal, kMaskTextImage, 80, ColourColumnTitle(colourProcedure), 0});
    table[1] = Column({kSortNone, kMaskText, 40, IDS_Q_FLASH, 0});
}

// A cell without image or key: its text is all there is to sort by.
QueueCell Text(std::string text) { return {std::move(text), -1, false, 0.0}; }

QueueCell Date(const CDateTime& date)
{
    // The text is formatted for an invalid date too, but only a valid one gets a sort key;
    // otherwise hasKey stays false and key 0.0.
    QueueCell cell{FormatLocaleDate(date), -1, date.IsValid(), 0.0};
    if (cell.hasKey) cell.key = date.Value();
    return cell;
}

// Any non-zero flag counts as yes and gives image 1. No key is set, so the image does not take
// part as a sort value.
QueueCell YesNo(int flag) { return {YesNoText(flag), flag != 0 ? 1 : 0, false, 0.0}; }

// The key holds the numeric status code beside the translated text, so that kSortStatus can order
// by code while kSortText orders by what is shown.
QueueCell Status(int status) { return {OrderStatusText(status), -1, true, static_cast<double>(status)}; }

} // namespace

int ColourColumnTitle(int colourProcedure)
{
    // Any procedure other than 1 and 2 falls back to the status title.
    switch (colourProcedure) {
    case 1: return IDS_Q_COLOR_PRIORITY;
    case 2: return IDS_Q_COLOR_SERVICE_TYPE;
    default: return IDS_Q_COLOR_STATUS;
    }
}

int BuildOrderColumnTable(QueueColumnTable& table, int erpVersion, int colourProcedure)
{
    BuildFixedColumns(table, colourProcedure);
    int count = 2;
    for (const Entry& e : kOrderEntries) {
        // Skipping without advancing count leaves no gap, so the later columns move down by one:
        // Dispatch Time is column 30 on version 5 and 29 on any other.
        if (e.titleId == IDS_Q_RESCHEDULE_DSRP && erpVersion != 5) continue;
        table[count++] = Column(e);
    }
    // Slots from count onwards are left as the caller passed them, so a reused table is only
    // meaningful below the returned count.
    return count;
}

int BuildActivityColumnTable(QueueColumnTable& table, int colourProcedure)
{
    BuildFixedColumns(table, colourProcedure);
    int count = 2;
    // The 37 entries after the two fixed columns reach index 38, within the 40 slots of the table.
    // The index is not checked here, so a longer entry list needs kMaxQueueColumns raised with it.
    for (const Entry& e : kActivityEntries) table[count++] = Column(e);
    return count;
}

std::vector<std::string> ColumnTitles(const QueueColumnTable& table, int count, bool activities,
                                      const std::string& unit)
{
    std::vector<std::string> titles;
    // Stops at the table's size even if count is larger; the result then has fewer titles than
    // count.
    for (int i = 0; i < count && i < kMaxQueueColumns; ++i) {
        const QueueColumn& c = table[i];
        std::string title = strings::Load(c.titleId);
        // The two tables use different title ids for their durations, so the caller must say which
        // one it passes.
        const bool duration = activities ? c.titleId == IDS_QA_ACTIVITY_DURATION
                                         : c.titleId == IDS_Q_ORDER_DURATION || c.titleId == IDS_Q_TRAVEL_DURATION;
        // The unit follows the title directly, without a blank: a title "Duration" with unit "h"
        // reads "Duration(h)".
        if (duration) title += "(" + unit + ")";
        if (activities && c.prefixId != 0) title = strings::Load(c.prefixId) + " " + title;
        titles.push_back(std::move(title));
    }
    return titles;
}

// Finds the field by key, not by index. A key without a case, such as that of the colour or Flash
// column, gives an empty cell with no image and no key, so a new table entry stays blank until its
// case is added.
QueueCell OrderCell(const COrderRecord& o, int keyId)
{
    switch (keyId) {
    case IDS_Q_SERVICE_ORDER: return Text(o.orno);
    case IDS_Q_CONFIGURATION: return Text(o.ccfg);
    case IDS_Q_CONFIGURATION_DESC: return Text(o.cfgDescription);
    case IDS_Q_PREFERRED_ENGINEER: return Text(o.preferredEngineer);
    case IDS_Q_LOCATION: return Text(o.nama);
    case IDS_Q_ADDRESS: return Text(o.namc);
    case IDS_Q_HOUSE_NUMBER: return Text(o.hono);
    case IDS_Q_CITY: return Text(o.name);
    case IDS_Q_ZIP_CODE: return Text(o.pstc);
    case IDS_Q_PROJECT: return Text(o.project);
    case IDS_Q_ORDER_DATE: return Date(o.ordt);
    case IDS_Q_STATUS: return Status(o.osta);
    case IDS_Q_SERVICE_CENTER: return Text(o.cwoc);
    case IDS_Q_SERVICE_AREA: return Text(o.csar);
    case IDS_Q_SERVICE_ENGINEER: return Text(o.emno);
    case IDS_Q_BLOCKED: return YesNo(o.blyn);
    case IDS_Q_INTERRUPTED: return YesNo(o.ityn);
    case IDS_Q_INTERRUPT_CODE: return Text(o.crit);
    case IDS_Q_EMERGENCY: return YesNo(o.emer);
    // The number goes in as text with no key, unlike dates and statuses.
    case IDS_Q_ORDER_DURATION: return Text(DoubleToStr(o.ordu));
    case IDS_Q_TRAVEL_DURATION: return Text(DoubleToStr(o.tvdu));
    case IDS_Q_PLANNED_START: return Date(o.pstm);
    case IDS_Q_PLANNED_FINISH: return Date(o.pftm);
    case IDS_Q_EARLIEST_START: return Date(o.estm);
    case IDS_Q_LATEST_FINISH: return Date(o.lftm);
    case IDS_Q_OVERTIME: return YesNo(o.otim);
    case IDS_Q_APPOINTMENT: return YesNo(o.appo);
    case IDS_Q_RESCHEDULE_DSRP: return YesNo(o.rsrp);
    case IDS_Q_DISPATCH_TIME: return Date(o.ract);
    case IDS_Q_TRAVEL_START: return Date(o.tstm);
    case IDS_Q_EXECUTION_START: return Date(o.astm);
    case IDS_Q_EXECUTION_FINISH: return Date(o.aftm);
    case IDS_Q_SERVICE_CONTRACT: return Text(o.contract);
    case IDS_Q_QUOTATION: return Text(o.quotation);
    case IDS_Q_SHIP_TO_BP: return Text(o.shipto);
    case IDS_Q_SOLD_TO_BP_NAME: return Text(o.stna);
    default: return {};
    }
}

// Works as OrderCell does, for activities. The IDS_Q_ keys are shared with the order table, but
// here they read the activity's own fields.
QueueCell ActivityCell(const CActivityRecord& a, int keyId)
{
    switch (keyId) {
    case IDS_QA_SERVICE_ORDER: return Text(a.orno);
    case IDS_QA_ACTIVITY: return Text(IntToStr(a.acln));
    case IDS_QA_DESCRIPTION: return Text(a.dsca);
    case IDS_QA_STATUS: return Status(a.asta);
    case IDS_QA_REFERENCE_ACTIVITY: return Text(a.crac);
    case IDS_QA_SERVICE_TYPE: return Text(a.cstp);
    case IDS_QA_ACTIVITY_GROUP: return Text(a.cagr);
    case IDS_QA_CONFIGURATION: return Text(a.ccfg);
    case IDS_Q_CONFIGURATION_DESC: return Text(a.cfgDescription);
    case IDS_QA_OBJECT: return Text(a.crob);
    case IDS_QA_OBJECT_DESC: return Text(a.objectDescription);
    case IDS_QA_OBJECT_NUMBER: return Text(a.oseq);
    case IDS_QA_PREFERRED_ENGINEER: return Text(a.preferredEngineer);
    case IDS_QA_CALL: return Text(a.ccll);
    case IDS_QA_RESPONSE_TIME: return Text(a.crtc);
    case IDS_QA_PROBLEM_PRIORITY: return Text(IntToStr(a.prpr));
    case IDS_QA_CUSTOMER_PRIORITY: return Text(IntToStr(a.cupr));
    case IDS_QA_OBJECT_PRIORITY: return Text(IntToStr(a.obpr));
    case IDS_QA_PROBLEM: return Text(a.cprl);
    case IDS_QA_SOLUTION: return Text(a.cstn);
    case IDS_QA_SKILL1: return Text(a.skla);
    case IDS_QA_SKILL2: return Text(a.sklb);
    case IDS_QA_SKILL3: return Text(a.sklc);
    case IDS_QA_ACTIVITY_DURATION: return Text(DoubleToStr(a.acdu));
    case IDS_QA_APPOINTMENT: return YesNo(a.appo);
    case IDS_QA_PLANNED_START: return Date(a.pstm);
    case IDS_QA_PLANNED_FINISH: return Date(a.pftm);
    case IDS_QA_EARLIEST_START: return Date(a.estm);
    case IDS_QA_LATEST_FINISH: return Date(a.lftm);
    case IDS_QA_EXECUTION_START: return Date(a.astm);
    case IDS_QA_EXECUTION_FINISH: return Date(a.aftm);
    case IDS_Q_LOCATION: return Text(a.nama);
    case IDS_Q_SOLD_TO_BP_NAME: return Text(a.stna);
    case IDS_Q_ADDRESS: return Text(a.namc);
    case IDS_Q_HOUSE_NUMBER: return Text(a.hono);
    case IDS_Q_CITY: return Text(a.name);
    case IDS_Q_ZIP_CODE: return Text(a.pstc);
    default: return {};
    }
}

// With count 4, "0201020" gives 2, 1, 0, 3: the second "02" is a repeat, the lone last digit is no
// pair, and the unused 0 and 3 are appended. Empty text gives plain index order, and a count of 0
// or less gives an empty result.
std::vector<int> ParseColumnOrder(const std::string& text, int count)
{
    std::vector<int> order;
    std::vector<bool> used(count > 0 ? count : 0, false);
    // Reads at most count pairs. A dropped pair still uses up its turn, and text beyond the last
    // pair is ignored.
    for (int p = 0; p < count; ++p) {
        const std::size_t at = static_cast<std::size_t>(p) * 2;
        if (at + 2 > text.size()) break;
        const char hi = text[at], lo = text[at + 1];
        // Tested before the arithmetic, so that index is always 0 to 99 and never negative when it
        // is used as a subscript.
        if (hi < '0' || hi > '9' || lo < '0' || lo > '9') continue;
        const int index = (hi - '0') * 10 + (lo - '0');
        // The range test must come first: it keeps used[index] within the vector.
        if (index >= count || used[index]) continue;
        used[index] = true;
        order.push_back(index);
    }
    // Completes the permutation, which also covers columns added since the text was saved.
    for (int i = 0; i < count; ++i)
        if (!used[i]) order.push_back(i);
    return order;
}

// The inverse of ParseColumnOrder for a full permutation: 2, 1, 0, 3 becomes "02010003".
std::string FormatColumnOrder(const std::vector<int>& order)
{
    std::string text;
    for (int index : order) {
        char buf[16];
        // The zero padding keeps each pair at the fixed offset the reader expects. %02d sets only
        // a minimum width, so indices must stay below 100, which kMaxQueueColumns ensures for
        // table columns.
        std::snprintf(buf, sizeof buf, "%02d", index);
        text += buf;
    }
    return text;
}
