#pragma once
// Records for tests, built from their key and the few fields a test names;
// every other field keeps a new record's value (dates 0 and valid, numbers
// 0, texts empty). The fields go by name, in the order the structs list them:
//     OrderRecord("SO1", {.osta = 10, .pstm = start})
// (Every member has its own initializer, so that the fields a test leaves
// out raise no missing-initializer warning.) No Qt and no database: unit
// tests of every layer link it.
#include "records/activity_record.h"
#include "records/engineer.h"
#include "records/order_record.h"
#include "records/planned_activity.h"

#include <string>

namespace testsupport {

struct SOrderFields {
    std::string ccfg{};
    int osta = 0;
    std::string emno{};
    double ordu = 0.0;
    CDateTime pstm{};
    CDateTime pftm{};
    std::string stna{};
};
COrderRecord OrderRecord(const std::string& orno, const SOrderFields& fields = {});

struct SActivityFields {
    int asta = 0;
    std::string dsca{};
    std::string ccfg{};
    std::string crob{};
    std::string oseq{};
    double acdu = 0.0;
    int asln = 0;
    std::string emno{};
    CDateTime pstm{};
    CDateTime pftm{};
};
CActivityRecord ActivityRecord(const std::string& orno, int acln, const SActivityFields& fields = {});

struct SPlannedActivityFields {
    std::string dsca{};
    CDateTime psct{};
    CDateTime pfct{};
    double adur = 0.0;
    int stat = 0;
};
CPlannedActivityRecord PlannedActivityRecord(const std::string& ccfg, const std::string& crac, int aseq,
                                             const SPlannedActivityFields& fields = {});

struct SEngineerFields {
    std::string dsca{};
    std::string ccal{};
};
CEngineerRecord EngineerRecord(const std::string& emno, const SEngineerFields& fields = {});

} // namespace testsupport
