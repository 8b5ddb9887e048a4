#pragma once
// The language of the user's locale picks a two-character code; the code
// names the translation resource and the help file in the "lang" folder of
// the current directory: "%sVRQ%s.%s" of a prefix, the code and an extension.
#include <string>

// The code of a locale identifier; "20" (English) for every one not listed.
std::string GetLanguageCode(int localeId);
// The locale identifier of a POSIX locale name such as "de_AT.UTF-8"; a
// language without a territory gives its primary identifier; 1033 when unknown.
int LocaleIdFromName(const std::string& localeName);
// The identifier of this process's message locale (LC_ALL, LC_MESSAGES, LANG).
int CurrentLocaleId();

// current directory/subdirectory/file.
std::string MakeCurrentDirPath(const std::string& file, const std::string& subdirectory);
// The path of "%sVRQ%s.%s" in "lang" when that file exists, else "".
std::string GetLanguageFilePath(const std::string& prefix, const std::string& extension, int localeId);
// The language's translation resource ("resVRQ<code>.str"), "" when there is none.
std::string GetResourceDllPath(int localeId);
// The language's help file ("hlpVRQ<code>.html"), else the English one, existing or not.
std::string GetHelpFilePath(int localeId);

// Loads the language's translation resource into the string table, has the
// windows translated when they are shown, takes Qt's own words from Qt's
// translation of the language where the system has one, the month and day
// names the file leaves out from Qt's locale data of the same identifier
// (res::SetLanguageLocale), and the pictures
// from the folder beside the file that has its name without ".str"
// (res/language_pictures.h); false when there is none or it cannot be read
// (the built-in texts, keys and pictures stay).
bool SetLanguage(int localeId);
// Reads a translation resource, one text a line: "id=text" for a text with a
// string id (messages, prompts, column titles), "context|English=text" for
// one without (res/translate.h names the contexts), "Key|command=keys" for a
// command's key; "\n", "\t", "\=" and "\\" escaped, "#" starts a comment
// line. An empty text keeps the English one; a text no planner could read
// (a line of it wider than a screen, a control character), a key sequence
// Qt cannot read, a line without "=" and one whose key is neither a string
// id nor "context|English" are skipped, and "errlog.txt" names each line.
bool LoadTranslationResource(const std::string& path);
// One entry in "errlog.txt" of the current directory about the language
// file: what was wrong and what the program did instead.
void LogLanguageFileProblem(const std::string& what);
