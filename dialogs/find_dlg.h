#pragma once
// The Find dialog: finds a service order, an order activity or a planned
// activity by its key and shows it on the board, or as the selected row of
// the unassigned queue when the planner asks for the queue. From the
// engineer views it can also switch to Activities by Order for the order.
#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the dialog needs of the main window and its views.
class IFindHost {
public:
    virtual ~IFindHost() = default;
    virtual int ViewType() const = 0;
    // The ERP back-end version (5 or 6).
    virtual int ErpVersion() const = 0;
    // Brings the item into view on the board and selects it; false when the
    // board does not show it.
    virtual bool GoToItem(const std::string& key1, const std::string& key2, const std::string& key3) = 0;
    // The queue's rows: column 2 holds the order number, column 3 the
    // activity line (the configuration in the order queue).
    virtual int QueueRowCount() const = 0;
    virtual std::string QueueText(int row, int column) const = 0;
    // Makes the queue the active view with the row at the top, selected.
    virtual void ShowQueueRow(int row) = 0;
    // Activities by Order for this order, asked from here; inQueue tells
    // where the order is to be looked for.
    virtual void ShowOrderActivities(const std::string& orno, int inQueue) = 0;
};

class CFindDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFindDlg(IFindHost& host, QWidget* parent = nullptr);

    int QueueFlag() const { return m_bQueue; }

public slots:
    void accept() override;  // OnOK

private:
    void OnInitDialog();
    void OnQueueClicked();
    void OnOrderActivities();
    // The queue row of the keys: an exact match first, else the first row at
    // or after them; -1 when there is none.
    int FindQueueRow(const std::string& key1, const std::string& key2) const;
    int NotFoundMessage() const;

    IFindHost& m_host;
    int m_bQueue = 0;
    std::string m_strLabel1;
    std::string m_strLabel2;
    std::string m_strLabel3;
    QLabel* m_label1 = nullptr;  // 1276
    QLabel* m_label2 = nullptr;  // 1277
    QLabel* m_label3 = nullptr;  // 1278
    QLineEdit* m_key1 = nullptr;  // 1279
    QLineEdit* m_key2 = nullptr;  // 1280
    QLineEdit* m_key3 = nullptr;  // 1281
    QCheckBox* m_queue = nullptr;  // 1282
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_orderActivities = nullptr;  // 1284
};
