#include "app/language.h"

#include "records/string_table.h"
#include "res/translate.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

namespace {

const std::map<int, const char*>& CodeTable()
{
    static const std::map<int, const char*> table = [] {
        std::map<int, const char*> t;
        auto add = [&t](const char* code, std::initializer_list<int> ids) {
            for (int id : ids) t[id] = code;
        };
        add("10", {1043, 2067});
        add("30", {1031, 2055, 3079, 4103, 5127});
        add("40", {1036, 2060, 4108, 5132});
        add("50", {1034, 2058, 3082, 4106, 5130, 6154, 7178, 8202, 9226, 10250, 11274, 12298, 13322, 14346, 15370,
                   16394, 17418, 18442, 19466, 20490});
        add("60", {1040, 2064});
        add("70", {1030});
        add("80", {1044, 2068});
        add("90", {1053, 2077});
        add("f0", {1035});
        add("j0", {1041});
        add("k0", {1042, 2066});
        add("n0", {1028, 3076, 5124});
        add("o0", {2052, 4100});
        add("p0", {1046});
        add("P1", {2070});
        return t;
    }();
    return table;
}

// POSIX locale names of the identifiers the code table knows, and English.
const std::map<std::string, int>& LocaleTable()
{
    static const std::map<std::string, int> table = {
        {"en", 1033},    {"en_US", 1033}, {"en_GB", 2057}, {"nl", 1043},    {"nl_NL", 1043}, {"nl_BE", 2067},
        {"de", 1031},    {"de_DE", 1031}, {"de_CH", 2055}, {"de_AT", 3079}, {"de_LU", 4103}, {"de_LI", 5127},
        {"fr", 1036},    {"fr_FR", 1036}, {"fr_BE", 2060}, {"fr_CA", 3084}, {"fr_CH", 4108}, {"fr_LU", 5132},
        {"es", 1034},    {"es_ES", 3082}, {"es_MX", 2058}, {"es_GT", 4106}, {"es_CR", 5130}, {"es_PA", 6154},
        {"es_DO", 7178}, {"es_VE", 8202}, {"es_CO", 9226}, {"es_PE", 10250}, {"es_AR", 11274}, {"es_EC", 12298},
        {"es_CL", 13322}, {"es_UY", 14346}, {"es_PY", 15370}, {"es_BO", 16394}, {"es_SV", 17418}, {"es_HN", 18442},
        {"es_NI", 19466}, {"es_PR", 20490}, {"it", 1040},    {"it_IT", 1040}, {"it_CH", 2064}, {"da", 1030},
        {"da_DK", 1030}, {"nb", 1044},    {"nb_NO", 1044}, {"no", 1044},    {"no_NO", 1044}, {"nn", 2068},
        {"nn_NO", 2068}, {"sv", 1053},    {"sv_SE", 1053}, {"sv_FI", 2077}, {"fi", 1035},    {"fi_FI", 1035},
        {"ja", 1041},    {"ja_JP", 1041}, {"ko", 1042},    {"ko_KR", 1042}, {"zh", 2052},    {"zh_CN", 2052},
        {"zh_SG", 4100}, {"zh_TW", 1028}, {"zh_HK", 3076}, {"zh_MO", 5124}, {"pt", 2070},    {"pt_PT", 2070},
        {"pt_BR", 1046},
    };
    return table;
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char c = text[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The place of the "=" that ends a line's key: the first one not escaped
// ("\=" in an English text).
size_t KeyEnd(const std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '=') {
            return i;
        }
    }
    return std::string::npos;
}

} // namespace

std::string GetLanguageCode(int localeId)
{
    auto it = CodeTable().find(localeId);
    return it == CodeTable().end() ? "20" : it->second;
}

int LocaleIdFromName(const std::string& localeName)
{
    std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    auto& table = LocaleTable();
    if (auto it = table.find(name); it != table.end()) return it->second;
    if (auto it = table.find(name.substr(0, name.find('_'))); it != table.end()) return it->second;
    return 1033;
}

int CurrentLocaleId()
{
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return LocaleIdFromName(v);
    }
    return 1033;
}

std::string MakeCurrentDirPath(const std::string& file, const std::string& subdirectory)
{
    std::error_code ec;
    std::string dir = std::filesystem::current_path(ec).string();
    return dir + "/" + subdirectory + "/" + file;
}

std::string GetLanguageFilePath(const std::string& prefix, const std::string& extension, int localeId)
{
    std::string name = prefix + "VRQ" + GetLanguageCode(localeId) + "." + extension;
    std::string path = MakeCurrentDirPath(name, "lang");
    return FileExists(path) ? path : std::string();
}

std::string GetResourceDllPath(int localeId) { return GetLanguageFilePath("res", "str", localeId); }

std::string GetHelpFilePath(int localeId)
{
    std::string path = GetLanguageFilePath("hlp", "html", localeId);
    return path.empty() ? MakeCurrentDirPath("hlpVRQ20.html", "lang") : path;
}

bool LoadTranslationResource(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::map<int, std::string> texts;
    std::map<strings::TextKey, std::string> keyed;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = KeyEnd(line);
        if (eq == std::string::npos || eq == 0) continue;
        const std::string key = line.substr(0, eq);
        const std::string text = Unescape(line.substr(eq + 1));
        if (key.find_first_not_of("0123456789") == std::string::npos) {
            texts[std::atoi(key.c_str())] = text;
        } else if (const size_t bar = key.find('|'); bar != std::string::npos && bar > 0) {
            keyed[{key.substr(0, bar), Unescape(key.substr(bar + 1))}] = text;
        }
    }
    strings::Register(texts);
    strings::RegisterTranslations(keyed);
    return true;
}

bool SetLanguage(int localeId)
{
    std::string path = GetResourceDllPath(localeId);
    if (path.empty() || !LoadTranslationResource(path)) return false;
    if (strings::HasTranslations()) res::TranslateWindowsWhenShown();
    return true;
}
