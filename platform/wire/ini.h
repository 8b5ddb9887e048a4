#pragma once
// A small INI text: "[section]" lines, "key = value" lines, and comment
// lines starting with ";" or "#". Names are matched without regard to case;
// keys and values are trimmed. Order is kept, so a file written back keeps
// its sections and keys where they were.
#include <string>
#include <utility>
#include <vector>

namespace wire {

class CIniFile {
public:
    struct CSection {
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;
    };

    // Keys before the first section belong to a section with an empty name.
    bool Parse(const std::string& text, std::string* error);
    bool Load(const std::string& path, std::string* error);
    std::string Text() const;
    // Through WriteFileWhole: unique temporary file, flushed, renamed over
    // the old one, whose permission bits stay.
    bool Save(const std::string& path, std::string* error) const;

    bool HasSection(const std::string& section) const { return Find(section) != nullptr; }
    // nullptr when the section or key is missing.
    const std::string* Get(const std::string& section, const std::string& key) const;
    std::string GetOr(const std::string& section, const std::string& key, const std::string& fallback) const;
    void Set(const std::string& section, const std::string& key, const std::string& value);
    const std::vector<CSection>& Sections() const { return m_sections; }

private:
    const CSection* Find(const std::string& section) const;
    CSection* Find(const std::string& section);

    std::vector<CSection> m_sections;
};

bool EqualsNoCase(const std::string& a, const std::string& b);

} // namespace wire
