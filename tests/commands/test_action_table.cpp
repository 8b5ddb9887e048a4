// The planning commands' table: one row per command id and per action code,
// each code of the dispatcher declared, and the rows' enabling and prompts.
#include "commands/action_table.h"

#include "res/command_ids.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr ActionCode kEveryCode[] = {
    kActionCut,
    kActionCopy,
    kActionPaste,
    kActionInterrupt,
    kActionRemoveInterruption,
    kActionAppointment,
    kActionRemoveAppointment,
    kActionUnassign,
    kActionRelease,
    kActionTransfer,
    kActionServiceOrderActivities,
    kActionActivityDetails,
    kActionServiceOrders,
    kActionOrderDetails,
    kActionEngineers,
    kActionMaterialLines,
    kActionLaborLines,
    kActionOtherLines,
    kActionOrderProgress,
};

} // namespace

TEST(ActionTable, OneRowForEachIdAndEachCodeOfTheDispatcher)
{
    std::set<int> ids;
    std::set<int> codes;
    for (const SActionRow& row : ActionTable()) {
        EXPECT_TRUE(ids.insert(row.id).second) << "id " << row.id << " twice";
        EXPECT_TRUE(codes.insert(row.code).second) << "code " << row.code << " twice";
        EXPECT_EQ(ActionRowById(row.id), &row);
        EXPECT_EQ(ActionRowByCode(row.code), &row);
        EXPECT_STRNE(row.text, "") << row.id;
        // A selection row names the SAllowedActions field that enables it; no other row does.
        EXPECT_EQ(row.allowed != nullptr, row.enable == EActionEnable::kSelection) << row.id;
    }
    for (ActionCode code : kEveryCode) EXPECT_NE(ActionRowByCode(code), nullptr) << code;
    EXPECT_EQ(ActionTable().size(), std::size(kEveryCode));
    // Codes between or beyond the listed ones, and ids of other commands, have no row.
    for (unsigned code : {0u, 35u, 200u}) EXPECT_EQ(ActionRowByCode(code), nullptr) << code;
    for (int id : {0, ID_ACTIONS_FIND, ID_START_CALL, ID_PLANNED_ACTIVITY_MATERIAL_LINES})
        EXPECT_EQ(ActionRowById(id), nullptr) << id;
}

TEST(ActionTable, TheSelectionEnablesItsOwnRowsOnly)
{
    for (const SActionRow& row : ActionTable()) {
        SAllowedActions none;
        if (row.enable != EActionEnable::kSelection) {
            EXPECT_TRUE(AllowedBy(row, none)) << row.id << ": another rule decides";
            continue;
        }
        EXPECT_FALSE(AllowedBy(row, none)) << row.id;
        SAllowedActions only;
        only.*row.allowed = true;
        EXPECT_TRUE(AllowedBy(row, only)) << row.id;
        // No other selection row follows this field.
        for (const SActionRow& other : ActionTable()) {
            if (&other != &row && other.enable == EActionEnable::kSelection) {
                EXPECT_FALSE(AllowedBy(other, only)) << other.id << " by the field of " << row.id;
            }
        }
    }
    EXPECT_EQ(ActionRowById(ID_ACTIONS_PASTE)->enable, EActionEnable::kClipboard);
}

TEST(ActionTable, PromptsComeFromTheStringTableUnderTheCommandsId)
{
    int prompted = 0;
    for (const SActionRow& row : ActionTable()) {
        EXPECT_EQ(PlanningPrompt(row.id), row.prompt) << row.id;
        prompted += *row.prompt ? 1 : 0;
    }
    // The ERP screens of the selection each say what they open.
    for (const SActionRow& row : ActionTable()) {
        if (row.enable == EActionEnable::kStartRule && row.id != ID_ORDER_ACTIVITY_ENGINEERS) {
            EXPECT_STRNE(row.prompt, "") << row.id;
        }
    }
    EXPECT_GT(prompted, 0);
    EXPECT_EQ(PlanningPrompt(ID_START_CALL), "") << "another command's prompt is not the table's";
}
