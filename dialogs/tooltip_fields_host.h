#pragma once
// What the ToolTip Fields dialog needs of the session: the ERP back-end
// version, which decides the order and planned-activity fields, and the six
// tooltip field texts of the current setting code.
#include "dialogs/tooltip_field_codes.h"

class IToolTipFieldsHost {
public:
    virtual ~IToolTipFieldsHost() = default;
    virtual int ErpVersion() const = 0;
    virtual CToolTipFieldTexts ToolTipFields() const = 0;
    // The texts become those of the current settings and of the setting
    // code's entry in the settings list, and are written to the database.
    // False when the database did not take them; the session keeps them.
    virtual bool SaveToolTipFields(const CToolTipFieldTexts& texts) = 0;
};
