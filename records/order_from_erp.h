#pragma once
// What the ERP holds of an order after it accepted a change, read from its
// answers before anything is written: the database then follows all of it
// in one write group, so that it never holds half of a planner's step, and
// a group run again after a lost connection writes the same records without
// asking the ERP again.
#include "records/activity_record.h"
#include "records/erp_lines.h"
#include "records/order_record.h"

#include <optional>
#include <vector>

// The parts of an order the ERP is asked for, as a set of flags.
enum EOrderParts : unsigned {
    kErpOrderRow = 1u << 0,
    kErpActivities = 1u << 1,
    kErpAssignmentLines = 1u << 2,
    kErpEngineerLines = 1u << 3,
};
inline constexpr unsigned kErpOrderLines = kErpActivities | kErpAssignmentLines | kErpEngineerLines;

struct SOrderFromErp {
    // The order's row, completed from what the database holds; none when the
    // ERP was not asked or did not answer.
    std::optional<COrderRecord> order;
    // Each entry of an answer as the ERP gave it, in the ERP's order: the
    // activities (line, status and times), the assignment lines and the
    // engineer lines.
    std::vector<CActivityRecord> activities;
    std::vector<CActivityRecord> assignmentLines;
    std::vector<CAssignmentRecord> engineerLines;

    bool Empty() const { return !order && activities.empty() && assignmentLines.empty() && engineerLines.empty(); }
};
