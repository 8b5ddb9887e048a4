#pragma once
// An edit field for minute and interval values: the planner can type only
// the digits 0 to 9 and backspace. Text the program sets is not filtered.
#include <QLineEdit>

class CNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumericEdit(QWidget* parent = nullptr);

    // Whether a typed character reaches the field.
    static bool AcceptsChar(QChar c);
    // The most characters the planner can type (0: no limit); unlike a
    // maximum length it never cuts a text the program sets.
    void SetLimitText(int limit) { m_nLimit = limit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool RoomForOne() const;
    int m_nLimit = 0;
};
