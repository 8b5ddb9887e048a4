// The readers of the ERP's result texts (order and activity details,
// activity, assignment, engineer and capacity lines, planned activities) on
// any bytes, whole and cut into entries at the character 1 as the document's
// refresh cuts them. Beyond "no crash": a blank text changes no record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/activity_record.h"
#include "records/erp_lines.h"
#include "records/order_record.h"
#include "records/planned_activity.h"

namespace {
void ReadAll(const std::string& text)
{
    COrderRecord order;
    order.FromErpString(text);
    CActivityRecord activity;
    activity.FromErpString(text);
    activity.FromErpActivityLine(text);
    activity.FromErpAssignmentLine(text);
    CPlannedActivityRecord planned;
    planned.FromErpString(text);
    CAssignmentRecord line;
    line.FromErpLine(text);
    CCapacityRow row;
    row.FromErpLine(text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAll(text);
    for (size_t from = 0; from <= text.size();) {
        const size_t end = text.find('\x01', from);
        ReadAll(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    CAssignmentRecord line;
    line.orno = "KEEP";
    line.FromErpLine("   ");
    if (line.orno != "KEEP") std::abort();
    return 0;
}
