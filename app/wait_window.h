#pragma once
// A small window that says what the program waits for while its GUI thread
// is held by a wait that may be long (an ERP that takes connections and does
// not answer, a running instance that has not answered yet). It is on the
// screen before the wait begins: the thread paints nothing while it waits.
#include <QWidget>

#include <string>

class QLabel;

class CWaitWindow : public QWidget {
    Q_OBJECT
public:
    explicit CWaitWindow(const std::string& text);
    ~CWaitWindow() override;

    // Shows the window in the middle of the screen, waits a short while for
    // the window system to put it there, and paints it.
    void ShowNow();
    QString Text() const;
    // A new text, painted at once: the thread may go back to its wait.
    void SetText(const std::string& text);
    // The planner closed it.
    bool WasClosed() const { return m_bClosed; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_label = nullptr;
    bool m_bClosed = false;
};
