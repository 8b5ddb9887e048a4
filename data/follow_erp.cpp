// The database follows what the ERP holds of an order after it accepted a
// change: the order's row and every line the ERP answered go in one write
// group, so that a connection lost halfway never leaves the lines of a step
// stored without its order row, or the other way round.
#include "data/data_access.h"

bool CDataAccess::WriteFollowingErp(const char* methodName, const std::function<void()>& writes)
{
    return WriteGroup(methodName, kFollowsErp, [&](CDbError&) {
        writes();
        // The group's first failed statement is its reason (RunGroup).
        return true;
    });
}

bool CDataAccess::WriteFollowingErp(const char* methodName, const std::function<void()>& writes, bool& holdLost)
{
    return WriteGroup(
        methodName, kFollowsErp,
        [&](CDbError&) {
            writes();
            return true;
        },
        &holdLost);
}

bool CDataAccess::Write(const SOrderFromErp& answers)
{
    if (answers.Empty()) return true;
    return WriteFollowingErp(" Write: ", [&] {
        // Once a statement failed the group is lost: the rest would only
        // fill the error log.
        const auto lost = [this] { return m_groupFailed; };
        if (answers.order) Update(*answers.order);
        for (const CActivityRecord& activity : answers.activities) {
            if (lost()) return;
            GetAndUpdate(activity);
        }
        for (const CActivityRecord& line : answers.assignmentLines) {
            if (lost()) return;
            GetAndUpdateAssignments(line);
        }
        for (const CAssignmentRecord& line : answers.engineerLines) {
            if (lost()) return;
            GetAndUpdate(line);
        }
    });
}
