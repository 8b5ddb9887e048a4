#pragma once
// Another planner's hold on an order, taken and kept on a thread of its own
// as another planner's program would: a thread that holds an order keeps
// back its own tell-only boxes until its hold ends, so a hold taken on the
// test's thread would also keep back the 59904 the road under test shows.
#include "data/data_access.h"
#include "data/order_hold.h"

#include <future>
#include <string>
#include <thread>

namespace testsupport {

class COtherPlannerHold {
public:
    // data: the other planner's open data access, used only by the holding
    // thread until this object goes. kind kBackground: the other program's
    // catch-up with the ERP holds it.
    COtherPlannerHold(CDataAccess& data, std::string orno, EHoldKind kind = EHoldKind::kStep)
    {
        std::promise<EOrderHold> taken;
        std::future<EOrderHold> state = taken.get_future();
        m_thread = std::thread([&data, orno = std::move(orno), kind, taken = std::move(taken),
                                release = m_release.get_future()]() mutable {
            COrderHold hold(data, orno, kind);
            taken.set_value(hold.State());
            release.wait();
        });
        m_state = state.get();
    }
    ~COtherPlannerHold()
    {
        m_release.set_value();
        m_thread.join();
    }
    COtherPlannerHold(const COtherPlannerHold&) = delete;
    COtherPlannerHold& operator=(const COtherPlannerHold&) = delete;

    EOrderHold State() const { return m_state; }

private:
    std::promise<void> m_release;
    std::thread m_thread;
    EOrderHold m_state = EOrderHold::kUnread;
};

} // namespace testsupport
