#include "commands/action_table.h"

#include "records/string_table.h"
#include "res/command_ids.h"

#include <map>

namespace {

using E = EActionEnable;
using A = SAllowedActions;

// The commands on the toolbar prompt with their names, on the toolbar and
// the menus alike; Unassign and Transfer, which are not on it, with
// nothing. The ERP screens say what they open. The pictures:
// media-playback-start because the interrupted work goes on, mail-forward
// because a released order goes out to the field.
constexpr SActionRow kRows[] = {
    // id, code, text, shortcut, prompt, icon, ownIcon, enable, allowed
    {ID_ACTIONS_CUT, kActionCut, "Cut", "Ctrl+X", "Cut", "edit-cut", false, E::kSelection, &A::cut},
    {ID_ACTIONS_COPY, kActionCopy, "Copy", "Ctrl+C", "Copy", "edit-copy", false, E::kSelection, &A::copy},
    {ID_ACTIONS_PASTE, kActionPaste, "Paste", "Ctrl+V", "Paste", "edit-paste", false, E::kClipboard},
    {ID_ACTIONS_INTERRUPT, kActionInterrupt, "Interrupt", "Ctrl+I", "Interrupt", "media-playback-pause", false,
     E::kSelection, &A::interrupt},
    {ID_ACTIONS_REMOVE_INTERRUPTION, kActionRemoveInterruption, "Remove Interruption", "Ctrl+R", "Remove Interruption",
     "media-playback-start", false, E::kSelection, &A::removeInterruption},
    {ID_ACTIONS_APPOINTMENT, kActionAppointment, "Appointment", "Ctrl+A", "Appointment", "appointment-new", false,
     E::kSelection, &A::appointment},
    {ID_ACTIONS_REMOVE_APPOINTMENT, kActionRemoveAppointment, "Remove Appointment", "Ctrl+E", "Remove Appointment",
     "appointment-remove", true, E::kSelection, &A::removeAppointment},
    {ID_ACTIONS_UNASSIGN, kActionUnassign, "Unassign", "Ctrl+G", "", nullptr, false, E::kSelection, &A::unassign},
    {ID_ACTIONS_RELEASE, kActionRelease, "Release", "Ctrl+L", "Release", "mail-forward", false, E::kSelection,
     &A::release},
    {ID_ACTIONS_TRANSFER, kActionTransfer, "Transfer", "Ctrl+T", "", nullptr, false, E::kAlways},
    {ID_START_SERVICE_ORDER_ACTIVITIES, kActionServiceOrderActivities, "Service Order Activities", "",
     "Starts Service Order Activities Session", nullptr, false, E::kStartRule},
    {ID_START_ACTIVITY_DETAILS, kActionActivityDetails, "Activity Details", "", "Open Activity Details", nullptr, false,
     E::kStartRule},
    {ID_START_SERVICE_ORDERS, kActionServiceOrders, "Service Orders", "", "Starts Service Orders Session", nullptr,
     false, E::kStartRule},
    {ID_START_ORDER_DETAILS, kActionOrderDetails, "Order Details", "", "Open Order Details", nullptr, false,
     E::kStartRule},
    // Reached from the order-activity menus only.
    {ID_ORDER_ACTIVITY_ENGINEERS, kActionEngineers, "Engineers", "", "", nullptr, false, E::kStartRule},
    {ID_START_MATERIAL_REQUIREMENT_LINES, kActionMaterialLines, "Material Requirement Lines", "", "Open Material Lines",
     nullptr, false, E::kStartRule},
    {ID_START_LABOR_REQUIREMENT_LINES, kActionLaborLines, "Labor Requirement Lines", "", "Open Labor Lines", nullptr,
     false, E::kStartRule},
    {ID_START_OTHER_REQUIREMENT_LINES, kActionOtherLines, "Other Requirement Lines", "", "Open Other Lines", nullptr,
     false, E::kStartRule},
    {ID_OPTIONS_ORDER_PROGRESS, kActionOrderProgress, "Order Progress", "", "", nullptr, false, E::kOptionRule},
};

} // namespace

std::span<const SActionRow> ActionTable() { return kRows; }

const SActionRow* ActionRowById(int id)
{
    for (const SActionRow& row : kRows)
        if (row.id == id) return &row;
    return nullptr;
}

const SActionRow* ActionRowByCode(unsigned code)
{
    for (const SActionRow& row : kRows)
        if (static_cast<unsigned>(row.code) == code) return &row;
    return nullptr;
}

bool AllowedBy(const SActionRow& row, const SAllowedActions& allowed)
{
    return row.enable != EActionEnable::kSelection || allowed.*row.allowed;
}

std::string PlanningPrompt(int id)
{
    // Only the rows' ids are prompts here: the string table holds other
    // texts under numbers that a command id could one day share.
    static const bool registered = [] {
        std::map<int, std::string> prompts;
        for (const SActionRow& row : kRows)
            if (*row.prompt) prompts.emplace(row.id, row.prompt);
        strings::RegisterMissing(prompts);
        return true;
    }();
    (void)registered;
    const SActionRow* row = ActionRowById(id);
    return row && *row->prompt ? strings::Load(id) : std::string();
}
