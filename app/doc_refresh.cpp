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
    // A read that did not count is asked once more: the ERP has accepted
    // the change already, and a step the database can only take whole
    // (actions/replan.h) would otherwise be lost to one dropped answer. A
    // part that still does not count is left empty and makes the answers
    // incomplete.
    const auto ask = [&answered](auto read, auto& into) {
        auto answer = read();
        if (!answer) answer = read();
        if (answer)
            into = std::move(*answer);
        else
            answered = false;
    };
    if (parts & kErpOrderRow) {
        COrderRecord work = order;
        // Under the step's hold the row its check read is still the row.
        m_data.GetHeldOrder(&work);
        ask(
            [&] {
                std::string output;
                const std::string returnValue = m_erp->GetFullOrderDetails(work, &output);
                return erpanswer::Order(work, returnValue, output);
            },
            answers.order);
    }
    if (parts & kErpActivities) {
        ask(
            [&] {
                std::string output;
                const std::string returnValue = m_erp->GetAllActivitiesDetails(order, &output);
                return erpanswer::Activities(order.orno, returnValue, output);
            },
            answers.activities);
    }
    if (parts & kErpAssignmentLines) {
        ask(
            [&] {
                std::string output;
                const std::string returnValue = m_erp->GetAllAssignmentsDetails(order, &output);
                return erpanswer::AssignmentLines(order.orno, returnValue, output);
            },
            answers.assignmentLines);
    }
    if (parts & kErpEngineerLines) {
        ask(
            [&] {
                std::string output;
                const std::string returnValue = m_erp->GetAllEngineerDetails(order, &output);
                return erpanswer::EngineerLines(returnValue, output);
            },
            answers.engineerLines);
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
