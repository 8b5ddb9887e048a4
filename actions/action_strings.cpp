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
        });
        return true;
    }();
    (void)once;
}
