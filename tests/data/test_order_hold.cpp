// An order held against other planners' steps: one session holds it, every
// other is refused at once until it lets go, in either dialect; a data
// access asks every hold on one kept session; and a write-back that fails
// while it is held, or whose hold's session was lost, marks the order as not
// holding the planner's last step.
#include "writeback_fixture.h"

#include "data/hold_book.h"
#include "data/order_hold.h"
#include "platform/ui/scripted_user_interface.h"
#include "platform/ui/step_wait.h"
#include "records/convert.h"
#include "support/test_time.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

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
    EXPECT_TRUE(da.Holds().LastStepNotStored(" A1"));
    EXPECT_FALSE(da.Holds().LastStepNotStored("A2"));
    EXPECT_FALSE(da.Update(a1));  // not held: marks nothing new
    EXPECT_FALSE(da.Holds().LastStepNotStored("A2"));

    ASSERT_TRUE(check.Exec("DROP TRIGGER fail_tssoc200_audit ON tssoc200_audit"));
    EXPECT_TRUE(da.Update(a1));
    EXPECT_TRUE(da.Holds().LastStepNotStored("A1")) << "a step that did not hold the order says nothing of it";
    {
        const COrderHold held(da, "A1");
        EXPECT_TRUE(da.Update(a1));
    }
    EXPECT_FALSE(da.Holds().LastStepNotStored("A1"));
}

namespace {

// The backend that holds an order's lock on the test database now, "" when none does.
std::string LockHolder(testsupport::COdbcTestConnection& check, long id)
{
    return check.Scalar("SELECT coalesce(min(pid)::text, '') FROM pg_locks WHERE locktype = 'advisory' AND objid = " +
                        std::to_string(id) +
                        " AND database = (SELECT oid FROM pg_database WHERE datname = "
                        "current_database())");
}

// Ends that backend as a server restart would, and waits until its locks are gone.
bool EndBackend(testsupport::COdbcTestConnection& check, const std::string& pid, long id)
{
    if (!check.Exec("SELECT pg_terminate_backend(" + pid + ")")) return false;
    const auto until = testsupport::Deadline(std::chrono::seconds(20));
    while (LockHolder(check, id) == pid && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return LockHolder(check, id) != pid;
}

} // namespace

// A step's hold costs no new session: every hold of a data access is asked
// on one session, opened on the first hold and kept. One the server ended
// between two steps is opened again by the next hold.
TEST_F(OrderHoldFixture, EveryHoldIsAskedOnOneKeptSessionOpenedAgainOnlyWhenLost)
{
    auto check = Check();
    const long a1 = COrderHold::LockId("A1");
    std::string first;
    for (const char* orno : {"A1", "A2", "A1"}) {
        const COrderHold held(da, orno);
        ASSERT_EQ(held.State(), EOrderHold::kHeld) << ErrLog();
        const std::string holder = LockHolder(check, COrderHold::LockId(orno));
        if (first.empty()) first = holder;
        EXPECT_EQ(holder, first) << orno;
    }
    EXPECT_EQ(da.Holds().Locks().SessionsOpened(), 1u);
    EXPECT_EQ(LockHolder(check, a1), "") << "let go after each step";

    ASSERT_TRUE(EndBackend(check, first, a1));
    {
        const COrderHold held(da, "A1");
        EXPECT_EQ(held.State(), EOrderHold::kHeld) << ErrLog();
        EXPECT_NE(LockHolder(check, a1), first);
        EXPECT_EQ(COrderHold(ora, "A1").State(), EOrderHold::kHeldElsewhere);
    }
    EXPECT_EQ(da.Holds().Locks().SessionsOpened(), 2u);
    EXPECT_EQ(LockHolder(check, a1), "");
}

// The hold's session ends while the step waits in the ERP: another
// planner's step may go through meanwhile, so the step's write-back is not
// made as if held. Nothing of it is written, the order is marked as not
// holding the planner's last step, and the planner is told once the hold
// has ended. The next step holds on a new session and is stored.
TEST_F(OrderHoldFixture, AWriteBackAfterTheHoldsSessionWasLostWritesNothingAndIsTold)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta) VALUES ('A1', 5)"));
    const long a1 = COrderHold::LockId("A1");
    COrderRecord order;
    order.orno = "A1";
    order.osta = 10;
    {
        const COrderHold held(da, "A1");
        ASSERT_EQ(held.State(), EOrderHold::kHeld) << ErrLog();
        ASSERT_TRUE(EndBackend(check, LockHolder(check, a1), a1));
        EXPECT_EQ(COrderHold(ora, "A1").State(), EOrderHold::kHeld) << "the lock went with its session";
        EXPECT_FALSE(da.Update(order));
        EXPECT_TRUE(script.MessageIds().empty()) << "no box while the step still holds the order";
    }
    EXPECT_EQ(script.MessageIds(), std::vector<int>{IDS_ERP_CHANGE_NOT_IN_DATABASE});
    EXPECT_EQ(check.Scalar("SELECT osta FROM tssoc200 WHERE orno = 'A1'"), "5");
    EXPECT_TRUE(da.Holds().LastStepNotStored("A1"));
    EXPECT_NE(ErrLog().find(" HoldOrder: "), std::string::npos) << ErrLog();

    da.BeginPlannerStep();
    {
        const COrderHold held(da, "A1");
        ASSERT_EQ(held.State(), EOrderHold::kHeld) << ErrLog();
        EXPECT_TRUE(da.Update(order)) << ErrLog();
    }
    EXPECT_FALSE(da.Holds().LastStepNotStored("A1"));
    EXPECT_EQ(check.Scalar("SELECT osta FROM tssoc200 WHERE orno = 'A1'"), "10");
    EXPECT_EQ(script.MessageIds().size(), 1u);
}

// The hold's session ends while the group's update waits (a row trigger
// held up by the test), and another planner holds the order meanwhile: the
// group is not committed as if held, however long ago its first statement
// went out. A write-back of the data layer alone is told; nothing changed.
TEST_F(OrderHoldFixture, AHoldLostWhileTheGroupsStatementWaitsCommitsNothing)
{
    auto check = Check();
    auto gate = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta) VALUES ('A1', 5)"));
    ASSERT_TRUE(check.Exec("CREATE FUNCTION wait_gate() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "PERFORM pg_advisory_lock_shared(7, 7); PERFORM pg_advisory_unlock_shared(7, 7); "
                           "RETURN NEW; END $$"));
    ASSERT_TRUE(check.Exec("CREATE TRIGGER wait_gate BEFORE UPDATE ON tssoc200 FOR EACH ROW EXECUTE FUNCTION "
                           "wait_gate()"));
    ASSERT_TRUE(gate.Exec("SELECT pg_advisory_lock(7, 7)"));
    const long a1 = COrderHold::LockId("A1");
    std::promise<void> heldPromise;
    std::future<void> held = heldPromise.get_future();
    std::future<bool> written = std::async(std::launch::async, [&] {
        const COrderHold hold(da, "A1");
        heldPromise.set_value();
        if (hold.State() != EOrderHold::kHeld) return false;
        COrderRecord order;
        order.orno = "A1";
        order.osta = 10;
        return da.Update(order);
    });
    held.wait();
    const auto until = testsupport::Deadline(std::chrono::seconds(20));
    const std::string waiting = "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND classid = 7 AND "
                                "objid = 7 AND NOT granted";
    while (check.Scalar(waiting) == "0" && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool groupWaits = check.Scalar(waiting) != "0";
    const std::string holder = LockHolder(check, a1);
    const bool ended = groupWaits && !holder.empty() && EndBackend(check, holder, a1);
    std::optional<COrderHold> other;
    if (ended) other.emplace(ora, "A1");
    EXPECT_TRUE(gate.Exec("SELECT pg_advisory_unlock(7, 7)"));
    const bool stored = written.get();
    ASSERT_TRUE(groupWaits) << ErrLog();
    ASSERT_TRUE(ended);
    EXPECT_EQ(other->State(), EOrderHold::kHeld) << "the lock went with its session";

    EXPECT_FALSE(stored);
    EXPECT_EQ(check.Scalar("SELECT osta FROM tssoc200 WHERE orno = 'A1'"), "5");
    EXPECT_EQ(script.MessageIds(), std::vector<int>{IDS_ERP_CHANGE_NOT_IN_DATABASE});
    EXPECT_TRUE(da.Holds().LastStepNotStored("A1"));
}

// Whether the kept session still holds its orders, asked in either dialect.
TEST_F(OrderHoldFixture, TheKeptSessionSaysWhetherItStillHoldsItsOrders)
{
    auto check = Check();
    const long a2 = COrderHold::LockId("A2");
    for (CDataAccess* planner : {&da, &ora}) {
        CDbError error;
        EXPECT_TRUE(planner->Holds().Locks().StillHeld(error)) << "nothing held";
        const COrderHold held(*planner, "A2");
        ASSERT_EQ(held.State(), EOrderHold::kHeld) << ErrLog();
        EXPECT_TRUE(planner->Holds().Locks().StillHeld(error)) << error.text << ErrLog();
        ASSERT_TRUE(EndBackend(check, LockHolder(check, a2), a2));
        EXPECT_FALSE(planner->Holds().Locks().StillHeld(error));
        EXPECT_FALSE(planner->Holds().Locks().StillHeld(error)) << "lost for good, also once asked";
    }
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
    ASSERT_TRUE(da.Holds().LastStepNotStored("A1"));
    ASSERT_TRUE(da.Holds().LastStepNotStored("A2"));
    da.Holds().ForgetUnstoredStep(" A1");
    EXPECT_FALSE(da.Holds().LastStepNotStored("A1"));
    EXPECT_TRUE(da.Holds().LastStepNotStored("A2"));
    da.Holds().ForgetUnstoredSteps();
    EXPECT_FALSE(da.Holds().LastStepNotStored("A2"));
}

// A write-back that failed after the ERP accepted, or an ERP result that
// could not be read, leaves the held orders to be brought in line with the
// ERP, with no call of theirs still to come; an order not held is not
// known. Every unanswered call of an order is kept, in the order it was
// made, and an order noted again after the catch-up read it is not
// forgotten by that read.
TEST_F(OrderHoldFixture, AFailedWriteBackLeavesTheHeldOrderToBeBroughtInLine)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta) VALUES ('A1', 5), ('A2', 5), ('A3', 5)"));
    FailWrites("tssoc200_audit", "TRUE");
    COrderRecord a1, a3;
    a1.orno = "A1";
    a3.orno = "A3";
    {
        const COrderHold held(da, "A1");
        EXPECT_FALSE(da.Update(a1));
    }
    {
        const COrderHold held(da, "A2");
        da.ReportErpResultNotRead();
    }
    EXPECT_FALSE(da.Update(a3));
    const auto behind = da.Holds().OrdersBehindErp();
    ASSERT_EQ(behind.size(), 2u);
    ASSERT_EQ(behind.count("A1"), 1u);
    ASSERT_EQ(behind.count("A2"), 1u);
    EXPECT_TRUE(behind.at("A1").calls.empty());
    EXPECT_TRUE(behind.at("A2").calls.empty());
    EXPECT_TRUE(da.Holds().IsBehindErp(" A1"));
    EXPECT_TRUE(da.Holds().IsBehindErp("A2"));
    EXPECT_FALSE(da.Holds().IsBehindErp("A3"));

    const auto later = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    da.Holds().NoteBehindErp("A1 ", CHoldBook::SUnansweredCall{SStepAsked{"A1", 0, "E2", 100}, later});
    da.Holds().NoteBehindErp("A1", CHoldBook::SUnansweredCall{SStepAsked{"A1", 0, "E3", 200}, later});
    const std::uint64_t read = da.Holds().OrdersBehindErp().at("A1").noted;
    {
        const COrderHold held(da, "A1");
        EXPECT_FALSE(da.Update(a1));
    }
    const CHoldBook::SBehindErp kept = da.Holds().OrdersBehindErp().at("A1");
    ASSERT_EQ(kept.calls.size(), 2u);
    EXPECT_EQ(kept.calls[0].asked->emno, "E2");
    EXPECT_EQ(kept.calls[1].asked->emno, "E3");
    EXPECT_EQ(kept.calls[1].lateUntil, later);
    EXPECT_FALSE(da.Holds().ForgetBehindErp("A1", read)) << "noted again since the read";
    EXPECT_TRUE(da.Holds().IsBehindErp("A1"));
    EXPECT_TRUE(da.Holds().ForgetBehindErp(" A1", kept.noted));
    EXPECT_TRUE(da.Holds().ForgetBehindErp("A2", behind.at("A2").noted));
    EXPECT_TRUE(da.Holds().OrdersBehindErp().empty());
}

// A held step asks the ERP for the order on the row its check read under the
// hold, without reading it again; a write since, the hold's end, or an order
// not held makes it read again. Another planner's change outside any hold is
// what the read must then show.
TEST_F(OrderHoldFixture, AHeldRowServesTheStepUntilAWriteOrTheHoldsEnd)
{
    auto check = Check();
    ASSERT_TRUE(check.Exec("INSERT INTO tssoc200 (orno, osta, emno) VALUES ('A1', 5, 'E1'), ('A2', 5, 'E1')"));
    const auto reads = [&](const std::string& orno) {
        COrderRecord order;
        order.orno = orno;
        const std::size_t before = seen.size();
        EXPECT_TRUE(da.GetHeldOrder(&order)) << orno << ErrLog();
        return std::pair(Trim(order.emno), seen.size() - before);
    };
    {
        const COrderHold held(da, "A1");
        ASSERT_EQ(held.State(), EOrderHold::kHeld) << ErrLog();
        EXPECT_EQ(reads("A1"), std::pair(std::string("E1"), std::size_t{1})) << "nothing read under the hold yet";
        EXPECT_EQ(reads("A1"), std::pair(std::string("E1"), std::size_t{0}));
        EXPECT_EQ(reads(" A1 "), std::pair(std::string("E1"), std::size_t{0})) << "blanks around it do not count";
        EXPECT_EQ(reads("A2"), std::pair(std::string("E1"), std::size_t{1})) << "not held";
        EXPECT_EQ(reads("A2"), std::pair(std::string("E1"), std::size_t{1}));

        COrderRecord a1;
        a1.orno = "A1";
        ASSERT_TRUE(da.GetOrder(&a1));
        a1.emno = "E2";
        ASSERT_TRUE(da.Update(a1)) << ErrLog();
        EXPECT_EQ(reads("A1"), std::pair(std::string("E2"), std::size_t{1})) << "written since";
        EXPECT_EQ(reads("A1"), std::pair(std::string("E2"), std::size_t{0}));
    }
    ASSERT_TRUE(check.Exec("UPDATE tssoc200 SET emno = 'E3' WHERE orno = 'A1'"));
    EXPECT_EQ(reads("A1"), std::pair(std::string("E3"), std::size_t{1})) << "the hold has ended";
    const COrderHold again(da, "A1");
    EXPECT_EQ(reads("A1"), std::pair(std::string("E3"), std::size_t{1})) << "a new hold reads anew";
}

namespace {

// The waits of the steps under test, counted; each pause first runs onPause.
class CCountedWaits : public ui::IWaitHost {
public:
    CCountedWaits() { ui::InstallWaitHost(this); }
    ~CCountedWaits() { ui::ClearWaitHost(this); }
    CCountedWaits(const CCountedWaits&) = delete;
    CCountedWaits& operator=(const CCountedWaits&) = delete;

    std::unique_ptr<ui::CWaitPause> BeginWait(ui::EWaitFor what) override
    {
        waits.push_back(what);
        return std::make_unique<CPause>(*this);
    }

    std::vector<ui::EWaitFor> waits;
    int pauses = 0;
    std::function<void()> onPause;

private:
    class CPause : public ui::CWaitPause {
    public:
        explicit CPause(CCountedWaits& host) : m_host(host) {}
        void Pause(std::chrono::milliseconds pace) override
        {
            ++m_host.pauses;
            if (m_host.onPause) m_host.onPause();
            std::this_thread::sleep_for(pace);
        }

    private:
        CCountedWaits& m_host;
    };
};

// A hold of the order kept on a thread of its own until Release.
class CHoldOnThread {
public:
    CHoldOnThread(CDataAccess& data, std::string orno, EHoldKind kind)
    {
        std::promise<EOrderHold> taken;
        std::future<EOrderHold> state = taken.get_future();
        m_thread = std::thread([&data, orno = std::move(orno), kind, taken = std::move(taken),
                                release = m_release.get_future().share()]() mutable {
            COrderHold hold(data, orno, kind);
            taken.set_value(hold.State());
            release.wait();
        });
        m_state = state.get();
    }
    ~CHoldOnThread() { Release(); }
    CHoldOnThread(const CHoldOnThread&) = delete;
    CHoldOnThread& operator=(const CHoldOnThread&) = delete;

    EOrderHold State() const { return m_state; }
    void Release()
    {
        if (!m_thread.joinable()) return;
        m_release.set_value();
        m_thread.join();
    }

private:
    std::promise<void> m_release;
    std::thread m_thread;
    EOrderHold m_state = EOrderHold::kUnread;
};

} // namespace

// The catch-up's hold (a background one) and a planner's step's are told
// apart by whoever is refused the order, in either dialect: a step refused
// by the catch-up is not refused by another planner, and neither kind of
// refusal leaves a lock behind.
TEST_F(OrderHoldFixture, ABackgroundHoldIsToldApartFromAStepsByWhoeverIsRefused)
{
    struct SCase {
        EHoldKind holder;
        EHoldKind asker;
        EOrderHold seen;
    };
    const SCase cases[] = {
        {EHoldKind::kStep, EHoldKind::kStep, EOrderHold::kHeldElsewhere},
        {EHoldKind::kBackground, EHoldKind::kStep, EOrderHold::kHeldByFollow},
        {EHoldKind::kStep, EHoldKind::kBackground, EOrderHold::kHeldElsewhere},
        {EHoldKind::kBackground, EHoldKind::kBackground, EOrderHold::kHeldByFollow},
    };
    auto check = Check();
    const long order = COrderHold::LockId("A1");
    const long follow = COrderHold::FollowLockId("A1");
    EXPECT_NE(order, follow);
    EXPECT_EQ(follow, COrderHold::FollowLockId(" A1 "));
    EXPECT_LE(follow, 1073741823);
    for (const SCase& c : cases) {
        for (const bool oracleHolds : {false, true}) {
            CDataAccess& holder = oracleHolds ? ora : da;
            CDataAccess& asker = oracleHolds ? da : ora;
            const std::string name = std::string(c.holder == EHoldKind::kStep ? "step" : "background") + " held, " +
                                     (c.asker == EHoldKind::kStep ? "step" : "background") + " asked, " +
                                     (oracleHolds ? "Oracle" : "SQL Server") + " holds";
            {
                const COrderHold held(holder, "A1", c.holder);
                ASSERT_EQ(held.State(), EOrderHold::kHeld) << name << ErrLog();
                const std::string pid = LockHolder(check, order);
                EXPECT_EQ(LockHolder(check, follow), c.holder == EHoldKind::kBackground ? pid : "") << name;
                // Asked once, without the wait of a step's COrderHold.
                EXPECT_EQ(asker.Holds().Locks().Take("A1", c.asker), c.seen) << name;
                EXPECT_EQ(LockHolder(check, order), pid) << name;
                EXPECT_EQ(LockHolder(check, follow), c.holder == EHoldKind::kBackground ? pid : "") << name;
            }
            EXPECT_EQ(LockHolder(check, order), "") << name;
            EXPECT_EQ(LockHolder(check, follow), "") << name;
            const COrderHold after(asker, "A1", c.asker);
            EXPECT_EQ(after.State(), EOrderHold::kHeld) << name;
        }
    }
    EXPECT_EQ(ErrLog(), "");
}

// A background hold whose session the server ended is had again on a new
// one with its mark, in either dialect: a step refused the order meanwhile
// waits behind the follow, not told that another planner holds it.
TEST_F(OrderHoldFixture, ABackgroundHoldTakenAgainAfterItsSessionWasLostKeepsItsMark)
{
    auto check = Check();
    const long order = COrderHold::LockId("A1");
    const long follow = COrderHold::FollowLockId("A1");
    for (const bool oracleHolds : {false, true}) {
        CDataAccess& holder = oracleHolds ? ora : da;
        CDataAccess& asker = oracleHolds ? da : ora;
        const char* name = oracleHolds ? "Oracle holds" : "SQL Server holds";
        {
            const COrderHold held(holder, "A1", EHoldKind::kBackground);
            ASSERT_EQ(held.State(), EOrderHold::kHeld) << name << ErrLog();
            const std::string lost = LockHolder(check, order);
            ASSERT_TRUE(EndBackend(check, lost, order)) << name;
            // As a write group finds it before its commit.
            CDbError error;
            ASSERT_FALSE(holder.Holds().Locks().StillHeld(error)) << name;
            ASSERT_TRUE(holder.Holds().Locks().TakeAgain(COrderLocks::kTakeAgainWait)) << name << ErrLog();
            const std::string again = LockHolder(check, order);
            EXPECT_NE(again, "") << name;
            EXPECT_NE(again, lost) << name;
            EXPECT_EQ(LockHolder(check, follow), again) << name;
            EXPECT_EQ(asker.Holds().Locks().Take("A1", EHoldKind::kStep), EOrderHold::kHeldByFollow) << name;
        }
        EXPECT_EQ(LockHolder(check, order), "") << name;
        EXPECT_EQ(LockHolder(check, follow), "") << name;
    }
}

// A step refused by a background hold asks again at a pace, through the
// process's wait host (the window's, in the program), and holds the order
// once the background hold has ended; one that outlasts the step's wait
// refuses it as held by the background follow, not by another planner.
TEST_F(OrderHoldFixture, AStepWaitsForABackgroundHoldAndHoldsTheOrderOnceItEnds)
{
    CCountedWaits waits;
    {
        CHoldOnThread background(ora, "A1", EHoldKind::kBackground);
        ASSERT_EQ(background.State(), EOrderHold::kHeld) << ErrLog();
        waits.onPause = [&] {
            if (waits.pauses == 2) background.Release();
        };
        const COrderHold step(da, "A1");
        EXPECT_EQ(step.State(), EOrderHold::kHeld) << ErrLog();
        EXPECT_GE(waits.pauses, 2);
        EXPECT_EQ(waits.waits, std::vector<ui::EWaitFor>{ui::EWaitFor::kDatabase});
    }
    waits.onPause = {};
    waits.pauses = 0;
    {
        const CHoldOnThread background(ora, "A1", EHoldKind::kBackground);
        ASSERT_EQ(background.State(), EOrderHold::kHeld) << ErrLog();
        const auto started = std::chrono::steady_clock::now();
        const COrderHold step(da, "A1");
        EXPECT_EQ(step.State(), EOrderHold::kHeldByFollow);
        EXPECT_GE(std::chrono::steady_clock::now() - started, COrderHold::kFollowWait);
        EXPECT_GE(waits.pauses, 2);
    }
    EXPECT_EQ(ErrLog(), "");
}
