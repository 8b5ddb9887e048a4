// After the ERP has changed an order, the database rows the board reads
// follow what the ERP now holds: the order, its activities, its assignment
// lines and its engineer lines. The ERP is asked first; only an answer it
// gave in full is written, entry by entry, each from a record of its own.
#include "app/doc.h"
#include "erp/erp_reply.h"

#include "records/convert.h"

#include <cstdlib>

namespace {

constexpr char kEntrySeparator = '\x01';
constexpr char kFieldSeparator = '\x02';

// True when the call ran, answered 0 and gave more than blanks: a failed
// call never reads as an answer.
bool Ran(const std::string& returnValue) { return CErpReply(returnValue).Accepted(); }

bool Answered(const std::string& returnValue, const std::string& output)
{
    return Ran(returnValue) && !Trim(output).empty();
}

// The entries of an answer that counts, trimmed; nothing otherwise.
std::string EntriesAnswer(const std::string& returnValue, const std::string& output)
{
    return Answered(returnValue, output) ? Trim(output) : std::string();
}

// The entries of an answer in the ERP's order, up to the first empty one.
std::vector<std::string> Entries(const std::string& answer)
{
    std::vector<std::string> entries;
    std::size_t from = 0;
    while (from <= answer.size()) {
        const std::size_t end = answer.find(kEntrySeparator, from);
        std::string entry = answer.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (Trim(entry).empty()) break;
        entries.push_back(std::move(entry));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return entries;
}

// The activity line an activity entry starts with.
int ActivityLineOf(const std::string& entry)
{
    return std::atoi(entry.substr(0, entry.find_first_of({kEntrySeparator, kFieldSeparator})).c_str());
}

} // namespace

bool CSkedraDoc::UpdateOrderFromErp(COrderRecord order)
{
    if (!m_erp) return false;
    COrderRecord work = order;
    m_data.GetOrder(&work);
    std::string output;
    // Without an answer the row read above would go back over newer data.
    if (!Answered(m_erp->GetFullOrderDetails(work, &output), output)) return false;
    // Untrimmed: a blank first field is a field.
    work.FromErpString(output);
    m_data.Update(work);
    return true;
}

bool CSkedraDoc::UpdateActivitiesFromErp(COrderRecord order)
{
    if (!m_erp) return false;
    std::string output;
    const std::string returnValue = m_erp->GetAllActivitiesDetails(order, &output);
    const std::string answer = EntriesAnswer(returnValue, output);
    for (const std::string& entry : Entries(answer)) {
        CActivityRecord activity;
        activity.orno = order.orno;
        activity.FromErpActivityLine(entry);
        m_data.GetAndUpdate(activity);
    }
    return Ran(returnValue);
}

bool CSkedraDoc::UpdateAssignmentsFromErp(COrderRecord order)
{
    if (!m_erp) return false;
    std::string output;
    const std::string returnValue = m_erp->GetAllAssignmentsDetails(order, &output);
    const std::string answer = EntriesAnswer(returnValue, output);
    for (const std::string& entry : Entries(answer)) {
        CActivityRecord line;
        line.orno = order.orno;
        line.FromErpAssignmentLine(entry);
        m_data.GetAndUpdateAssignments(line);
    }
    return Ran(returnValue);
}

bool CSkedraDoc::UpdateEngineerAssignmentsFromErp(COrderRecord order)
{
    if (!m_erp) return false;
    std::string output;
    const std::string returnValue = m_erp->GetAllEngineerDetails(order, &output);
    const std::string answer = EntriesAnswer(returnValue, output);
    for (const std::string& entry : Entries(answer)) {
        CAssignmentRecord line;
        line.FromErpLine(entry);
        m_data.GetAndUpdate(line);
    }
    return Ran(returnValue);
}

bool CSkedraDoc::UpdateOrderLinesFromErp(const COrderRecord& order)
{
    bool asked = UpdateActivitiesFromErp(order);
    asked = UpdateAssignmentsFromErp(order) && asked;
    return UpdateEngineerAssignmentsFromErp(order) && asked;
}

void CSkedraDoc::UpdateActivitiesAfterRelease(COrderRecord order, int listMode)
{
    if (!m_erp) return;
    std::string output;
    const std::string answer = EntriesAnswer(m_erp->GetAllActivitiesDetails(order, &output), output);
    for (const std::string& entry : Entries(answer)) {
        // The document's version of the activity where it has one, else the
        // database's: never what the previous entry left behind.
        CActivityRecord activity;
        activity.orno = order.orno;
        activity.acln = ActivityLineOf(entry);
        CActivityList* list = nullptr;
        if (m_boardActivities.Find(activity))
            list = &m_boardActivities;
        else if (listMode == kLoadAll && m_queueActivities.Find(activity))
            list = &m_queueActivities;
        else if (!m_data.LoadActivity(&activity))
            continue;  // no row to complete the entry from: the write would blank its other columns
        activity.FromErpActivityLine(entry);
        if (list) list->Replace(activity, activity);
        m_data.Update(activity);
    }
}
