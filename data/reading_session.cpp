// A second session that reads for the first one: the same login, database,
// session statements and SQL dialect, so its statements read as the first
// one's would.
#include "data/data_access.h"

void CDataAccess::CopySessionFrom(const CDataAccess& like)
{
    m_nDatabaseType = like.m_nDatabaseType;
    m_sqlN = like.m_sqlN;
    m_sqlTimestampOpen = like.m_sqlTimestampOpen;
    m_sqlDateOpen = like.m_sqlDateOpen;
    m_sqlTimeOpen = like.m_sqlTimeOpen;
    m_sqlClose = like.m_sqlClose;
    m_sqlTimestampFormat = like.m_sqlTimestampFormat;
    m_sqlDateFormat = like.m_sqlDateFormat;
    m_nCommandTimeout = like.m_nCommandTimeout;
    m_sessionPlatform = like.m_sessionPlatform;
    m_sessionSchema = like.m_sessionSchema;
    m_ansiWarningsOff = like.m_ansiWarningsOff;
    {
        std::scoped_lock lock(m_logMutex, like.m_logMutex);
        m_logFile = like.m_logFile;
    }
    m_connection.CopyLoginFrom(like.m_connection);
}

bool CDataAccess::OpenCopiedSession()
{
    CDbError error;
    if (Reconnect(error)) return true;
    LogError(" OpenCopiedSession: ", error);
    return false;
}
