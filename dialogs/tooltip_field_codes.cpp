/*
 * Translates between the settings texts of the tooltip lists and the item numbers behind them, and
 * supplies the labels, titles and size limits of each list. An item number is a position in the
 * result of ToolTipFieldLabels, so labels and parsed numbers agree only for the same list and
 * back-end version. Parsing is lenient and drops what it cannot use; formatting sorts and removes
 * duplicates, so a text read and written again may come out different.
 */
#include "dialogs/tooltip_field_codes.h"

#include "dialogs/tooltip_fields_ids.h"
#include "records/string_table.h"
#include "res/field_strings.h"
#include "res/tooltip_field_table.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

using res::kActivityToolTipFields;
using res::kOrderToolTipFields;
using res::kPlannedToolTipFields;
using res::kPlannedServiceTypeField;
using res::kRescheduleWithDsrpField;
using ActivityField = res::SActivityToolTipField;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number of one item code (one or two characters); -1 when it is none.
int CodeNumber(std::string_view code)
{
    while (!code.empty() && IsBlank(code.front())) code.remove_prefix(1);
    while (!code.empty() && IsBlank(code.back())) code.remove_suffix(1);
    // A code of blanks alone names no item; without this test it would come out as item 0.
    if (code.empty()) return -1;
    int n = 0;
    for (char c : code) {
        // Also rejects signs and a blank between digits, so a negative number cannot come out of
        // the text.
        if (c < '0' || c > '9') return -1;
        // For "14", n goes 0, 1, 14.
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

std::string& CToolTipFieldTexts::Text(ToolTipList list)
{
    // Reuses the const overload to keep one mapping; casting const away is allowed because this
    // object is not const here.
    return const_cast<std::string&>(std::as_const(*this).Text(list));
}

const std::string& CToolTipFieldTexts::Text(ToolTipList list) const
{
    // With no default label, the compiler can warn when a new list is missing here. The last list
    // is returned after the switch, so every path returns a text.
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
        // The table order fixes the item numbers, so moving or inserting an entry changes what
        // stored texts mean.
        for (int id : kOrderToolTipFields)
            if (id != kRescheduleWithDsrpField || erpVersion == 5) labels.push_back(strings::Load(id));
        break;
    case ToolTipList::ActivitiesByEngineer:
    case ToolTipList::ActivitiesByObjects:
        for (const ActivityField& f : kActivityToolTipFields) {
            // Skipped fields take no number, so the same field can have different numbers in the
            // two activity lists.
            if (f.engineerListOnly && list == ToolTipList::ActivitiesByObjects) continue;
            std::string label = strings::Load(f.label);
            // A second id of 0 means that the label has one part.
            if (f.second) label += " " + strings::Load(f.second);
            labels.push_back(std::move(label));
        }
        break;
    case ToolTipList::PlannedByConfiguration:
    case ToolTipList::PlannedByObjects:
        for (int id : kPlannedToolTipFields)
            if (id != kPlannedServiceTypeField || erpVersion == 5) labels.push_back(strings::Load(id));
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

// Each field takes two characters, so the column widths give 36, 37 and 22 fields.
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
        // An odd length leaves one character at the end; taking two there would run past the text.
        const size_t take = std::min<size_t>(2, text.size());
        const int n = CodeNumber(text.substr(0, take));
        // With 14 items, "000114" gives 0 and 1, and 14 is dropped because the last item is 13.
        // Duplicates are kept, in text order.
        if (n >= 0 && n < itemCount) items.push_back(n);
        text.remove_prefix(take);
    }
    return items;
}

std::string FormatToolTipFields(std::vector<int> items)
{
    // unique removes only neighbouring duplicates, so the sort must come first: 14, 0, 1, 1
    // becomes "000114".
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    std::string text;
    for (int n : items) {
        // A number of three digits would shift every pair after it when the text is read, and
        // would not fit in code.
        if (n < 0 || n > 99) continue;
        char code[3];
        std::snprintf(code, sizeof code, "%02d", n);
        text += code;
    }
    return text;
}

// Must run before the labels, titles or messages are loaded by id.
void RegisterToolTipFieldsDlgStrings()
{
    res::RegisterFieldLabelStrings();
    strings::RegisterMissing({
        // List titles.
        {59538, "Orders By Engineer"},
        {59539, "Orders By Configuration"},
        {59540, "Activities By Engineer/Order"},
        {59541, "Planned Activities By Configuration"},
        {59542, "Planned Activities By Objects"},
        {59543, "Activities By Objects"},
        // The dialog's own messages.
        {IDS_TT_TOO_MANY_FIELDS, "At most %d fields can be shown in the tooltips of \"%s\"."},
        {IDS_TT_NOT_SAVED, "The tooltip fields could not be saved in the database. They apply to this session only."},
    });
}
