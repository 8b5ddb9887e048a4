/*
 * Ties each view type to the format name it writes, the names it accepts on paste and the MIME
 * spelling of a name. The accepted list builds on the written name, except for the two activity
 * views that share theirs.
 */
#include "commands/clipboard_formats.h"

#include <cctype>

#include "records/view_type.h"

std::string_view ClipboardFormatOfView(int viewType)
{
    switch (viewType) {
    case kOrdersByEngineer: return kFormatOrdersByEngineer;
    case kOrdersByConfiguration: return kFormatOrdersByConfiguration;
    case kActivitiesByEngineer: return kFormatActivitiesByEngineer;
    case kActivitiesByObjects: return kFormatActivitiesByObjects;
    case kPlannedActivitiesByConfiguration: return kFormatPlannedActivitiesByConfiguration;
    case kPlannedActivitiesByObjects: return kFormatPlannedActivitiesByObjects;
    case kActivitiesByOrder: return kFormatActivitiesByOrder;
    default: return {};
    }
}

std::vector<std::string_view> ClipboardFormatsAcceptedBy(int viewType)
{
    if (viewType == kActivitiesByEngineer || viewType == kActivitiesByOrder)
        return {kFormatActivitiesByEngineer, kFormatActivitiesByOrder};
    // Without this check an unknown view type would give a list holding one empty name instead of
    // an empty list.
    if (!IsValidViewType(viewType)) return {};
    return {ClipboardFormatOfView(viewType)};
}

std::string ClipboardMimeType(std::string_view formatName)
{
    std::string mime = "application/x-skedra-";
    // Only blanks and letter case change; digits and dots stay.
    for (const char c : formatName)
        mime += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return mime;
}
