#pragma once
// The settings sheet: the pages of one mode in tabs, with OK, Cancel and
// Apply. Mode 10 (General/User Settings/Modify) shows all six pages, mode 20
// (Options/Colors) the Order, Plan and Colors pages. All six pages always
// exist; a page never shown keeps the values it was given.
#include <QDialog>

#include <vector>

class CPageFlashingBackGround;
class CPageOrder;
class CPagePlan;
class CPagePriorityServiceType;
class CPageSelection;
class CPageSetting;
class CSettingsPage;
class CUserSettings;
class ISettingsEditorHost;
class QPushButton;
class QTabWidget;

class CSheetMain : public QDialog {
    Q_OBJECT
public:
    static constexpr int kModeAll = 10;
    static constexpr int kModeColours = 20;

    explicit CSheetMain(ISettingsEditorHost& host, QWidget* parent = nullptr);

    // Adds the page as the next tab.
    void AddPage(CSettingsPage* page);
    std::vector<CSettingsPage*> Pages() const;
    CSettingsPage* ActivePage() const;
    void SetActivePage(int index);

    // Apply (12321): saves the pages' values as OK does, and the sheet stays.
    void OnApply();
    // True once OK or Apply has saved the settings.
    bool Saved() const { return m_bSaved; }

    // Every page, shown or not, in the order of the members.
    std::vector<CSettingsPage*> AllPages() const;

    int m_nMode = kModeAll;
    CPageSetting* m_pageSetting = nullptr;
    CPageSelection* m_pageSelection = nullptr;
    CPagePriorityServiceType* m_pagePriorityServiceType = nullptr;
    CPageFlashingBackGround* m_pageFlashingBackGround = nullptr;
    CPagePlan* m_pagePlan = nullptr;
    CPageOrder* m_pageOrder = nullptr;

public slots:
    void accept() override;  // OK

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the stored record of the code the mode saves, lays the pages'
    // values over it and writes it; the document takes it only once it is
    // written. False (the planner has been told) when nothing was saved.
    bool SaveSettings();
    void CollectPages(CUserSettings& settings);
    void UpdateApply();

    ISettingsEditorHost& m_host;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
    bool m_bSaved = false;
    bool m_bShown = false;
};
