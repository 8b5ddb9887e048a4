#pragma once
// ISkedraViewHost: the main window's own business as the board view needs
// it: the cut and copied flags, the clipboard's offer, which panes show, the
// status text and the main window's commands. What the view asks of the
// session (data access, the ERP, the document's lists and refreshes, the
// busy count) goes through ISkedraSession (commands/session.h). The
// application implements it over CMainFrame (app/view_host.h); tests use a
// recorder. No Qt here.
#include <string>

class QAction;

class ISkedraViewHost {
public:
    virtual ~ISkedraViewHost() = default;

    // The main window's cut and copied flags: which of Cut or Copy ran last.
    virtual bool CutOrCopied() const = 0;
    // The main window's cut flag := 0.
    virtual void ClearCut() = 0;
    // True when the clipboard holds a record in the named format.
    virtual bool ClipboardOffers(const std::string& format) const = 0;
    // Whether the splitter shows the board pane and the queue pane.
    virtual bool BoardShown() const = 0;
    virtual bool QueueShown() const = 0;
    // Activities by Order for the board's selection (not a Find result).
    virtual void ActivitiesByOrder() = 0;
    // Runs a command of the main window by id (Show Gantt, View Planned
    // Progress ...).
    virtual void RunFrameCommand(int id) = 0;
    // Update Calendar: the synchroniser's calendar job for one engineer, on a
    // thread of its own; nothing here waits for it.
    virtual void StartCalendarUpdate(const std::string& engineer) = 0;
    // Status-bar pane 0.
    virtual void SetPromptText(const std::string& /*text*/) {}
    // The main window's action of a planning command (commands/action_table),
    // nullptr for another id.
    virtual QAction* PlanningAction(int commandId) = 0;
    // The selected bar or row, or what the selection allows, has changed:
    // the main window's commands follow it. A host without commands lets it
    // pass.
    virtual void SelectionChanged() {}
};
