// The actions a selected bar allows, as one table over the view types and
// the states of the records, and the bar menu's own adjustments.
#include "view/action_states.h"
#include "sched_board_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The flags as a text in the order release, cut, copy, interrupt, remove
// interruption, appointment, remove appointment, unassign, activities by order.
std::string Text(const SAllowedActions& f)
{
    std::string s;
    // The position in this list is the position in the expected texts, so a flag added or moved
    // here shifts every text in the tables below. For example, "110001011" reads as release, cut,
    // appointment, unassign and activities by order allowed, the other four not.
    for (bool v : {f.release, f.cut, f.copy, f.interrupt, f.removeInterruption, f.appointment, f.removeAppointment,
                   f.unassign, f.activitiesByOrder})
        s += v ? '1' : '0';
    return s;
}

// Rows fill this struct by position, so a field inserted in the middle silently shifts the values
// of the neighbouring ones that share a type.
struct SCase {
    const char* name;
    int viewType;
    int status;
    bool interrupted;
    bool appointment;
    bool actualTimes;
    // Must not be null, since Records walks it up to its terminator; "" sets no dispatch time.
    const char* dispatch;  // assignment dispatch times set: d delivered, a accepted, r rejected, j completed
    // Here the planning method stands before the ERP version, while SActionContext takes the
    // version first. Records reads neither.
    int planningMethod;
    int erpVersion;
    bool plannedProgress;
    const char* expected;
};

// Fills all three records whatever the view type, so one case can be paired with any context. The
// planned activity takes the status alone: the other switches of a case do not reach it.
SBarRecords Records(const SCase& c)
{
    SBarRecords r;
    r.order = Order("SO1", "10:00", "11:00", c.status);
    // Interruption is set on the order and not on the activity, so the switch changes nothing in
    // an activity case.
    r.order.ityn = c.interrupted ? 1 : 0;
    r.order.appo = c.appointment ? 1 : 0;
    r.activity = Activity("SO1", 10, 1, "10:00", "11:00", c.status);
    r.activity.appo = c.appointment ? 1 : 0;
    r.planned = Planned("CFG", "INSP", 1, "10:00", "11:00", c.status);
    // The actual times lie five minutes inside the planned 10:00 to 11:00 at both ends, which lets
    // the overlap test tell which pair was used.
    if (c.actualTimes) {
        r.order.astm = r.activity.asgAstm = At("10:05");
        r.order.aftm = r.activity.asgAftm = At("10:55");
    }
    // Each letter sets one time and they add up: "dar" sets delivered, accepted and rejected, all
    // to 09:00, so the order of the letters has no effect. Any letter other than d, a or r lands
    // on the completed time.
    for (const char* p = c.dispatch; *p; ++p) {
        CDateTime& d = *p == 'd' ? r.activity.dltm : *p == 'a' ? r.activity.actm : *p == 'r' ? r.activity.rjtm
                                                                                              : r.activity.jctm;
        d = At("09:00");
    }
    return r;
}

} // namespace

// Many rows differ from a neighbour in one input, which shows what that input decides. An
// appointment on the planned order turns "110001011" into "110000111": the appointment flag goes
// and its removal comes. With planned progress, actual times no longer matter: the order gives
// "010101011", the same as without them.
TEST(ActionStates, AllowedActionsByViewTypeAndRecordState)
{
    //                  name                            v  st  ityn   appo   actual disp pm  erp  pp     expected
    const SCase cases[] = {
        {"released interrupted order", 0, 15, true, false, false, "", 10, 5, false, "010011011"},
        {"released order not interrupted", 0, 15, false, false, false, "", 10, 5, false, "010101011"},
        {"planned order", 0, 10, false, false, false, "", 10, 5, false, "110001011"},
        {"planned order with appointment", 0, 10, false, true, false, "", 10, 5, false, "110000111"},
        {"completed order", 0, 20, false, false, false, "", 10, 5, false, "000000001"},
        {"order with actual times", 0, 15, false, false, true, "", 10, 5, false, "010001001"},
        {"order with actual times, planned progress", 0, 15, false, false, true, "", 10, 5, true, "010101011"},
        {"order by configuration", 1, 10, false, false, false, "", 10, 5, false, "110001010"},
        {"order, ERP 5 planning method 5", 0, 10, false, false, false, "", 5, 5, false, "110000011"},
        {"order, ERP 6", 0, 10, false, false, false, "", 5, 6, false, "110001011"},
        {"activity, ERP 5 planning method 10", 2, 10, false, false, false, "", 10, 5, false, "111000010"},
        {"activity, ERP 5 planning method 5", 2, 10, false, false, false, "", 5, 5, false, "111001010"},
        {"activity, ERP 6 with appointment", 2, 10, false, true, false, "", 10, 6, false, "111000110"},
        {"completed activity", 2, 20, false, false, false, "", 5, 5, false, "000000000"},
        {"activity with actual times", 2, 10, false, false, true, "", 5, 5, false, "101000000"},
        {"activity with actual times, planned progress", 2, 10, false, false, true, "", 5, 5, true, "111001010"},
        {"delivered activity", 2, 10, false, false, false, "d", 5, 5, false, "111001000"},
        {"delivered and accepted activity", 2, 10, false, false, false, "da", 5, 5, false, "101001000"},
        {"accepted then rejected activity", 2, 10, false, false, false, "dar", 5, 5, false, "111001000"},
        {"completed job", 2, 10, false, false, false, "j", 5, 5, false, "101001000"},
        {"activity by order", 6, 10, false, false, false, "", 5, 5, false, "111001010"},
        {"activity by objects", 3, 10, false, false, false, "", 5, 5, false, "110001000"},
        {"planned activity by configuration", 4, 5, false, false, false, "", 5, 5, false, "010000000"},
        {"planned activity by objects", 5, 15, false, false, false, "", 5, 5, false, "010000000"},
    };
    for (const SCase& c : cases) {
        // The values go in by position in the context's own order, version before method, the
        // reverse of SCase.
        const SActionContext context{c.viewType, c.erpVersion, c.planningMethod, c.plannedProgress};
        EXPECT_EQ(Text(AllowedActions(context, Records(c))), c.expected) << c.name;
    }
}

// Several records repeat states of the table above, so the difference is the menu's work. The
// delivered and accepted activity goes from "101001000" to "100001001": copy is lost and
// activities by order is gained, which the by-order view does not gain.
TEST(ActionStates, TheBarMenuAdjustsTheFlags)
{
    struct SMenuCase {
        const char* name;
        // Its own name and expected text stay empty because nothing here reads them.
        SCase record;
        const char* expected;
        bool clearsFrameCut;
    };
    const SMenuCase cases[] = {
        // Orders by Configuration never unassigns from the menu.
        {"order by configuration", {"", 1, 10, false, false, false, "", 10, 5, false, ""}, "110001000", false},
        // Delivered, not accepted: may still be cut, not unassigned.
        {"delivered activity", {"", 2, 10, false, false, false, "d", 5, 5, false, ""}, "111001001", false},
        // Accepted: no cut, no copy, and the main window forgets its cut.
        {"accepted activity", {"", 2, 10, false, false, false, "da", 5, 5, false, ""}, "100001001", true},
        {"accepted activity by order", {"", 6, 10, false, false, false, "da", 5, 5, false, ""}, "100001000", true},
        {"released planned activity", {"", 4, 15, false, false, false, "", 5, 5, false, ""}, "000000000", false},
    };
    for (const SMenuCase& c : cases) {
        const SCase& r = c.record;
        const SBarMenuFlags m = BarMenuActions({r.viewType, r.erpVersion, r.planningMethod, r.plannedProgress}, Records(r));
        EXPECT_EQ(Text(m.flags), c.expected) << c.name;
        EXPECT_EQ(m.clearFrameCut, c.clearsFrameCut) << c.name;
    }
}

TEST(ActionStates, TheOverlapPeriodFollowsWhatTheBarShows)
{
    // A released order that has both planned and actual times, so either period could be returned.
    SCase c{"", 0, 15, false, false, true, "", 10, 5, false, ""};
    CDateTime from, to;
    OverlapPeriod({0, 5, 10, false}, Records(c), from, to);
    EXPECT_EQ(from, At("10:05"));
    EXPECT_EQ(to, At("10:55"));
    // The same record with planned progress on now yields the planned period. The variables still
    // hold the actual times from the first call, so a call that left them alone would fail the
    // checks.
    OverlapPeriod({0, 5, 10, true}, Records(c), from, to);
    EXPECT_EQ(from, At("10:00"));
    EXPECT_EQ(to, At("11:00"));
}
