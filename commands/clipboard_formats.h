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

// The names in the order they are registered at start-up.
inline constexpr std::array<std::string_view, 7> kClipboardFormatNames = {
    "VRQ 2.1 OBE", "VRQ 2.1 ABE", "VRQ 2.1 ABOR", "VRQ 2.1 OBC", "VRQ 2.1 ABO", "VRQ 2.1 PABO", "VRQ 2.1 PABC",
};

// The format Cut and Copy write in a view type; "" outside the seven.
std::string_view ClipboardFormatOfView(int viewType);
// The formats Paste takes in a view type, the preferred first; none outside
// the seven.
std::vector<std::string_view> ClipboardFormatsAcceptedBy(int viewType);
// The MIME type a format name travels under ("VRQ 2.1 OBE" as
// "application/x-skedra-vrq-2.1-obe").
std::string ClipboardMimeType(std::string_view formatName);
