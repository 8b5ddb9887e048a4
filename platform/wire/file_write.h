#pragma once
// Writes a settings file whole: the text goes to a new file of a unique name
// in the same folder (created exclusively), is flushed to the disk and then
// renamed over the old file, which keeps its permission bits. A crash, a
// full disk or a second writer never leaves a cut file, and a file made
// read-only for others stays so.
#include <string>

namespace wire {

// false (error set) when the file could not be written; the old file then
// stays as it was.
bool WriteFileWhole(const std::string& path, const std::string& text, std::string* error);

} // namespace wire
