/*
 * Turns ids, numbers, ERP list texts and engineer or type names into the strings the capacity and
 * overtime dialogs show.
 */
#include "dialogs/analysis_text.h"

#include "dialogs/analysis_ids.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/tokenizer.h"

#include <cstdio>

namespace analysis {

std::string TextStd(int id) { return strings::Load(id); }

std::string Fixed2(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

// Fields are kept untrimmed, so a caller trims before converting, as CalculateWeekly does.
std::vector<std::string> ErpFields(const std::string& text)
{
    std::vector<std::string> fields;
    auto tok = CStringTokenizer::ForErp(text);
    while (auto field = tok.NextToken()) {
        // An unanswered output comes back as its blank placeholder.
        if (!Trim(*field).empty()) fields.push_back(*field);
    }
    return fields;
}

std::string EngineerLine(const std::string& emno, const std::string& name) { return "[" + emno + "] - " + name; }

std::string TypeText(const std::string& type)
{
    // Trimmed first, so an empty type and one of blanks only share a single entry.
    const std::string trimmed = Trim(type);
    return trimmed.empty() ? TextStd(IDS_BLANK_TYPE) : trimmed;
}

} // namespace analysis
