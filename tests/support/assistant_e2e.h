#pragma once
// The shared end-to-end fixture with the scheduling assistant besides the
// ERP: the engine stand-in over its socket (scripted exit codes and
// results, its calls recorded) and the real wizard program. A test plans the
// assistant's proposal into the ERP model as the wizard would, then checks
// the board, the queue, the lists, the database and its audit rows.
// A target using it defines SKEDRA_ASSISTANT_STANDIN and SKEDRA_WIZARD_DIR.
#include "app/erp_link.h"
#include "erp/erp_session.h"
#include "outside/assistant_protocol.h"
#include "records/convert.h"
#include "support/board_e2e.h"
#include "support/test_time.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// The wizard's next run: its exit code, the proposal it leaves, and how long
// it takes.
inline standin::CScriptStep WizardStep(int exitCode, const std::string& proposal, int delayMs = 0)
{
    standin::CScriptStep step;
    step.key = assistantwire::kWizardRun;
    step.values = {{"exit", std::to_string(exitCode)}, {"result", proposal}};
    step.delayMs = delayMs;
    return step;
}

class AssistantEndToEnd : public BoardEndToEnd {
protected:
    void SetUp() override
    {
        BoardEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        m_boardUp = true;
        ASSERT_TRUE(m_engine.Start()) << m_engine.Error();
        std::filesystem::create_directory_symlink(m_engine.Folder().Path(), m_dir.File("localhost"));
        // The ERP's entry and the engine's, "{server}" reaching this computer's.
        std::ifstream erp(std::getenv("SKEDRA_CLASSES"));
        std::stringstream classes;
        classes << erp.rdbuf() << "\n[" << assistantwire::kEngineClassId << "]\nendpoint = unix:" << m_dir.Path()
                << "/{server}/standin.sock\n";
        const std::string registry = m_dir.File("all-classes.ini");
        std::ofstream(registry) << classes.str();
        setenv("SKEDRA_CLASSES", registry.c_str(), 1);
        Doc().m_settings.qroEngineMachine = "";
        Doc().m_settings.qropath = SKEDRA_WIZARD_DIR;
    }
    void TearDown() override
    {
        // A board that failed to come up has no main window and so no job.
        if (m_boardUp) {
            ASSERT_TRUE(WaitForJob());
        }
        m_engine.Stop();
        EXPECT_EQ(m_engine.SanitizerReports(), "");
        BoardEndToEnd::TearDown();
    }

    // Until the running job's result has been applied on the GUI thread.
    bool WaitForJob()
    {
        QElapsedTimer t;
        t.start();
        while (Frame().JobRuns()) {
            if (t.elapsed() > ScaledMs(std::chrono::seconds(30))) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // The last value the job put into the engine's settings.
    std::string EngineSetting(const std::string& property)
    {
        std::string value = "(none)";
        for (const auto& call : m_engine.Control().Calls())
            if (call.verb == assistantwire::kSettingsPut && call.args.at(0) == property) value = call.args.at(1);
        return value;
    }
    std::string WizardType()
    {
        for (const auto& call : m_engine.Control().Calls())
            if (call.verb == assistantwire::kWizardRun) return call.args.at(0);
        return "(no run)";
    }

    // The order as the ERP plans it: onto the engineer at the times.
    void PlanInErp(const std::string& orno, const std::string& from, const std::string& to, const CDateTime& start,
                   const CDateTime& finish)
    {
        COrderRecord order;
        order.orno = orno;
        CEngineerRecord oldEngineer, newEngineer;
        oldEngineer.emno = from;
        newEngineer.emno = to;
        std::string details, second;
        ASSERT_EQ(Doc().m_erp->Session()->RescheduleOrder(order, oldEngineer, newEngineer, ToCTime(start),
                                                           ToCTime(finish), 0, &details, &second),
                  "0");
    }
    // The activity line as the ERP plans it: a new assignment line to the
    // engineer at the times.
    void PlanActivityInErp(const std::string& orno, int acln, const std::string& to, const CDateTime& start,
                           const CDateTime& finish)
    {
        CActivityRecord activity;
        activity.orno = orno;
        activity.acln = acln;
        CEngineerRecord oldEngineer, newEngineer;
        newEngineer.emno = to;
        std::string details, second;
        ASSERT_EQ(Doc().m_erp->Session()->RescheduleActivity(activity, oldEngineer, newEngineer, ToCTime(start),
                                                              ToCTime(finish), &details, &second),
                  "0");
    }

    // How often the message was shown.
    int Count(int id)
    {
        int n = 0;
        for (int shown : m_script.MessageIds()) n += shown == id;
        return n;
    }

    CStandinProcess m_engine{SKEDRA_ASSISTANT_STANDIN};

private:
    bool m_boardUp = false;
};

} // namespace testsupport
