#pragma once
// Registration of the seven clipboard formats of the views (names and MIME
// types in commands/clipboard_formats.h).
#include <string>

#include "commands/clipboard_formats.h"

// Registers the seven names once; later calls change nothing.
void RegisterClipboardFormats();
// The MIME type a registered name travels as; "" for a name never registered.
std::string ClipboardFormatMimeType(const std::string& name);
