/*
 * Supplies the English field labels and not-found messages of the Find dialog; the CFindDlg
 * constructor registers them first because its closing OnInitDialog call loads the labels by id.
 */
#include "dialogs/find_ids.h"

#include "records/string_table.h"

void RegisterFindDlgStrings()
{
    strings::RegisterMissing({
        {IDS_FIND_SERVICE_ORDER, "Service Order"},
        {IDS_FIND_REFERENCE_ACTIVITY, "Reference Activity"},
        {IDS_FIND_CONFIGURATION, "Configuration"},
        {IDS_FIND_ORDER_NUMBER, "Order Number"},
        {IDS_FIND_ACTIVITY_LINE, "Activity Line"},
        {IDS_FIND_ORDER_NOT_FOUND, "Service Order was not found."},
        {IDS_FIND_ACTIVITY_NOT_FOUND, "Activity was not found."},
        {IDS_FIND_PLANNED_ACTIVITY_NOT_FOUND, "Planned Activity was not found."},
    });
}
