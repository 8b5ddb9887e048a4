#pragma once
// The seven clipboard formats of the views. Every instance uses the same
// names, carried on the system clipboard as MIME types, so a record cut in
// one instance can be pasted in another.
#include <array>
#include <string>

inline constexpr std::array<const char*, 7> kClipboardFormatNames = {
    "VRQ 2.1 OBE", "VRQ 2.1 ABE", "VRQ 2.1 ABOR", "VRQ 2.1 OBC", "VRQ 2.1 ABO", "VRQ 2.1 PABO", "VRQ 2.1 PABC",
};

// Registers the seven names once; later calls change nothing.
void RegisterClipboardFormats();
// The MIME type a registered name travels as; "" for a name never registered.
std::string ClipboardFormatMimeType(const std::string& name);
// True when the system clipboard holds data of the registered format.
bool ClipboardOffersFormat(const std::string& name);
