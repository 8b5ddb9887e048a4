#pragma once
// The window while a re-planning step waits for the ERP. The ERP answers
// on the window's own thread, so nothing is painted until it has: without
// this, the question the planner just answered stays on the screen and the
// window looks hung. When the scope opens, the screen is brought up to date
// at once without painting the window again (the question's place shows
// what the window last painted), the wait cursor shows and the status bar
// says what the program waits for; both go on every way out. Scopes nest: only the outermost one
// shows and clears, and an outermost scope on no window shows nothing.
#include <QPointer>

class QStatusBar;
class QString;
class QWidget;

// A status bar whose message pane can show the wait's text over its own. A
// temporary message would hide that pane for the wait and show it again
// after it, laying the window out and asking the window system where the
// pointer is twice for every step.
class IErpWaitPane {
public:
    // The text over the message pane's own; the widget that now shows it.
    virtual QWidget* ShowWaitText(const QString& text) = 0;
    // The pane's own text again, with what a step wrote there meanwhile.
    virtual void EndWaitText() = 0;

protected:
    ~IErpWaitPane() = default;
};

// "Waiting for the ERP system..."
inline constexpr int IDS_WAITING_FOR_ERP = 59893;
// "Waiting for the database...": a step waits for another program's hold of
// an order (app/step_wait_host.h).
inline constexpr int IDS_WAITING_FOR_DATABASE = 59913;

class CErpWait {
public:
    // Any widget of the window that waits, and the pane of its status bar
    // that says so, which must outlive the wait. Without a pane the text is
    // a temporary message of the window's status bar, if it has one.
    explicit CErpWait(QWidget* inWindow, IErpWaitPane* pane = nullptr);
    ~CErpWait();
    CErpWait(const CErpWait&) = delete;
    CErpWait& operator=(const CErpWait&) = delete;
    // The wait is over before the scope ends (a message follows the answer).
    void End();

    // Whether a wait for the ERP is open now, and what it says: a wait for
    // something else inside it says so for its time, and then gives the
    // status bar back.
    static bool Open();
    static QString Text();
    // The text of a wait for the database, registered on first use.
    static QString DatabaseText();

private:
    bool m_outermost = false;
    bool m_ended = false;
    IErpWaitPane* m_pane = nullptr;
    QPointer<QStatusBar> m_statusBar;
};
