// The queue's filter commands over a scripted document: applying a saved
// filter narrows the rows, Undo Filter brings every record back, New / Edit /
// More apply what the dialogs chose, and Reload All Data's call applies the
// current filter again to the refilled lists.
#include "queue/filter_match.h"
#include "queue/queue_filter_host.h"
#include "queue/queue_ids.h"
#include "queue_fixture.h"
#include "records/filter_compare.h"

#include <map>

namespace {

// Keeps two lists of filters. Store adds to stored, and the view's calls see filters, which takes
// over the stored ones only in ReloadFilters, so a command that forgets to reload works on the old
// list. The current index and the names go to the queue host.
class CFilterFixtureHost : public IQueueFilterHost {
public:
    explicit CFilterFixtureHost(CQueueFixtureHost& queue) : m_queue(queue) {}

    bool GetFilter(int index, CFilterItem& filter) const override
    {
        if (index < 0 || index >= static_cast<int>(filters.size())) return false;
        filter = filters[index];
        return true;
    }
    int FilterCount() const override { return static_cast<int>(filters.size()); }
    void SetCurrentFilter(int index) override { m_queue.currentFilter = index; }
    bool ReloadFilters() override
    {
        ++reloads;
        filters = stored;
        m_queue.filters.clear();
        // The names are rebuilt in the same order, so an index means the same filter on both
        // hosts.
        for (const CFilterItem& f : filters) m_queue.filters.push_back(f.name);
        return true;
    }
    bool LoadFilterConditions(const CFilterItem& filter, CFilterConditionList& list) override
    {
        // Appends to the caller's list. A cflt that was never stored gets an empty entry from the
        // map, and so loads no conditions.
        for (const CFilterCondition& c : conditions[filter.cflt]) list.AddTail(c);
        return true;
    }
    bool RunFilterEditor(int mode, const CFilterItem& filter) override
    {
        editorRuns.push_back({mode, filter});
        // Runs before the answer is given, so a test can store a filter or change conditions as a
        // user would while the dialog is open. The hook runs whether or not editorApplies is set.
        if (onEditor) onEditor(mode, filter);
        return editorApplies;
    }
    int RunFilterChooser(int mode) override
    {
        chooserModes.push_back(mode);
        return chosen;
    }

    void Store(int cflt, const std::string& name, std::vector<CFilterCondition> list)
    {
        CFilterItem item;
        item.cflt = cflt;
        item.name = name;
        stored.push_back(item);
        // The conditions change at once, whereas the filter itself waits in stored for the next
        // reload.
        conditions[cflt] = std::move(list);
    }

    std::vector<CFilterItem> stored, filters;
    std::map<int, std::vector<CFilterCondition>> conditions;
    std::vector<std::pair<int, CFilterItem>> editorRuns;
    std::vector<int> chooserModes;
    std::function<void(int, const CFilterItem&)> onEditor;
    bool editorApplies = false;
    int chosen = -1;
    int reloads = 0;

private:
    CQueueFixtureHost& m_queue;
};

class FilterCommandsTest : public QueueTest {
protected:
    void SetUp() override
    {
        // These settings make the view sort its rows. The orders go in as SO3, SO1, SO2, SO4, so
        // an ascending column shows that the sort ran.
        host.settings.dspr = 1;
        host.settings.dsuo = "0";
        host.settings.dsua = "0";
        for (auto [orno, status] : {std::pair{"SO3", 15}, {"SO1", 5}, {"SO2", 15}, {"SO4", 10}})
            host.orders.Add(Order(orno, status));
        for (int line : {10, 20, 30}) host.activities.Add(Activity("SO1", line, 5));
        view->SetFilterHost(&filters);
        // Attribute 11 is the order Status, attribute 1 the activity line.
        filters.Store(7, "Released", {{1, 11, kOpExactly, "Released"}});
        // Status names match in any case, so "free" finds status 5, which only SO1 has.
        filters.Store(9, "Free", {{1, 11, kOpExactly, "free"}});
        filters.Store(12, "Line 20", {{1, 1, kOpIn, "20"}});
        // Leaves reloads at 1 when a test body starts.
        filters.ReloadFilters();
    }
    CFilterFixtureHost filters{host};
};

} // namespace

TEST_F(FilterCommandsTest, ApplyingNarrowsTheRowsAndUndoBringsThemBack)
{
    Load(0);
    view->OnCommand(ID_FILTER_FIRST);
    EXPECT_EQ(host.currentFilter, 0);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"SO2", "SO3"}));  // sorted by the settings
    // SO1 is not among the two rows left by the first filter, so it can appear only if the second
    // one starts from the full list.
    view->OnCommand(ID_FILTER_FIRST + 1);
    EXPECT_EQ(host.currentFilter, 1);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"SO1"}));

    view->OnCommand(ID_FILTER_UNDO);
    EXPECT_EQ(host.currentFilter, -1);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"SO1", "SO2", "SO3", "SO4"}));
}

TEST_F(FilterCommandsTest, ActivitiesAreFilteredInTheActivityViews)
{
    Load(2);
    view->OnCommand(ID_FILTER_FIRST + 2);
    EXPECT_EQ(Column(3), (std::vector<std::string>{"20"}));
    view->OnFilterUndo();
    EXPECT_EQ(Column(3).size(), 3u);
}

TEST_F(FilterCommandsTest, ReapplyingAfterARefillUsesTheNewLists)
{
    Load(0);
    view->OnCascadingFilter(ID_FILTER_FIRST);
    // Reload All Data: new lists, the view refilled, the current filter applied again.
    host.orders.RemoveAll();
    host.orders.Add(Order("SO5", 15));
    host.orders.Add(Order("SO6", 5));
    Load(0);
    // Refilling does not filter by itself: both orders show although the current filter is still
    // 0.
    EXPECT_EQ(Column(2).size(), 2u);
    view->OnCascadingFilter(ID_FILTER_FIRST + static_cast<unsigned>(host.currentFilter));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"SO5"}));
    EXPECT_EQ(host.currentFilter, 0);
}

TEST_F(FilterCommandsTest, AnIndexThatNamesNoFilterShowsEveryRecord)
{
    Load(0);
    view->OnCascadingFilter(ID_FILTER_FIRST);
    // Filters 0 to 2 exist, so GetFilter refuses 5. The filter applied just before is dropped
    // rather than kept.
    view->OnCascadingFilter(ID_FILTER_FIRST + 5);
    EXPECT_EQ(host.currentFilter, -1);
    EXPECT_EQ(Column(2).size(), 4u);
}

TEST_F(FilterCommandsTest, NewAppliesTheNewestFilterOnlyWhenApplyWasPressed)
{
    Load(0);
    // The filter is stored although editorApplies is still false, so the editor's answer alone
    // decides whether it is applied.
    filters.onEditor = [this](int, const CFilterItem&) { filters.Store(20, "Planned", {{1, 11, kOpExactly, "Planned"}}); };
    view->OnCommand(ID_FILTER_NEW);
    ASSERT_EQ(filters.editorRuns.size(), 1u);
    EXPECT_EQ(filters.editorRuns[0].first, 1);
    EXPECT_EQ(filters.editorRuns[0].second.cflt, -1);
    EXPECT_EQ(filters.editorRuns[0].second.name, "<Enter the filter name here>");
    // One reload from SetUp and one from the command.
    EXPECT_EQ(filters.reloads, 2);  // cancelled: reloaded, nothing applied
    EXPECT_EQ(host.currentFilter, -1);
    EXPECT_EQ(Column(2).size(), 4u);

    filters.onEditor = [this](int, const CFilterItem&) { filters.Store(21, "Closed", {{1, 11, kOpExactly, "Free"}}); };
    filters.editorApplies = true;
    view->OnCommand(ID_FILTER_NEW);
    // SetUp stored three filters, the cancelled run left "Planned" at index 3, and "Closed"
    // follows at 4. The last filter after the reload counts as the newest.
    EXPECT_EQ(host.currentFilter, 4);
    EXPECT_EQ(host.filters.back(), "Closed");
    EXPECT_EQ(Column(2), (std::vector<std::string>{"SO1"}));
}

TEST_F(FilterCommandsTest, EditReappliesWithTheNewConditionsAndMoreAppliesTheChosen)
{
    Load(0);
    view->OnCascadingFilter(ID_FILTER_FIRST);
    filters.chosen = 0;
    filters.editorApplies = true;
    // Replaces the conditions under the same cflt, so SO4 with status 10 can show only if the
    // conditions are loaded again.
    filters.onEditor = [this](int, const CFilterItem& f) { filters.conditions[f.cflt] = {{1, 11, kOpExactly, "Planned"}}; };
    view->OnCommand(ID_FILTER_EDIT);
    // The chooser gets 2 for Edit, 3 for Remove and 4 for More. The editor gets 1 for New and 2
    // for Edit.
    EXPECT_EQ(filters.chooserModes.back(), 2);
    EXPECT_EQ(filters.editorRuns.back().first, 2);
    EXPECT_EQ(filters.editorRuns.back().second.cflt, 7);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"SO4"}));

    // Edit cancelled in the chooser: no editor.
    filters.chosen = -1;
    view->OnFilterEdit();
    // Still the one run from the first Edit.
    EXPECT_EQ(filters.editorRuns.size(), 1u);

    // More with the 17th filter: beyond the menu's 15 items.
    for (int i = 3; i < 17; ++i) filters.Store(100 + i, "F" + std::to_string(i), {{1, 11, kOpExactly, "Free"}});
    filters.ReloadFilters();
    // Three filters from SetUp and 14 added here make 17, so 16 is the last index.
    filters.chosen = 16;
    view->OnCommand(ID_FILTER_MORE);
    EXPECT_EQ(filters.chooserModes.back(), 4);
    EXPECT_EQ(host.currentFilter, 16);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"SO1"}));
}

TEST_F(FilterCommandsTest, RemoveReloadsOnlyWhenAFilterWasChosen)
{
    Load(0);
    const int before = filters.reloads;
    // chosen is still -1 here: the chooser opens, but its answer ends the command.
    view->OnCommand(ID_FILTER_REMOVE);
    EXPECT_EQ(filters.chooserModes.back(), 3);
    EXPECT_EQ(filters.reloads, before);
    filters.chosen = 1;
    view->OnFilterRemove();
    // The scripted chooser deletes nothing itself, so only the extra reload can be seen.
    EXPECT_EQ(filters.reloads, before + 1);
}

TEST_F(FilterCommandsTest, WithoutAFilterHostTheCommandsChangeNothing)
{
    Load(0);
    // Detaches the host that SetUp attached. The commands must then return early and leave the
    // rows and the index alone.
    view->SetFilterHost(nullptr);
    view->OnCascadingFilter(ID_FILTER_FIRST);
    view->OnFilterNew();
    EXPECT_EQ(Column(2).size(), 4u);
    EXPECT_EQ(host.currentFilter, -1);
}
