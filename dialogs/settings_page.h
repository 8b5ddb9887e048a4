#pragma once
// One tab of the settings sheet. A page keeps the values it edits in
// members of its own, apart from its controls: the editor hands them over
// before the sheet opens and takes them back afterwards. The page's window
// counts as created when its tab is first shown (OnInitDialog); from then
// on it shows its members, and again whenever it becomes active while its
// show-again mark is set.
#include <QWidget>

class CSettingsPage : public QWidget {
    Q_OBJECT
public:
    CSettingsPage(const QString& caption, QWidget* parent);

    const QString& Caption() const { return m_caption; }
    bool IsCreated() const { return m_bCreated; }
    bool IsModified() const { return m_bModified; }

    // Enables the sheet's Apply button while any page is modified.
    void SetModified(bool modified = true);

    // The sheet calls these: the first activation creates the page.
    void Activate();
    // Called by the sheet on OK for every page whose window was created.
    virtual void OnOK() {}

    // Members to controls (false) or the pending texts of edits to members (true).
    virtual void DoDataExchange(bool saveAndValidate) = 0;

    int m_bShowAgain = 0;

signals:
    void modifiedChanged();

protected:
    virtual void OnInitDialog() = 0;
    virtual bool OnSetActive();
    static QString Text(int id);

private:
    QString m_caption;
    bool m_bCreated = false;
    bool m_bModified = false;
};
