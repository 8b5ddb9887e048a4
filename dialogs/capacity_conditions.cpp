/*
 * Turns the planner's selections into SQL fragments. Every fragment starts with " and " so that
 * several can be strung together, except the planned-activity one, which opens with " where " and
 * takes a finished skill text at its end. A blank selection gives no text and so no restriction.
 * Codes reach the SQL either through the caller's list builder or, for the full match, split and
 * escaped here.
 */
#include "dialogs/capacity_conditions.h"

#include "records/convert.h"

#include <vector>

namespace {

// The codes of a selection: the first character stands for the leading '^',
// each further '^' ends a code; trailing blanks are cut, empty codes dropped.
std::vector<std::string> SkillCodes(const std::string& skills)
{
    std::vector<std::string> codes;
    std::string code;
    auto take = [&] {
        code = TrimRight(code);
        if (!code.empty()) codes.push_back(EscapeSql(code));
        code.clear();
    };
    // "^a^b" gives "a" and "b". The first character is skipped without being looked at, so a
    // selection without the leading '^' would lose a letter.
    for (size_t i = 1; i < skills.size(); ++i) {
        if (skills[i] == '^')
            take();
        else
            code += skills[i];
    }
    // No '^' follows the last code, so it is stored here.
    take();
    return codes;
}

// Expects one to three escaped codes: anything other than one or two is read as three.
// BuildSkillCondition keeps the other counts away.
std::string FullSkillMatch(const std::vector<std::string>& s)
{
    if (s.size() == 1) {
        // Each slot is blank or the code, and at least one is filled: ('d','','') matches,
        // ('','','') does not.
        const std::string& d = s[0];
        return " and (((skla in ('','" + d + "')) and (sklb in ('','" + d + "')) and (sklc in ('','" + d +
               "'))) and (skla <> '' or sklb <> '' or sklc <> '') )";
    }
    if (s.size() == 2) {
        // Some two slots must hold both codes, and the third may be blank or repeat one. With A
        // and B, (A,'',B) matches through the second branch, while (A,A,'') fails all three.
        const std::string pair = "('" + s[0] + "','" + s[1] + "')";
        const std::string orBlank = "('','" + s[0] + "','" + s[1] + "')";
        return " and ((skla in " + pair + " and sklb in " + pair + " and sklc in " + orBlank +
               " and skla <> sklb ) " + " or (skla in " + pair + " and sklc in " + pair + " and sklb in " + orBlank +
               " and skla <> sklc  ) " + " or (sklb in " + pair + " and sklc in " + pair + " and skla in " +
               orBlank + " and sklb <> sklc  ) )";
    }
    // Three different values out of three codes means each code fills one slot, in any order.
    const std::string three = "('" + s[0] + "','" + s[1] + "','" + s[2] + "')";
    return " and (skla in " + three + " and sklb in " + three + " and sklc in " + three +
           " and (skla <> sklb) and (skla <> sklc )and (sklb <> sklc ))";
}

// " and <column> in <list>" when the selection names anything.
std::string InPart(const std::string& column, const std::string& selection, const InListBuilder& inList)
{
    const std::string trimmed = Trim(selection);
    if (trimmed.empty()) return "";
    const std::string list = inList(trimmed);
    return list.empty() ? "" : " and " + column + " in " + list;
}

} // namespace

CSkillCondition BuildSkillCondition(const std::string& skills, int match, const InListBuilder& inList)
{
    CSkillCondition condition;
    if (TrimLeft(skills).empty()) return condition;
    switch (match) {
    case kAnySkill: {
        const std::string l = inList(skills);
        if (l.empty()) break;
        condition.text = " and (   ( skla in " + l + " ) " + " or ( sklb in " + l + " ) " + " or ( sklc in " + l + " ) )";
        break;
    }
    // Every filled slot must be in the list. For A and B, (A,C,'') fails here but passes
    // kAnySkill. The last part shuts out orders with no skill at all, which the blank alternatives
    // would let in.
    case kWithinRange: {
        const std::string l = inList(skills);
        if (l.empty()) break;
        condition.text = " and (    ( skla = '' or skla in " + l + " ) " + " and ( sklb = '' or sklb in " + l + " ) " +
                         " and ( sklc = '' or sklc in " + l + " ) and (skla <> '' or sklb <> '' or sklc <> ''))";
        break;
    }
    case kFullSkillMatch: {
        const std::vector<std::string> codes = SkillCodes(skills);
        // A selection such as "^" is not blank yet yields no codes; it then sets no condition.
        if (codes.size() > 3)
            condition.matchesNothing = true;
        else if (!codes.empty())
            condition.text = FullSkillMatch(codes);
        break;
    }
    default:
        break;
    }
    return condition;
}

std::string BuildOrderCondition(const std::string& centres, const std::string& areas, const InListBuilder& inList)
{
    return InPart("tssoc200.cwoc", centres, inList) + InPart("tssoc200.csar", areas, inList);
}

std::string BuildPlannedCondition(int erpVersion, const std::string& centres, const std::string& areas,
                                  const std::string& skillCondition, const InListBuilder& inList)
{
    std::string condition;
    if (erpVersion == 5) {
        condition = " where tscfg220._index1={tsspc200.ccfg} " + InPart("tscfg220.cwoc", centres, inList) +
                    InPart("tscfg220.csar", areas, inList);
    } else {
        condition = " where tsbsc100._index1={tsspc200.clst} " + InPart("tsbsc100.mdpt", centres, inList) +
                    InPart("tsbsc100.csar", areas, inList);
    }
    // The skill text is appended as it stands, so it must be empty or begin with " and ".
    return condition + " and tsspc200.orno = '' " + skillCondition;
}
