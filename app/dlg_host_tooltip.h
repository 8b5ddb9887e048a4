#pragma once
// The ToolTip Fields dialog's view of the session document.
#include "dialogs/tooltip_fields_host.h"

class CSkedraDoc;

class CToolTipFieldsDocHost : public IToolTipFieldsHost {
public:
    explicit CToolTipFieldsDocHost(CSkedraDoc& doc) : m_doc(doc) {}

    int ErpVersion() const override;
    CToolTipFieldTexts ToolTipFields() const override;
    bool SaveToolTipFields(const CToolTipFieldTexts& texts) override;

private:
    CSkedraDoc& m_doc;
};
