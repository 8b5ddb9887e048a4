#pragma once
// The progress window of long operations: a bar, a percentage, a status line
// and a Cancel button. The operation keeps running on the calling thread and
// lets the window breathe at every step. While the window is up its owner
// (the main window) is disabled, so that no second action can start; it is
// enabled again when the window goes.
//
// Widgets live on the GUI thread only: a monitor used on any other thread
// shows nothing and never reports a cancel.
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

#include <memory>
#include <string>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

class CProgressDlg : public QDialog {
    Q_OBJECT
public:
    // captionId: the string shown as the title; 0 for the application title.
    explicit CProgressDlg(unsigned captionId = 0);
    ~CProgressDlg() override;

    // Disables the owner and shows the window. The owner is the window that
    // contains parent, or without a parent the active modal window, else
    // mainWindow, else the application's main window.
    bool Create(QWidget* parent, QWidget* mainWindow = nullptr);
    bool IsCreated() const { return m_bCreated; }

    void SetStatus(const std::string& text);
    void SetRange(int lower, int upper);
    void SetStep(int step);
    // Lets waiting events through, advances the position by one step and
    // returns the one before it. A bar of many steps shows the position the
    // next time the window is served.
    int StepIt();
    // Lets waiting events through; true once per Cancel (also Escape or
    // the close box) since the last question.
    bool CheckCancelButton();
    // Enables the owner again and removes the window.
    bool DestroyWindow();

    QWidget* Owner() const { return m_owner; }
    int Position() const { return m_nPos; }

public slots:
    void accept() override;  // OnOK: Enter never closes the window
    void reject() override;  // OnCancel: asks to cancel, the window stays

private:
    void OnInitDialog();
    void UpdatePercent(int position);
    void ReEnableOwner();
    void PumpMessages();
    // More steps than a person could follow one by one.
    bool ManySteps() const;

    QProgressBar* m_progress = nullptr;  // 1169
    unsigned m_nCaptionId;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 10;
    bool m_bCancel = false;
    bool m_bParentDisabled = false;
    bool m_bCreated = false;
    int m_nPos = 0;
    QPointer<QWidget> m_owner;
    QElapsedTimer m_sincePump;
    QGroupBox* m_frame = nullptr;
    QLabel* m_status = nullptr;      // 1171
    QLabel* m_percent = nullptr;     // 1170
    QPushButton* m_cancel = nullptr; // 2
};

// Where a progress window finds its owner: the main window, and the board
// view for a window over the board.
class IProgressOwnerHost {
public:
    virtual ~IProgressOwnerHost() = default;
    virtual QWidget* MainWindow() = 0;
    virtual QWidget* BoardView() = 0;
};

// What a long operation holds: construct, Start (or StartOverBoard) with n
// steps of 1, Step once per unit of work until it returns false, and let it
// go (on every way out); its going removes the window.
class CProgressMonitor {
public:
    explicit CProgressMonitor(IProgressOwnerHost* host = nullptr);
    ~CProgressMonitor();
    CProgressMonitor(const CProgressMonitor&) = delete;
    CProgressMonitor& operator=(const CProgressMonitor&) = delete;

    void Start(int upper, int step, const std::string& text);
    void StartOverBoard(int upper, int step, const std::string& text);
    // False when the planner asked to cancel since the last step.
    bool Step(const std::string& text);

    // The window; null on a thread other than the GUI thread.
    CProgressDlg* Dialog() const { return m_pDlg.get(); }

private:
    void StartWith(QWidget* parent, int upper, int step, const std::string& text);

    IProgressOwnerHost* m_pHost;
    std::unique_ptr<CProgressDlg> m_pDlg;
};
