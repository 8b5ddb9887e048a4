#pragma once
// The tooltip field lists of the six board-view kinds: which fields each
// list offers, and the settings texts that keep a choice as two-digit item
// numbers ("000114" is items 0, 1 and 14). The bar tooltips read the same
// numbering, so a field keeps its number for a given ERP back-end version.
#include <string>
#include <string_view>
#include <vector>

// The six lists, in the order of their settings texts.
enum class ToolTipList {
    OrdersByEngineer,        // tobe, view type 0
    OrdersByConfiguration,   // tobc, view type 1
    ActivitiesByEngineer,    // tabe, view types 2 and 6
    ActivitiesByObjects,     // tabo, view type 3
    PlannedByConfiguration,  // tpbc, view type 4
    PlannedByObjects,        // tpbo, view type 5
};
inline constexpr int kToolTipListCount = 6;

// The six settings texts of one setting code.
struct CToolTipFieldTexts {
    std::string tobe;
    std::string tobc;
    std::string tabe;
    std::string tabo;
    std::string tpbc;
    std::string tpbo;

    std::string& Text(ToolTipList list);
    const std::string& Text(ToolTipList list) const;
    bool operator==(const CToolTipFieldTexts&) const = default;
};

// The labels of a list's fields in item order. Only back-end version 5 has
// "Reschedule with DSRP" among the order fields and "Service Type" among the
// planned-activity fields; without them every later item moves up by one.
std::vector<std::string> ToolTipFieldLabels(ToolTipList list, int erpVersion);

// The string id of a list's title.
int ToolTipListTitleId(ToolTipList list);

// The most fields a list's settings text can hold (its column is 72, 74 or
// 44 characters wide).
int MaxToolTipFields(ToolTipList list);

// The item numbers a settings text names, in text order: two characters at
// a time, a last single character on its own. Blanks around a digit are
// ignored; anything else that is not a number, and a number of itemCount or
// more, names nothing.
std::vector<int> ParseToolTipFields(std::string_view text, int itemCount);

// The settings text of the checked items: each number as two digits, in
// ascending order, without separator; "" for none.
std::string FormatToolTipFields(std::vector<int> items);
