// Scheduling jobs on the worker against real outside parts: the global
// schedules start the wizard program with the engine stand-in, and a job's
// ERP refresh writes the test database while the GUI thread loads views on
// the same data access and applies the job's result afterwards.
#include "app/qro_thread.h"
#include "doc_data_fixture.h"
#include "erp/erp_session.h"
#include "outside/assistant_protocol.h"
#include "records/convert.h"
#include "standins/erp/erp_model.h"
#include "support/standin_process.h"
#include "support/test_time.h"

#include <QApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <gtest/gtest.h>

namespace {

// Waits on the GUI thread while its events keep running, since a job's result is applied there.
// pred is checked before each pass, so a condition that already holds returns at once; after 30
// seconds the answer is false instead of a hang.
template <class Pred>
bool ServeUntil(Pred pred)
{
    const auto until = testsupport::Deadline(std::chrono::seconds(30));
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

TEST(QroJobs, GlobalSchedulesRunTheWizardForTheSessionsSelection)
{
    testsupport::CTempFolder folder;
    testsupport::CStandinProcess engine{SKEDRA_ASSISTANT_STANDIN};
    ASSERT_TRUE(engine.Start()) << engine.Error();
    std::filesystem::create_directory_symlink(engine.Folder().Path(), folder.File("localhost"));
    const std::string registry = folder.File("classes.ini");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a job can read it.
    std::ofstream(registry) << "[" << assistantwire::kEngineClassId << "]\nendpoint = unix:" << folder.Path()
                            << "/{server}/standin.sock\n";
    setenv("SKEDRA_CLASSES", registry.c_str(), 1);

    CAppCommandLineInfo cmd;
    CActivityLog log{"/dev/null"};
    CSkedraDoc doc{cmd, log, nullptr};
    doc.m_strLogin = "planner";
    doc.m_strPassword = "pw";
    doc.m_strDsn = "erpdsn";
    doc.m_strDatabase = "erp";
    doc.m_data.m_nDatabaseType = kSqlServer;
    doc.m_settings.scse = "^AMS";
    doc.m_settings.sase = "";
    doc.m_settings.qroEngineMachine = "";
    doc.m_settings.qropath = SKEDRA_WIZARD_DIR;

    CQroJobs jobs(doc);
    CQROThread worker(jobs);
    // The second job starts only when the first is no longer busy, so their calls can't mix.
    for (int job : {kJobGlobalOrders, kJobGlobalActivities}) {
        ASSERT_TRUE(worker.Start(job));
        ASSERT_TRUE(ServeUntil([&] { return !worker.IsBusy(); }));
    }
    // Keeps only the login and the wizard's run argument, in call order: the login has to be
    // handed over before each run, and the argument tells the schedule of orders, GLOBALH, from
    // that of activities, GLOBALA.
    std::vector<std::string> seen;
    for (const auto& call : engine.Control().Calls()) {
        if (call.verb == assistantwire::kWizardRun) seen.push_back(call.args.at(0));
        if (call.verb == assistantwire::kSettingsPut && call.args.at(0) == "Login") seen.push_back(call.args.at(1));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"planner", "/SCHTYPE:GLOBALH", "planner", "/SCHTYPE:GLOBALA"}));
    EXPECT_TRUE(doc.m_boardOrders.IsEmpty());

    unsetenv("SKEDRA_CLASSES");
    // Stopped before its reports are read, so that those written at exit are included.
    engine.Stop();
    EXPECT_EQ(engine.SanitizerReports(), "");
}

class QroJobRefresh : public DocDataFixture {
protected:
    testsupport::CStandinProcess erp{SKEDRA_ERP_STANDIN};

    void SetUp() override
    {
        ASSERT_TRUE(erp.Start()) << erp.Error();
        setenv("SKEDRA_CLASSES", erp.WriteClassRegistry({"Vorn.Application"}).c_str(), 1);
        auto link = CreateErpLink();
        ASSERT_EQ(link->Connect("Vorn.Application"), 0);
        link->SetVersion(CErpSession::VersionText(6));
        link->SetCompany(100);
        OpenDoc(std::move(link));
        // A fatal assertion inside OpenDoc() ends only that function, so it has to be checked for
        // here.
        if (HasFatalFailure()) return;
        // SO1 begins with no engineer and no times and is the order the job will plan. SO2 is
        // already planned for E2 within the horizon and must not turn up on the row of E1.
        Exec({
            "INSERT INTO tsmdm140 (emno, dsca) VALUES ('E1','Anna'), ('E2','Bram')",
            "INSERT INTO tssoc200 (orno, ccfg, osta, cwoc, csar, emno, ityn, blyn, emer, pstm, pftm) VALUES "
            "('SO1','CF1',5,'AMS','N1','',0,0,0,NULL,NULL), "
            "('SO2','CF1',10,'AMS','N1','E2',0,0,0,'2024-03-06 08:00','2024-03-06 09:00')",
            "INSERT INTO tssoc210 (orno, acln, dsca, asta, pstm, pftm) VALUES ('SO1',10,'Inspect',5,NULL,NULL)",
        });
        CUserSettings& s = doc->m_settings;
        s.scse = s.sase = s.skse = s.avse = "";
        s.pbst = CDateTime(2024, 3, 1, 0, 0, 0);
        s.pbet = CDateTime(2024, 3, 31, 0, 0, 0);
        s.vfro = s.vplo = 1;
        s.vrlo = s.vcmo = s.vcoo = s.vcao = s.vclo = 0;
        doc->m_bReloadEngineers = 1;
    }
    void TearDown() override
    {
        doc.reset();
        unsetenv("SKEDRA_CLASSES");
        erp.Stop();
    }
};

TEST_F(QroJobRefresh, TheWorkerRefreshesFromTheErpAndTheGuiThreadAppliesTheResult)
{
    // SO1 as the ERP will answer: given to E1 on 5 March from 8 to 9, with osta 10.
    COrderRecord planned;
    planned.osta = 10;
    planned.cwoc = "AMS";
    planned.csar = "N1";
    planned.emno = "E1";
    planned.pstm = CDateTime(2024, 3, 5, 8, 0, 0);
    planned.pftm = CDateTime(2024, 3, 5, 9, 0, 0);
    planned.estm = planned.lftm = planned.ract = planned.tstm = planned.astm = planned.aftm = CDateTime::Invalid();
    standin::CScriptStep order;
    order.key = "Get.Full.Order.Details";
    order.values = {{"out.2", CErpModel::OrderDetailText(planned)}, {"return", "0"}};
    order.delayMs = 300;  // long enough for the GUI thread to load views meanwhile
    ASSERT_TRUE(erp.Control().Script(order));
    CActivityRecord activity;
    activity.acln = 10;
    activity.asta = 10;
    activity.pstm = planned.pstm;
    activity.pftm = planned.pftm;
    activity.estm = activity.lftm = CDateTime::Invalid();
    standin::CScriptStep activities;
    activities.key = "Get.All.Activities.Details";
    activities.values = {{"out.2", CErpModel::ActivityLine(activity) + "\x01"}, {"return", "0"}};
    ASSERT_TRUE(erp.Control().Script(activities));

    // Schedule New Order for Anna's row: the assistant's proposal is SO1.
    std::vector<std::string> board;
    std::thread::id appliedOn;
    CQroJobs jobs(*doc);
    // The job comes in three layers: this function picks the row, the work it returns updates the
    // database from the ERP, and the function that the work returns fills the board on the GUI
    // thread. row is copied into each, because the locals of a finished layer are gone when the
    // next one runs.
    jobs.SetJob(kJobNewOrder, [&] {
        CSkedraDoc& d = *doc;
        CEngineerRecord row;
        row.emno = "E1";
        return CQroWork([&d, &board, &appliedOn, row]() -> CQroApply {
            COrderRecord proposal;
            proposal.orno = "SO1";
            d.UpdateOrderFromErp(proposal);
            d.UpdateActivitiesFromErp(proposal);
            return [&, row] {
                appliedOn = std::this_thread::get_id();
                COrderList own;
                d.LoadAssignedOrders(row, &own);
                for (const auto& o : d.m_boardOrders) board.push_back(Trim(o.orno));
            };
        });
    });
    CQROThread worker(jobs);
    doc->LoadOrdersByEngineer();
    ASSERT_TRUE(worker.Start(kJobNewOrder));
    int loads = 0;
    // The condition itself loads the view on each pass while the worker is busy, so both threads
    // use the same data access at once.
    ASSERT_TRUE(ServeUntil([&] {
        if (worker.IsBusy()) {
            doc->LoadOrdersByEngineer();  // the queue still shows SO1 until the result is applied
            ++loads;
        }
        return !worker.IsBusy();
    }));
    EXPECT_GT(loads, 0);
    EXPECT_EQ(appliedOn, std::this_thread::get_id());
    EXPECT_EQ(board, std::vector<std::string>{"SO1"});
    // A connection of its own shows what is in the database, not what the document holds in
    // memory.
    testsupport::COdbcTestConnection check(db.ConnectionString());
    EXPECT_EQ(TrimRight(check.Scalar("SELECT emno FROM tssoc200 WHERE orno = 'SO1'")), "E1");
    EXPECT_EQ(check.Scalar("SELECT asta FROM tssoc210 WHERE orno = 'SO1' AND acln = 10"), "10");
    EXPECT_EQ(ErrLog(), "");
}

} // namespace
