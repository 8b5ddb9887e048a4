#pragma once
// Runs the settings sheet on one setting code: reads the code's stored
// record, hands each page the fields it edits, and on OK writes the edited
// fields, over a fresh copy of the stored record, to the database and makes
// it the document's current settings.
#include "dialogs/sheet_main.h"

#include <memory>
#include <string>

class CUserSettings;
class ISettingsEditorHost;

class CUserSettingsEditor {
public:
    CUserSettingsEditor() = default;
    virtual ~CUserSettingsEditor();

    // mode 10: all pages, 20: Order, Plan and Colors. 1 when the settings
    // were saved (by OK, or by Apply before the sheet was cancelled), 2
    // otherwise. reserved is not used.
    int Run(std::string code, int mode, int reserved, ISettingsEditorHost& host);

    // Gives every page of the sheet the stored values of code; false (the
    // planner has been told) when they could not be read, and the pages keep
    // what they had.
    static bool ReloadPages(std::string code, ISettingsEditorHost& host, CSheetMain& sheet);
    // The fields of settings to the pages (the Selection page's texts only
    // when selection is set).
    static void GiveToPages(const CUserSettings& settings, CSheetMain& sheet, bool selection);

    // The sheet of the current run; tests reach it while it is open.
    CSheetMain* Sheet() const { return m_pSheet.get(); }

private:
    std::unique_ptr<CSheetMain> m_pSheet;
};
