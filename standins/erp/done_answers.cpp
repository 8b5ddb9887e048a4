#include "standins/erp/done_answers.h"

#include "erp/call_text.h"
#include "erp/erp_reply.h"
#include "records/convert.h"

#include <span>

namespace erpmodel {

namespace {

// The answers the board's roads accept from the function, taken together:
// an answer one road refuses and another takes as done was still done by
// the ERP.
std::span<const long> DoneAnswers(const std::string& callText)
{
    const std::string function = CallTextFunction(callText);
    if (function == "rescheduleactivity") return kActivityOnEngineerRowPlaced;
    if (function == "releaseactivity") return kActivityReleaseAccepted;
    if (function == "Remove.engineerforactivity") return kActivityRemovalAccepted;
    if (function == "interruptorder") {
        // It answers the order's flag after the call: the flag it was asked for.
        const CCallTextTokens tokens(callText);
        const char* flag = tokens.GetArgument(3);
        if (flag && StrToInt(flag) != 0) return kOrderInterrupted;
        return kDroppedOrderResumed;
    }
    return kChangeDone;
}

} // namespace

bool AnswerMeansDone(const std::string& callText, int status, const std::string& returnValue)
{
    if (status != 0) return false;
    return CErpReply(returnValue, DoneAnswers(callText)).Accepted();
}

} // namespace erpmodel
