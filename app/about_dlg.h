#pragma once
// The About box: the product line with the program's version, and the
// installed solution when the machine names one.
#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    // The text of the product line: "QRO Service Skedra 0.9.0 (solution)".
    static QString ProductText();
};
