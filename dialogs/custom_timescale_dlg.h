#pragma once
// The Custom Timescale dialog: units and label formats of the board's major
// and minor scale, ticks, count and the view start of the sixth timescale.
// It edits the custom timescale fields of the settings in use, in memory;
// saving them and redrawing the board are the caller's business.
#include "records/datetime.h"
#include "records/user_settings.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// What the dialog needs of the session: the settings in use.
class ICustomTimescaleHost {
public:
    virtual ~ICustomTimescaleHost() = default;
    virtual CUserSettings& Settings() = 0;
};

class CCustomTimescaleDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCustomTimescaleDlg(ICustomTimescaleHost& host, QWidget* parent = nullptr);

    // The count as confirmed; "999" once the planner cancelled. Callers should
    // rather look at the dialog's result: a count of 999 can be confirmed too.
    const std::string& CountText() const { return m_strCount; }

    // The string ids of a unit's label formats; the position is the format code.
    static std::vector<int> FormatIds(int unit);

public slots:
    void accept() override;  // OnOK
    void reject() override;  // OnCancel

private:
    void OnInitDialog();
    // save: controls into members; otherwise members into controls.
    void DoDataExchange(bool save);
    void OnUnitChanged(QComboBox* units, QComboBox* formats, int& unitCode, int& formatCode);
    void OnPickerChanged();
    void FillFormatList(QComboBox* list, int unit);
    // Whether the minor scale, as entered, ends in a year the board can show.
    bool EndYearFits() const;
    CDateTime CombineStart() const;

    ICustomTimescaleHost& m_host;
    std::string m_strTicks;
    std::string m_strCount;
    int m_nMinorFormat = 0;
    int m_nMajorFormat = 0;
    int m_nMinorUnit = 0;
    int m_nMajorUnit = 0;
    CDateTime m_combinedStart;
    CDateTime m_startDate;  // 00:00:00 of the view start's day
    CDateTime m_startTime;  // the view start's time of day on day 0

    QDateEdit* m_datePicker = nullptr;  // 1173
    QTimeEdit* m_timePicker = nullptr;  // 1172
    QComboBox* m_majorUnits = nullptr;  // 1249
    QComboBox* m_majorFormats = nullptr;  // 1180
    QComboBox* m_minorUnits = nullptr;  // 1248
    QComboBox* m_minorFormats = nullptr;  // 1181
    QLineEdit* m_ticks = nullptr;  // 1184
    QLineEdit* m_count = nullptr;  // 1185
    QLabel* m_startLabel = nullptr;  // 1174
    QLabel* m_majorUnitsLabel = nullptr;  // 1177
    QLabel* m_majorFormatLabel = nullptr;  // 1175
    QLabel* m_minorUnitsLabel = nullptr;  // 1178
    QLabel* m_minorFormatLabel = nullptr;  // 1176
    QLabel* m_ticksLabel = nullptr;  // 1179
    QLabel* m_countLabel = nullptr;  // 1186
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
