#pragma once
// The ERP application server stand-in: the call time-out property and the
// execute method, which takes a library and a call text and answers the
// status, the error number, the return value and the call text with its
// output arguments filled in, all in one reply.
//
// Scripted mode. Without a script every call succeeds: status 0, error 0,
// return value "0", the call text handed back as it came. A scripted step
// for a function (the call text's function name, "rescheduleorder"; or "*")
// may set:
//   status=N error=N return=TEXT   the answer's fields
//   out.N=TEXT                     argument N of the returned text, quoted,
//                                  its double quotes doubled
//   text=TEXT                      the whole returned call text
// and the core's delay and drop. A delay longer than the server's call
// time-out ends the call after the time-out with status -10, unrun.
//
// Model mode. The answers come from a small in-memory ERP (CErpModel),
// which the calls change; a scripted step still overrides what it sets. The
// model keeps a call's change only when the answer sent says it was made
// (erpmodel::AnswerMeansDone): a scripted refusal leaves the model as it
// was, a scripted acceptance keeps what the model did.
#include <memory>
#include <mutex>

#include "standins/common/standin.h"
#include "standins/erp/erp_model.h"

class CErpStandinService : public standin::CStandinService {
public:
    static constexpr int kDefaultTimeoutMs = 600000;

    CErpStandinService() = default;
    // Model mode, answering from the model.
    explicit CErpStandinService(std::unique_ptr<CErpModel> model) : m_model(std::move(model)) {}

    std::string ScriptKey(const wire::CWireRequest& request) const override;
    standin::CStandinResult Execute(const wire::CWireRequest& request, const standin::CScriptStep* step) override;

    int Timeout() const;

private:
    standin::CStandinResult RunCall(const wire::CWireRequest& request, const standin::CScriptStep* step);

    std::unique_ptr<CErpModel> m_model;
    mutable std::mutex m_mutex;
    int m_nTimeout = kDefaultTimeoutMs;
};
