#pragma once
// The condition texts the capacity calculator hands to the ERP's duration
// functions: SQL fragments over the skills of orders (skla, sklb, sklc), the
// service centres and areas of orders and of planned activities.
#include <functional>
#include <string>

// The selections of the Skill Condition list.
enum ESkillMatch { kNoSkillMatch = -1, kAnySkill = 0, kFullSkillMatch = 1, kWithinRange = 2 };

// The longest condition the ERP accepts.
inline constexpr size_t kMaxConditionLength = 4050;

struct CSkillCondition {
    std::string text;
    // "Full Skill Match" of more than three skills: an order has three skill
    // slots, so nothing can match and every required figure is 0.
    bool matchesNothing = false;
};

// "^a^b" to "('a','b')": the data layer's list builder.
using InListBuilder = std::function<std::string(const std::string&)>;

// skills: the settings' skill selection ("^code^code..."); match: the list's selection.
CSkillCondition BuildSkillCondition(const std::string& skills, int match, const InListBuilder& inList);
// centres, areas: the settings' service-centre and service-area selections.
std::string BuildOrderCondition(const std::string& centres, const std::string& areas, const InListBuilder& inList);
std::string BuildPlannedCondition(int erpVersion, const std::string& centres, const std::string& areas,
                                  const std::string& skillCondition, const InListBuilder& inList);
