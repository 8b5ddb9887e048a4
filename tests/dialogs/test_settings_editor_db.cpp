// The settings editor over the session document and a real database: what
// OK, Apply and Cancel leave in the three settings tables.
#include "app/doc_data_fixture.h"
#include "app/dlg_host_settings.h"
#include "data/settings_write.h"
#include "dialogs/page_order.h"
#include "dialogs/user_settings_editor.h"
#include "platform/ui/scripted_user_interface.h"
#include "settings_fields.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The fixture makes the stored record and the document's copy differ on purpose, so a test can
// tell which of the two a save was built on.
class SettingsEditorDb : public DocDataFixture {
protected:
    void SetUp() override
    {
        // Installed before anything can raise a message, and taken out again in TearDown because
        // the script is a member that dies with the fixture.
        ui::SetUserInterface(&script);
        OpenDoc();
        CUserSettings s;
        s.seco = "EDIT";
        s.dsca = "stored";
        s.tobe = "0102";
        s.cvma = 3;
        s.scse = "^C1";
        s.pbst = CDateTime(2026, 3, 1, 0, 0, 0);
        s.pbet = CDateTime(2026, 3, 31, 23, 59, 59);
        ASSERT_TRUE(CSettingCodeWrites(doc->m_data).Insert(s));
        // Read back instead of copied from s, so later comparisons are between two records that
        // both went through the database.
        ASSERT_TRUE(doc->m_data.LoadSettingCodeDetails("EDIT", before));
        doc->m_settings = before;
        // These two values exist in memory alone. If one turns up in the table after a save, the
        // editor started from the document and not from the stored row.
        doc->m_settings.dsca = "changed in memory only";
        doc->m_settings.tobe = "0909";
        CServiceCenterRecord centre;
        centre.cwoc = "C1";
        centre.dsca = "Centre one";
        doc->m_serviceCenters.Add(centre);
    }
    void TearDown() override { ui::SetUserInterface(nullptr); }

    // editor.Run blocks until the sheet closes, so act is posted beforehand and runs once events
    // are processed. A sheet that act leaves open is rejected, otherwise Run would not return. The
    // result is 1 when something was saved and 2 when nothing was.
    int Run(int mode, const std::function<void(CSheetMain&)>& act)
    {
        CSettingsEditorHost host(*doc);
        CUserSettingsEditor editor;
        QTimer::singleShot(0, [&] {
            CSheetMain& sheet = *editor.Sheet();
            act(sheet);
            if (sheet.isVisible()) sheet.reject();
        });
        return editor.Run("EDIT", mode, 0, host);
    }

    CUserSettings After()
    {
        CUserSettings s;
        EXPECT_TRUE(doc->m_data.LoadSettingCodeDetails("EDIT", s));
        return s;
    }

    // Imitates typing. setText clears the modified flag and sends no editingFinished, so the flag
    // must be set after the text and the signal emitted last.
    static void TypeRefreshInterval(CSheetMain& sheet, const char* text)
    {
        auto* edit = sheet.findChild<QLineEdit*>("rein");
        edit->setText(text);
        edit->setModified(true);
        emit edit->editingFinished();
    }

    ui::CScriptedUserInterface script;
    CUserSettings before;
};

TEST_F(SettingsEditorDb, OkWritesThePagesOverTheStoredRecord)
{
    EXPECT_EQ(Run(10,
                  [](CSheetMain& sheet) {
                      // Visits all six pages, so each one is filled and then read back at OK, not
                      // just the page being edited.
                      for (int i = 0; i < 6; ++i) sheet.SetActivePage(i);
                      TypeRefreshInterval(sheet, "30");
                      sheet.findChild<QPushButton*>("ok")->click();
                  }),
              1);
    const CUserSettings after = After();
    auto changed = ChangedFields(before, after);
    EXPECT_EQ(changed.count("rein"), 1u);
    // Besides the edited interval, rlst and rlen may differ, as they are worked out from the dates
    // at OK. Everything else must match the stored row.
    changed.erase("rein");
    changed.erase("rlst");
    changed.erase("rlen");
    EXPECT_TRUE(changed.empty()) << ::testing::PrintToString(changed);
    EXPECT_EQ(after.rein, 30);
    EXPECT_EQ(after.tobe, "0102");  // as stored, not as held in memory
    EXPECT_TRUE(ChangedFields(after, doc->m_settings).empty());
    EXPECT_EQ(doc->m_settingsList.GetCount(), 1u);
    EXPECT_TRUE(script.MessageIds().empty());
}

TEST_F(SettingsEditorDb, CancelWritesNothing)
{
    EXPECT_EQ(Run(10,
                  [](CSheetMain& sheet) {
                      sheet.SetActivePage(4);
                      TypeRefreshInterval(sheet, "45");
                      sheet.findChild<QPushButton*>("cancel")->click();
                  }),
              2);
    EXPECT_TRUE(ChangedFields(before, After()).empty());
    // The document keeps its unsaved value too; cancelling does not reload it from the table.
    EXPECT_EQ(doc->m_settings.tobe, "0909");
}

TEST_F(SettingsEditorDb, ColoursModeWritesOnlyItsFields)
{
    EXPECT_EQ(Run(20,
                  [](CSheetMain& sheet) {
                      // One click clears the box, so vcao is stored as 0. Apply has already saved
                      // by the time Cancel closes the sheet, which is why Run still gives 1.
                      sheet.m_pageOrder->findChild<QCheckBox*>("vcao")->click();
                      sheet.findChild<QPushButton*>("apply")->click();
                      sheet.findChild<QPushButton*>("cancel")->click();
                  }),
              1);
    const auto changed = ChangedFields(before, After());
    EXPECT_EQ(changed.size(), 1u) << ::testing::PrintToString(changed);
    EXPECT_EQ(After().vcao, 0);
    // Saving replaces the document's settings with the stored record plus the edit, so the text
    // held only in memory is gone.
    EXPECT_EQ(doc->m_settings.dsca, "stored");
}

TEST_F(SettingsEditorDb, ACodeDeletedMeanwhileIsReportedNotSavedSilently)
{
    EXPECT_EQ(Run(20,
                  [this](CSheetMain& sheet) {
                      CUserSettings gone;
                      gone.seco = "EDIT";
                      // The row disappears while the sheet is open, so the update at OK finds
                      // nothing to change. That must give a message and leave the sheet up; Run
                      // then rejects it and returns 2.
                      CSettingCodeWrites(doc->m_data).DeleteSettingCode(gone);
                      sheet.findChild<QPushButton*>("ok")->click();
                      EXPECT_TRUE(sheet.isVisible());
                  }),
              2);
    EXPECT_EQ(script.MessageIds(), std::vector<int>{59890});
    EXPECT_EQ(doc->m_settings.dsca, "changed in memory only");
}

} // namespace
