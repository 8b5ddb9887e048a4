// An order held against other planners' steps: one session holds it, every
// other is refused at once until it lets go, in either dialect; and a
// write-back that fails while it is held marks the order as not holding the
// planner's last step.
#include "writeback_fixture.h"

#include "data/order_hold.h"
#include "platform/ui/scripted_user_interface.h"

namespace {

class OrderHoldFixture : public WritebackFixture {
protected:
    ui::CScriptedUserInterface script;
    void SetUp() override
    {
        ui::SetUserInterface(&script);
        WritebackFixture::SetUp();
    }
    void TearDown() override
    {
        WritebackFixture::TearDown();
        ui::SetUserInterface(nullptr);
    }
};

} // namespace

TEST_F(OrderHoldFixture, AnOrderHeldByOneSessionIsRefusedToEveryOtherUntilItLetsGo)
{
    {
        const COrderHold held(da, "A1");
        ASSERT_EQ(held.State(), EOrderHold::kHeld) << ErrLog();
        {
            // A step inside the planner's own step on the order: held by the outer one.
            const COrderHold inner(da, " A1 ");
            EXPECT_EQ(inner.State(), EOrderHold::kHeld);
        }
        EXPECT_EQ(COrderHold(ora, "A1").State(), EOrderHold::kHeldElsewhere);
        EXPECT_EQ(COrderHold(ora, "A2").State(), EOrderHold::kHeld);
    }
    EXPECT_EQ(COrderHold(ora, "A1").State(), EOrderHold::kHeld);
    EXPECT_EQ(COrderHold(da, "A1").State(), EOrderHold::kHeld);
    EXPECT_EQ(ErrLog(), "");
}

TEST_F(OrderHoldFixture, TheLockNumberIsTheSameEverywhereAndFitsEveryDialect)
{
    EXPECT_EQ(COrderHold::LockId("SO0000011"), COrderHold::LockId("  SO0000011 "));
    EXPECT_NE(COrderHold::LockId("SO0000011"), COrderHold::LockId("SO0000012"));
    for (const char* orno : {"", "A1", "XR2", "SO0000011", "\xff\xff\xff\xff\xff\xff\xff\xff"}) {
        EXPECT_GE(COrderHold::LockId(orno), 0) << orno;
        EXPECT_LE(COrderHold::LockId(orno), 1073741823) << orno;
    }
    EXPECT_EQ(COrderHold::RequestStatement(kOracle, 5), "SELECT DBMS_LOCK.REQUEST(5, 6, 0) FROM DUAL");
    EXPECT_EQ(COrderHold::ReleaseStatement(kOracle, 5), "SELECT DBMS_LOCK.RELEASE(5) FROM DUAL");
}

// A session that cannot be opened (here: no login at all) cannot hold:
// nothing can be said of other planners, and the reason is logged.
TEST_F(OrderHoldFixture, ADatabaseThatCannotBeAskedHoldsNothing)
{
    CDataAccess neverOpened;
    const COrderHold refused(neverOpened, "A1");
    EXPECT_EQ(refused.State(), EOrderHold::kUnread);
    EXPECT_NE(ErrLog().find(" HoldOrder: "), std::string::npos) << ErrLog();
    EXPECT_EQ(COrderHold(ora, "A1").State(), EOrderHold::kHeld);
}

// A step writes several groups: one that fails marks the order for good,
// a later one of the same step that is stored does not clear it; the next
// step on it that is stored whole does. Orders not held are never marked.
TEST_F(OrderHoldFixture, AWriteBackThatFailsWhileHeldMarksTheOrderUntilAHeldStepIsStored)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta) VALUES ('A1', 5), ('A2', 5)"));
    FailWrites("tssoc200_audit", "NEW.orno = 'A1'");
    COrderRecord a1, a2;
    a1.orno = "A1";
    a1.osta = 10;
    a2.orno = "A2";
    a2.osta = 10;
    {
        const COrderHold held(da, "A1");
        EXPECT_FALSE(da.Update(a1));
        EXPECT_TRUE(da.Update(a2));
    }
    EXPECT_TRUE(da.LastStepNotStored(" A1"));
    EXPECT_FALSE(da.LastStepNotStored("A2"));
    EXPECT_FALSE(da.Update(a1));  // not held: marks nothing new
    EXPECT_FALSE(da.LastStepNotStored("A2"));

    ASSERT_TRUE(check.Exec("DROP TRIGGER fail_tssoc200_audit ON tssoc200_audit"));
    EXPECT_TRUE(da.Update(a1));
    EXPECT_TRUE(da.LastStepNotStored("A1")) << "a step that did not hold the order says nothing of it";
    {
        const COrderHold held(da, "A1");
        EXPECT_TRUE(da.Update(a1));
    }
    EXPECT_FALSE(da.LastStepNotStored("A1"));
}

// Reading an order again ends its mark (a show-as-stored one order, a
// reload all of them), whatever blanks its number carries.
TEST_F(OrderHoldFixture, AMarkEndsWhenTheOrderIsReadAgain)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta) VALUES ('A1', 5), ('A2', 5)"));
    FailWrites("tssoc200_audit", "TRUE");
    COrderRecord a1, a2;
    a1.orno = "A1";
    a2.orno = "A2";
    {
        const COrderHold h1(da, "A1");
        const COrderHold h2(da, "A2");
        EXPECT_FALSE(da.Update(a1));
    }
    ASSERT_TRUE(da.LastStepNotStored("A1"));
    ASSERT_TRUE(da.LastStepNotStored("A2"));
    da.ForgetUnstoredStep(" A1");
    EXPECT_FALSE(da.LastStepNotStored("A1"));
    EXPECT_TRUE(da.LastStepNotStored("A2"));
    da.ForgetUnstoredSteps();
    EXPECT_FALSE(da.LastStepNotStored("A2"));
}
