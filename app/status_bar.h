#pragma once
// The main window's status bar of six panes: 0 prompts and messages,
// 1 host and company, 2 the synchroniser status (the width of 49 blanks),
// 3 to 5 the caps, num and scroll lock indicators. While a menu item is
// highlighted, the prompt of its command takes the place of pane 0; while
// the ERP is waited for, pane 0 itself says so.
#include "app/erp_wait.h"

#include <QStatusBar>

#include <array>

class QLabel;

class CFrameStatusBar : public QStatusBar, public IErpWaitPane {
    Q_OBJECT
public:
    explicit CFrameStatusBar(QWidget* parent = nullptr);
    ~CFrameStatusBar() override;
    void SetPaneText(int pane, const QString& text);
    // What the pane shows: for pane 0 during an ERP wait, the wait's text.
    QString GetPaneText(int pane) const;
    static constexpr int kPanes = 6;

    QWidget* ShowWaitText(const QString& text) override;
    void EndWaitText() override;

protected:
    // The prompts of the context menus that this window's panes open.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, kPanes> m_panes{};
};
