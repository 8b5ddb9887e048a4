#pragma once
// The seven clipboard formats, one per view type, and which of them a view
// accepts on Paste. An activity made in Activities by Engineer can be pasted
// in Activities by Order and back; every other record only in the view type
// it was made in. The formats travel on the system clipboard as MIME types,
// the same in every instance, so another instance can paste.
#include <array>
#include <string>
#include <string_view>
#include <vector>

// The format of each view type; the names are shared with other instances
// and stay as they are.
inline constexpr std::string_view kFormatOrdersByEngineer = "VRQ 2.1 OBE";
inline constexpr std::string_view kFormatOrdersByConfiguration = "VRQ 2.1 OBC";
inline constexpr std::string_view kFormatActivitiesByEngineer = "VRQ 2.1 ABE";
inline constexpr std::string_view kFormatActivitiesByObjects = "VRQ 2.1 ABO";
inline constexpr std::string_view kFormatPlannedActivitiesByConfiguration = "VRQ 2.1 PABC";
inline constexpr std::string_view kFormatPlannedActivitiesByObjects = "VRQ 2.1 PABO";
inline constexpr std::string_view kFormatActivitiesByOrder = "VRQ 2.1 ABOR";

// The names in the order they are registered at start-up.
inline constexpr std::array<std::string_view, 7> kClipboardFormatNames = {
    kFormatOrdersByEngineer,
    kFormatActivitiesByEngineer,
    kFormatActivitiesByOrder,
    kFormatOrdersByConfiguration,
    kFormatActivitiesByObjects,
    kFormatPlannedActivitiesByObjects,
    kFormatPlannedActivitiesByConfiguration,
};

// The format Cut and Copy write in a view type; "" outside the seven.
std::string_view ClipboardFormatOfView(int viewType);
// The formats Paste takes in a view type, the preferred first; none outside
// the seven.
std::vector<std::string_view> ClipboardFormatsAcceptedBy(int viewType);
// The MIME type a format name travels under ("VRQ 2.1 OBE" as
// "application/x-skedra-vrq-2.1-obe").
std::string ClipboardMimeType(std::string_view formatName);
