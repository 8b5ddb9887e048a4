#pragma once
// Planner A's session in the two-planner tests: a recording session whose
// data access and ERP are a second document's, and whose refreshes ask that
// document's ERP.
#include "app/doc.h"
#include "support/recording_session.h"

namespace testsupport {

class CPlannerSession : public CRecordingSession {
public:
    explicit CPlannerSession(CSkedraDoc& doc) : m_doc(doc)
    {
        data = &doc.m_data;
        erp = doc.m_erp->Session();
    }
    bool AskErpForOrder(const COrderRecord& order, unsigned parts, SOrderFromErp& answers) override
    {
        return m_doc.AskErpForOrder(order, parts, answers);
    }

private:
    CSkedraDoc& m_doc;
};

} // namespace testsupport
