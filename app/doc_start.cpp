#include "app/doc.h"

#include "app/erp_link.h"
#include "data/settings_write.h"
#include "platform/ui/message_helpers.h"
#include "platform/ui/user_interface.h"
#include "records/convert.h"
#include "records/string_table.h"
#include "records/tokenizer.h"
#include "res/resource.h"

#include <cstdlib>
#include <memory>
#include <utility>

namespace {
constexpr int kExitFailure = 1;
constexpr const char* kSettingsFileName = "vrq.ini";
constexpr int kLoginAttempts = 3;
// The board's two reading sessions and the queue's.
constexpr std::size_t kReadAheadSessions = 3;

bool IsKnownPlatform(const std::string& platform) { return platform == "0" || platform == "1"; }

// A refusal's own text first, then the line that says what is at fault.
void ShowRefusal(int id, const std::string& fault)
{
    if (fault.empty()) {
        ShowMessageId(id, ui::kExclamation, ui::kMbOk);
        return;
    }
    ShowMessage(ui::TrimTrailingSpace(strings::Load(id)) + "\n" + fault, ui::kExclamation, ui::kMbOk);
}

// How long the start waits for each answer of the ERP before it ends with
// the message that names the server; SKEDRA_ERP_START_TIMEOUT sets another
// number of seconds.
constexpr int kErpStartTimeoutSeconds = 30;

int ErpStartTimeoutMs()
{
    const char* text = std::getenv("SKEDRA_ERP_START_TIMEOUT");
    const int seconds = text && *text ? StrToInt(text) : 0;
    return (seconds > 0 && seconds <= 3600 ? seconds : kErpStartTimeoutSeconds) * 1000;
}

// The start's questions to the ERP: each wait bounded, and a window that
// says where the program waits, for the thread that would paint anything
// else waits with it.
class CErpStartWait {
public:
    CErpStartWait(CErpLink& erp, const std::string& endpoint) : m_erp(erp)
    {
        m_erp.LimitStartWaits(ErpStartTimeoutMs());
        if (endpoint.empty()) return;
        std::string text = strings::Load(IDS_WAITING_FOR_ERP_AT);
        if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, endpoint);
        m_notice = ui::UserInterface().ShowWaitNotice(text);
    }
    ~CErpStartWait() { End(); }
    CErpStartWait(const CErpStartWait&) = delete;
    CErpStartWait& operator=(const CErpStartWait&) = delete;
    // Before a message: the window goes first.
    void End()
    {
        m_notice.reset();
        m_erp.LimitStartWaits(0);
    }

private:
    CErpLink& m_erp;
    std::unique_ptr<ui::CWaitNotice> m_notice;
};
} // namespace

CSkedraDoc::CSkedraDoc(const CAppCommandLineInfo& cmdInfo, const CActivityLog& log, std::unique_ptr<CErpLink> erp)
    : m_erp(std::move(erp)), m_cmdInfo(cmdInfo), m_log(log)
{
}

CSkedraDoc::~CSkedraDoc()
{
    if (m_bStarted) EndSession();
}

int CSkedraDoc::StartSession()
{
    m_log.WriteLog("loading APP");
    ReadIniFile(kSettingsFileName);
    m_log.WriteLog("loaded input/output file");

    if (!Login()) return kExitFailure;

    if (!m_data.GetCompany(m_nCompany, m_nErpVersion)) {
        ShowMessageId(IDS_NO_COMPANY_DATA, ui::kExclamation, ui::kMbOk);
        return kExitFailure;
    }

    if (m_cmdInfo.IsChild()) {
        m_settings.seco = m_cmdInfo.m_strSetting;
    } else {
        m_settings.seco = m_strSetting;
        // Cancel at start-up leaves no setting code to work with.
        if (ui::UserInterface().RunUserSettingsIdDialog(*this, ui::kSettingIdAtStart) != ui::kIdOk)
            return kExitFailure;
    }
    m_strSetting = m_settings.seco;
    m_data.LoadSettingCodeDetails(m_settings.seco, m_settings);
    if (m_cmdInfo.IsChild()) m_settings.vidt = m_cmdInfo.m_nViewType;

    m_settingIds.RemoveAll();
    m_settingsList.AddTail(m_settings);
    LoadMasterData();

    if (m_cmdInfo.IsChild()) m_settings.kwpa = m_cmdInfo.m_strErpConfigPath;
    m_settings.kwpa = Trim(m_settings.kwpa);

    std::string progId;
    if (!CheckErpConfigurationFile(progId)) return kExitFailure;

    CErpStartWait wait(*m_erp, m_erp->Endpoint(progId));
    // Whatever the reason, a session without its ERP cannot plan anything.
    if (m_erp->Connect(progId) != 0) {
        wait.End();
        ShowRefusal(IDS_NO_ERP_CONNECTION, m_erp->ConnectFault());
        return kExitFailure;
    }
    m_erp->SetVersion(std::string(1, static_cast<char>(m_nErpVersion)));
    m_erp->SetCompany(m_nCompany);

    long planningMethod = m_nPlanningMethod;
    if (!m_erp->GetFirstDayWeek(m_nFirstDayOfWeek, m_nFirstDayOfWeek2) || !m_erp->GetPlanningMethod(planningMethod)) {
        // A server that stopped answering is named as one that never did.
        const std::string lost = m_erp->ConnectFault();
        wait.End();
        if (!lost.empty())
            ShowRefusal(IDS_NO_ERP_CONNECTION, lost);
        else
            ShowMessageId(IDS_INVALID_CONFIGURATION_FILE, ui::kExclamation, ui::kMbOk);
        return kExitFailure;
    }
    m_nPlanningMethod = static_cast<int>(planningMethod);

    std::string parameterData;
    if (m_erp->GetParameterData(parameterData)) {
        CStringTokenizer fields;
        fields.SetText(parameterData).SetDelimiters("\x01");
        m_strParameterData = fields.NextTokenOrEmpty();
    } else if (const std::string lost = m_erp->ConnectFault(); !lost.empty()) {
        wait.End();
        ShowRefusal(IDS_NO_ERP_CONNECTION, lost);
        return kExitFailure;
    }
    wait.End();

    WriteIniFile(kSettingsFileName);
    // They connect while the main window is made, after the start's own
    // statements, which they would otherwise slow down.
    m_readingSessions.OpenAhead(m_data, kReadAheadSessions);
    m_bStarted = true;
    return 0;
}

bool CSkedraDoc::Login()
{
    for (int attempt = 1; attempt <= kLoginAttempts; ++attempt) {
        if (m_cmdInfo.IsChild()) {
            m_strLogin = m_cmdInfo.m_strLogin;
            m_strDsn = m_cmdInfo.m_strDsn;
            m_strDatabase = m_cmdInfo.m_strDatabase;
            m_strPassword = m_cmdInfo.m_strPassword;
            m_strDbServerName = m_cmdInfo.m_strDbServerName;
            m_log.WriteLog("starting application with parameters");
        } else {
            ui::CLoginValues values{m_strLogin, m_strPassword, m_strDsn, m_strDatabase, m_strPlatform, m_strDbServerName};
            m_log.WriteLog("starting application with parameters");
            if (!ui::UserInterface().RunLoginDialog(values)) return false;
            m_log.WriteLog("ON login OK");
            m_strLogin = values.login;
            m_strPassword = values.password;
            m_strDsn = values.dsn;
            m_strDatabase = values.database;
            m_strPlatform = values.platform;
            m_strDbServerName = values.server;
        }
        const std::string file = m_strStartDir + "/" + kSettingsFileName;
        // Any other platform would open the data source's default database
        // and fail later on a cause that is not the planner's; no attempt
        // can mend the file, so there is no second one.
        if (!IsKnownPlatform(m_strPlatform)) {
            // A file read as one line sets no platform, or one with the rest of the file in it.
            ShowRefusal(IDS_CANNOT_CONNECT,
                        !m_strIniLineEndFault.empty() ? file + ": " + m_strIniLineEndFault
                        : m_strPlatform.empty()
                            ? file + ": no platform is set (platform = 0 Oracle, platform = 1 Microsoft SQL Server)"
                            : file + ": platform = " + m_strPlatform +
                                  " is neither 0 (Oracle) nor 1 (Microsoft SQL Server)");
            return false;
        }
        if (m_data.OpenCommunication(m_settings, m_strLogin, m_strPassword, m_strDsn, m_strDatabase, m_strPlatform)) {
            m_data.m_nDatabaseType = CDataAccess::DatabaseTypeFromPlatform(m_strPlatform);
            m_data.ChangeSettingsForDatabase(m_strDatabase);
            return true;
        }
        if (attempt < kLoginAttempts) {
            ShowMessageId(IDS_VERIFY_LOGIN, ui::kExclamation, ui::kMbOk);
        } else if (m_cmdInfo.IsChild() && m_strPlatform == "0" && !m_data.SessionSetUpFault().empty()) {
            // The server took the login but not an Oracle session, and a
            // child has its platform from the file alone: the file is where
            // to look, not the server.
            ShowRefusal(IDS_CANNOT_CONNECT,
                        file + ": platform = 0 (Oracle), but the database refused the Oracle session: " +
                            m_data.SessionSetUpFault());
        } else {
            ShowMessageId(IDS_CANNOT_CONNECT, ui::kExclamation, ui::kMbOk);
        }
    }
    return false;
}

bool CSkedraDoc::CheckErpConfigurationFile(std::string& progId)
{
    if (m_settings.kwpa.empty() || !m_erp->LoadConfiguration(m_settings.kwpa, progId, m_strHost)) {
        std::string path;
        if (!ui::UserInterface().RunOpenFileDialog(strings::Load(IDS_CONFIGURATION_FILTER), path)) return false;
        if (!m_erp->LoadConfiguration(path, progId, m_strHost)) {
            ShowMessageId(IDS_INVALID_CONFIGURATION_FILE, ui::kExclamation, ui::kMbOk);
            return false;
        }
        m_settings.kwpa = path;
    }
    m_settingsList.Remove(m_settings);
    m_settingsList.AddTail(m_settings);
    return true;
}

namespace {
// A list whose read fails keeps what it held: the selection and availability
// bars tick their items from the settings and the lists, and a list emptied
// by an outage would offer the planner nothing to keep ticked.
template <class List>
void ReadInto(List& list, bool (CDataAccess::*read)(List*), CDataAccess& data)
{
    List fresh;
    if ((data.*read)(&fresh)) list = std::move(fresh);
}
} // namespace

void CSkedraDoc::LoadMasterData()
{
    ReadInto(m_serviceCenters, &CDataAccess::LoadServiceCenters, m_data);
    ReadInto(m_serviceAreas, &CDataAccess::LoadServiceAreas, m_data);
    ReadInto(m_skills, &CDataAccess::LoadSkills, m_data);
    ReadInto(m_timeScales, &CDataAccess::LoadPriorityTimeScales, m_data);
    ReadInto(m_responseTimes, &CDataAccess::LoadResponseTimes, m_data);
    ReadInto(m_serviceTypes, &CDataAccess::LoadServiceTypes, m_data);
    ReadInto(m_availabilityTypes, &CDataAccess::LoadAvailabilityType, m_data);
}

void CSkedraDoc::EndSession()
{
    m_strSetting = m_settings.seco;
    WriteIniFile(kSettingsFileName);
    m_erp->Disconnect();
}

void CSkedraDoc::LoadSettingIds()
{
    m_settingsList.RemoveAll();
    m_settingIds.RemoveAll();
    m_data.LoadSettingCodeList(&m_settingIds);
}

std::vector<std::string> CSkedraDoc::SettingIds() const
{
    std::vector<std::string> ids;
    for (const auto& id : m_settingIds) ids.push_back(id);
    return ids;
}

void CSkedraDoc::SelectSettingCode(const std::string& code)
{
    m_settings.seco = code;
    m_data.LoadSettingCodeDetails(code, m_settings);
}

bool CSkedraDoc::InsertSettings(const CUserSettings& settings)
{
    if (!CSettingCodeWrites(m_data).Insert(settings)) return false;
    m_settingIds.AddTail(settings.seco);
    return true;
}

bool CSkedraDoc::DeleteSettings(const CUserSettings& settings)
{
    return CSettingCodeWrites(m_data).DeleteSettingCode(settings);
}
