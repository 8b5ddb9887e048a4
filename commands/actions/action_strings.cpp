/*
 * Fills in the default texts of the planning actions' messages, on the first call only. Later
 * calls find the static already set and do nothing, so any caller may register before it shows a
 * message.
 */
#include "commands/actions/action_strings.h"

#include "records/string_table.h"

void RegisterActionStrings()
{
    static const bool once = [] {
        // Only ids the table does not hold yet: a language file read
        // earlier keeps its texts.
        std::map<int, std::string> texts;
        // A text stored as an empty string counts as missing here and is replaced by the default.
        for (const auto& [id, text] : std::map<int, std::string>{
                 {IDS_ORDER_NOT_SAVED, "Order not saved."},
                 {IDS_ACTIVITY_NOT_SAVED_UNASSIGN, "Activity not saved."},
                 {IDS_HEADER_ENGINEER_OF_RELEASED_ORDER,
                  "Order Header Employee cannot be removed from a Released Order."},
                 {IDS_ACTIVITY_NOT_SAVED, "Activity not saved."},
                 {IDS_ORDER_NOT_UNASSIGNED, "Order could not be unassigned."},
             })
            if (strings::Load(id).empty()) texts[id] = text;
        strings::Register(texts);
        return true;
    }();
    (void)once;
}
