#pragma once
// CAvailabilityBar: the lower bar of the main window. In the engineer views
// the planner ticks the availability types whose calendar blocks matter;
// in every view the From and To pickers give the period that Reload All
// Data and Get Latest Data load, and the timescales set them to what the
// board shows.
#include "records/datetime.h"

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

class CCheckComboBox;
class CSkedraDoc;
class QDateEdit;
class QLabel;

class CAvailabilityBar : public QWidget {
    Q_OBJECT
public:
    explicit CAvailabilityBar(QWidget* parent = nullptr);

    void ShowAvailabilityTypes();
    void HideAvailabilityTypes();
    void ClearAvailabilityTypes();
    void FillAvailabilityTypes();
    void CheckAvailabilityTypes();
    void SetPeriod(const CDateTime& from, const CDateTime& to);
    // From at 00:00:00, To at 23:59:59.
    void GetPeriod(CDateTime& from, CDateTime& to) const;

    void OnCloseupAvailabilityType();
    void OnCloseupTo();

    QDateEdit* m_dtTo;
    QDateEdit* m_dtFrom;
    CCheckComboBox* m_comboAvailability;
    QString m_strTypeLabel;
    CSkedraDoc* m_pDoc = nullptr;
    int m_bFilled = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_labelType;
    QWidget* m_calendarTo;  // the To picker's calendar window
    bool m_bWarning = false;
    std::vector<std::string> m_codes;
};
