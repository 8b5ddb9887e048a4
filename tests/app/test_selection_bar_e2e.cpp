// The selection bar of Activities by Objects on the demo database: the
// configurations it offers follow the service areas the planner ticks as
// soon as the area list is left, and the one chosen is the one the board
// then shows.
#include "support/board_e2e.h"

#include "app/availability_bar.h"
#include "app/selection_bar.h"
#include "dialogs/check_combo_box.h"
#include "records/convert.h"
#include "records/view_type.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

// The board loaded in either dialect (true: Oracle).
class SelectionBarEndToEnd : public testsupport::BoardEndToEnd, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BoardEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        if (GetParam()) SpeakOracle();
        Show(kActivitiesByObjects);
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }

    CSelectionBar& Bar() { return *Frame().m_wndSelectionBar; }

    // A click on the item of an open list, as the planner's mouse makes it.
    static void ClickItem(QComboBox& combo, int index)
    {
        QAbstractItemView* list = combo.view();
        ASSERT_TRUE(list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(index, 0)).center());
    }

    // A click into the From date, outside the selection bar.
    void ClickElsewhere()
    {
        QDateEdit& from = *Frame().m_wndAvailabilityBar->m_dtFrom;
        QTest::mouseClick(&from, Qt::LeftButton, {}, QPoint(6, from.height() / 2));
    }

    // The configuration codes of the demo's centres in the area, in code
    // order, as the database holds them.
    std::vector<std::string> ConfigurationsOfArea(const std::string& area)
    {
        std::vector<std::string> codes;
        const std::string list =
            Scalar("SELECT string_agg(trim(ccfg), ',' ORDER BY ccfg) FROM tscfg220 WHERE csar = '" + area + "'");
        size_t from = 0;
        while (from < list.size()) {
            const size_t comma = list.find(',', from);
            codes.push_back(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        return codes;
    }

    // The codes the configuration list shows, position by position as the
    // document's list holds them.
    std::vector<std::string> ListedCodes()
    {
        std::vector<std::string> codes;
        int at = 0;
        for (const CConfigurationRecord& configuration : Doc().m_configurations) {
            const QString item = Bar().m_comboConfiguration->itemText(at++);
            const std::string code = Trim(configuration.ccfg);
            EXPECT_EQ(item.isEmpty(), code.empty()) << at;
            if (!code.empty()) {
                EXPECT_TRUE(item.startsWith(QString::fromStdString("[" + configuration.ccfg + "]")))
                    << item.toStdString();
            }
            codes.push_back(code);
        }
        EXPECT_EQ(Bar().m_comboConfiguration->count(), at);
        return codes;
    }
};

// The planner ticks one service area and clicks elsewhere: the focus goes to
// the configuration list, which now offers that area's configurations (the
// version-6 entry of no configuration first); choosing one and leaving the
// list shows its objects on the board, without a View command.
TEST_P(SelectionBarEndToEnd, TickedAreasOfferTheirConfigurationsOnceTheAreaListIsLeft)
{
    const std::vector<std::string> south = ConfigurationsOfArea("S1");
    ASSERT_GE(south.size(), 2u);
    ASSERT_GT(Doc().m_configurations.GetCount(), south.size() + 1) << "the view starts with every area's";

    CCheckComboBox& areas = *Bar().m_comboAreas;
    int s1 = -1;  // the code comes padded to its column's width
    for (int item = 0; item < areas.count() && s1 < 0; ++item)
        if (areas.itemText(item).startsWith("[S1")) s1 = item;
    ASSERT_GT(s1, 0);
    areas.setFocus(Qt::MouseFocusReason);
    areas.showPopup();
    ClickItem(areas, s1);
    QTest::keyClick(areas.view(), Qt::Key_Escape);
    EXPECT_EQ(Trim(Doc().m_settings.sase), "^S1");
    ASSERT_TRUE(areas.hasFocus());

    ClickElsewhere();
    EXPECT_TRUE(Bar().m_comboConfiguration->hasFocus());
    std::vector<std::string> expected{""};
    expected.insert(expected.end(), south.begin(), south.end());
    EXPECT_EQ(ListedCodes(), expected);

    QComboBox& configurations = *Bar().m_comboConfiguration;
    configurations.showPopup();
    ClickItem(configurations, 2);
    EXPECT_EQ(Trim(Doc().m_settings.cfse), south[1]);
    ClickElsewhere();
    EXPECT_EQ(Trim(Doc().m_currentConfiguration.ccfg), south[1]);
    // Its objects' rows, below the row of all objects.
    int objectRows = 0;
    for (int row = 0; row < Board().GetRowCount(); ++row) {
        CObjectRecord object;
        Board().GetObjectRow(row, &object);
        if (Trim(object.crob).empty()) continue;
        EXPECT_EQ(Trim(object.ccfg), south[1]) << row;
        ++objectRows;
    }
    EXPECT_EQ(objectRows, std::stoi(Scalar("SELECT count(*) FROM tscfg200 WHERE trim(ccfg) = '" + south[1] + "'")));
}

INSTANTIATE_TEST_SUITE_P(Dialects, SelectionBarEndToEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Oracle" : "SqlServer");
                         });

} // namespace
