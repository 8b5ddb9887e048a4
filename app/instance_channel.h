#pragma once
// How instances of the program find each other: per-user local sockets in
// place of the window classes "TSVRQ21" (the main instance) and
// "TSVRQ21CHILD" (each child instance, one socket per process). Through
// them a second main instance brings the first one forward, and a closing
// main instance asks its children to close.
#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QLocalServer;

inline constexpr const char* kMainInstanceClass = "TSVRQ21";
inline constexpr const char* kChildInstanceClass = "TSVRQ21CHILD";

class CInstanceChannel : public QObject {
    Q_OBJECT
public:
    // The folder of this user's sockets (created on first use, private to the user).
    static QString SocketFolder();
    static QString MainSocketPath();

    // Asks a running main instance to come forward; false when none runs.
    // One that has not answered within half a second gets a window that
    // says what this one waits for; the planner closing it counts as
    // handed over.
    static bool ActivateMainInstance();
    // Every child instance: asks it to close, waits up to timeoutMs for its
    // process to end, and kills it when it still runs. Returns how many were closed.
    static int CloseChildInstances(int timeoutMs = 10000);

    explicit CInstanceChannel(bool child, QObject* parent = nullptr);
    ~CInstanceChannel() override;

    // Registers this instance under its class; false when that fails.
    bool Register();
    void Unregister();
    const QString& Path() const { return m_path; }

    std::function<void()> m_onActivate;  // a second main instance started
    std::function<void()> m_onClose;     // the main instance closes its children

private:
    void OnNewConnection();

    bool m_bChild;
    QString m_path;
    QLocalServer* m_server = nullptr;
};
