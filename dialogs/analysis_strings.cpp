/*
 * Supplies the wording for the ids of the capacity, weekly-analysis and overtime dialogs; a dialog
 * calls it before it loads its first text, as the capacity calculator does at the start of its
 * constructor.
 */
#include "dialogs/analysis_ids.h"

#include "records/string_table.h"

void RegisterAnalysisDlgStrings()
{
    // An id added to analysis_ids.h needs its row here as well, or nothing in this list gives it a
    // text.
    strings::RegisterMissing({
        {IDS_HOURS, "Hours"},
        {IDS_AVAILABLE_CAPACITY_HRS, "Available Capacity (Hrs)"},
        {IDS_REQUIRED_CAPACITY_ORDER, "Required Capacity for Service Order"},
        {IDS_REQUIRED_CAPACITY_PLANNED, "Required Capacity for Planned Activity"},
        {IDS_ORDER_LINE, "Order"},
        {IDS_SPENT_NORMAL, "Spent Normal"},
        {IDS_SPENT_OVERTIME, "Spent Overtime "},
        {IDS_TOTAL_OVERTIME, "Total Overtime"},
        {IDS_ENGINEER_HEADING, "Engineer"},
        {IDS_BLANK_TYPE, "[BLANK]"},
        {IDS_ALL_TYPES, "[  ALL  ]"},
        {IDS_TOTAL_LINE, "[ TOTAL ]"},
        {IDS_PLANNED_ACTIVITY_LINE, "Planned Activity"},
        {IDS_ORDER_TRAVEL_LINE, "Order Travel"},
        {IDS_PLANNED_TRAVEL_LINE, "Planned Activity Travel"},
        {IDS_GAP_LINE, "[ GAP ]"},
        {IDS_AVAILABILITY_TYPES_HEADING, "Availability Types"},
        {IDS_VERIFY_ENTRIES, "Please verify the data you have entered."},
        {IDS_END_BEFORE_START, "To date cannot be less than From date."},
    });
}
