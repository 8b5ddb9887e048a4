#pragma once
// Counts the paint events one widget gets, from the moment it is made.
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace testsupport {

class CPaintCount : public QObject {
public:
    explicit CPaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

} // namespace testsupport
