// The lists each view type shows, loaded from the database: the view loads,
// the engineer rows, and the board lists the board fill gathers engineer by
// engineer. Database errors stay with the data access (logged, empty result).
#include "app/doc.h"

namespace {

constexpr int kOrderFilters = 1;
constexpr int kActivityFilters = 2;

// The period of a load: the loaded period while it overrides the settings.
void LoadPeriod(const CSkedraDoc& doc, CDateTime& begin, CDateTime& end)
{
    if (doc.m_bPeriodOverride == 1) {
        begin = doc.m_loadedPeriodStart;
        end = doc.m_loadedPeriodEnd;
    } else {
        begin = doc.m_settings.pbst;
        end = doc.m_settings.pbet;
    }
}

} // namespace

template <class Read>
void CSkedraDoc::ReadOnReadingSession(const Read& read)
{
    std::unique_ptr<CDataAccess> session = m_readingSessions.Take(m_data).Open();
    if (!session) {
        read(m_data);
        return;
    }
    // The planner's statements are told as the document's own.
    session->SetStatementObserver([this](const std::string& sql) { m_data.NoteStatement(sql); });
    read(*session);
    m_readingSessions.Give(std::move(session));
}

void CSkedraDoc::LoadConfigurations()
{
    m_configurations.RemoveAll();
    m_data.LoadConfigurations(m_settings, &m_configurations);
}

void CSkedraDoc::ClearViewData()
{
    m_readAhead.reset();
    m_queueReadAhead.reset();
    if (m_bReloadEngineers == 1) m_engineers.RemoveAll();
    m_activities.RemoveAll();
    m_objects.RemoveAll();
    m_boardActivities.RemoveAll();
    m_queueActivities.RemoveAll();
    m_boardOrders.RemoveAll();
    m_queueOrders.RemoveAll();
    m_plannedActivities.RemoveAll();
    m_assignments.RemoveAll();
}

namespace {

// The engineer rows of the engineer views, unless the previous rows are kept.
void LoadEngineers(CSkedraDoc& doc)
{
    if (doc.m_bReloadEngineers != 1) return;
    if (doc.m_bUseLoadedPeriod != 0) {
        doc.m_data.LaodServiceEmployees(doc.m_settings, &doc.m_engineers, doc.m_loadedPeriodStart,
                                        doc.m_loadedPeriodEnd);
        doc.m_bUseLoadedPeriod = 0;
    } else {
        doc.m_data.LaodServiceEmployees(doc.m_settings, &doc.m_engineers, doc.m_settings.pbst, doc.m_settings.pbet);
    }
}

} // namespace

void CSkedraDoc::LoadOrdersByEngineer(EQueueRead queue)
{
    ClearViewData();
    m_configurations.RemoveAll();
    // A load for a loaded period serves the board only; the queue stays as it is shown.
    const bool readQueue = m_bPeriodOverride == 0;
    // The queue's statement is the longest of the load: read ahead, it starts first.
    if (readQueue && queue == EQueueRead::kAhead)
        m_queueReadAhead =
            std::make_unique<CQueuePrefetch>(m_data, m_readingSessions, m_settings, m_settings.pbst, m_settings.pbet);
    LoadEngineers(*this);
    StartReadAhead(CAssignedWorkPrefetch::EKind::kOrders);
    if (readQueue && queue == EQueueRead::kNow)
        m_data.LoadServiceOrders(kLoadQueue, m_settings, &m_queueOrders, m_settings.pbst, m_settings.pbet);
    m_data.LoadFilters(m_settings, &m_filters, kOrderFilters);
}

void CSkedraDoc::LoadActivitiesByEngineer(int viewType, const COrderRecord& viewOrder, EQueueRead queue)
{
    ClearViewData();
    m_configurations.RemoveAll();
    const bool readQueue = m_bPeriodOverride == 0;
    if (readQueue && queue == EQueueRead::kAhead)
        m_queueReadAhead = std::make_unique<CQueuePrefetch>(m_data, m_readingSessions, m_settings, m_settings.pbst,
                                                            m_settings.pbet, viewType, viewOrder);
    LoadEngineers(*this);
    StartReadAhead(CAssignedWorkPrefetch::EKind::kActivities);
    if (readQueue && queue == EQueueRead::kNow)
        m_data.LaodServiceActivities(kLoadQueue, m_settings, &m_queueActivities, m_settings.pbst, m_settings.pbet,
                                     viewType, viewOrder);
    m_data.LoadFilters(m_settings, &m_filters, kActivityFilters);
}

void CSkedraDoc::TakeQueueReadAhead()
{
    if (!m_queueReadAhead) return;
    const std::unique_ptr<CQueuePrefetch> read = std::move(m_queueReadAhead);
    if (read->ReadsActivities())
        read->Take(m_data, m_queueActivities);
    else
        read->Take(m_data, m_queueOrders);
}

void CSkedraDoc::LoadOrdersByConfiguration()
{
    ClearViewData();
    CDateTime begin, end;
    LoadPeriod(*this, begin, end);
    LoadConfigurations();
    ReadOnReadingSession([&](CDataAccess& data) {
        data.LoadServiceOrdersByConfiguration(kLoadAll, m_settings, &m_boardOrders, begin, end);
    });
    m_data.LoadFilters(m_settings, &m_filters, kOrderFilters);
}

void CSkedraDoc::LoadActivitiesByObjects()
{
    ClearViewData();
    CDateTime begin, end;
    LoadPeriod(*this, begin, end);
    m_data.LoadObjects(m_settings, m_currentConfiguration, &m_objects);
    ReadOnReadingSession([&](CDataAccess& data) {
        data.LoadServiceActivitiesByObjects(m_settings, m_currentConfiguration, &m_boardActivities, begin, end);
    });
    m_data.LoadFilters(m_settings, &m_filters, kActivityFilters);
}

void CSkedraDoc::LoadPlannedActivitiesByConfiguration()
{
    ClearViewData();
    CDateTime begin, end;
    LoadPeriod(*this, begin, end);
    LoadConfigurations();
    ReadOnReadingSession([&](CDataAccess& data) { data.LoadSPCPlans(m_settings, &m_plannedActivities, begin, end); });
}

void CSkedraDoc::LoadPlannedActivitiesByObjects()
{
    ClearViewData();
    m_data.LoadObjects(m_settings, m_currentConfiguration, &m_objects);
    CDateTime begin, end;
    LoadPeriod(*this, begin, end);
    ReadOnReadingSession([&](CDataAccess& data) {
        data.LoadSPCPlansByObjects(m_settings, m_currentConfiguration, &m_plannedActivities, begin, end);
    });
}

// The board fill follows right after the view load and reads engineer after
// engineer; two more sessions read their lists meanwhile, so the fill's work
// and the database's overlap.
void CSkedraDoc::StartReadAhead(CAssignedWorkPrefetch::EKind kind)
{
    m_readAhead.reset();
    if (m_engineers.IsEmpty()) return;
    CDateTime begin, end;
    LoadPeriod(*this, begin, end);
    m_readAhead =
        std::make_unique<CAssignedWorkPrefetch>(m_data, m_readingSessions, kind, m_engineers, m_settings, begin, end);
}

template <class List>
CAssignedWorkPrefetch::ETake CSkedraDoc::TakeReadAhead(const CEngineerRecord& engineer, const CDateTime& begin,
                                                       const CDateTime& end, List& list)
{
    if (!m_readAhead) return CAssignedWorkPrefetch::ETake::kEnded;
    const auto outcome = m_readAhead->Take(engineer, begin, end, list);
    if (outcome == CAssignedWorkPrefetch::ETake::kEnded) m_readAhead.reset();
    return outcome;
}

void CSkedraDoc::EndReadAhead()
{
    // The heap is not trimmed here: a trim walks every arena and hands back
    // every free page, which cost the reload as much as its own work, and
    // the next reload built the same lists on pages faulted in afresh. The
    // pages the fill freed are the ones the next fill reuses, so what stays
    // resident is the fill's own peak, which every reload reaches again.
    m_readAhead.reset();
}

void CSkedraDoc::LoadAssignedOrders(CEngineerRecord engineer, COrderList* list)
{
    CDateTime begin, end;
    LoadPeriod(*this, begin, end);
    list->RemoveAll();
    if (TakeReadAhead(engineer, begin, end, *list) != CAssignedWorkPrefetch::ETake::kServed)
        m_data.LoadAssignedServiceOrders(std::move(engineer), m_settings, list, begin, end);
    MergeIntoBoard<COrderMerge>(m_boardOrders, *list, m_boardOrderIndex);
}

void CSkedraDoc::LoadAssignedActivities(CEngineerRecord engineer, CActivityList* list)
{
    CDateTime begin, end;
    LoadPeriod(*this, begin, end);
    list->RemoveAll();
    if (TakeReadAhead(engineer, begin, end, *list) != CAssignedWorkPrefetch::ETake::kServed)
        m_data.LoadAssignedServiceActivities(std::move(engineer), m_settings, list, begin, end);
    MergeIntoBoard<CActivityMerge>(m_boardActivities, *list, m_boardActivityIndex);
}
