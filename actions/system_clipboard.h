#pragma once
// The record's bytes on the system clipboard, under the MIME type of its
// format, where every instance of the program on the display finds them.
#include <optional>
#include <string>
#include <string_view>

// Makes the block the clipboard's only content, offered under the format.
void PutClipboardBlock(std::string_view format, const std::string& block);
// The block offered under the format; nullopt when the clipboard has none.
std::optional<std::string> ReadClipboardBlock(std::string_view format);
bool ClipboardHasFormat(std::string_view format);
// Takes whatever the clipboard holds off it, whoever offered it.
void EmptyClipboard();
