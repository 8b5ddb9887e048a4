/*
 * Answers a command id with its prompt in two steps: a fixed map decides whether the id has one,
 * then the string table supplies the text. The first call also hands the map to the string table.
 */
#include "res/command_prompts.h"

#include "res/command_ids.h"

#include "records/string_table.h"

#include <map>

namespace res {
namespace {

// Only these ids are prompts: the string table holds other texts under
// numbers that a command id could one day share.
const std::map<int, std::string>& Prompts()
{
    static const std::map<int, std::string> prompts = {
        {ID_START_CALL, "Start Call Session"},
        {ID_START_GLOBAL_SRP, "Runs Global SRP"},
        {ID_START_DETAIL_SRP, "Runs Detail SRP"},
        {ID_START_CALENDARS, "Shows Calendars"},
        {ID_PLANNED_ACTIVITY_MATERIAL_LINES, "Open Material Lines"},
        {ID_PLANNED_ACTIVITY_LABOR_LINES, "Open Labor Lines"},
        {ID_PLANNED_ACTIVITY_OTHER_LINES, "Open Other Lines"},
        {ID_ORDER_ACTIVITY_HOURS_ACCOUNTING, "Shows Hours Accounting by Order"},
        {ID_START_RVM_BROWSER, "Trelvane Browser"},
        {ID_EMPLOYEE_HOURS_ACCOUNTING, "Shows Hours Accounting by Employee"},
        {ID_EMPLOYEE_GENERAL_HOURS_ACCOUNTING, "Shows General Hours Accounting by Employee"},
    };
    // Runs once, on the first call, after the map above is built.
    static const bool registered = [] {
        strings::RegisterMissing(prompts);
        return true;
    }();
    (void)registered;
    return prompts;
}

} // namespace

std::string CommandPrompt(int id)
{
    // Must come before Load, because this call does the registering.
    const auto& prompts = Prompts();
    // The map's own text is not returned, only checked for; an unlisted id gives an empty string.
    return prompts.count(id) ? strings::Load(id) : std::string();
}

} // namespace res
