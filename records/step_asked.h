#pragma once
// What a re-planning call asked the ERP to do to an order: give its row
// (line 0) or one of its activity lines to an engineer from a start time.
// Once the ERP holds that, the call has nothing left to carry out.
#include <string>

struct SStepAsked {
    std::string orno;
    // 0: the order's own row.
    int acln = 0;
    // Blank: the step moved the work in time only.
    std::string emno;
    // Seconds since 1970, as the call sent it.
    long start = 0;
};
