#pragma once
// The main window a benchmark measures: a document over the benchmark's
// private database and its frame on a clock whose timers never fire, so no
// refresh or flash runs unasked, with the board the frame shows. The
// planner's answers come from a scripted user interface.
//
// A benchmark without the ERP opens the document's data access straight on
// the database (OpenDocument); one that needs the ERP starts the session
// itself through the script's login and hands the document over. Either
// way OpenFrame makes the window.
#include "app/doc.h"
#include "app/main_frame.h"
#include "board/sched_board.h"
#include "platform/ui/scripted_user_interface.h"
#include "support/pg_test_database.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace bench {

class CStillClock : public ITimerClock {
public:
    void SetTimer(unsigned, int) override {}
    void KillTimer(unsigned) override {}
};

struct CMainWindow {
    ui::CScriptedUserInterface script;
    CAppCommandLineInfo cmd;
    CActivityLog log{"/dev/null"};
    std::unique_ptr<CSkedraDoc> doc;
    std::unique_ptr<CMainFrame> frame;  // after doc: it goes first
    CSchedBoardCtrl* board = nullptr;

    CMainWindow() { ui::SetUserInterface(&script); }
    ~CMainWindow()
    {
        frame.reset();
        doc.reset();
        ui::SetUserInterface(nullptr);
    }
    CMainWindow(const CMainWindow&) = delete;
    CMainWindow& operator=(const CMainWindow&) = delete;

    int Bars() const { return board ? board->GetBarCount() : 0; }

    // The document on the database without a login or the ERP, read as
    // SQL Server's dialect, with a planner's settings for March 2024 (the
    // benchmarks' data): no flashing, no automatic refresh, no selection.
    // The caller narrows the settings before the frame loads a view.
    bool OpenDocument(const testsupport::CPgTestDatabase& db, std::string& error)
    {
        doc = std::make_unique<CSkedraDoc>(cmd, log, nullptr);
        CDataAccess& da = doc->m_data;
        da.SetLogFile("/dev/null");
        if (!da.OpenCommunication(CUserSettings(), "skedra", "skedra", testsupport::CPgTestDatabase::Dsn(), db.Name(),
                                  "1")) {
            error = "cannot open the data-access object";
            return false;
        }
        da.m_nDatabaseType = kSqlServer;
        da.ChangeSettingsForDatabase(db.Name());
        CUserSettings& s = doc->m_settings;
        s.seco = "PLAN";
        s.scse = s.sase = s.skse = s.avse = "";
        s.pbst = CDateTime(2024, 3, 1, 0, 0, 0);
        s.pbet = CDateTime(2024, 3, 31, 23, 59, 59);
        s.flyn = 0;
        s.aurf = 0;
        return true;
    }

    // The frame over the document; now, when given, is the frame's clock.
    void OpenFrame(std::function<CDateTime()> now = {})
    {
        CFrameParts parts;
        parts.clock = std::make_unique<CStillClock>();
        if (now) parts.now = std::move(now);
        frame = std::make_unique<CMainFrame>(*doc, false, std::move(parts));
        board = frame->findChild<CSchedBoardCtrl*>("board");
    }
};

} // namespace bench
