#include "commands/clipboard_formats.h"

#include <cctype>

#include "commands/view_types.h"

using namespace clipview;

std::string_view ClipboardFormatOfView(int viewType)
{
    switch (viewType) {
    case kOrdersByEngineer: return "VRQ 2.1 OBE";
    case kOrdersByConfiguration: return "VRQ 2.1 OBC";
    case kActivitiesByEngineer: return "VRQ 2.1 ABE";
    case kActivitiesByObjects: return "VRQ 2.1 ABO";
    case kPlannedActivitiesByConfiguration: return "VRQ 2.1 PABC";
    case kPlannedActivitiesByObjects: return "VRQ 2.1 PABO";
    case kActivitiesByOrder: return "VRQ 2.1 ABOR";
    default: return {};
    }
}

std::vector<std::string_view> ClipboardFormatsAcceptedBy(int viewType)
{
    if (viewType == kActivitiesByEngineer || viewType == kActivitiesByOrder)
        return {ClipboardFormatOfView(kActivitiesByEngineer), ClipboardFormatOfView(kActivitiesByOrder)};
    if (!IsValidViewType(viewType)) return {};
    return {ClipboardFormatOfView(viewType)};
}

std::string ClipboardMimeType(std::string_view formatName)
{
    std::string mime = "application/x-skedra-";
    for (const char c : formatName)
        mime += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return mime;
}
