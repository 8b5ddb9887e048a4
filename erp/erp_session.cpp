#include "erp/erp_session.h"

#include <cstring>
#include <optional>
#include <utility>

namespace {

const char* const kVersion6Libraries[7] = {
    "tsintdlltssoc", "tsintdlltsbsc", "tsintdlltsmdm", "tsintdlltsspc",
    "tsintdlltsclm", "tsintdlltcccp", "tsintdllbptmm",
};
const char* kVersion5Library = "tsintdll400021";

// What a re-planning builder said its call asks, and what the last call of
// this thread asked; a thread may run calls on more than one session.
struct SThreadAsked {
    const CErpSession* session = nullptr;
    std::optional<SStepAsked> next;
    std::optional<SStepAsked> last;
};
thread_local SThreadAsked t_asked;

} // namespace

CErpSession::CErpSession() = default;

CErpSession::~CErpSession()
{
    // Disconnect while this class's overrides still exist.
    Disconnect();
}

void CErpSession::SetHost(IErpSessionHost* host)
{
    CErpCallLock lock(*this);
    m_pHost = host;
}

void CErpSession::SetCompany(int company)
{
    CErpCallLock lock(*this);
    m_nCompany = company;
}

int CErpSession::GetCompany() const
{
    CErpCallLock lock(*this);
    return m_nCompany;
}

void CErpSession::SetVersion(const std::string& version)
{
    CErpCallLock lock(*this);
    m_strVersion = version;
    const bool six = version == VersionText(6);
    for (size_t i = 0; i < m_szLibrary.size(); ++i) m_szLibrary[i] = six ? kVersion6Libraries[i] : kVersion5Library;
}

bool CErpSession::IsVersion5() const
{
    return GetVersion() == VersionText(5);
}

bool CErpSession::IsVersion6() const
{
    return GetVersion() == VersionText(6);
}

std::string CErpSession::GetLibrary(int role) const
{
    CErpCallLock lock(*this);
    if (role < 1 || role > static_cast<int>(m_szLibrary.size())) return std::string();
    return m_szLibrary[static_cast<size_t>(role - 1)];
}

void CErpSession::Asking(SStepAsked asked)
{
    t_asked.session = this;
    t_asked.next = std::move(asked);
}

std::optional<SStepAsked> CErpSession::LastStepAsked() const
{
    return t_asked.session == this ? t_asked.last : std::nullopt;
}

int CErpSession::Execute(CErpRequest* request)
{
    // Only the call its builder named it for asks it.
    if (t_asked.session != this) t_asked = {this, std::nullopt, std::nullopt};
    t_asked.last = std::exchange(t_asked.next, std::nullopt);
    IErpSessionHost* host = nullptr;
    {
        CErpCallLock lock(*this);
        host = m_pHost;
    }
    if (host) host->BeginWaitCursor();
    const int status = CErpAutomationSession::Execute(request);
    if (host) host->EndWaitCursor();
    return status;
}

void CErpSession::OnConnectionLost()
{
    // Shown once the call lock is released: the message may wait for the
    // GUI thread, which may itself be waiting for the lock.
    const bool unanswered = LastCallUnanswered();
    DeferUntilUnlocked([this, unanswered] {
        IErpSessionHost* host = nullptr;
        {
            CErpCallLock lock(*this);
            host = m_pHost;
        }
        if (!host) return;
        if (unanswered)
            host->ShowLostAnswer(kLostConnectionText);
        else
            host->ShowLostConnection(kLostConnectionText);
    });
}

void CErpSession::OnWaiting()
{
    CErpCallLock lock(*this);
    if (m_pHost) m_pHost->WhileWaiting();
}

int CErpSession::CallFunction(const std::string& callText, const std::string& library, int timeout)
{
    CErpRequest request(callText, library, timeout);
    request.m_nMaxRetries = 1;
    return Execute(&request);
}

int CErpSession::GetOutputArgument(int n, std::string* text)
{
    CErpCallLock lock(*this);
    try {
        return ReadCallTextArgument(m_strCallText, n, text);
    } catch (...) {
        return kOutputUnreadable;  // no memory for the tokens
    }
}

void CErpSession::FillOutputBuffer(char* buffer, int size)
{
    if (!buffer || size < 1) return;
    std::memset(buffer, ' ', static_cast<size_t>(size - 1));
    buffer[size - 1] = '\0';
}

std::string CErpSession::OutputPlaceholder(int size)
{
    return std::string(size > 1 ? static_cast<size_t>(size - 1) : 0, ' ');
}

std::string CErpSession::RunCall(const std::string& callText,
                                 std::initializer_list<std::pair<int, std::string*>> outputs)
{
    CErpCallLock lock(*this);
    // The library argument is "o" and the library the call text starts with.
    CallFunction(callText, "o" + callText.substr(0, callText.find('.')), m_nCallTimeout);
    for (const auto& [n, variable] : outputs)
        if (variable) GetOutputArgument(n, variable);
    return GetReturnValue();
}

std::optional<std::string> CErpSession::ReadOutput(int n)
{
    std::string text;
    if (GetOutputArgument(n, &text) != kOutputRead) return std::nullopt;
    return text;
}
