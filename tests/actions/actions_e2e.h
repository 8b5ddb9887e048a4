#pragma once
// The shared end-to-end fixture with what the tests of the clipboard and
// the unassigning read back: the queue's rows, counts from the database,
// and the write mark of the shown view.
#include "support/board_e2e.h"

#include "app/frame_session.h"
#include "commands/action_codes.h"
#include "actions/system_clipboard.h"
#include "commands/clipboard_record.h"
#include "queue/queue_list_ctrl.h"
#include "res/command_ids.h"

#include <QAction>


#include <cstdlib>
#include <string>
#include <vector>

class ActionsEndToEnd : public testsupport::BoardEndToEnd {
protected:
    void SetUp() override
    {
        BoardEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        m_host = std::make_unique<CFrameSession>(Doc(), Frame());
        EmptyClipboard();
    }
    void TearDown() override
    {
        m_host.reset();
        BoardEndToEnd::TearDown();
    }

    void ShowAndClear(int viewType)
    {
        Show(viewType);
        ClearErpCalls();
        m_shown = MarkWrites();
    }
    // Whether the list holds the activity line, its order number padded or not.
    static bool Holds(CActivityList& list, const std::string& orno, int acln)
    {
        for (const CActivityRecord& a : list)
            if (QString::fromStdString(a.orno).trimmed().toStdString() == orno && a.acln == acln) return true;
        return false;
    }
    // Whether the list holds the order, its number padded or not.
    static bool Holds(COrderList& list, const std::string& orno)
    {
        for (const COrderRecord& o : list)
            if (QString::fromStdString(o.orno).trimmed().toStdString() == orno) return true;
        return false;
    }

    int Count(const std::string& sql) { return std::atoi(Scalar(sql).c_str()); }
    int Lines(const std::string& orno, int acln = -1)
    {
        std::string sql = "SELECT count(*) FROM tssoc206 WHERE orno = '" + orno + "'";
        if (acln >= 0) sql += " AND acln = " + std::to_string(acln);
        return Count(sql);
    }
    int Audits(const std::string& table, const std::string& orno, const std::string& action)
    {
        return Count("SELECT count(*) FROM " + table + " WHERE orno = '" + orno + "' AND action = '" + action + "'");
    }

    CQueueListCtrl& QueueList() { return *Queue().List(); }
    // The queue rows of the order (and activity line, -1 any).
    int QueueRows(const std::string& orno, int acln = -1)
    {
        int n = 0;
        CListCtrlView& queue = Queue();
        for (int row = 0; row < queue.GetItemCount(); ++row) {
            if (QString::fromStdString(queue.GetItemText(row, 2)).trimmed().toStdString() != orno) continue;
            if (acln >= 0 && QString::fromStdString(queue.GetItemText(row, 3)).trimmed().toInt() != acln) continue;
            ++n;
        }
        return n;
    }
    // How many bars the order (and activity line) has on the board.
    int BarCount(const std::string& orno, int acln = -1) { return static_cast<int>(Bars(orno, acln).size()); }
    void Select(int bar) { View().OnBarClick(bar); }

    // ---- the clipboard ----
    CClipboardRecord OnClipboard(const char* format)
    {
        CClipboardRecord record;
        const std::optional<std::string> block = ReadClipboardBlock(format);
        EXPECT_TRUE(block.has_value()) << format;
        if (block) {
            EXPECT_TRUE(ReadClipboardRecord(*block, record).Ok());
        }
        return record;
    }
    bool PasteOffered()
    {
        Frame().UpdateCommandUI();
        return Frame().Command(ID_ACTIONS_PASTE)->isEnabled();
    }
    void CutFromBoard(int bar)
    {
        Frame().SetActivePane(0);
        Select(bar);
        Frame().DoAction(kActionCut);
    }
    void PasteInQueue()
    {
        Frame().SetActivePane(1);
        Frame().DoAction(kActionPaste);
    }

    std::unique_ptr<CFrameSession> m_host;
    // The statements written since the view was shown.
    SWriteMark m_shown;
};

// The same on an ERP of back-end version 5, whose function names differ.
class ActionsEndToEndVersion5 : public ActionsEndToEnd {
protected:
    ActionsEndToEndVersion5() { m_backendVersion = "5"; }
};
