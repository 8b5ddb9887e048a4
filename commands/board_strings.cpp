// The texts of moving, placing and dragging bars, registered once where
// the board view and the roads both reach them.
#include "commands/board_strings.h"
#include "commands/placing_strings.h"

#include "records/string_table.h"

// One home for the texts of moving, placing and dragging bars.
void RegisterMoveStrings()
{
    // The first call initialises the static, and the language makes simultaneous first calls wait
    // for it, so the list is registered one time however many callers there are. The lambda
    // returns a value only because the static needs one.
    static const bool once = [] {
        strings::RegisterMissing({
            {IDS_ORDER_BETWEEN_CONFIGURATIONS, "Order cannot be moved between different configurations"},
            {IDS_SAVE_ORDER, "Save Order?"},
            {IDS_CHECKING_OVERLAP, "Checking Overlap"},
            {IDS_SAVING_ORDER, "Saving Order"},
            {IDS_ORDER_NOT_SAVED, "Order not saved."},
            {IDS_SAVE_ACTIVITY, "Save Activity?"},
            {IDS_SAVE_PLANNED_ACTIVITY, "Save Planned Activity?"},
            {IDS_ACTIVITY_BETWEEN_OBJECTS, "Activity cannot be moved between different objects."},
            {IDS_PLANNED_BETWEEN_OBJECTS, "Planned Activity cannot be moved between different objects"},
            {IDS_PLANNED_BETWEEN_CONFIGURATIONS, "Planned Activity cannot be moved between different configurations"},
            {IDS_ORDER_CANNOT_BE_MOVED, "Order cannot be moved."},
            {IDS_START_BEFORE_EARLIEST, "The Planned Start Time occurs earlier than the Earliest Start Time.\n"},
            {IDS_FINISH_AFTER_LATEST, "The Planned Finish Time occurs later than the Latest Finish Time.\n"},
            {IDS_ACTIVITY_ALREADY_ASSIGNED, "Activity is already assigned to the Engineer."},
            {IDS_ACTIVITY_CANNOT_BE_MOVED, "Activity cannot be moved."},
        });
        return true;
    }();
    (void)once;
}

// One call gives a caller both sets of texts. Each set has its own guard, so an earlier
// RegisterMoveStrings does not keep the placing texts from being registered.
void RegisterPlacingStrings()
{
    RegisterMoveStrings();
    static const bool once = [] {
        // The order's staffing text takes three values and the activity's takes four, every one as
        // %s, so the head counts have to be passed as text. The placeholders carry no numbers: a
        // translation must keep their count and order. The two "Activity not saved." entries have
        // separate ids and can be translated apart.
        strings::RegisterMissing({
            {IDS_ORDER_ALREADY_ASSIGNED, "Order is already assigned to the Engineer."},
            {IDS_ORDER_STAFFING, "For service order %s it is recommended that %s people are assigned. Currently, the "
                                 "order is assigned to %s engineers."},
            {IDS_ACTIVITY_STAFFING, "For service activity %s - %s it is recommended that %s people are assigned. "
                                    "Currently, the activity is assigned to %s of engineers."},
            {IDS_ACTIVITY_NOT_SAVED, "Activity not saved."},
            {IDS_PLANNED_NOT_SAVED, "Planned Activity not saved"},
            {IDS_ACTIVITY_NOT_SAVED_ON_ROW, "Activity not saved."},
        });
        return true;
    }();
    (void)once;
}
