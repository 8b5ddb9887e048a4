#pragma once
// The main window's status bar of six panes: 0 prompts and messages,
// 1 host and company, 2 the synchroniser status (the width of 49 blanks),
// 3 to 5 the caps, num and scroll lock indicators. While a menu item is
// highlighted, the prompt of its command takes the place of pane 0.
#include <QStatusBar>

#include <array>

class QLabel;

class CFrameStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CFrameStatusBar(QWidget* parent = nullptr);
    ~CFrameStatusBar() override;
    void SetPaneText(int pane, const QString& text);
    QString GetPaneText(int pane) const;
    static constexpr int kPanes = 6;

protected:
    // The prompts of the context menus that this window's panes open.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, kPanes> m_panes{};
};
