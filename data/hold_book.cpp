// What a data access knows of its planner's held orders (hold_book.h).
#include "data/hold_book.h"

#include "records/convert.h"

#include <utility>

CHoldBook::CHoldBook(CDataAccess& data) : m_locks(data) {}

void CHoldBook::NoteOrderHeld(const std::string& orno, bool held)
{
    std::lock_guard lock(m_mutex);
    // A step that writes several groups is stored only when all of them
    // are: a later group's success does not clear an earlier one's failure.
    if (held) {
        m_heldOrders.insert(Trim(orno));
        // Each hold starts without a failure of its own, but an older mark in m_unstoredOrders
        // stays until a group is stored or the order is forgotten there.
        m_failedWhileHeld.erase(Trim(orno));
    } else {
        m_heldOrders.erase(Trim(orno));
    }
    // A row read before the hold, or during an earlier one, may be another
    // planner's since.
    m_heldRows.erase(Trim(orno));
}

// The row is copied, so the caller's shape need not outlive the call.
void CHoldBook::KeepHeldRow(const std::string& orno, const COrderColumnsBinding* shape, std::uint64_t executed)
{
    std::lock_guard lock(m_mutex);
    const std::string key = Trim(orno);
    if (!shape || !m_heldOrders.contains(key)) {
        m_heldRows.erase(key);
        return;
    }
    m_heldRows.insert_or_assign(key, SHeldRow{*shape, executed});
}

// The counts must be equal: a row kept at 41 is refused at 42, and order is then left untouched.
bool CHoldBook::HeldRow(const std::string& orno, COrderRecord& order, std::uint64_t executedNow) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_heldRows.find(Trim(orno));
    if (it == m_heldRows.end() || it->second.executed != executedNow) return false;
    order.FromBinding(it->second.shape);
    return true;
}

bool CHoldBook::OrderHeld(const std::string& orno) const
{
    std::lock_guard lock(m_mutex);
    return m_heldOrders.contains(Trim(orno));
}

bool CHoldBook::LastStepNotStored(const std::string& orno) const
{
    std::lock_guard lock(m_mutex);
    return m_unstoredOrders.contains(Trim(orno));
}

void CHoldBook::ForgetUnstoredStep(const std::string& orno)
{
    std::lock_guard lock(m_mutex);
    m_unstoredOrders.erase(Trim(orno));
}

void CHoldBook::ForgetUnstoredSteps()
{
    std::lock_guard lock(m_mutex);
    m_unstoredOrders.clear();
}

// If a hold's first group fails and its second succeeds, the order is in m_failedWhileHeld and
// keeps its mark. Under a new hold, one stored group clears it.
void CHoldBook::MarkHeldOrdersStored()
{
    std::lock_guard lock(m_mutex);
    for (const std::string& orno : m_heldOrders)
        if (!m_failedWhileHeld.contains(orno)) m_unstoredOrders.erase(orno);
}

// Two sets, because they end differently: m_unstoredOrders outlasts the hold, m_failedWhileHeld is
// reset when the order is next held.
void CHoldBook::MarkHeldOrdersNotStored()
{
    std::lock_guard lock(m_mutex);
    for (const std::string& orno : m_heldOrders) {
        m_unstoredOrders.insert(orno);
        m_failedWhileHeld.insert(orno);
    }
}

std::vector<std::string> CHoldBook::HeldOrders() const
{
    std::lock_guard lock(m_mutex);
    return {m_heldOrders.begin(), m_heldOrders.end()};
}

// The caller must already hold m_mutex. A first note creates the entry and brings its count to 1.
void CHoldBook::NoteBehindErpLocked(const std::string& orno, std::optional<SUnansweredCall> call)
{
    SBehindErp& behind = m_behindErp[Trim(orno)];
    ++behind.noted;
    if (call) behind.calls.push_back(std::move(*call));
}

void CHoldBook::NoteBehindErp(const std::string& orno, std::optional<SUnansweredCall> call)
{
    std::lock_guard lock(m_mutex);
    NoteBehindErpLocked(orno, std::move(call));
}

// Uses the Locked form because m_mutex is not recursive: calling NoteBehindErp here would lock it
// twice.
void CHoldBook::NoteHeldOrdersBehindErp()
{
    std::lock_guard lock(m_mutex);
    for (const std::string& orno : m_heldOrders) NoteBehindErpLocked(orno, std::nullopt);
}

bool CHoldBook::IsBehindErp(const std::string& orno) const
{
    std::lock_guard lock(m_mutex);
    return m_behindErp.contains(Trim(orno));
}

// Returns a copy, so the caller can work through the orders without the lock while new notes
// arrive.
std::map<std::string, CHoldBook::SBehindErp> CHoldBook::OrdersBehindErp() const
{
    std::lock_guard lock(m_mutex);
    return m_behindErp;
}

// If the caller read the order at count 2 and another note made it 3, passing 2 returns false and
// the entry stays with all its calls. An order not remembered also gives false.
bool CHoldBook::ForgetBehindErp(const std::string& orno, std::uint64_t noted)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_behindErp.find(Trim(orno));
    if (it == m_behindErp.end() || it->second.noted != noted) return false;
    m_behindErp.erase(it);
    return true;
}
