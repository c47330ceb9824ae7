#pragma once

#include <Platform/Ui/Action.h>
#include <QXMData/Core/ObjectsList.h>

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace Bo_ns {
class IHWInfoDB;
}  // namespace Bo_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The modal dialog of the program settings and the hardware database's data sets. It reads
/// the settings by name each time it is shown and writes them back, then saves them, only
/// when it closes with OK. Main thread only.
class TConfigDlg : public QDialog
{
public:
    explicit TConfigDlg(QWidget* owner = nullptr);
    ~TConfigDlg() override;
    TConfigDlg(const TConfigDlg&) = delete;
    TConfigDlg& operator=(const TConfigDlg&) = delete;

    /// 0 "Files" to 4 "Hardware Database".
    void SetActivePage(int page);

    // The handlers, as the controls call them.
    void FormShow();
    void AutoSaveClick();
    void Button1Click();
    void BtnResetViewsClick();
    void OkClick();
    /// Writes the settings when the dialog was closed with OK.
    void FormClose();
    void DBBoxSelect();
    void BitBtn2Click();
    void ExportBtnClick();
    void ActReImportHWDB_XMLExecute();
    void VSTDBChange();
    /// The text of the data set's row in the column.
    Platform::UString VSTDBGetText(std::uint32_t row, int column) const;
    /// The data sets listed anew.
    void RefillDataSets();

    Platform::Ui::TAction& GetReImportAction() { return ActReImportHWDB_XML; }
    QTabWidget* GetPages() const { return PageControl; }
    bool GetResetViews() const { return FResetViews; }

    // The controls, for the window that opens the dialog and for tests.
    QSpinBox* BackupLevels = nullptr;
    QCheckBox* AutoSave = nullptr;
    QComboBox* CbxAutoSaveType = nullptr;
    QSpinBox* AutoSaveInterval = nullptr;
    QLineEdit* EditBackupPath = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* RecentlyUsed = nullptr;
    QSpinBox* RecentlyUsedEntries = nullptr;
    QCheckBox* FollowNavBox = nullptr;
    QPushButton* BtnResetViews = nullptr;
    QCheckBox* RenderSoftBox = nullptr;
    QCheckBox* HideUnlabeled = nullptr;
    QCheckBox* AutoSelectNextBox = nullptr;
    QCheckBox* CBItemFilter1 = nullptr;
    QCheckBox* CBItemFilter2 = nullptr;
    QCheckBox* CBItemFilter3 = nullptr;
    QCheckBox* CBItemFilter4 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTDB = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* ExportBtn = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void CreateFilesPage();
    void CreateViewPage();
    void CreateSourcesPage();
    void CreateFilterPage();
    void CreateDatabasePage();
    QWidget* AddPage(const char* caption);
    /// The selected data set's list row; -1 for none.
    int SelectedDataSet() const;
    Bo_ns::IHWInfoDB* Database() const;
    std::int32_t QXMMode() const;

    QTabWidget* PageControl = nullptr;
    QWidget* DatabasePage = nullptr;
    Bo_ns::TObjectsList FDataSets{u"ConfDlgDBList", nullptr};
    Platform::Ui::TAction ActReImportHWDB_XML;
    bool FResetViews = false;
};

}  // namespace Quorvel_ns
