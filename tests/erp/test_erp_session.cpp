// The ERP session against the ERP stand-in running as a real process.
#include "erp/erp_standin_fixture.h"
#include "support/test_time.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace erptest;

namespace {

const std::string kCall = "tsintdlltssoc.show.order.details(100,\"4711\", \"" + std::string(199, ' ') + "\")";
const std::string kLibrary = "otsintdlltssoc";

using ErpSession = ErpStandinTest;

} // namespace

TEST_F(ErpSession, ConnectResults)
{
    EXPECT_EQ(session.Connect("Not.Registered"), CErpAutomationSession::kNotRegistered);
    EXPECT_EQ(session.GetProgId(), "");
    // No ProgID given and none stored: "Vorn.Application".
    EXPECT_EQ(session.Connect(""), CErpAutomationSession::kConnected);
    EXPECT_EQ(session.GetProgId(), "Vorn.Application");
    // A live connection stays as it is, whatever ProgID is given.
    EXPECT_EQ(session.Connect("Other.Application"), CErpAutomationSession::kConnected);
    EXPECT_EQ(session.GetProgId(), "Vorn.Application");
    // That was a probe: a read of the time-out on the open connection.
    EXPECT_EQ(Calls(erpwire::kTimeoutGet).size(), 1u);

    EXPECT_EQ(session.Disconnect(), 0);
    EXPECT_EQ(session.Disconnect(), 1);
    EXPECT_EQ(session.Connect("Other.Application"), CErpAutomationSession::kConnected);
    EXPECT_EQ(session.GetProgId(), "Other.Application");
    // The stored ProgID is used next time.
    session.Disconnect();
    EXPECT_EQ(session.Connect(""), CErpAutomationSession::kConnected);
    EXPECT_EQ(session.GetProgId(), "Other.Application");

    standin.Stop();
    session.Disconnect();
    EXPECT_EQ(session.Connect(""), CErpAutomationSession::kCannotCreate);
    EXPECT_EQ(session.GetProgId(), "Other.Application");
}

TEST_F(ErpSession, ACallSendsLibraryAndTextAndReadsItsOutputs)
{
    CScriptStep step = Step("show.order.details");
    step.values["out.2"] = "ORDER\x01" "4711\x02" "det\"ail";
    step.values["return"] = "0";
    Script(step);

    EXPECT_EQ(session.CallFunction(kCall, kLibrary, session.m_nCallTimeout), 0);
    std::string details = "unchanged";
    EXPECT_EQ(session.GetOutputArgument(2, &details), kOutputRead);
    EXPECT_EQ(details, "ORDER\x01" "4711\x02" "det\"ail");
    std::string company;
    EXPECT_EQ(session.GetOutputArgument(0, &company), kOutputRead);
    EXPECT_EQ(company, "100");
    EXPECT_EQ(session.GetOutputArgument(3, &details), kOutputOutOfRange);
    EXPECT_EQ(session.GetReturnValue(), "0");
    EXPECT_EQ(session.GetStatus(), 0);
    EXPECT_EQ(session.hooks, (std::vector<std::string>{"succeeded " + kLibrary}));
    EXPECT_EQ(host.waitCursors.load(), 0);

    const auto calls = Executions();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{kLibrary, kCall}));
    EXPECT_EQ(calls[0].key, "show.order.details");
    EXPECT_FALSE(calls[0].id.empty());
    // The returned text doubles the quote inside the output.
    EXPECT_NE(session.GetReturnedCallText().find("det\"\"ail"), std::string::npos);
}

// A server (or a proxy) that answers a call twice: the copy is dropped, and
// every later call, its time-out requests included, reads its own outputs.
TEST_F(ErpSession, AnAnswerSentTwiceIsTakenOnce)
{
    CScriptStep first = Step("show.order.details");
    first.values["out.2"] = "FIRST";
    first.copies = 2;
    Script(first);
    CScriptStep second = Step("show.order.details");
    second.values["out.2"] = "SECOND";
    Script(second);

    std::string details;
    for (const char* expected : {"FIRST", "SECOND"}) {
        EXPECT_EQ(session.CallFunction(kCall, kLibrary, session.m_nCallTimeout), 0);
        EXPECT_EQ(session.GetOutputArgument(2, &details), kOutputRead);
        EXPECT_EQ(details, expected);
    }
    session.SetTimeout(45000);
    EXPECT_EQ(session.GetTimeout(), 45000);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, session.m_nCallTimeout), 0);
    EXPECT_EQ(session.GetOutputArgument(2, &details), kOutputRead);
    EXPECT_EQ(details, std::string(199, ' '));  // unscripted: the argument as sent
    EXPECT_EQ(TimesRun(Executions()), 3);
}

TEST_F(ErpSession, TheCallTimeOutIsPutForTheCallAndPutBack)
{
    session.SetTimeout(45000);
    EXPECT_EQ(session.GetTimeout(), 45000);
    standin.Control().ClearCalls();

    const auto sequenceOfCalls = [this] {
        std::vector<std::string> sequence;
        for (const auto& c : Calls())
            sequence.push_back(c.verb + (c.args.empty() || c.verb == erpwire::kExecute ? "" : " " + c.args[0]));
        standin.Control().ClearCalls();
        return sequence;
    };
    // The probe's read is the time-out to put back: it is not read twice.
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
    EXPECT_EQ(sequenceOfCalls(), (std::vector<std::string>{"app.timeout.get", "app.timeout.put 600000", "app.execute",
                                                           "app.timeout.put 45000"}));
    EXPECT_EQ(session.GetTimeout(), 45000);
    standin.Control().ClearCalls();

    // A server that has the call's time-out already is left as it is.
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 45000), 0);
    EXPECT_EQ(sequenceOfCalls(), (std::vector<std::string>{"app.timeout.get", "app.execute"}));

    // A fresh connection is not probed: its time-out is read before it is put.
    session.Disconnect();
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
    EXPECT_EQ(sequenceOfCalls(), (std::vector<std::string>{"app.timeout.get", "app.timeout.put 600000", "app.execute",
                                                           "app.timeout.put 45000"}));
    EXPECT_EQ(session.GetTimeout(), 45000);
    std::vector<std::string> sequence;

    // A negative time-out leaves the server's alone: only the probe reads it.
    standin.Control().ClearCalls();
    CErpRequest request(kCall, "", -1);
    EXPECT_EQ(session.Execute(&request), 0);
    sequence.clear();
    for (const auto& c : Calls()) sequence.push_back(c.verb);
    EXPECT_EQ(sequence, (std::vector<std::string>{"app.timeout.get", "app.execute"}));
    // An empty library is the default one.
    EXPECT_EQ(Executions()[0].args[0], "otssocdll2705");
    EXPECT_EQ(request.m_nStatus, 0);
    EXPECT_EQ(request.m_strReturnValue, "0");
    EXPECT_EQ(request.m_strReturnedCallText, kCall);
}

TEST_F(ErpSession, ReconnectsSilentlyAfterTheServerWasRestarted)
{
    ASSERT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
    standin.Kill();
    ASSERT_TRUE(standin.Start()) << standin.Error();
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
    EXPECT_TRUE(host.messages.empty());
    // The probe found the stale connection: no retry was needed.
    EXPECT_EQ(session.hooks, (std::vector<std::string>{"succeeded " + kLibrary, "succeeded " + kLibrary}));
    EXPECT_EQ(Executions().size(), 1u);
}

TEST_F(ErpSession, WithTheServerDownACallFailsWithMinus20AndNoMessage)
{
    CScriptStep step = Step("show.order.details");
    step.values["out.2"] = "FIRST";
    Script(step);
    ASSERT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
    std::string details;
    ASSERT_EQ(session.GetOutputArgument(2, &details), kOutputRead);
    ASSERT_EQ(details, "FIRST");
    session.hooks.clear();

    standin.Kill();
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), -20);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(session.hooks.empty());
    // Nothing of the previous call is left to read as this call's success.
    EXPECT_EQ(session.GetReturnValue(), "-1");
    EXPECT_EQ(session.GetReturnedCallText(), "");
    details = "caller's value";
    EXPECT_EQ(session.GetOutputArgument(2, &details), kOutputOutOfRange);
    EXPECT_EQ(details, "caller's value");
    EXPECT_EQ(session.GetTimeout(), -1);
}

TEST_F(ErpSession, DropBeforeExecuteRetriesOnceAndSucceeds)
{
    CScriptStep step = Step("show.order.details");
    step.drop = CScriptStep::DropBefore;
    Script(step);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
    EXPECT_EQ(session.hooks, (std::vector<std::string>{"retry 1", "succeeded " + kLibrary}));
    EXPECT_TRUE(host.messages.empty());
    const auto calls = Executions();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].outcome, standin::outcome::kDropped);
    EXPECT_EQ(calls[1].outcome, standin::outcome::kExecuted);
    EXPECT_EQ(calls[0].id, calls[1].id);
    EXPECT_NE(calls[0].connection, calls[1].connection);
}

TEST_F(ErpSession, DropAfterExecuteRunsTheCallOnce)
{
    CScriptStep step = Step("show.order.details");
    step.drop = CScriptStep::DropAfter;
    step.values["out.2"] = "DONE";
    Script(step);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
    std::string details;
    EXPECT_EQ(session.GetOutputArgument(2, &details), kOutputRead);
    EXPECT_EQ(details, "DONE");
    EXPECT_EQ(session.hooks, (std::vector<std::string>{"retry 1", "succeeded " + kLibrary}));

    const auto calls = Executions();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(TimesRun(calls), 1);
    EXPECT_EQ(calls[0].outcome, standin::outcome::kExecutedDropped);
    EXPECT_EQ(calls[1].outcome, standin::outcome::kCached);
    EXPECT_EQ(calls[0].id, calls[1].id);

    // The next call is a new call with a new id.
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
    const auto after = Executions();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after[2].id, after[0].id);
    EXPECT_EQ(TimesRun(after), 2);
}

TEST_F(ErpSession, DroppedTwiceShowsOneLostConnectionMessage)
{
    CScriptStep step = Step("show.order.details");
    step.drop = CScriptStep::DropBefore;
    step.times = 2;
    Script(step);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), -20);
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Lost connection with server. Can not perform operation."}));
    EXPECT_EQ(session.hooks, (std::vector<std::string>{"retry 1", "lost", "failed -20"}));
    EXPECT_EQ(Executions().size(), 2u);
    EXPECT_EQ(TimesRun(Executions()), 0);
    EXPECT_EQ(session.GetReturnValue(), "-1");
    EXPECT_FALSE(session.IsConnected());
    // The session recovers on the next call.
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
}

TEST_F(ErpSession, ARetryThatCannotReconnectLosesTheConnection)
{
    ASSERT_EQ(session.Connect(""), 0);
    // The server goes away between the probe and the call: the probe is
    // slowed down so that the kill lands after it.
    CScriptStep slowProbe = Step(erpwire::kTimeoutGet);
    slowProbe.delayMs = 300;
    Script(slowProbe);
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        standin.Kill();
    });
    const int status = session.CallFunction(kCall, kLibrary, -1);
    killer.join();
    EXPECT_EQ(status, -20);
    // Either the probe itself failed (no message) or the call did and the
    // reconnect failed (one message); never more than one message.
    EXPECT_LE(host.messages.size(), 1u);
    EXPECT_EQ(session.GetReturnValue(), "-1");
}

TEST_F(ErpSession, ADelayPastTheTimeOutGivesMinus10WithTheTimeOutHookThenTheFailureHook)
{
    CScriptStep step = Step("show.order.details");
    step.delayMs = 5000;
    Script(step);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 200), -10);
    // The server ends a call at the time-out it holds: the call's 200 ms
    // was put before it ran, not the step's five seconds waited out.
    std::vector<std::string> puts;
    for (const auto& call : Calls())
        if (call.verb == erpwire::kExecute || call.verb == erpwire::kTimeoutPut)
            puts.push_back(call.verb == erpwire::kExecute ? "execute" : call.args.at(0));
    EXPECT_EQ(puts, (std::vector<std::string>{"200", "execute", "600000"}));
    EXPECT_EQ(session.hooks, (std::vector<std::string>{"timed out 200", "failed -10"}));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(session.GetReturnValue(), "-1");
    EXPECT_EQ(TimesRun(Executions()), 0);
    EXPECT_EQ(Executions()[0].outcome, standin::outcome::kTimedOut);
    // The server's own time-out is back.
    EXPECT_EQ(session.GetTimeout(), 600000);
}

TEST_F(ErpSession, AServerFailureNeverReadsAsSuccess)
{
    CScriptStep step = Step("show.order.details");
    step.values["status"] = "-1";
    step.values["return"] = "0";
    Script(step);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), -1);
    EXPECT_EQ(session.GetReturnValue(), "-1");
    EXPECT_EQ(session.hooks, (std::vector<std::string>{"failed -1"}));

    session.hooks.clear();
    step.values["status"] = "3";
    Script(step);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), 3);
    EXPECT_EQ(session.GetReturnValue(), "-1");
    EXPECT_EQ(session.hooks, (std::vector<std::string>{"failed 3"}));
}

TEST_F(ErpSession, ARefusedRequestIsAFailureNotACrash)
{
    // Outputs the call text does not have: the stand-in refuses the request.
    CScriptStep step = Step("show.order.details");
    step.values["out.9"] = "x";
    Script(step);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), -30);
    EXPECT_EQ(session.GetReturnValue(), "-1");
    EXPECT_EQ(session.GetReturnedCallText(), "");
    EXPECT_EQ(session.hooks, (std::vector<std::string>{"failed -30"}));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
}

TEST_F(ErpSession, AReturnedTextEndingInsideQuotesCannotBeRead)
{
    CScriptStep step = Step("show.order.details");
    step.values["text"] = "tsintdlltssoc.show.order.details(100,\"4711\",\"unterminated";
    Script(step);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
    std::string value = "kept";
    EXPECT_EQ(session.GetOutputArgument(0, &value), kOutputUnreadable);
    EXPECT_EQ(session.GetOutputArgument(2, &value), kOutputUnreadable);
    EXPECT_EQ(value, "kept");
}

TEST_F(ErpSession, ASlowProbeCountsAsAStaleConnection)
{
    session.SetProbeTimeout(200);
    ASSERT_EQ(session.Connect(""), 0);
    CScriptStep step = Step(erpwire::kTimeoutGet);
    step.delayMs = 1000;
    Script(step);
    standin.Control().ClearCalls();
    EXPECT_EQ(session.Connect(""), 0);
    EXPECT_TRUE(session.IsConnected());
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, -1), 0);
    // The probe was given up, not waited out: a probe answered late would
    // have kept its connection, and the call went on a new one.
    const auto probes = Calls(erpwire::kTimeoutGet);
    const auto executions = Executions();
    ASSERT_FALSE(probes.empty());
    ASSERT_EQ(executions.size(), 1u);
    EXPECT_NE(executions[0].connection, probes[0].connection);
}

TEST_F(ErpSession, ThreadsShareTheSessionAndEachReadsItsOwnOutputs)
{
    // Each call echoes its own marker; a thread must read back its own,
    // never the other thread's call text.
    constexpr int kCalls = 40;
    std::atomic<int> mismatches{0};
    auto worker = [&](const std::string& name) {
        for (int i = 0; i < kCalls; ++i) {
            const std::string marker = name + std::to_string(i);
            CErpCallLock lock(session);
            session.CallFunction("tsintdlltssoc.echo(100,\"" + marker + "\")", kLibrary, 600000);
            std::string out;
            if (session.GetOutputArgument(1, &out) != kOutputRead || out != marker) ++mismatches;
        }
    };
    std::thread a(worker, "a"), b(worker, "b");
    a.join();
    b.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(static_cast<int>(Executions().size()), 2 * kCalls);
}

TEST_F(ErpSession, TheLostConnectionMessageIsShownWithTheLockReleased)
{
    // The message may wait for the GUI thread; the GUI thread may itself be
    // waiting for the session. So the message must come after the lock is
    // released, also when a caller holds the lock across call and outputs.
    CScriptStep step = Step("show.order.details");
    step.drop = CScriptStep::DropBefore;
    step.times = 2;
    Script(step);
    bool otherThreadGotIn = false;
    host.onMessage = [&] {
        auto other = std::async(std::launch::async, [&] { return session.GetStatus(); });
        otherThreadGotIn =
            other.wait_for(testsupport::ScaledTimeout(std::chrono::seconds(5))) == std::future_status::ready;
    };
    {
        CErpCallLock lock(session);
        EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), -20);
        std::string out = "kept";
        EXPECT_EQ(session.GetOutputArgument(2, &out), kOutputOutOfRange);
        EXPECT_TRUE(host.messages.empty());
    }
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(otherThreadGotIn);
}

// The start's limit: no wait outlasts it, whatever the call's own time-out,
// a server that does not answer in time is named, and without the limit the
// same call waits for its answer again.
TEST_F(ErpSession, AWaitLimitBoundsTheCallAndNamesTheServerThatDidNotAnswer)
{
    session.SetWaitLimit(300);
    ASSERT_EQ(session.Connect(""), CErpAutomationSession::kConnected);
    CScriptStep step = Step("show.order.details");
    step.delayMs = 3000;
    Script(step);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), -20);
    EXPECT_EQ(session.ConnectFault(), standin.Folder().File("classes.ini") + ": [Vorn.Application] endpoint \"" +
                                          standin.Endpoint() + "\" does not answer (no answer within the time-out)");
    EXPECT_EQ(session.EndpointOf(""), standin.Endpoint());

    session.SetWaitLimit(0);
    step.delayMs = 600;
    Script(step);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
    EXPECT_EQ(session.ConnectFault(), "");
}

// A call that went out and was never answered may have run: the session
// tells it apart from one never sent, to the thread that made it, and the
// host may use the wait meanwhile.
TEST_F(ErpSession, ACallSentAndNeverAnsweredIsToldApartFromOneNeverSent)
{
    session.SetWaitLimit(400);
    ASSERT_EQ(session.Connect(""), CErpAutomationSession::kConnected);
    CScriptStep step = Step("show.order.details");
    step.delayMs = 3000;
    Script(step);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), -20);
    EXPECT_TRUE(session.LastCallUnanswered());
    EXPECT_EQ(host.lostAnswers, 1);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_GE(host.ticks.load(), 4);
    EXPECT_FALSE(std::async(std::launch::async, [&] { return session.LastCallUnanswered(); }).get());

    session.SetWaitLimit(0);
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), 0);
    EXPECT_FALSE(session.LastCallUnanswered());

    standin.Kill();
    EXPECT_EQ(session.CallFunction(kCall, kLibrary, 600000), -20);
    EXPECT_FALSE(session.LastCallUnanswered());
    EXPECT_EQ(host.lostAnswers, 1);
}
