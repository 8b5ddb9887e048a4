// The selection and availability bars as the planner leaves their fields and
// closes their lists, on the main window over recorders.
#include "app/availability_bar.h"
#include "app/frame_ids.h"
#include "app/selection_bar.h"
#include "dialogs/check_combo_box.h"
#include "frame_fixture.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A window with one entry in each of the selection bar's lists, shown and
// active so that the focus moves as a planner's clicks move it.
struct CShownFrame : CFrameFixture {
    CShownFrame()
    {
        CServiceCenterRecord centre;
        centre.cwoc = "C1";
        doc.m_serviceCenters.Add(centre);
        CServiceAreaRecord area;
        area.csar = "A1";
        doc.m_serviceAreas.Add(area);
        CSkillRecord skill;
        skill.skll = "S1";
        doc.m_skills.Add(skill);
        CConfigurationRecord configuration;
        configuration.ccfg = "CFG1";
        doc.m_configurations.Add(configuration);
        doc.m_settingsList.Add(doc.m_settings);
        frame->show();
        frame->activateWindow();
        ready = QTest::qWaitForWindowActive(frame.get());
    }
    CSelectionBar& Bar() { return *frame->m_wndSelectionBar; }
    CAvailabilityBar& Dates() { return *frame->m_wndAvailabilityBar; }
    // A click into a field outside the selection bar.
    void ClickElsewhere()
    {
        QDateEdit& from = *Dates().m_dtFrom;
        QTest::mouseClick(&from, Qt::LeftButton, {}, QPoint(6, from.height() / 2));
    }
    bool ready = false;
};

// Leaving the centres goes on to the areas; leaving the areas goes on to the
// skills, or in Activities by Objects to the configurations, read afresh for
// the areas just ticked. The planned-activity views keep the skills hidden,
// and the focus goes where the planner clicked.
TEST(FrameBars, LeavingTheCentresAndAreasLeadsOnThroughTheBar)
{
    enum EAfterAreas { kSkills, kConfigurations, kWhereClicked };
    struct CCase {
        void (CMainFrame::*view)();
        int viewType;
        EAfterAreas next;
    } const cases[] = {
        {&CMainFrame::OnViewOrdersByEngineer, kOrdersByEngineer, kSkills},
        {&CMainFrame::OnViewOrdersByConfiguration, kOrdersByConfiguration, kSkills},
        {&CMainFrame::OnViewActivitiesByEngineer, kActivitiesByEngineer, kSkills},
        {&CMainFrame::OnViewActivitiesByObjects, kActivitiesByObjects, kConfigurations},
        {&CMainFrame::OnViewPlannedActivitiesByConfiguration, kPlannedActivitiesByConfiguration, kWhereClicked},
        {&CMainFrame::OnViewPlannedActivitiesByObjects, kPlannedActivitiesByObjects, kWhereClicked},
    };
    CShownFrame f;
    ASSERT_TRUE(f.ready);
    for (const CCase& c : cases) {
        (f.frame.get()->*c.view)();
        ASSERT_EQ(f.frame->m_nViewType, c.viewType);
        CSelectionBar& bar = f.Bar();

        // Opening a list is not leaving its combo.
        bar.m_comboCenters->setFocus(Qt::MouseFocusReason);
        bar.m_comboCenters->showPopup();
        EXPECT_TRUE(bar.m_comboCenters->view()->isVisible());
        QTest::keyClick(bar.m_comboCenters->view(), Qt::Key_Escape);
        EXPECT_TRUE(bar.m_comboCenters->hasFocus()) << c.viewType;

        f.ClickElsewhere();
        EXPECT_TRUE(bar.m_comboAreas->hasFocus()) << c.viewType;
        f.log.clear();
        f.ClickElsewhere();
        const bool loaded = std::count(f.log.begin(), f.log.end(), "load configurations") == 1;
        switch (c.next) {
        case kSkills: EXPECT_TRUE(bar.m_comboSkills->hasFocus()) << c.viewType; break;
        case kConfigurations: EXPECT_TRUE(bar.m_comboConfiguration->hasFocus()) << c.viewType; break;
        case kWhereClicked: EXPECT_TRUE(f.Dates().m_dtFrom->hasFocus()) << c.viewType; break;
        }
        EXPECT_EQ(loaded, c.next == kConfigurations) << c.viewType;
        // The skills lead nowhere.
        if (c.next == kSkills) {
            f.ClickElsewhere();
            EXPECT_TRUE(f.Dates().m_dtFrom->hasFocus()) << c.viewType;
        }
        f.Dates().m_dtFrom->clearFocus();
    }
}

// The planner opens the To date's calendar and picks a day: the check runs
// as the calendar closes, whatever has the focus afterwards.
TEST(FrameBars, ClosingTheToCalendarOnADayBeforeFromResetsToWithTheMessage)
{
    struct CCase {
        int daysBack;  // from the To date, with the arrow keys
        Qt::Key close;
        QDate expectedTo;
        bool told;
    } const cases[] = {
        {3, Qt::Key_Return, QDate(2026, 12, 10), true},   // picked 12-09, before From
        {2, Qt::Key_Return, QDate(2026, 12, 10), false},  // picked 12-10, the From date itself
        {1, Qt::Key_Return, QDate(2026, 12, 11), false},
        {3, Qt::Key_Escape, QDate(2026, 12, 10), true},  // the picker took the day the keys went to
        {0, Qt::Key_Escape, QDate(2026, 12, 12), false},
    };
    CShownFrame f;
    ASSERT_TRUE(f.ready);
    CAvailabilityBar& dates = f.Dates();
    for (const CCase& c : cases) {
        dates.SetPeriod(CDateTime(2026, 12, 10, 0, 0, 0), CDateTime(2026, 12, 12, 0, 0, 0));
        const size_t shown = f.script.MessageIds().size();
        QDateEdit& to = *dates.m_dtTo;
        // The calendar's button at the picker's right end.
        QTest::mouseClick(&to, Qt::LeftButton, {}, QPoint(to.width() - 6, to.height() / 2));
        QCalendarWidget* calendar = to.calendarWidget();
        ASSERT_TRUE(calendar->window()->isVisible()) << c.daysBack;
        QWidget* days = calendar->focusWidget();
        ASSERT_NE(days, nullptr);
        for (int i = 0; i < c.daysBack; ++i) QTest::keyClick(days, Qt::Key_Left);
        QTest::keyClick(days, c.close);
        EXPECT_FALSE(calendar->window()->isVisible());
        QCoreApplication::processEvents();
        EXPECT_EQ(to.date(), c.expectedTo) << c.daysBack << " " << c.close;
        const std::vector<int> all = f.script.MessageIds();
        const std::vector<int> ids(all.begin() + long(shown), all.end());
        EXPECT_EQ(ids, c.told ? std::vector<int>{IDS_TO_BEFORE_FROM} : std::vector<int>{})
            << c.daysBack << " " << c.close;
    }
    // The period a reload then reads is the one the planner sees.
    dates.SetPeriod(CDateTime(2026, 12, 10, 0, 0, 0), CDateTime(2026, 12, 12, 0, 0, 0));
    QDateEdit& to = *dates.m_dtTo;
    QTest::mouseClick(&to, Qt::LeftButton, {}, QPoint(to.width() - 6, to.height() / 2));
    QWidget* days = to.calendarWidget()->focusWidget();
    ASSERT_NE(days, nullptr);
    for (int i = 0; i < 5; ++i) QTest::keyClick(days, Qt::Key_Left);
    QTest::keyClick(days, Qt::Key_Return);
    QCoreApplication::processEvents();
    CDateTime from, until;
    dates.GetPeriod(from, until);
    EXPECT_EQ(from, CDateTime(2026, 12, 10, 0, 0, 0));
    EXPECT_EQ(until, CDateTime(2026, 12, 10, 23, 59, 59));
}

} // namespace
