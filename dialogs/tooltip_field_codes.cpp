#include "dialogs/tooltip_field_codes.h"

#include "dialogs/tooltip_fields_ids.h"
#include "records/string_table.h"
#include "res/field_strings.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr int kRescheduleWithDsrp = 59169;  // order field of version 5 only
constexpr int kPlannedServiceType = 59323;  // planned-activity field of version 5 only

constexpr int kOrderFields[] = {
    59145, 59146, 59502, 59497, 59150, 59147, 59149, 59148, 59151, 59152, 59153, 59154,
    59155, 59156, 59157, 59158, 59160, 59159, 59161, 59162, 59163, 59164, 59165, 59166,
    59167, 59168, kRescheduleWithDsrp, 59170, 59171, 59172, 59173, 59174, 59175, 59176, 59177, 59431,
};

struct ActivityField {
    int label;
    int second;            // joined after a blank; 0 for none
    bool engineerListOnly;  // not offered for Activities By Objects
};

constexpr ActivityField kActivityFields[] = {
    {59178, 0, false}, {59179, 0, false}, {59594, 0, true},  {59181, 0, false}, {59180, 0, false},
    {59182, 0, false}, {59183, 0, false}, {59184, 0, false}, {59185, 0, false}, {59502, 0, false},
    {59186, 0, false}, {59503, 0, false}, {59187, 0, false}, {59498, 0, false}, {59188, 0, false},
    {59189, 0, false}, {59190, 0, false}, {59191, 0, false}, {59192, 0, false}, {59193, 0, false},
    {59194, 0, false}, {59195, 0, false}, {59196, 0, false}, {59197, 0, false}, {59198, 0, false},
    {59199, 0, false}, {59200, 0, false}, {59201, 0, false}, {59202, 0, false}, {59203, 0, false},
    {59204, 0, false}, {59205, 0, false},
    {IDS_TT_OBJECT, IDS_TT_LOCATION, false},
    {59177, 0, false}, {59147, 0, false}, {59149, 0, false}, {59148, 0, false}, {59151, 0, false},
    {59590, IDS_TT_TIME, true}, {59591, IDS_TT_TIME, true}, {59592, IDS_TT_TIME, true}, {59593, IDS_TT_TIME, true},
};

constexpr int kPlannedFields[] = {
    59318, 59319, 59320, 59321, 59322, kPlannedServiceType, 59324, 59325, 59326, 59327, 59328,
    59329, 59330, 59331, 59332, 59333, 59334, 59335, 59336, 59337, 59338, 59339,
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number of one item code (one or two characters); -1 when it is none.
int CodeNumber(std::string_view code)
{
    while (!code.empty() && IsBlank(code.front())) code.remove_prefix(1);
    while (!code.empty() && IsBlank(code.back())) code.remove_suffix(1);
    if (code.empty()) return -1;
    int n = 0;
    for (char c : code) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

std::string& CToolTipFieldTexts::Text(ToolTipList list)
{
    return const_cast<std::string&>(std::as_const(*this).Text(list));
}

const std::string& CToolTipFieldTexts::Text(ToolTipList list) const
{
    switch (list) {
    case ToolTipList::OrdersByEngineer: return tobe;
    case ToolTipList::OrdersByConfiguration: return tobc;
    case ToolTipList::ActivitiesByEngineer: return tabe;
    case ToolTipList::ActivitiesByObjects: return tabo;
    case ToolTipList::PlannedByConfiguration: return tpbc;
    case ToolTipList::PlannedByObjects: break;
    }
    return tpbo;
}

std::vector<std::string> ToolTipFieldLabels(ToolTipList list, int erpVersion)
{
    std::vector<std::string> labels;
    switch (list) {
    case ToolTipList::OrdersByEngineer:
    case ToolTipList::OrdersByConfiguration:
        for (int id : kOrderFields)
            if (id != kRescheduleWithDsrp || erpVersion == 5) labels.push_back(strings::Load(id));
        break;
    case ToolTipList::ActivitiesByEngineer:
    case ToolTipList::ActivitiesByObjects:
        for (const ActivityField& f : kActivityFields) {
            if (f.engineerListOnly && list == ToolTipList::ActivitiesByObjects) continue;
            std::string label = strings::Load(f.label);
            if (f.second) label += " " + strings::Load(f.second);
            labels.push_back(std::move(label));
        }
        break;
    case ToolTipList::PlannedByConfiguration:
    case ToolTipList::PlannedByObjects:
        for (int id : kPlannedFields)
            if (id != kPlannedServiceType || erpVersion == 5) labels.push_back(strings::Load(id));
        break;
    }
    return labels;
}

int ToolTipListTitleId(ToolTipList list)
{
    switch (list) {
    case ToolTipList::OrdersByEngineer: return IDS_TT_ORDERS_BY_ENGINEER;
    case ToolTipList::OrdersByConfiguration: return IDS_TT_ORDERS_BY_CONFIGURATION;
    case ToolTipList::ActivitiesByEngineer: return IDS_TT_ACTIVITIES_BY_ENGINEER;
    case ToolTipList::ActivitiesByObjects: return IDS_TT_ACTIVITIES_BY_OBJECTS;
    case ToolTipList::PlannedByConfiguration: return IDS_TT_PLANNED_BY_CONFIGURATION;
    case ToolTipList::PlannedByObjects: break;
    }
    return IDS_TT_PLANNED_BY_OBJECTS;
}

int MaxToolTipFields(ToolTipList list)
{
    switch (list) {
    case ToolTipList::OrdersByEngineer:
    case ToolTipList::OrdersByConfiguration: return 72 / 2;
    case ToolTipList::ActivitiesByEngineer:
    case ToolTipList::ActivitiesByObjects: return 74 / 2;
    case ToolTipList::PlannedByConfiguration:
    case ToolTipList::PlannedByObjects: break;
    }
    return 44 / 2;
}

std::vector<int> ParseToolTipFields(std::string_view text, int itemCount)
{
    std::vector<int> items;
    while (!text.empty()) {
        const size_t take = std::min<size_t>(2, text.size());
        const int n = CodeNumber(text.substr(0, take));
        if (n >= 0 && n < itemCount) items.push_back(n);
        text.remove_prefix(take);
    }
    return items;
}

std::string FormatToolTipFields(std::vector<int> items)
{
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    std::string text;
    for (int n : items) {
        if (n < 0 || n > 99) continue;
        char code[3];
        std::snprintf(code, sizeof code, "%02d", n);
        text += code;
    }
    return text;
}

void RegisterToolTipFieldsDlgStrings()
{
    res::RegisterFieldLabelStrings();
    strings::Register({
        // List titles.
        {59538, "Orders By Engineer"},
        {59539, "Orders By Configuration"},
        {59540, "Activities By Engineer/Order"},
        {59541, "Planned Activities By Configuration"},
        {59542, "Planned Activities By Objects"},
        {59543, "Activities By Objects"},
        // Activity fields.
        {59594, "Assignment Line"},
        {59595, "Time"},
        // Planned-activity fields.
        {59318, "Configuration"},
        {59319, "Activity"},
        {59320, "Activity Number"},
        {59321, "Description"},
        {59322, "Activity Group"},
        {59323, "Service Type"},
        {59324, "Service Center"},
        {59325, "Object"},
        {59326, "Object Number"},
        {59327, "Earliest Start Time"},
        {59328, "Planned Start Time"},
        {59329, "Planned Finish Time"},
        {59330, "Latest Finish Time"},
        {59331, "Activity Duration"},
        {59332, "Travel Time"},
        {59333, "Skill 1"},
        {59334, "Skill 2"},
        {59335, "Skill 3"},
        {59336, "Order Number"},
        {59337, "Activity Line"},
        {59338, "Status"},
        {59339, "Appointment"},
        // The dialog's own messages.
        {IDS_TT_TOO_MANY_FIELDS, "At most %d fields can be shown in the tooltips of \"%s\"."},
        {IDS_TT_NOT_SAVED, "The tooltip fields could not be saved in the database. They apply to this session only."},
    });
}
