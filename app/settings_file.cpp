#include "app/settings_file.h"

#include "platform/wire/file_write.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsSeparator(char c) { return c == ' ' || c == '='; }

void ApplyLine(std::string line, CIniValues& values)
{
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t at = 0;
    while (at < line.size() && IsSeparator(line[at])) ++at;
    size_t keyEnd = at;
    while (keyEnd < line.size() && !IsSeparator(line[keyEnd])) ++keyEnd;
    if (keyEnd == at || line[at] == '#') return;
    // The value is the rest of the line after the blanks and the one "="
    // that follow the key: a data source "ERP Prod" or a value holding "="
    // comes back whole.
    size_t from = keyEnd;
    while (from < line.size() && line[from] == ' ') ++from;
    if (from < line.size() && line[from] == '=') ++from;
    while (from < line.size() && line[from] == ' ') ++from;
    size_t to = line.size();
    while (to > from && line[to - 1] == ' ') --to;
    const std::string value = line.substr(from, to - from);
    const std::string k = Lower(line.substr(at, keyEnd - at));
    if (k == "login") values.login = value;
    else if (k == "dsn") values.dsn = value;
    else if (k == "database") values.database = value;
    else if (k == "setting") values.setting = value;
    else if (k == "platform") values.platform = value;
    else if (k == "dbservername") values.dbservername = value;
}

bool HasLineBreak(const CIniValues& v)
{
    for (const std::string* s : {&v.login, &v.dsn, &v.database, &v.setting, &v.platform, &v.dbservername})
        if (s->find_first_of("\r\n") != std::string::npos) return true;
    return false;
}

} // namespace

void ParseIniText(const std::string& text, CIniValues& values)
{
    // A byte-order mark an editor put first would otherwise end up in the first key.
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    for (std::string line; std::getline(in, line);) ApplyLine(line, values);
}

std::string LineEndFault(const std::string& text)
{
    // One at the very end is a line end the reader drops with the line.
    for (size_t at = text.find('\r'); at != std::string::npos && at + 1 < text.size(); at = text.find('\r', at + 1))
        if (text[at + 1] != '\n') return "its lines end in a carriage return alone, so it reads as one line";
    return {};
}

bool ReadIniFile(const std::string& path, CIniValues& values, std::string* lineEndFault)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    ParseIniText(text.str(), values);
    if (lineEndFault) *lineEndFault = LineEndFault(text.str());
    return true;
}

std::string FormatIniText(const CIniValues& v)
{
    const char* nl = "\r\n";
    std::string s;
    s += std::string("# login") + nl + "login = " + v.login + nl + nl;
    s += std::string("# dsn") + nl + "dsn = " + v.dsn + nl + nl;
    s += std::string("# database ") + nl + "database = " + v.database + nl;
    s += std::string("# setting") + nl + "setting = " + v.setting + nl;
    s += std::string("# platform") + nl + "platform = " + v.platform + nl;
    s += "dbservername = " + v.dbservername + nl;
    return s;
}

bool WriteIniFile(const std::string& path, const CIniValues& values)
{
    // A line break would start a line of its own, read back as another key.
    if (HasLineBreak(values)) return false;
    // A file the planner made read-only stays as it is.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return false;
    return wire::WriteFileWhole(path, FormatIniText(values), nullptr);
}
