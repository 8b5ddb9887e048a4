// Saved filters end to end on a real database: the editor stores a filter
// and its conditions, the queue applies it, renames and removals reach the
// Filters tables, and the lists are kept per setting code and view kind.
#include "../queue/queue_fixture.h"
#include "app/doc_data_fixture.h"
#include "app/doc_queue_filters.h"
#include "data/filter_edits.h"
#include "dialogs/filter_edit_dlg.h"
#include "dialogs/filter_ids.h"
#include "dialogs/filter_select_dlg.h"
#include "dialogs/ms_flex_grid.h"
#include "platform/ui/scripted_user_interface.h"
#include "queue/queue_ids.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Joins a document on a real database, a queue view and the filter host between them. Tests give
// commands to the view, and the results are read from the document's filter list, the rows of the
// view and the stored tables.
class FilterDb : public DocDataFixture {
protected:
    void SetUp() override
    {
        ui::SetUserInterface(&script);
        OpenDoc();
        // Needs the document and the view by reference, so it is made here after OpenDoc and not
        // together with the other members.
        filterHost = std::make_unique<CDocQueueFilters>(*doc, *view);
        // Filters are looked up by this code and the view kind, so it has to be set before
        // ReloadFilters below.
        doc->m_settings.seco = "FLT";
        queueHost.settings.dsuo = "0";
        // SO3 is added first although the tests expect SO2 before SO3, so the order of adding is
        // not what the rows show. The two orders with status 15 are those that match "Released".
        for (auto [orno, status] : {std::pair{"SO3", 15}, {"SO1", 5}, {"SO2", 15}}) queueHost.orders.Add(Order(orno, status));
        queueHost.viewType = 0;
        view->SetupColumns(0);
        view->SetupOrderColumns();
        view->FillOrders();
        view->SetFilterHost(filterHost.get());
        // A fatal failure in SetUp keeps the test body from running on a list that was not loaded.
        ASSERT_TRUE(filterHost->ReloadFilters());
    }
    void TearDown() override { ui::SetUserInterface(nullptr); }

    // Runs the editor from the queue's New command with the grid rows given.
    void New(const std::string& name, std::vector<std::array<std::string, 3>> rows, bool apply)
    {
        // The handler refers to the parameters of New, so it is good only until New returns. A
        // test that opens another dialog afterwards installs its own handler first.
        filterHost->m_onDialog = [&](QDialog& dialog) {
            auto& dlg = static_cast<CFilterEditDlg&>(dialog);
            dlg.findChild<QLineEdit*>("name")->setText(QString::fromStdString(name));
            // Row 0 of the grid holds the headings and column 0 is skipped, so both indexes move
            // up by one: rows[0] fills row 1, columns 1 to 3.
            for (size_t r = 0; r < rows.size(); ++r)
                for (int c = 0; c < 3; ++c) dlg.Grid()->SetTextMatrix(static_cast<long>(r + 1), c + 1, rows[r][c]);
            dlg.findChild<QPushButton*>(apply ? "apply" : "ok")->click();
        };
        view->OnFilterNew();
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const CFilterItem& f : doc->m_filters) names.push_back(f.name);
        return names;
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        // Column 2 shows the order number when orders are listed.
        for (int r = 0; r < view->GetItemCount(); ++r) rows.push_back(view->GetItemText(r, 2));
        return rows;
    }

    ui::CScriptedUserInterface script;
    CQueueFixtureHost queueHost;
    // Built on queueHost and therefore declared after it. Members are destroyed in reverse, so the
    // filter host goes first, then the view, then its host.
    std::unique_ptr<CListCtrlView> view = std::make_unique<CListCtrlView>(queueHost);
    std::unique_ptr<CDocQueueFilters> filterHost;
};

} // namespace

TEST_F(FilterDb, NewWithApplyStoresAndAppliesTheFilter)
{
    New("Released", {{"Status", "Is exactly", "Released"}}, true);
    EXPECT_EQ(Names(), std::vector<std::string>{"Released"});
    EXPECT_EQ(doc->m_nCurrentFilter, 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"SO2", "SO3"}));

    CFilterItem stored;
    ASSERT_TRUE(filterHost->GetFilter(0, stored));
    EXPECT_GT(stored.cflt, 0);
    CFilterConditionList conditions;
    // Reading through a separate CFilterEdits checks what reached the database, not what the
    // editor still held.
    ASSERT_TRUE(CFilterEdits(doc->m_data).LoadFilterConditions(stored, &conditions));
    ASSERT_EQ(conditions.GetCount(), 1u);
    // The field is stored as a number; 11 stands for Status among the attributes of orders.
    EXPECT_EQ(conditions.begin()->cfld, 11);
    EXPECT_EQ(conditions.begin()->valu, "Released");

    // Undo shows every order; the saved filter applies again from the menu.
    view->OnCommand(ID_FILTER_UNDO);
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(doc->m_nCurrentFilter, -1);
    // Menu commands count up from ID_FILTER_FIRST by position in the filter list, so this one
    // picks filter 0.
    view->OnCommand(ID_FILTER_FIRST);
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(FilterDb, NamesAndValuesWithQuotesAreStoredAsTyped)
{
    // An apostrophe ends a text literal in SQL, so name and value would break a statement that
    // took them in unescaped.
    New("O'Brien's", {{"City", "Is exactly", "l'Aquila"}}, false);
    EXPECT_EQ(Names(), std::vector<std::string>{"O'Brien's"});
    EXPECT_EQ(doc->m_nCurrentFilter, -1);  // OK without Apply
    CFilterItem stored;
    ASSERT_TRUE(filterHost->GetFilter(0, stored));
    CFilterConditionList conditions;
    ASSERT_TRUE(CFilterEdits(doc->m_data).LoadFilterConditions(stored, &conditions));
    ASSERT_EQ(conditions.GetCount(), 1u);
    EXPECT_EQ(conditions.begin()->valu, "l'Aquila");
    // The same name again is refused, and nothing more is stored.
    New("O'Brien's", {{"City", "Is exactly", "Rome"}}, false);
    // Messages add up over the whole test, so a single id also shows that the first save raised
    // none.
    EXPECT_EQ(script.MessageIds(), std::vector<int>{IDS_FLT_NAME_EXISTS});
    EXPECT_EQ(Names().size(), 1u);
}

TEST_F(FilterDb, AnEmptyNewFilterIsNotStored)
{
    // Even with Apply the filter is refused for its missing conditions, and the three orders stay
    // listed.
    New("Nothing", {}, true);
    EXPECT_EQ(script.MessageIds(), std::vector<int>{IDS_FLT_NO_CONDITION});
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(FilterDb, RenameRefusesATakenNameAndRemoveKeepsTheAppliedFilter)
{
    New("Free", {{"Status", "Is exactly", "Free"}}, false);
    New("Released", {{"Status", "Is exactly", "Released"}}, true);
    // Saved without Apply and placed after the applied filter, so the current index stays at 1.
    New("Third", {{"City", "Contains", "o"}}, false);
    ASSERT_EQ(Names(), (std::vector<std::string>{"Free", "Released", "Third"}));
    ASSERT_EQ(doc->m_nCurrentFilter, 1);

    // Edit the first: a taken name is refused, another is stored.
    filterHost->m_onDialog = [&](QDialog& dialog) {
        // The Edit command opens the chooser and then the editor through this same handler, so the
        // type of the dialog decides what to do.
        if (auto* chooser = dynamic_cast<CFilterSelectDlg*>(&dialog)) {
            chooser->Grid()->SetRow(0);
            chooser->accept();
            return;
        }
        auto& dlg = static_cast<CFilterEditDlg&>(dialog);
        EXPECT_EQ(dlg.Grid()->GetTextMatrix(1, 3), "Free");
        dlg.findChild<QLineEdit*>("name")->setText("Released");
        dlg.accept();
        // A dialog not yet accepted still has the result Rejected, so this shows that the taken
        // name did not close it.
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        dlg.findChild<QLineEdit*>("name")->setText("Open");
        dlg.accept();
    };
    view->OnFilterEdit();
    EXPECT_EQ(script.MessageIds(), std::vector<int>{IDS_FLT_NAME_EXISTS});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Open", "Released", "Third"}));

    // Remove: the applied one is refused, the one before it goes and the
    // applied index follows.
    filterHost->m_onDialog = [&](QDialog& dialog) {
        // The chooser stays open after a refusal and after a removal, so one call can try several
        // rows; reject ends it. Row 1 is the applied "Released", row 0 is "Open", and removing row
        // 0 moves the applied index from 1 to 0.
        auto& chooser = static_cast<CFilterSelectDlg&>(dialog);
        chooser.Grid()->SetRow(1);
        chooser.accept();
        chooser.Grid()->SetRow(0);
        chooser.accept();
        chooser.reject();
    };
    view->OnFilterRemove();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Released", "Third"}));
    EXPECT_EQ(doc->m_nCurrentFilter, 0);
    EXPECT_EQ(script.MessageIds().back(), IDS_FLT_IN_USE);
    // Counted over a connection of its own. The three filters had one condition each, so 2 means
    // that the condition of the removed filter went with it.
    testsupport::COdbcTestConnection check(db.ConnectionString());
    const auto count = check.Query("SELECT count(*) FROM FilterConditions");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0][0], "2");

    // The refill of Reload All Data, then the current filter applied again.
    view->FillOrders();
    // Refilling lists the orders unfiltered, so the filter is applied again through its menu
    // command: index 0, which is now "Released".
    view->OnCascadingFilter(ID_FILTER_FIRST + static_cast<unsigned>(doc->m_nCurrentFilter));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"SO2", "SO3"}));
}

TEST_F(FilterDb, FiltersAreKeptPerSettingCodeAndViewKind)
{
    New("Orders", {{"Status", "Is exactly", "Free"}}, false);
    queueHost.viewType = 2;
    view->SetupColumns(2);
    view->SetupActivityColumns();
    // The view kind changes first under the same code, then the code changes under the original
    // kind, so the two parts of the key are tested apart. The document's list follows only after a
    // reload.
    ASSERT_TRUE(filterHost->ReloadFilters());
    EXPECT_TRUE(Names().empty());
    doc->m_settings.seco = "OTHER";
    queueHost.viewType = 0;
    view->SetupColumns(0);
    view->SetupOrderColumns();
    ASSERT_TRUE(filterHost->ReloadFilters());
    EXPECT_TRUE(Names().empty());
}
