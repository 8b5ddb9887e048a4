#pragma once
// Drops what the planner types or clicks while a step waits with the window
// live (an ERP call, another program's hold of an order): held back, it
// would run against a board that changed under it once the wait ended, or
// start a second road inside the first. Held from construction to
// destruction, over the whole application.
#include <QObject>

class CInputHold : public QObject {
public:
    CInputHold();
    ~CInputHold() override;
    CInputHold(const CInputHold&) = delete;
    CInputHold& operator=(const CInputHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
