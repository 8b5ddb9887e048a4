#pragma once
// The one reading of what the ERP answered to a call that asks it to change
// something. Every call answers with a number as text; which numbers mean
// "done" belongs to the road that made the call (0 for most, 0 and 10 for an
// activity placed on an engineer's row, 2 for a resumed order, ...). An
// answer that is blank or holds anything but one whole number reads as the
// "-1" of a call that could not run: never as a yes, whatever the road
// accepts.
#include <initializer_list>
#include <string_view>

class CErpReply {
public:
    // The ERP's usual yes, and the number of a call that could not run.
    static constexpr long kDone = 0;
    static constexpr long kCallFailed = -1;

    explicit CErpReply(std::string_view returnValue, std::initializer_list<long> acceptedCodes = {kDone});

    // The ERP answered one of the codes the road accepts.
    bool Accepted() const { return m_accepted; }
    // The number the ERP answered; kCallFailed when it gave none.
    long Code() const { return m_code; }
    // The call ran and the ERP answered a number of its own: for the roads
    // that take any answer but a failed call.
    bool Answered() const { return m_code != kCallFailed; }

private:
    long m_code = kCallFailed;
    bool m_accepted = false;
};
