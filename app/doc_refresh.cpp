// After the ERP has changed an order, the database rows the board reads
// follow what the ERP now holds: the order, its activities, its assignment
// lines and its engineer lines. The ERP is asked first and its answers read
// into records (erp/order_answers.h); only then is what it answered in full
// written, as one write group, each entry from a record of its own.
#include "app/doc.h"
#include "erp/order_answers.h"

bool CSkedraDoc::AskErpForOrder(const COrderRecord& order, unsigned parts, SOrderFromErp& answers)
{
    if (!m_erp) return false;
    bool answered = true;
    // Each answer that did not count leaves its part empty: nothing of it
    // is written, the parts the ERP did answer still are.
    const auto keep = [&answered](auto read, auto& into) {
        if (read)
            into = std::move(*read);
        else
            answered = false;
    };
    if (parts & kErpOrderRow) {
        COrderRecord work = order;
        m_data.GetOrder(&work);
        std::string output;
        const std::string returnValue = m_erp->GetFullOrderDetails(work, &output);
        answers.order = erpanswer::Order(work, returnValue, output);
        answered = answers.order.has_value() && answered;
    }
    if (parts & kErpActivities) {
        std::string output;
        const std::string returnValue = m_erp->GetAllActivitiesDetails(order, &output);
        keep(erpanswer::Activities(order.orno, returnValue, output), answers.activities);
    }
    if (parts & kErpAssignmentLines) {
        std::string output;
        const std::string returnValue = m_erp->GetAllAssignmentsDetails(order, &output);
        keep(erpanswer::AssignmentLines(order.orno, returnValue, output), answers.assignmentLines);
    }
    if (parts & kErpEngineerLines) {
        std::string output;
        const std::string returnValue = m_erp->GetAllEngineerDetails(order, &output);
        keep(erpanswer::EngineerLines(returnValue, output), answers.engineerLines);
    }
    return answered;
}

bool CSkedraDoc::FollowErp(const COrderRecord& order, unsigned parts)
{
    SOrderFromErp answers;
    const bool answered = AskErpForOrder(order, parts, answers);
    m_data.Write(answers);
    return answered;
}

bool CSkedraDoc::UpdateOrderFromErp(COrderRecord order) { return FollowErp(order, kErpOrderRow); }

bool CSkedraDoc::UpdateActivitiesFromErp(COrderRecord order) { return FollowErp(order, kErpActivities); }

bool CSkedraDoc::UpdateAssignmentsFromErp(COrderRecord order) { return FollowErp(order, kErpAssignmentLines); }

bool CSkedraDoc::UpdateEngineerAssignmentsFromErp(COrderRecord order) { return FollowErp(order, kErpEngineerLines); }
