#include "app/language.h"

#include "records/string_table.h"
#include "res/language_pictures.h"
#include "res/translate.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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

// A text wider than a line of the screen is no word a planner could read,
// and as a menu title it pushes every menu behind the menu bar's arrow.
constexpr size_t kMaxLineCharacters = 300;
// A message of many lines is still read in one box.
constexpr size_t kMaxTextCharacters = 2000;

// Characters, not bytes: UTF-8 continuation bytes do not count.
size_t CharacterCount(const std::string& text, size_t from, size_t to)
{
    size_t n = 0;
    for (size_t i = from; i < to; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
    return n;
}

// Why a line's text cannot be shown, "" when it can. Raw control characters
// (the C0 and C1 ranges and DEL) draw as nothing or as boxes; a line break
// or a tab is written "\n" or "\t".
std::string Unreadable(const std::string& rawText, const std::string& text)
{
    for (size_t i = 0; i < rawText.size(); ++i) {
        const auto c = static_cast<unsigned char>(rawText[i]);
        const bool c1 = c == 0xC2 && i + 1 < rawText.size() && static_cast<unsigned char>(rawText[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(rawText[i + 1]) <= 0x9F;
        if (c < 0x20 || c == 0x7F || c1) return "a control character in the text";
    }
    if (CharacterCount(text, 0, text.size()) > kMaxTextCharacters)
        return "a text longer than " + std::to_string(kMaxTextCharacters) + " characters";
    for (size_t from = 0; from <= text.size();) {
        const size_t to = std::min(text.find('\n', from), text.size());
        if (CharacterCount(text, from, to) > kMaxLineCharacters)
            return "a line longer than " + std::to_string(kMaxLineCharacters) + " characters";
        from = to + 1;
    }
    return {};
}

// A Key line's key sequence in Qt's portable form ("Ctrl+Shift+X"), or in
// the words of the planner's language ("Strg+Umschalt+X"); "" when neither
// reads it.
std::string PortableKey(const std::string& text)
{
    const QString written = QString::fromStdString(text).trimmed();
    for (const auto form : {QKeySequence::PortableText, QKeySequence::NativeText}) {
        const QKeySequence key = QKeySequence::fromString(written, form);
        bool known = !key.isEmpty();
        for (int i = 0; i < key.count(); ++i)
            if (key[i].key() == Qt::Key_unknown) known = false;
        if (known) return key.toString(QKeySequence::PortableText).toStdString();
    }
    return {};
}

// One entry in "errlog.txt" of the current directory, in the form of the
// data access's entries: local date and time, the method, the text.
void LogLanguageFileLine(const std::string& path, int lineNo, const std::string& why)
{
    LogLanguageFileProblem(path + ", line " + std::to_string(lineNo) + ": " + why + "; the line is skipped");
}

// The name Qt's locale data and translations know the language by ("de_DE",
// the territory's where the table has one); "" for an identifier it lacks.
std::string LocaleName(int localeId)
{
    std::string name;
    for (const auto& [localeName, id] : LocaleTable())
        if (id == localeId && (name.empty() || localeName.find('_') != std::string::npos)) name = localeName;
    return name;
}

// Qt's own words (the key names of the menus, the standard dialogs'
// buttons) in the language, from Qt's translations where the system has
// them.
void LoadQtTranslation(int localeId)
{
    static QPointer<QTranslator> installed;
    if (installed || !QCoreApplication::instance()) return;
    const std::string name = LocaleName(localeId);
    if (name.empty()) return;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    // QTranslator looks for "qtbase_de_DE", then "qtbase_de".
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(name),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    installed = translator.release();  // the application owns it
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

void LogLanguageFileProblem(const std::string& what)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[128] = {};
    std::strftime(stamp, sizeof stamp, "%x %X", &local);
    const std::string entry = std::string(stamp) + " Language file: " + what + "\n";
    if (std::FILE* f = std::fopen("errlog.txt", "a")) {
        std::fwrite(entry.data(), 1, entry.size(), f);
        std::fclose(f);
    }
}

bool LoadTranslationResource(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::map<int, std::string> texts;
    std::map<strings::TextKey, std::string> keyed;
    std::map<std::string, std::string> keyLines;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The byte order mark some editors write before a UTF-8 file's first line.
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        const size_t eq = KeyEnd(line);
        if (eq == std::string::npos) {
            LogLanguageFileLine(path, lineNo, "no \"=\" between the key and the text");
            continue;
        }
        const std::string key = line.substr(0, eq);
        const size_t bar = key.find('|');
        const bool byId = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
        if (!byId && (bar == std::string::npos || bar == 0)) {
            LogLanguageFileLine(path, lineNo, "the key is neither a string id nor \"context|English text\"");
            continue;
        }
        const std::string rawText = line.substr(eq + 1);
        std::string text = Unescape(rawText);
        // An empty translation keeps the English text: a blank menu title would take the menu away.
        if (text.find_first_not_of(" \t\n") == std::string::npos) continue;
        if (const std::string why = Unreadable(rawText, text); !why.empty()) {
            LogLanguageFileLine(path, lineNo, why);
            continue;
        }
        if (byId) {
            int id = 0;
            if (std::from_chars(key.data(), key.data() + key.size(), id).ec != std::errc()) {
                LogLanguageFileLine(path, lineNo, "no string id is as large as " + key);
                continue;
            }
            texts[id] = text;
        } else {
            const std::string context = key.substr(0, bar);
            std::string english = Unescape(key.substr(bar + 1));
            if (context == res::kKeyTexts) {
                text = PortableKey(text);
                if (text.empty()) {
                    LogLanguageFileLine(path, lineNo, "no key sequence Qt can read");
                    continue;
                }
                if (english.find_first_not_of("0123456789") != std::string::npos)
                    english = res::CommandName(QString::fromStdString(english)).toStdString();
                keyLines[english] = path + ", line " + std::to_string(lineNo);
            }
            keyed[{context, english}] = text;
        }
    }
    strings::Register(texts);
    strings::RegisterTranslations(keyed);
    res::SetKeyLinePlaces(std::move(keyLines));
    return true;
}

bool SetLanguage(int localeId)
{
    std::string path = GetResourceDllPath(localeId);
    if (path.empty() || !std::ifstream(path)) return false;
    // Before the file is read: its keys may be written in the language's words.
    LoadQtTranslation(localeId);
    if (!LoadTranslationResource(path)) return false;
    if (strings::HasTranslations()) res::TranslateWindowsWhenShown();
    // The names of the months and days the file leaves out are the language's own.
    if (const std::string name = LocaleName(localeId); !name.empty())
        res::SetLanguageLocale(QLocale(QString::fromStdString(name)));
    res::SetLanguagePictures(QString::fromStdString(path.substr(0, path.rfind('.'))));
    return true;
}
