#pragma once
// "vrq.ini": the connection values of the last login and the last setting
// code, never a password. Read once at session start, written back at the
// start's end and at the session's end.
#include <string>

struct CIniValues {
    std::string login{};
    std::string dsn{};
    std::string database{};
    std::string setting{};
    std::string platform{};
    std::string dbservername{};

    bool operator==(const CIniValues&) const = default;
};

// Applies the lines of a file's text: keys without regard to case, the
// value the rest of the line after the key's "=" (blanks at either end
// dropped), comments and unknown keys skipped.
void ParseIniText(const std::string& text, CIniValues& values);
// Why the text's lines do not read as the lines they look like; "" when
// they do. A carriage return alone ends no line, so a file written with
// such line ends reads as one long line.
std::string LineEndFault(const std::string& text);
// false when the file cannot be opened; values then stay as they were.
// lineEndFault, when given, gets LineEndFault of the file's text.
bool ReadIniFile(const std::string& path, CIniValues& values, std::string* lineEndFault = nullptr);

// The thirteen lines as written, each ending with a carriage return and a line feed.
std::string FormatIniText(const CIniValues& values);
// Writes through a temporary file in the same folder and renames it over the
// old one, so a crash or a second writer never leaves a cut file. false when
// it could not be written, or when a value holds a line break; the old file
// then stays as it was.
bool WriteIniFile(const std::string& path, const CIniValues& values);
