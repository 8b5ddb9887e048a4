// The board's rows, bar styles and colours, adding bars and reading them
// back, and the updates after re-planning, on the real widget.
#include "sched_board_fixture.h"

#include "board/board_values.h"
#include "board/gantt/board_text.h"
#include "records/view_type.h"

namespace {
const CUserSettings kS;  // the default colours the fixture's settings start with
}

// The board's own date conversion is held against BoardTimeFromDate for valid dates, and the null
// date is checked apart because the loop builds valid dates only. The key parser is tested here
// too, since the board keeps its numbers as key texts.
TEST(SchedBoardValues, BoardTimesOfRecordDates)
{
    // The shortcut gives the second the date text would carry.
    const double values[] = {0.0,           1.0,       45355.375, 45355.99999, 45355.999999,
                             45355.4999942, 2958464.9, 2958465.5, -1.25};
    // The values sit where two conversions drift apart. With 86400 seconds in a day, 45355.99999
    // is 0.864 s before midnight and 45355.999999 only 0.086 s, so rounding to a second may carry
    // into the next day. 45355.4999942 is about 0.501 s before noon, close to the half second
    // where rounding turns. Zero and a negative value cover the start of the scale.
    for (double v : values) {
        const CDateTime d(v, EDateStatus::Valid);
        EXPECT_EQ(board::ToBoardTime(d), BoardTimeFromDate(d)) << v;
    }
    EXPECT_EQ(board::ToBoardTime(CDateTime::Null()), kNoBoardTime);
    EXPECT_EQ(board::DateText(At("09:30")), QStringLiteral("2024-03-04 09:30:00"));
    // KeyNumber skips a leading blank, takes a sign and stops at the first character that is no
    // digit. Without digits it gives 0, so such a key cannot be told from a real 0, and a number
    // too large for an int stops at 2147483647 instead of wrapping.
    EXPECT_EQ(board::KeyNumber(u" 42abc"), 42);
    EXPECT_EQ(board::KeyNumber(u"-7"), -7);
    EXPECT_EQ(board::KeyNumber(u"x1"), 0);
    EXPECT_EQ(board::KeyNumber(u"99999999999"), 2147483647);
}

// ---- rows ----------------------------------------------------------------------------------------

TEST_F(SchedBoardTest, RowsCarryTheirKeysAndTheFixedLook)
{
    CEngineerRecord nameless;
    nameless.emno = "E4";
    nameless.cwoc = "CW1";
    nameless.csar = "AR1";
    nameless.ccal = "CAL";
    board->AddEngineerRow(nameless);
    // The fixture starts with three engineer rows, so the added one is the fourth and has index 3.
    EXPECT_EQ(board->GetRowCount(), 4);
    EXPECT_EQ(board->m_nCurRow, 3);
    CEngineerRecord back;
    // The preset value shows that GetEngineerRow leaves ccal alone, although the row does hold it:
    // it went into userText[3] when the row was added.
    back.ccal = "untouched";
    board->GetEngineerRow(3, &back);
    // An engineer without a description reads back as three blanks, not as an empty text, so a
    // caller must not test this field with empty().
    EXPECT_EQ(back.dsca, "   ");
    EXPECT_EQ(back.emno, "E4");
    EXPECT_EQ(back.cwoc, "CW1");
    EXPECT_EQ(back.csar, "AR1");
    EXPECT_EQ(back.ccal, "untouched");
    const SGanttRow& row = board->Model().Row(3);
    EXPECT_EQ(row.userText[3], QStringLiteral("CAL"));
    EXPECT_EQ(row.lineHeight, 20);
    EXPECT_EQ(row.colour, host.settings.bcrv);
    EXPECT_EQ(row.fontSize, 90);
    EXPECT_EQ(row.fontFace, QStringLiteral("DejaVu Sans"));

    // Trailing blanks are cut on both sides; a leading blank is another key.
    EXPECT_EQ(board->FindEngineerRow("E2  "), 1);
    EXPECT_EQ(board->FindEngineerRow(" E2"), -1);
    EXPECT_EQ(board->FindEngineerRow("E9"), -1);
}

// Rows of several kinds are put on one board below the fixture's three, so the expected indexes
// count on from 3: the text row is 3, the object row 4, the next text row 5 and the configuration
// row 6.
TEST_F(SchedBoardTest, ConfigurationAndObjectRowsAreFoundByTheirKeys)
{
    host.rebuildRows = true;
    Reset(3);
    board->AddTextRow(" ", "All Objects");
    CObjectRecord object{"CFG1", " OB1", "001", "Pump", "fifth", {}, {}, {}};
    board->AddObjectRow(object);
    CObjectRecord key{"CFG1", "OB1", "001", {}, {}, {}, {}, {}};
    // Activities by Objects cuts the row's leading blank of the object code.
    EXPECT_EQ(board->FindObjectRow(key), 4);
    EXPECT_EQ(board->Model().Row(4).userText[3], QStringLiteral("fifth"));
    // The same row and key no longer match in view 5: there the leading blank of " OB1" counts.
    // The answer thus depends on the view type the host reports at the time of the look-up, not on
    // the one the row was added under.
    host.viewType = 5;
    EXPECT_EQ(board->FindObjectRow(key), -1);
    CObjectRecord back;
    board->GetObjectRow(4, &back);
    // The blank is cut for the comparison only; the row still hands back the code as it was added.
    EXPECT_EQ(back.crob, " OB1");

    CConfigurationRecord cfg;
    cfg.ccfg = "CFG2";
    cfg.dsca = "Plant North";
    board->AddTextRow(" ", "Empty Configuration");
    board->AddConfigurationRow(cfg);
    CConfigurationRecord none;
    EXPECT_EQ(board->FindConfigurationRow(none), -1);  // "" is not "Empty Configuration"
    CConfigurationRecord read;
    board->GetConfigurationRow(6, &read);
    EXPECT_EQ(read.ccfg, "CFG2");
    EXPECT_EQ(read.dsca, "Plant North");
    EXPECT_EQ(board->FindConfigurationRow(cfg), 6);
}

// The look-ups answer for the rows as they are now: a board rebuilt with as
// many rows under other keys, or a row added, is not answered from the rows
// seen by an earlier look-up.
TEST_F(SchedBoardTest, RowLookUpsFollowTheRowsAsTheyChange)
{
    Reset(kOrdersByEngineer);
    ASSERT_EQ(board->FindEngineerRow("E3"), 2);
    // This miss is asked for on purpose before the row exists. If the board remembered it, the
    // look-up after AddEngineerRow would still answer -1.
    EXPECT_EQ(board->FindEngineerRow("E4"), -1);
    CEngineerRecord e;
    e.emno = "E4";
    board->AddEngineerRow(e);
    EXPECT_EQ(board->FindEngineerRow("E4"), 3);
    e.emno = "E1 ";  // the same key again: the first row keeps it
    board->AddEngineerRow(e);
    EXPECT_EQ(board->FindEngineerRow("E1"), 0);

    host.rebuildRows = true;
    board->ClearBoard(QStringLiteral("Engineer"));
    // The old board had five rows too, the fixture's three plus E4 and the second E1, so a check
    // on the row count alone would not notice the change. E1 moves from row 0 to row 2, and E4 is
    // gone.
    for (const char* code : {"E3", "E2", "E1", "E9", "E8"}) {
        e.emno = code;
        board->AddEngineerRow(e);
    }
    EXPECT_EQ(board->FindEngineerRow("E1"), 2);
    EXPECT_EQ(board->FindEngineerRow("E4"), -1);
    EXPECT_EQ(board->FindEngineerRow("E8"), 4);

    host.viewType = kActivitiesByObjects;
    board->ClearBoard(QStringLiteral("Object"));
    board->AddObjectRow(CObjectRecord{"CFG1", "OB1", "001", {}, {}, {}, {}, {}});
    board->AddObjectRow(CObjectRecord{"CFG1", "OB1", "002", {}, {}, {}, {}, {}});
    CObjectRecord key{"CFG1", "OB1", "002", {}, {}, {}, {}, {}};
    EXPECT_EQ(board->FindObjectRow(key), 1);
    board->ClearBoard(QStringLiteral("Object"));
    // Sequence 002 moves from row 1 to row 0 and 001 disappears. An index left over from the
    // previous board would answer 1 for the first key and 0 for the second.
    board->AddObjectRow(CObjectRecord{"CFG1", "OB1", "002", {}, {}, {}, {}, {}});
    EXPECT_EQ(board->FindObjectRow(key), 0);
    key.oseq = "001";
    EXPECT_EQ(board->FindObjectRow(key), -1);
}

// ClearBoard has two ways, chosen by the host's flags: the first call drops rows, bars and styles,
// the second keeps the rows. The counters the board keeps itself (m_nBars, m_nStyleId) have to
// agree with the model after both, because the next bar and style are numbered from them.
TEST_F(SchedBoardTest, ClearBoardResetsCountersAndStyleOne)
{
    board->AddOrderBar(Order("SO1", "09:00", "10:00"));
    // The setting changes after the board was filled, so style 1 can only show this colour if
    // ClearBoard reads the settings again.
    host.settings.bcna = Rgb(1, 2, 3);
    board->ClearBoard(QStringLiteral("Engineer"));
    EXPECT_EQ(board->GetRowCount(), 0);
    EXPECT_EQ(board->RowCount(), 0);
    EXPECT_EQ(board->GetBarCount(), 0);
    // Styles 0 and 1 survive a clear, hence a count of 2 with 1 as the last id used. The next bar
    // added takes style 2.
    EXPECT_EQ(board->GetStyleCount(), 2);
    EXPECT_EQ(board->m_nStyleId, 1);
    // ClearBoard leaves redrawing off for the fill that follows, so whoever fills the board has to
    // turn it on again.
    EXPECT_FALSE(board->RedrawEnabled());
    EXPECT_EQ(board->RowColumn(1).title, QStringLiteral("Engineer"));
    const SGanttStyle& one = board->Model().Style(1);
    EXPECT_EQ(one.layer[0].colour, Rgb(1, 2, 3));
    EXPECT_EQ(one.layer[0].height, 100);
    EXPECT_EQ(one.layer[0].offset, 0);
    EXPECT_EQ(one.effect, 6);
    EXPECT_EQ(one.layer[0].pattern, 4);
    CEngineerRecord e;
    e.emno = "E7";
    board->AddEngineerRow(e);
    EXPECT_EQ(board->m_nCurRow, 0);  // the next row is row 0

    // Get Latest Data: the rows stay, the bars go, styles start again.
    board->AddOrderBar(Order("SO1", "09:00", "10:00"));
    host.reloadEngineers = false;
    // With the engineers not reloaded and the period override set, the clear empties the bars
    // under the existing row.
    host.periodOverride = true;
    board->ClearBoard(QStringLiteral("Engineer"));
    EXPECT_EQ(board->GetRowCount(), 1);
    EXPECT_EQ(board->RowCount(), 1);
    EXPECT_EQ(board->GetBarCount(), 0);
    EXPECT_EQ(board->m_nBars, 0);
    EXPECT_EQ(board->GetStyleCount(), 2);
}

// ---- status colours and the colour procedure -------------------------------------------------------

TEST_F(SchedBoardTest, StatusColoursAndFills)
{
    // Statuses 5, 10 and 15 get fill 2, the later ones from 20 to 35 fill 4. Status 99 stands for
    // a value without a colour of its own: both kinds of bar turn white, but an order keeps fill 4
    // while an activity gets 0.
    struct Case {
        int status, colour, orderFill, activityFill;
    } const cases[] = {
        {5, kS.cfro, 2, 2},     {10, kS.cplo, 2, 2},    {15, kS.crlo, 2, 2},    {20, kS.ccmo, 4, 4},
        {23, kS.ccoo, 4, 4},    {25, kS.cclo, 4, 4},    {35, kS.ccao, 4, 4},    {99, 0xFFFFFF, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        board->AddOrderBar(Order("SO1", "09:00", "10:00", c.status));
        EXPECT_EQ(StyleOf(board->m_nLastBar).layer[0].colour, c.colour);
        // Layers 0 and 2 take the same status colour, so a change to one has to be made to the
        // other as well.
        EXPECT_EQ(StyleOf(board->m_nLastBar).layer[2].colour, c.colour);
        EXPECT_EQ(StyleOf(board->m_nLastBar).layer[0].pattern, c.orderFill);
        board->AddActivityBar(Activity("SO1", 10, 1, "09:00", "10:00", c.status));
        EXPECT_EQ(StyleOf(board->m_nLastBar).layer[0].colour, c.colour);
        EXPECT_EQ(StyleOf(board->m_nLastBar).layer[0].pattern, c.activityFill);
    }
}

TEST_F(SchedBoardTest, ColourProcedureAsksByPriorityReferenceOrServiceType)
{
    const int pink = Rgb(255, 0, 255);
    host.priorityColour = pink;
    host.serviceTypeColours["INS"] = Rgb(0, 255, 0);
    // crla picks who is asked: 1 the priority colours, 2 the service type, 0 nobody. With 1, prsh
    // picks the dates passed: 10 the start, 20 the finish, 30 the latest finish and then the
    // finish, 40 the earliest start and then the start. The order of the two dates in a span
    // matters, so the call text is compared as a whole.
    struct Case {
        int crla, prsh, status;
        bool appointment;
        const char* call;  // nullptr: no colour asked for
        int colour;
    } const cases[] = {
        {1, 10, 10, false, "priority(2024-03-04 09:00:00)", pink},
        {1, 20, 10, false, "priority(2024-03-04 10:00:00)", pink},
        {1, 30, 5, false, "span(2024-03-04 12:00:00,2024-03-04 10:00:00)", pink},
        {1, 40, 15, false, "span(2024-03-04 08:00:00,2024-03-04 09:00:00)", pink},
        {1, 40, 15, true, nullptr, kS.crlo},     // an appointment keeps the status colour
        {1, 10, 99, false, nullptr, 0xFFFFFF},   // no priority colour outside 5, 10, 15
        {1, 10, 20, false, nullptr, kS.ccmo},
        {2, 10, 20, false, "type(INS)", Rgb(0, 255, 0)},
        {0, 10, 10, false, nullptr, kS.cplo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.crla << "/" << c.prsh << "/" << c.status << "/" << c.appointment);
        host.settings.crla = c.crla;
        host.settings.prsh = c.prsh;
        // The host's log grows from bar to bar. Emptied here, it must hold exactly one call per
        // case, which also catches a colour asked for twice.
        host.calls.clear();
        COrderRecord o = Order("SO1", "09:00", "10:00", c.status);
        // 08:00 and 12:00 differ from the bar's 09:00 and 10:00, so the logged text tells which of
        // the four dates was passed.
        o.estm = At("08:00");
        o.lftm = At("12:00");
        o.appo = c.appointment;
        o.cstp = "INS";
        board->AddOrderBar(o);
        if (c.call)
            EXPECT_EQ(host.calls, std::vector<std::string>{c.call});
        else
            EXPECT_TRUE(host.calls.empty());
        EXPECT_EQ(StyleOf(board->m_nLastBar).layer[0].colour, c.colour);
    }
    // A colour outside 0..0xFFFFFF leaves the status colour.
    host.settings.crla = 2;
    COrderRecord o = Order("SO2", "09:00", "10:00", 5);
    o.cstp = "NONE";
    board->AddOrderBar(o);
    EXPECT_EQ(StyleOf(board->m_nLastBar).layer[0].colour, kS.cfro);
    // Activities ask with their assignment line's times.
    host.settings.crla = 1;
    host.settings.prsh = 10;
    host.calls.clear();
    CActivityRecord a = Activity("SO3", 10, 1, "11:00", "12:00");
    // The activity's own start is set to 07:00 to tell it from the line's 11:00, the one expected
    // in the call.
    a.pstm = At("07:00");
    board->AddActivityBar(a);
    EXPECT_EQ(host.calls.front(), "priority(2024-03-04 11:00:00)");
}

// One order goes through the same view with progress shown and not shown, then with another
// status, and is then recoloured. Colour, fill and period must change together, or a bar would
// show actual times in the look of a planned one.
TEST_F(SchedBoardTest, ActualTimesInOrdersByEngineer)
{
    COrderRecord released = Order("SO1", "09:00", "10:00", 15);
    released.astm = At("09:30");
    released.aftm = At("10:30");
    board->AddOrderBar(released);
    EXPECT_EQ(StyleOf(0).layer[0].colour, kS.catm);
    EXPECT_EQ(StyleOf(0).layer[0].pattern, 4);
    EXPECT_EQ(Start(0), QStringLiteral("2024-03-04 09:30:00"));  // the actual times show
    // With this flag on, the actual times in the record are ignored: the same order shows 09:00 in
    // its status colour and fill 2, instead of 09:30 in the actual colour and fill 4.
    host.plannedProgress = true;
    board->AddOrderBar(released);
    EXPECT_EQ(StyleOf(1).layer[0].colour, kS.crlo);
    EXPECT_EQ(StyleOf(1).layer[0].pattern, 2);
    EXPECT_EQ(Start(1), QStringLiteral("2024-03-04 09:00:00"));
    host.plannedProgress = false;

    // Planned and started: defined in the planned colour, recoloured as actual.
    COrderRecord planned = released;
    planned.osta = 10;
    board->AddOrderBar(planned);
    EXPECT_EQ(StyleOf(2).layer[0].colour, kS.cplo);
    board->RecolorOrderBar(2, planned);
    EXPECT_EQ(StyleOf(2).layer[0].colour, kS.catm);

    // A recolour of an order without durations keeps layer 1's colour.
    planned.ordu = planned.tvdu = 0;
    planned.osta = 20;
    board->RecolorOrderBar(2, planned);
    // The layer counted as 1 in the comment above has index 0 in the model. It keeps the colour of
    // the earlier recolour, while indexes 1 and 2 follow the new status 20.
    EXPECT_EQ(StyleOf(2).layer[0].colour, kS.catm);
    EXPECT_EQ(StyleOf(2).layer[1].colour, kS.ccmo);
    EXPECT_EQ(StyleOf(2).layer[2].colour, kS.ccmo);
}

TEST_F(SchedBoardTest, AssignmentTimesInActivitiesByEngineer)
{
    Reset(2);
    // Several times can be set at once, and the cases fix which one wins: a rejection or an
    // acceptance over the download, and the jobsheet over acceptance and start. The status is 15
    // throughout, so a colour other than crlo comes from the times. Fill 2 marks downloaded or
    // rejected work, fill 4 the steps from acceptance on.
    struct Case {
        const char* what;
        bool downloaded, accepted, rejected, started, jobsheet;
        int colour, fill;
    } const cases[] = {
        {"downloaded", true, false, false, false, false, kS.cdtm, 2},
        {"downloaded and rejected", true, false, true, false, false, kS.crtm, 2},
        {"accepted", true, true, false, false, false, kS.cctm, 4},
        {"started, released", false, false, false, true, false, kS.catm, 4},
        {"jobsheet", true, true, false, true, true, kS.cjtm, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CActivityRecord a = Activity("SO1", 10, 1, "09:00", "10:00", 15);
        if (c.downloaded) a.dltm = At("08:00");
        if (c.accepted) a.actm = At("08:10");
        if (c.rejected) a.rjtm = At("08:20");
        if (c.started) a.asgAstm = At("09:00"), a.asgAftm = At("09:50");
        if (c.jobsheet) a.jctm = At("10:00");
        board->AddActivityBar(a);
        EXPECT_EQ(StyleOf(board->m_nLastBar).layer[0].colour, c.colour);
        EXPECT_EQ(StyleOf(board->m_nLastBar).layer[0].pattern, c.fill);
    }
    // Completed work keeps its status look.
    CActivityRecord done = Activity("SO1", 10, 1, "09:00", "10:00", 25);
    done.dltm = At("08:00");
    board->AddActivityBar(done);
    EXPECT_EQ(StyleOf(board->m_nLastBar).layer[0].colour, kS.cclo);
}

TEST_F(SchedBoardTest, HatchesGreyAndPlannedActivityColours)
{
    // The settings hold a position in the list of hatches, not the pattern number itself; the
    // number behind each line is the pattern the board should use.
    host.settings.sybl = 0;  // 3
    host.settings.syem = 1;  // 4
    host.settings.syap = 2;  // 11
    host.settings.syaa = 3;  // 12
    COrderRecord o = Order("SO1", "09:00", "10:00", 5);
    // Both flags are set to show that blocked wins: the hatch is 3, not the emergency's 4. Layer 0
    // also goes to fill 4, where status 5 alone would give 2.
    o.blyn = o.emer = 1;
    board->AddOrderBar(o);
    EXPECT_EQ(StyleOf(0).layer[1].pattern, 3);
    EXPECT_EQ(StyleOf(0).layer[2].pattern, 3);
    EXPECT_EQ(StyleOf(0).layer[0].pattern, 4);
    o.blyn = 0;
    // The emergency flag is still 1, so this is an emergency appointment. It has a hatch of its
    // own, 12 from syaa, and takes neither the emergency's 4 nor the 11 of syap. Layer 0 is back
    // at the status fill 2.
    o.appo = 1;
    board->AddOrderBar(o);
    EXPECT_EQ(StyleOf(1).layer[1].pattern, 12);
    EXPECT_EQ(StyleOf(1).layer[0].pattern, 2);

    // An activity's blocked and emergency hatches are its order's, as the
    // statement that read the activity brought them: nothing is asked per bar.
    CActivityRecord blocked = Activity("SO2", 10, 1, "09:00", "10:00");
    blocked.blyn = 1;
    host.calls.clear();
    board->AddActivityBar(blocked);
    EXPECT_EQ(StyleOf(2).layer[1].pattern, 3);
    EXPECT_TRUE(host.calls.empty());
    CActivityRecord emergency = Activity("SO2", 10, 1, "09:00", "10:00");
    emergency.emer = 1;
    board->RecolorActivityBar(2, emergency);  // the record's own flags
    // The bar was added as blocked with hatch 3. A recolour does not add to the old look but works
    // it out again from the record it is given.
    EXPECT_EQ(StyleOf(2).layer[1].pattern, 4);

    Reset(6);
    // In view 6 the host's work order stands out: bars of other orders go grey whatever their
    // status, and its own bars keep the status colour. Bar numbers start at 0 again after the
    // Reset.
    host.workOrder = "SO1";
    board->AddActivityBar(Activity("SO2", 10, 1, "09:00", "10:00", 15));
    EXPECT_EQ(StyleOf(0).layer[0].colour, 0x828282);
    board->AddActivityBar(Activity("SO1", 10, 1, "09:00", "10:00", 15));
    EXPECT_EQ(StyleOf(1).layer[0].colour, kS.crlo);

    Reset(4);
    // Status 15 splits in three. Without an order number, and three blanks count as none, it is
    // cflp; with one, the activity status decides: 10 gives ctrp and 20 gives ccmp. The order
    // number must therefore be tested before asta is looked at.
    struct Case {
        int stat;
        const char* orno;
        int asta, colour, fill;
    } const planned[] = {
        {5, "", 0, kS.cfrp, 0},      {10, "", 0, kS.crlp, 0},     {15, "   ", 0, kS.cflp, 4},
        {15, "SO1", 10, kS.ctrp, 4}, {15, "SO1", 20, kS.ccmp, 4},
    };
    for (const Case& c : planned) {
        SCOPED_TRACE(c.stat);
        CPlannedActivityRecord p = Planned("CFG1", "INS", 1, "09:00", "10:00", c.stat);
        p.orno = c.orno;
        p.asta = c.asta;
        board->AddPlannedActivityBar(p);
        EXPECT_EQ(StyleOf(board->m_nLastBar).layer[0].colour, c.colour);
        EXPECT_EQ(StyleOf(board->m_nLastBar).layer[0].pattern, c.fill);
        EXPECT_EQ(StyleOf(board->m_nLastBar).colourValue, 0xFFFFFF);
        EXPECT_EQ(StyleOf(board->m_nLastBar).text, QStringLiteral("Inspect INS"));
    }
}

// ---- adding and reading back ------------------------------------------------------------------------------

// The order bar's default text: the description read with the order, also
// an empty one, without a look-up; a record read another way asks for it,
// and a blank configuration has no text.
TEST_F(SchedBoardTest, OrderBarTextTakesTheDescriptionReadWithTheOrder)
{
    host.settings.obdc = "1";
    host.configurations["CFG1"] = "Plant North";
    // The number of look-ups is part of each case, because the text alone cannot show a needless
    // one: with the description already read, an empty text must not lead to a question to the
    // host.
    struct SCase {
        const char* ccfg;
        bool read;
        const char* description;
        const char* text;
        size_t lookUps;
    };
    const SCase cases[] = {
        {"CFG1", true, "Plant South", "Plant South", 0},
        {"CFG1", true, "", "", 0},
        {"CFG1", false, "", "Plant North", 1},
        {"   ", true, "Any", "", 0},
        {"   ", false, "", "", 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.ccfg) + (c.read ? " read" : " not read"));
        host.calls.clear();
        COrderRecord o = Order("SO1", "09:00", "10:00");
        o.ccfg = c.ccfg;
        o.cfgDescriptionRead = c.read;
        o.cfgDescription = c.description;
        board->AddOrderBar(o);
        EXPECT_EQ(board->GetBarKey3(board->m_nLastBar), QString::fromLatin1(c.text));
        EXPECT_EQ(host.calls.size(), c.lookUps);
    }
}

// A bar is spread over the model's bar, its four keys and a style made for it alone, so that
// recolouring one bar cannot touch another. The test follows the counters through adds that work,
// one that is refused and adds to a given row.
TEST_F(SchedBoardTest, AddedBarsCarryKeysTextsAndTheirOwnStyle)
{
    host.settings.obdc = "1";
    host.configurations["CFG1"] = "Plant North";
    COrderRecord o = Order("SO1", "09:00", "10:00");
    o.ccfg = "CFG1";
    // Taken before the first add, because each bar added uses up the next id: with n here, the two
    // bars get n + 1 and n + 2.
    const int styleId = board->m_nStyleId;
    board->AddOrderBar(o);
    board->AddOrderBar(Order("SO2", "11:00", nullptr));
    EXPECT_EQ(board->m_nBars, 2);
    EXPECT_EQ(board->GetBarStyle(0), styleId + 1);
    EXPECT_EQ(board->GetBarStyle(1), styleId + 2);
    EXPECT_EQ(board->m_nLastBar, 1);
    EXPECT_EQ(board->GetBarKey(0), QStringLiteral("SO1"));
    EXPECT_EQ(board->GetBarKey2(0), QStringLiteral("E1"));
    EXPECT_EQ(board->GetBarKey3(0), QStringLiteral("Plant North"));
    // Key 4 of an order bar is its duration as text with two decimals; an activity bar uses the
    // same key for its assignment line, so the kind of bar must be known before the key is read.
    EXPECT_EQ(board->GetBarKey4(0), QStringLiteral("2.50"));
    EXPECT_EQ(StyleOf(0).text, QStringLiteral("Plant North"));
    // Offset 20 and height 60 leave 20 free at either end of the 100 that style 1 fills
    // completely.
    EXPECT_EQ(StyleOf(0).layer[0].height, 60);
    EXPECT_EQ(StyleOf(0).layer[0].offset, 20);
    EXPECT_EQ(Finish(1), QStringLiteral("2024-03-04 11:00:00"));  // no finish: the instant
    EXPECT_TRUE(board->Model().Bar(0).active);

    // No planned start: no bar, no counter moves.
    const int styles = board->m_nStyles;
    board->AddOrderBar(Order("SO3", nullptr, "10:00"));
    EXPECT_EQ(board->m_nBars, 2);
    EXPECT_EQ(board->m_nStyles, styles);
    EXPECT_EQ(board->m_nStyleId, styleId + 2);

    // To a given row: the current row stays.
    board->AddOrderBarToRow(2, Order("SO4", "09:00", "10:00"));
    EXPECT_EQ(board->GetBarRow(2), 2);
    EXPECT_EQ(board->m_nCurRow, 2);  // E3 was added last
    board->m_nCurRow = 0;
    board->AddOrderBarToRow(1, Order("SO5", "09:00", "10:00"));
    EXPECT_EQ(board->m_nCurRow, 0);

    // A fill keeps its engineer and duration texts from bar to bar, and
    // still gives every bar its own.
    CSchedBoardCtrl::CFillScope scope(*board);
    // The rows change one remembered text at a time: first nothing, then the engineer, then the
    // duration, then both to empty and zero. An empty engineer must replace E2, not count as
    // nothing new. 0.125 lies exactly between two values, and printf's rounding to the even digit
    // gives 0.12, where rounding up would give 0.13.
    const struct {
        const char* emno;
        double ordu;
        const char* key4;
    } keys[] = {{"E1", 1.0, "1.00"}, {"E1", 1.0, "1.00"}, {"E2", 1.0, "1.00"}, {"E2", 0.125, "0.12"}, {"", 0.0, "0.00"}};
    for (const auto& k : keys) {
        COrderRecord o = Order("SO6", "09:00", "10:00");
        o.emno = k.emno;
        o.ordu = k.ordu;
        board->AddOrderBar(o);
        EXPECT_EQ(board->GetBarKey2(board->m_nLastBar), QString::fromLatin1(k.emno));
        EXPECT_EQ(board->GetBarKey4(board->m_nLastBar), QString::fromLatin1(k.key4));  // as printf rounds
    }
}

// The line runs from 09:00 and the activity itself from 13:00, so the start on the board tells
// which pair of dates was used. That depends on the view, on whether the bar was added to the
// current row or placed on a given one, and on the progress setting.
TEST_F(SchedBoardTest, ActivityPeriodByViewAndWayOfAdding)
{
    Reset(1);
    CActivityRecord a = Activity("SO1", 10, 2, "09:00", "10:00");
    a.pstm = At("13:00");
    a.pftm = At("14:00");
    board->AddActivityBar(a);
    EXPECT_EQ(Start(0), QStringLiteral("2024-03-04 09:00:00"));  // the assignment line's
    EXPECT_EQ(board->Model().Bar(0).group, -1);
    board->AddActivityBarToRow(1, a);
    EXPECT_EQ(Start(1), QStringLiteral("2024-03-04 13:00:00"));  // the activity's own
    // After placing an activity bar the current row is the row given, whereas AddOrderBarToRow
    // leaves it as it was. Code that goes on adding bars has to set m_nCurRow itself.
    EXPECT_EQ(board->m_nCurRow, 1);
    EXPECT_EQ(board->GetBarKey2(1), QStringLiteral("10"));
    EXPECT_EQ(board->GetBarKey4(1), QStringLiteral("2"));

    Reset(3);
    board->AddActivityBar(a);
    EXPECT_EQ(Start(0), QStringLiteral("2024-03-04 13:00:00"));
    Reset(2);
    a.asgAstm = At("09:15");
    a.asgAftm = At("09:45");
    board->AddActivityBar(a);
    EXPECT_EQ(Start(0), QStringLiteral("2024-03-04 09:15:00"));
    host.plannedProgress = true;
    board->AddActivityBar(a);
    EXPECT_EQ(Start(1), QStringLiteral("2024-03-04 09:00:00"));
}

// A bar placed on an engineer's row stands for one assignment line: it shows
// that line's times, as the load's bar of the same line does, and its
// actual times when both are set.
TEST_F(SchedBoardTest, APlacedActivityBarShowsItsAssignmentLineInTheEngineerViews)
{
    CActivityRecord a = Activity("SO1", 10, 2, "09:00", "10:00");
    a.pstm = At("08:00");
    a.pftm = At("14:00");
    for (int view : {kActivitiesByEngineer, kActivitiesByOrder}) {
        SCOPED_TRACE(view);
        Reset(view);
        // The actual times checked further down show only while planned progress is off.
        host.plannedProgress = false;
        board->AddActivityBar(a);
        board->AddActivityBarToRow(1, a);
        EXPECT_EQ(Start(1), QStringLiteral("2024-03-04 09:00:00"));
        EXPECT_EQ(Start(1), Start(0));
        EXPECT_EQ(board->GetBarFinish(1), board->GetBarFinish(0));
        CActivityRecord actual = a;
        actual.asgAstm = At("09:15");
        actual.asgAftm = At("09:45");
        board->AddActivityBarToRow(2, actual);
        EXPECT_EQ(Start(2), QStringLiteral("2024-03-04 09:15:00"));
        // No line times, no bar: as the load draws none for such a line.
        CActivityRecord noLine = a;
        // Only the line's start is removed; the activity's own 08:00 is still there. The bar must
        // be refused, not drawn at that time.
        noLine.asgPstm = CDateTime::Null();
        const int bars = board->m_nBars;
        board->AddActivityBarToRow(1, noLine);
        EXPECT_EQ(board->m_nBars, bars);
    }
    // The objects view shows the activity's own times either way.
    Reset(kActivitiesByObjects);
    board->AddActivityBarToRow(1, a);
    EXPECT_EQ(Start(0), QStringLiteral("2024-03-04 08:00:00"));
}

// A bar holds only keys and a period, so reading it back means finding the full record in the
// host's list by those keys and then putting the bar's period over it. Each part gives the list a
// field the bar does not carry, to prove where the answer came from.
TEST_F(SchedBoardTest, BarsReadBackThroughTheDocumentLists)
{
    COrderRecord listed = Order("SO1", "09:00", "10:00");
    listed.stna = "From the list";
    host.boardOrders.Add(listed);
    board->AddOrderBar(listed);
    // Only the start moves, which puts it at 11:00, after the finish at 10:00. Both dates are read
    // back as they stand on the bar; they are neither swapped nor put right.
    board->SetBarStart(0, QStringLiteral("2024-03-04 11:00:00"));
    COrderRecord back;
    board->GetOrderBar(0, &back);
    EXPECT_EQ(back.stna, "From the list");
    EXPECT_EQ(back.pstm, At("11:00"));  // the bar's current period
    EXPECT_EQ(back.pftm, At("10:00"));

    // Not in the list: the keys and the dates, the rest as it was.
    board->AddOrderBar(Order("SO9", "12:00", "13:00"));
    COrderRecord unknown;
    unknown.astm = unknown.aftm = CDateTime::Null();  // as the database gives an order not started
    unknown.stna = "kept";
    board->GetOrderBar(1, &unknown);
    EXPECT_EQ(unknown.orno, "SO9");
    // A caller who reuses one record for several bars keeps old values in the fields a bar cannot
    // supply, so the record should be fresh for each bar.
    EXPECT_EQ(unknown.stna, "kept");
    EXPECT_EQ(unknown.pstm, At("12:00"));

    // Activities outside views 2 and 6 by order and line when key 4 reads 0.
    Reset(1);
    CActivityRecord line = Activity("SO1", 10, 3, "09:00", "10:00");
    line.dsca = "Listed line";
    host.boardActivities.Add(line);
    CActivityRecord shown = Activity("SO1", 10, 0, "09:00", "10:00");
    board->AddActivityBar(shown);
    CActivityRecord a;
    board->GetActivityBar(0, &a);
    EXPECT_EQ(a.dsca, "Listed line");
    Reset(2);
    board->AddActivityBar(shown);
    CActivityRecord exact;
    board->GetActivityBar(0, &exact);
    EXPECT_EQ(exact.dsca, "");  // view 2 wants the assignment line as well

    Reset(4);
    CPlannedActivityRecord p = Planned("CFG1", "INS", 7, "09:00", "10:00");
    p.cwoc = "CW1";
    host.plannedActivities.Add(p);
    board->AddPlannedActivityBar(p);
    CPlannedActivityRecord pb;
    board->GetPlannedActivityBar(0, &pb);
    // cwoc is not among the bar's texts, so it can only come from the list, found by
    // configuration, activity and sequence number.
    EXPECT_EQ(pb.cwoc, "CW1");
    EXPECT_EQ(pb.aseq, 7);
    EXPECT_EQ(pb.pfct, At("10:00"));
}

// Each source gets a different text, so a code that reads the wrong field cannot pass by chance.
// The chosen text must reach both key 3, from which it is read back, and the style, which is what
// the bar shows.
TEST_F(SchedBoardTest, BarTextCodes)
{
    host.configurations["CFG1"] = "Plant North";
    host.objects["CFG1/OB1/001"] = "Pump 1";
    host.orderEngineers["SO1"] = "Order Engineer";
    CActivityRecord a = Activity("SO1", 10, 1, "09:00", "10:00");
    a.ccfg = "CFG1";
    a.crob = "OB1";
    a.oseq = "001";
    a.nama = "Loc";
    a.namc = "Street";
    a.hono = "12";
    a.name = "Delft";
    a.pstc = "2611";
    a.stna = "Buyer";
    // The position in this array is the setting's code: 3 looks up the configuration, 6 the
    // object, 8 the engineer. Code 10 lies past the last known one and falls back to the
    // activity's description, as code 0.
    const char* expected[] = {"Activity SO1", "Street", "Delft", "Plant North", "Buyer", "12", "Pump 1",
                              "Loc",          "Order Engineer", "2611", "Activity SO1"};
    for (int code = 0; code <= 10; ++code) {
        SCOPED_TRACE(code);
        host.settings.abdc = std::to_string(code);
        board->AddActivityBar(a);
        EXPECT_EQ(board->GetBarKey3(board->m_nLastBar), QString::fromUtf8(expected[code]));
        EXPECT_EQ(StyleOf(board->m_nLastBar).text, QString::fromUtf8(expected[code]));
    }
    // An engineer found for the order line, key SO1/10, goes before the one of the whole order,
    // which was the answer to code 8 in the loop.
    host.lineEngineers["SO1/10"] = "Line Engineer";
    host.settings.abdc = "8";
    board->AddActivityBar(a);
    EXPECT_EQ(board->GetBarKey3(board->m_nLastBar), QStringLiteral("Line Engineer"));
    a.ccfg.clear();
    host.settings.abdc = "6";
    host.calls.clear();
    board->AddActivityBar(a);
    EXPECT_EQ(board->GetBarKey3(board->m_nLastBar), QString());
    EXPECT_TRUE(host.calls.empty());  // no object look-up without a configuration
}

// ---- updates after re-planning ---------------------------------------------------------------------------------

TEST_F(SchedBoardTest, UpdatedBarsShowThePeriodOfTheirView)
{
    COrderRecord o = Order("SO1", "09:00", "10:00");
    board->AddOrderBar(o);
    o.pstm = At("11:00");
    o.pftm = At("12:00");
    o.astm = At("11:30");  // started, not finished: the planned times
    o.osta = 15;
    board->UpdateOrderBar(0, o);
    EXPECT_EQ(Start(0), QStringLiteral("2024-03-04 11:00:00"));
    EXPECT_EQ(StyleOf(0).layer[0].colour, kS.crlo);
    // An update leaves redrawing on, so the moved bar shows at once.
    EXPECT_TRUE(board->RedrawEnabled());
    // Now both actual times are set, and the bar changes to 11:30 until 12:30. One of them alone
    // was not enough above.
    o.aftm = At("12:30");
    board->UpdateOrderBar(0, o);
    EXPECT_EQ(Finish(0), QStringLiteral("2024-03-04 12:30:00"));
    host.plannedProgress = true;
    board->UpdateOrderBar(0, o);
    EXPECT_EQ(Finish(0), QStringLiteral("2024-03-04 12:00:00"));
    host.plannedProgress = false;
    // The view is switched without a Reset, so bar and record are the same as before. The actual
    // finish of 12:30 is still in the record, but outside Orders by Engineer the planned 12:00
    // shows.
    host.viewType = 1;
    board->UpdateOrderBar(0, o);
    EXPECT_EQ(Finish(0), QStringLiteral("2024-03-04 12:00:00"));

    Reset(4);
    CPlannedActivityRecord p = Planned("CFG1", "INS", 1, "09:00", "10:00");
    board->AddPlannedActivityBar(p);
    p.psct = At("13:00");
    p.pfct = At("15:00");
    host.plannedProgress = true;
    board->UpdatePlannedActivityBar(0, p);
    EXPECT_EQ(Start(0), QStringLiteral("2024-03-04 13:00:00"));
    EXPECT_EQ(Finish(0), QStringLiteral("2024-03-04 15:00:00"));

    Reset(3);
    CActivityRecord a = Activity("SO1", 10, 1, "09:00", "10:00");
    board->AddActivityBar(a);
    // The line's times stay at 09:00 and 10:00, so the bar moves only if the update reads the
    // activity's own dates.
    a.pstm = At("14:00");
    a.pftm = At("15:00");
    board->UpdateActivityBar(0, a);
    EXPECT_EQ(Start(0), QStringLiteral("2024-03-04 14:00:00"));  // the activity's own, never the line's
}

// UpdateActivityBar is given one bar but has to reach the others with the same order, line and
// assignment line, on whatever row they are. The keys decide, not the bar number.
TEST_F(SchedBoardTest, AnActivityUpdateMovesTheBarsOfItsAssignmentLineOnly)
{
    Reset(2);
    // Three engineers on one activity, and the first engineer's line shown twice.
    for (int line = 1; line <= 3; ++line) {
        // AddActivityBar puts its bar on the current row, so the row is set first to give each
        // engineer one line.
        board->m_nCurRow = line - 1;
        board->AddActivityBar(Activity("SO1", 10, line, "09:00", "10:00"));
    }
    board->m_nCurRow = 2;
    board->AddActivityBar(Activity("SO1", 10, 1, "09:00", "10:00"));
    CActivityRecord moved = Activity("SO1", 10, 1, "13:00", "14:00", 15);
    board->UpdateActivityBar(0, moved);
    EXPECT_EQ(Start(0), QStringLiteral("2024-03-04 13:00:00"));
    EXPECT_EQ(Start(3), QStringLiteral("2024-03-04 13:00:00"));
    EXPECT_EQ(Finish(3), QStringLiteral("2024-03-04 14:00:00"));
    EXPECT_EQ(StyleOf(3).layer[0].colour, kS.crlo);
    // Each other engineer's line keeps its own times and colour.
    EXPECT_EQ(Start(1), QStringLiteral("2024-03-04 09:00:00"));
    EXPECT_EQ(Start(2), QStringLiteral("2024-03-04 09:00:00"));
    // The moved record also carries status 15. The neighbour still shows the planned colour it was
    // added with, so the recolour stopped at the same bars as the move.
    EXPECT_EQ(StyleOf(1).layer[0].colour, kS.cplo);
}
