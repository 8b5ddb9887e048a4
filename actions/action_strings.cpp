#include "actions/action_strings.h"

#include "actions/action_support.h"
#include "records/string_table.h"

void RegisterActionStrings()
{
    static const bool once = [] {
        strings::RegisterMissing({
            {IDS_ORDER_NOT_SAVED, "Order not saved."},
            {IDS_ACTIVITY_NOT_SAVED, "Activity not saved."},
            {IDS_HEADER_ENGINEER_OF_RELEASED_ORDER, "Order Header Employee cannot be removed from a Released Order."},
            {IDS_ACTIVITY_NOT_SAVED_ON_ROW, "Activity not saved."},
            {IDS_ORDER_NOT_UNASSIGNED, "Order could not be unassigned."},
            {IDS_PLANS_NOT_TRANSFERRED, "The planned activities were not transferred into service orders."},
            {IDS_STATUS_BLANK, " "},
            {IDS_RELOAD_AFTER_FULL_SYNC,
             "Changed data is not applicable due to last full synchronization. Do you want to reload all data?"},
            {IDS_NO_CHANGED_DATA, "There is no changed data at the moment."},
            {IDS_GETTING_LATEST_DATA, "Getting latest data..."},
        });
        return true;
    }();
    (void)once;
}
