// Every view reads what it draws in a fixed number of statements: a reload
// of twice the work sends the statements a reload of the work sends.
#include "support/board_e2e.h"

#include "records/view_type.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

class FillReadsEveryView : public testsupport::BoardEndToEnd, public ::testing::WithParamInterface<int> {
protected:
    void Open(int viewType)
    {
        if (viewType == kActivitiesByOrder) {
            Frame().m_workOrder.orno = "XR2";
            Frame().OnViewActivitiesByOrder();
        }
        Show(viewType);
    }

    // The statements of one Reload All Data of the view shown.
    std::vector<std::string> Reload()
    {
        std::vector<std::string> sent;
        Doc().m_data.SetStatementObserver([&sent](const std::string& sql) { sent.push_back(sql); });
        Frame().OnReloadAllData();
        QCoreApplication::processEvents();
        Doc().m_data.SetStatementObserver(nullptr);
        return sent;
    }

    // A second of every order, its activities, their engineers' lines and
    // every planned activity, on the same engineers and configurations.
    void DoubleTheWork()
    {
        const auto copy = [&](const char* table, const char* key) {
            ASSERT_TRUE(Exec(std::string("INSERT INTO ") + table + " SELECT (jsonb_populate_record(NULL::" + table +
                             ", to_jsonb(t) || jsonb_build_object(" + key + "))).* FROM " + table + " t"));
        };
        copy("tssoc200", "'orno', 'Z' || substr(t.orno, 2)");
        copy("tssoc210", "'orno', 'Z' || substr(t.orno, 2)");
        copy("tssoc206", "'orno', 'Z' || substr(t.orno, 2)");
        copy("tsspc200", "'aseq', t.aseq + 100000");
        ASSERT_EQ(Scalar("SELECT count(*) FROM tssoc200 WHERE orno LIKE 'Z%'"),
                  Scalar("SELECT count(*) FROM tssoc200 WHERE orno NOT LIKE 'Z%'"));
    }
};

} // namespace

// The statements are the same in number and kind whether the board shows
// the work once or twice over: nothing is read per bar, per order or per
// queue row. Blocked and emergency orders among the doubled work show that
// the activities' hatches need no read of their own.
TEST_P(FillReadsEveryView, TwiceTheWorkSendsTheSameStatements)
{
    const int view = GetParam();
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET blyn = 1 WHERE orno IN (SELECT orno FROM tssoc200 ORDER BY orno LIMIT 40)"));
    ASSERT_TRUE(Exec("UPDATE tssoc200 SET emer = 1 WHERE orno IN (SELECT orno FROM tssoc200 ORDER BY orno DESC "
                     "LIMIT 40)"));
    Open(view);
    ASSERT_EQ(Frame().m_nViewType, view);
    const std::vector<std::string> once = Reload();
    const int bars = Board().GetBarCount();
    ASSERT_GT(bars, 0);

    DoubleTheWork();
    const std::vector<std::string> twice = Reload();
    // Activities by Order shows one order, and gains no bars.
    if (view != kActivitiesByOrder) {
        EXPECT_GT(Board().GetBarCount(), bars);
    }
    EXPECT_EQ(twice.size(), once.size());
    // The reading sessions note their statements as they finish: compared as sets.
    std::vector<std::string> a = once, b = twice, extra;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(extra));
    for (size_t i = 0; i < extra.size() && i < 3; ++i) {
        ADD_FAILURE() << "sent only with twice the work: " << extra[i];
    }
    EXPECT_EQ(Frame().m_bBusy, 0);
}

INSTANTIATE_TEST_SUITE_P(SevenViews, FillReadsEveryView,
                         ::testing::Values(kOrdersByEngineer, kOrdersByConfiguration, kActivitiesByEngineer,
                                           kActivitiesByObjects, kPlannedActivitiesByConfiguration,
                                           kPlannedActivitiesByObjects, kActivitiesByOrder));

namespace {

class OrderBarTexts : public FillReadsEveryView {};

} // namespace

// The order views' default bar text is the configuration's description.
// Read with the orders, it is on every bar as the look-up of one
// configuration gives it, also for a configuration without a description
// and one with no row at all, and no look-up is sent per configuration.
TEST_P(OrderBarTexts, ConfigurationDescriptionsComeWithTheOrders)
{
    const int view = GetParam();
    ASSERT_TRUE(Exec("UPDATE tscfg220 SET dsca = NULL WHERE ccfg = (SELECT min(ccfg) FROM tssoc200 WHERE emno <> '')"));
    ASSERT_TRUE(Exec("DELETE FROM tscfg220 WHERE ccfg = (SELECT max(ccfg) FROM tssoc200 WHERE emno <> '')"));
    Doc().m_settings.obdc = "1";
    Open(view);
    ASSERT_EQ(Frame().m_nViewType, view);
    const std::vector<std::string> sent = Reload();
    for (const std::string& sql : sent)
        EXPECT_EQ(sql.find("FROM tscfg220 WHERE tscfg220.ccfg ="), std::string::npos) << sql;

    std::map<std::string, std::string> described;  // the look-up's answer by configuration
    const auto lookedUp = [&](const std::string& ccfg) {
        if (ccfg.empty()) return std::string();
        auto [it, added] = described.try_emplace(ccfg);
        if (added && !Doc().m_data.GetConfigurationDesc(ccfg, &it->second)) it->second.clear();
        return it->second;
    };
    int bars = 0, blank = 0;
    for (int bar = 0; bar < Board().GetBarCount(); ++bar) {
        COrderRecord order;
        order.orno = Board().GetBarKey(bar).toStdString();
        if (!Doc().m_boardOrders.Find(order)) continue;
        const std::string text = Board().GetBarKey3(bar).toStdString();
        EXPECT_EQ(text, lookedUp(order.ccfg)) << order.orno;
        ++bars;
        blank += text.empty();
    }
    EXPECT_GT(bars, 20);
    EXPECT_GT(blank, 0);
    EXPECT_LT(blank, bars);
}

INSTANTIATE_TEST_SUITE_P(OrderViews, OrderBarTexts, ::testing::Values(kOrdersByEngineer, kOrdersByConfiguration));
