/*
 * Shows the program settings on tabbed pages and writes them back when the dialog is accepted. The
 * constructor builds the controls, showEvent fills them from the settings by property name, and
 * done leads to FormClose, which writes them and saves the store. In between, the controls and
 * FResetViews hold the pending values, so cancelling drops them. The database page works
 * differently: its buttons act on the hardware database at once, however the dialog is closed, and
 * the list is then read again through RefillDataSets.
 */
#include "ConfigDlg.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/FileDialogs.h>
#include <Platform/Ui/MessagePresenter.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/Config/QVConfig.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <exception>

namespace Quorvel_ns {

namespace {

constexpr int DialogWidth = 470;
constexpr int DialogHeight = 380;
constexpr std::uint32_t MsgInformation = 0x80020000;
constexpr std::uint32_t MsgWarning = 0x20020000;
constexpr Platform::WPARAM ReloadProgressOn = 0x10001;
constexpr Platform::WPARAM ReloadChangeBegin = 1;
constexpr Platform::WPARAM ReloadChangeEnd = 3;
// The answer to ReloadChangeBegin that obliges the reload to send ReloadChangeEnd afterwards;
// after another answer no end message is sent.
constexpr Platform::LRESULT ReloadChangeDone = 50;

// Looked up anew on each call and null without an application or its settings, so callers must
// test the result.
Bo_ns::TQXMPropertyManager* Settings()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVConfig* config = app ? app->GetConfig() : nullptr;
    return config ? config->GetConfigObject() : nullptr;
}

// The fallback stands in for missing settings and for a property that cannot be read; a stored 0
// comes back as 0.
std::int32_t ReadInt(Platform::UStringView name, std::int32_t fallback)
{
    Bo_ns::TQXMPropertyManager* settings = Settings();
    Bo_ns::TQXMPropertyData value;
    if (!settings || !settings->GetPropertyValue(name, value))
        return fallback;
    return value.AsInt();
}

// Without settings the value is dropped silently. This sets the property; FormClose calls Save
// once after the whole batch.
void WriteInt(Platform::UStringView name, std::int32_t value)
{
    if (Bo_ns::TQXMPropertyManager* settings = Settings())
        (void)settings->SetPropertyValue(name, Bo_ns::TQXMPropertyData(static_cast<int>(value)));
}

// The parent owns the box. Its size is fitted to the caption once, here, so a caption changed
// later would need another adjustSize.
QCheckBox* AddCheckBox(QWidget* parent, const char* name, const char* caption, int x, int y)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->move(x, y);
    box->adjustSize();
    return box;
}

QLabel* AddLabel(QWidget* parent, const char* caption, int x, int y)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// The range also clamps what setValue is given: a stored BackupLevels of 120 shows as 99, and OK
// then writes 99 back.
QSpinBox* AddSpin(QWidget* parent, const char* name, int x, int y, int maximum)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, maximum);
    spin->setGeometry(x, y, 56, 22);
    return spin;
}

QGroupBox* AddGroup(QWidget* parent, const char* caption, int x, int y, int width, int height)
{
    auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
    group->setGeometry(x, y, width, height);
    return group;
}

QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, QRect bounds)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(bounds);
    return button;
}

// Answers 0 when the process has no application or one without the IQXMApp interface.
Platform::HWND AppWindow()
{
    auto* app = dynamic_cast<Qxmutil_ns::IQXMApp*>(GetProcessQXMApp());
    return app ? app->GetHandle() : 0;
}

}  // namespace

TConfigDlg::TConfigDlg(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("ConfigDlg"));
    setWindowTitle(QStringLiteral("Quorvel Configuration"));
    // The controls sit at fixed coordinates with no layout to move them, so the dialog must keep
    // its size.
    setFixedSize(DialogWidth, DialogHeight);
    // Set before the pages are built, because AddCheckBox and AddLabel fit each control to its
    // text with the font in force at that moment.
    if (owner)
        setFont(owner->font());
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    PageControl->setGeometry(6, 6, DialogWidth - 12, DialogHeight - 50);
    // The order of these calls gives the tabs their numbers, 0 for Files up to 4 for Hardware
    // Database, and SetActivePage takes such a number.
    CreateFilesPage();
    CreateViewPage();
    CreateSourcesPage();
    CreateFilterPage();
    CreateDatabasePage();
    OkButton = AddButton(this, "Ok", "OK", QRect(DialogWidth - 172, DialogHeight - 36, 80, 26));
    CancelButton =
        AddButton(this, "Cancel", "Cancel", QRect(DialogWidth - 86, DialogHeight - 36, 80, 26));
    OkButton->setDefault(true);
    QObject::connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
    QObject::connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    PageControl->setCurrentIndex(0);
    // Hiding the box does not take it out of use: FormShow still loads its bit and FormClose still
    // writes it, so a stored 16 in ItemFilter survives OK when the mode is 0.
    CBItemFilter4->setVisible(QXMMode() > 0);
}

TConfigDlg::~TConfigDlg() = default;

QWidget* TConfigDlg::AddPage(const char* caption)
{
    auto* page = new QWidget(PageControl);
    PageControl->addTab(page, QString::fromUtf8(caption));
    return page;
}

void TConfigDlg::CreateFilesPage()
{
    QWidget* page = AddPage("Files");
    QGroupBox* save = AddGroup(page, "Project Files Save", 8, 8, 430, 150);
    AddLabel(save, "Backup Levels:", 12, 28);
    BackupLevels = AddSpin(save, "BackupLevels", 130, 24, 99);
    AutoSave = AddCheckBox(save, "AutoSave", "Auto Save to:", 12, 58);
    CbxAutoSaveType = new QComboBox(save);
    CbxAutoSaveType->setObjectName(QStringLiteral("CbxAutoSaveType"));
    // The item order is part of the stored format: AutoSave holds the index plus one, so Project
    // File is 1 and Recovery File is 2, with 0 for no auto save.
    CbxAutoSaveType->addItems({QStringLiteral("Project File"), QStringLiteral("Recovery File")});
    CbxAutoSaveType->setGeometry(130, 55, 120, 22);
    AddLabel(save, "every", 262, 59);
    AutoSaveInterval = AddSpin(save, "AutoSaveInterval", 300, 55, 999);
    AddLabel(save, "minutes", 362, 59);
    AddLabel(save, "Path for Backup Files", 12, 90);
    EditBackupPath = new QLineEdit(save);
    EditBackupPath->setObjectName(QStringLiteral("EditBackupPath"));
    EditBackupPath->setGeometry(12, 110, 370, 22);
    Button1 = AddButton(save, "Button1", "...", QRect(388, 110, 30, 22));
    // clicked is not emitted by setChecked, so filling the box in FormShow does not run this
    // handler; FormShow sets the state of the combo box itself.
    QObject::connect(AutoSave, &QCheckBox::clicked, this, [this] { AutoSaveClick(); });
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    QGroupBox* menu = AddGroup(page, "File Menu", 8, 166, 430, 60);
    RecentlyUsed = AddCheckBox(menu, "RecentlyUsed", "Show recently used files list:", 12, 26);
    // The limit of 20 holds until FormShow replaces it with the stored maximum or LRUFilesLimit.
    RecentlyUsedEntries = AddSpin(menu, "RecentlyUsedEntries", 230, 23, 20);
    AddLabel(menu, "entries", 292, 27);
}

void TConfigDlg::CreateViewPage()
{
    QWidget* page = AddPage("View");
    QGroupBox* navigator = AddGroup(page, "Navigator", 8, 8, 430, 56);
    FollowNavBox = AddCheckBox(navigator, "FollowNavBox",
                               "View follows selected object automatically", 12, 26);
    QGroupBox* views = AddGroup(page, "Views", 8, 72, 430, 96);
    AddLabel(views, "Delete all custom view settings (e.g. column layouts)", 12, 24);
    BtnResetViews = AddButton(views, "BtnResetViews", "Reset Views", QRect(12, 44, 100, 24));
    AddLabel(views, "Application needs to be restarted to take effect", 12, 72);
    QObject::connect(BtnResetViews, &QPushButton::clicked, this, [this] { BtnResetViewsClick(); });
    QGroupBox* tft = AddGroup(page, "TFT Rendering", 8, 176, 430, 56);
    RenderSoftBox = AddCheckBox(tft, "RenderSoftBox", "Use Software Rendering", 12, 26);
}

void TConfigDlg::CreateSourcesPage()
{
    QWidget* page = AddPage("Audio and Logic Sources");
    HideUnlabeled = AddCheckBox(page, "HideUnlabeled", "Hide sources without label", 16, 16);
    AutoSelectNextBox =
        AddCheckBox(page, "AutoSelectNextBox", "Automatically select next item", 16, 44);
    AddLabel(page, "(Effects on Output Routing and GPO assignment)", 36, 66);
}

// The four boxes stand for the bits 2, 4, 8 and 16 of ItemFilter, in the order of their numbers.
// FormShow and FormClose each spell out this mapping and must be changed together.
void TConfigDlg::CreateFilterPage()
{
    QWidget* page = AddPage("Product filter");
    QGroupBox* parts = AddGroup(page, "Spare parts", 8, 8, 430, 140);
    CBItemFilter1 =
        AddCheckBox(parts, "CBItemFilter1", "Show products with potential delivery times", 12, 26);
    CBItemFilter2 =
        AddCheckBox(parts, "CBItemFilter2", "Show products where to ask for quotation", 12, 52);
    CBItemFilter3 = AddCheckBox(parts, "CBItemFilter3", "Show discontinued products", 12, 78);
    CBItemFilter4 = AddCheckBox(parts, "CBItemFilter4", "QXM: Show beta/test products", 12, 104);
}

void TConfigDlg::CreateDatabasePage()
{
    // Kept in a member because FormShow looks up the tab by its page to show or hide it.
    DatabasePage = AddPage("Hardware Database");
    QGroupBox* manager = AddGroup(DatabasePage, "HW Information Manager", 8, 8, 430, 280);
    VSTDB = new Vtfilterablestringtree::TVTFilterableStringTree(manager);
    VSTDB->setObjectName(QStringLiteral("VSTDB"));
    VSTDB->setGeometry(10, 22, 410, 210);
    // The column order fixes the numbers VSTDBGetText switches on, from 0 for Version to 4 for
    // Active, so a column moved here must be moved there too.
    for (const auto& [caption, width] : {std::pair<const char16_t*, int>{u"Version", 100},
                                         {u"Date", 110},
                                         {u"Name", 90},
                                         {u"Origin", 70},
                                         {u"Active", 40}})
        VSTDB->AddColumn(caption, width);
    // The tree is given no texts of its own; it asks for them by row, and the row is the index
    // into FDataSets.
    VSTDB->OnGetText = [this](Virtualtrees::TVirtualStringTree* tree,
                              Virtualtrees::PVirtualNode node, Virtualtrees::TColumnIndex column,
                              Virtualtrees::TVSTTextType, Platform::UString& text) {
        text = VSTDBGetText(tree->NodeIndex(node), column);
    };
    // Keeps the Activate and Delete buttons in step with the selected row.
    VSTDB->OnChange = [this](Virtualtrees::TVirtualStringTree*, Virtualtrees::PVirtualNode) {
        VSTDBChange();
    };
    BitBtn1 = AddButton(manager, "BitBtn1", "Activate", QRect(10, 242, 76, 26));
    BitBtn2 = AddButton(manager, "BitBtn2", "Delete", QRect(92, 242, 76, 26));
    ExportBtn = AddButton(manager, "ExportBtn", "Export all to *.qhi", QRect(174, 242, 140, 26));
    BitBtn3 = AddButton(manager, "BitBtn3", "ReLoad", QRect(320, 242, 100, 26));
    ActReImportHWDB_XML.SetName(u"ActReImportHWDB_XML");
    ActReImportHWDB_XML.SetCaption(u"ReImport Hardware Database from XML sources");
    ActReImportHWDB_XML.OnExecute = [this](Platform::Ui::TAction*) {
        ActReImportHWDB_XMLExecute();
    };
    BitBtn3->setToolTip(PlatformQt::ToQString(ActReImportHWDB_XML.GetCaption()));
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { DBBoxSelect(); });
    QObject::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    QObject::connect(ExportBtn, &QPushButton::clicked, this, [this] { ExportBtnClick(); });
    // The button runs the action rather than the method, so the action's enabled state governs
    // both.
    QObject::connect(BitBtn3, &QPushButton::clicked, this,
                     [this] { (void)ActReImportHWDB_XML.Execute(); });
    (void)ActReImportHWDB_XML.AddWatcher(
        [this](Platform::Ui::TAction& action, Platform::Ui::TActionChange change) {
            // Disabling the action during a reload greys the button as well, and enabling it again
            // brings the button back.
            if (change == Platform::Ui::TActionChange::State)
                BitBtn3->setEnabled(action.GetEnabled());
        });
}

void TConfigDlg::SetActivePage(int page)
{
    PageControl->setCurrentIndex(page);
}

// Without a suitable application the mode counts as 0, which hides the database page and the beta
// products box.
std::int32_t TConfigDlg::QXMMode() const
{
    auto* app = dynamic_cast<Qxmutil_ns::IQXMApp*>(GetProcessQXMApp());
    return app ? app->GetQXMMode() : 0;
}

// Null as soon as the application, its base or the database is missing. The methods ask again on
// each use instead of keeping the pointer.
Bo_ns::IHWInfoDB* TConfigDlg::Database() const
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
    return base ? base->GetHWInfoDB() : nullptr;
}

void TConfigDlg::showEvent(QShowEvent* event)
{
    // Runs before the base handler so that the controls are filled by the time the dialog appears.
    // Values left over from a cancelled showing are replaced here.
    FormShow();
    QDialog::showEvent(event);
}

void TConfigDlg::FormShow()
{
    PageControl->setTabVisible(PageControl->indexOf(DatabasePage), QXMMode() > 0);
    BackupLevels->setValue(ReadInt(u"BackupLevels", 0));
    AutoSaveInterval->setValue(ReadInt(u"AutoSaveInterval", 5));
    // A maximum that was never stored leaves the program's own limit.
    const std::int32_t entriesMax = ReadInt(u"LRUFilesMax", 0);
    // The maximum must be set before the value, which the spin box clamps to it: with a stored
    // maximum of 10, a count of 15 shows as 10.
    RecentlyUsedEntries->setMaximum(entriesMax > 0 ? entriesMax : LRUFilesLimit);
    RecentlyUsedEntries->setValue(ReadInt(u"LRUFileCount", 4));
    const std::int32_t autoSave = ReadInt(u"AutoSave", 0);
    AutoSave->setChecked(autoSave != 0);
    // Needed here because AutoSaveClick answers user clicks, not setChecked.
    CbxAutoSaveType->setEnabled(AutoSave->isChecked());
    // Undoes the plus one of FormClose: 2 selects Recovery File at index 1, while 0 gives -1 and
    // leaves nothing selected until AutoSaveClick picks an entry.
    CbxAutoSaveType->setCurrentIndex(autoSave - 1);
    HideUnlabeled->setChecked(ReadInt(u"HideUnlabeled", 0) != 0);
    RecentlyUsed->setChecked(ReadInt(u"LRUFileList", 1) != 0);
    AutoSelectNextBox->setChecked(ReadInt(u"AutoSelectNext", 0) != 0);
    FollowNavBox->setChecked(ReadInt(u"FollowNavigator", 0) != 0);
    RenderSoftBox->setChecked(ReadInt(u"RenderSoftware", 0) != 0);
    // The default 3 is 1 + 2, so the first box starts checked and the other three unchecked. Bit 1
    // has no box; FormClose sets it on each write.
    const std::int32_t filter = ReadInt(u"ItemFilter", 3);
    CBItemFilter1->setChecked((filter & 2) != 0);
    CBItemFilter2->setChecked((filter & 4) != 0);
    CBItemFilter3->setChecked((filter & 8) != 0);
    CBItemFilter4->setChecked((filter & 16) != 0);
    Bo_ns::TQXMPropertyManager* settings = Settings();
    EditBackupPath->setText(
        settings ? PlatformQt::ToQString(settings->GetPropertyText(u"BackupDir", nullptr, u""))
                 : QString());
    // A reset accepted earlier and still pending keeps the button disabled, and OK writes the
    // request again.
    FResetViews = ReadInt(u"ResetViews", 0) != 0;
    BtnResetViews->setEnabled(!FResetViews);
    RefillDataSets();
}

void TConfigDlg::AutoSaveClick()
{
    CbxAutoSaveType->setEnabled(AutoSave->isChecked());
    // Auto save that was off leaves the combo box at index -1, which FormClose would store as -1 +
    // 1 = 0, meaning off again. Choosing the first entry makes it 1.
    if (AutoSave->isChecked() && CbxAutoSaveType->currentIndex() < 0)
        CbxAutoSaveType->setCurrentIndex(0);
}

void TConfigDlg::Button1Click()
{
    // The folder is only shown and handed to the picker.
    std::unique_ptr<Platform::Ui::TFolderDialog> dialog =
        Platform::Ui::GetFileDialogs().CreateFolderDialog();
    dialog->Title = u"Select path for Backup files";
    dialog->Folder = PlatformQt::FromQString(EditBackupPath->text());
    // Cancelling the picker leaves the path as it was. A chosen folder stays in the edit field
    // until OK stores it.
    if (dialog->Execute())
        EditBackupPath->setText(PlatformQt::ToQString(dialog->Folder));
}

void TConfigDlg::BtnResetViewsClick()
{
    // Nothing is erased here. FormClose stores the flag as ResetViews, and the settings object
    // erases the saved view states when it is destroyed; cancelling the dialog drops the request.
    FResetViews = true;
    BtnResetViews->setEnabled(false);
    if (Qxminfo_ns::InfoFormatter)
        (void)Qxminfo_ns::InfoFormatter->ShowMessageText(
            MsgInformation,
            u"You need to restarted Quorvel to\nreset custom settings for all views.", u"O");
}

void TConfigDlg::OkClick()
{
    // Leads through done to FormClose, which does the writing.
    accept();
}

void TConfigDlg::done(int result)
{
    // Must come first, as it sets the result that FormClose tests. Slots connected to accepted or
    // finished therefore run before the new settings are written.
    QDialog::done(result);
    FormClose();
}

void TConfigDlg::FormClose()
{
    // Cancel, Escape and the window's close button all end with Rejected and write nothing.
    if (result() != QDialog::Accepted)
        return;
    WriteInt(u"BackupLevels", BackupLevels->value());
    // The combo box index is kept in the value even though it counts from 0: Recovery File at
    // index 1 is stored as 2. Unchecking the box stores 0, so the earlier choice of target is not
    // remembered.
    WriteInt(u"AutoSave", AutoSave->isChecked() ? CbxAutoSaveType->currentIndex() + 1 : 0);
    WriteInt(u"AutoSaveInterval", AutoSaveInterval->value());
    WriteInt(u"HideUnlabeled", HideUnlabeled->isChecked() ? 1 : 0);
    WriteInt(u"FollowNavigator", FollowNavBox->isChecked() ? 1 : 0);
    WriteInt(u"AutoSelectNext", AutoSelectNextBox->isChecked() ? 1 : 0);
    WriteInt(u"LRUFileList", RecentlyUsed->isChecked() ? 1 : 0);
    WriteInt(u"RenderSoftware", RenderSoftBox->isChecked() ? 1 : 0);
    // Bit 1 is set whatever the boxes say. With the first and third box checked the value is 1 + 2
    // + 8 = 11.
    WriteInt(u"ItemFilter",
             1 | (CBItemFilter1->isChecked() ? 2 : 0) | (CBItemFilter2->isChecked() ? 4 : 0)
                 | (CBItemFilter3->isChecked() ? 8 : 0) | (CBItemFilter4->isChecked() ? 16 : 0));
    WriteInt(u"LRUFileCount", RecentlyUsedEntries->value());
    WriteInt(u"ResetViews", FResetViews ? 1 : 0);
    if (Bo_ns::TQXMPropertyManager* settings = Settings())
        (void)settings->SetPropertyValue(
            u"BackupDir", Bo_ns::TQXMPropertyData(PlatformQt::FromQString(EditBackupPath->text())));
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    // Comes last so that the one Save covers every property set above.
    if (Qvd_ns::IQVConfig* config = app ? app->GetConfig() : nullptr)
        config->Save();
}

void TConfigDlg::RefillDataSets()
{
    // Cleared first, so that without a database the list and the tree both end up empty.
    FDataSets.Clear();
    if (Bo_ns::IHWInfoDB* database = Database())
        (void)database->ListDataSets(FDataSets);
    // The row count must follow the list, since the tree asks for its texts by index into
    // FDataSets.
    VSTDB->SetRootNodeCount(FDataSets.Count());
    VSTDB->FullExpand();
    // Called directly so that the buttons fit the new list even if the tree reports no change of
    // selection.
    VSTDBChange();
}

Platform::UString TConfigDlg::VSTDBGetText(std::uint32_t row, int column) const
{
    // A row beyond the list gives an empty text instead of an access out of range, for instance
    // while the list is cleared and the tree still has its old rows.
    if (row >= FDataSets.Count())
        return {};
    const Bo_ns::TListObject& element = FDataSets[row];
    Bo_ns::IHWInfoDB* database = Database();
    Hwinfo_ns::IHWInfoRoot* dataSet =
        database ? database->GetDataSet(static_cast<std::uint32_t>(element.GetID())) : nullptr;
    // A data set that cannot be fetched still shows its name, which comes from the list; the other
    // columns stay empty.
    if (!dataSet)
        return column == 2 ? element.GetCaption() : Platform::UString();
    const Hwinfo_ns::THWInfoRootInfo& info = dataSet->GetRootInfo();
    switch (column) {
    case 0:
        // The version is packed into 32 bits: major in the top byte, minor in the next, revision
        // in the low 16. 0x02050013 gives V2.5 Rev 19.
        return Platform::Format(u"V%d.%d Rev %d", static_cast<int>(info.Version >> 24),
                                static_cast<int>((info.Version >> 16) & 0xFF),
                                static_cast<int>(info.Version & 0xFFFF));
    case 1:
        // The timestamp counts seconds since 1970 and is shown in local time on a 24-hour clock.
        return PlatformQt::FromQString(QDateTime::fromSecsSinceEpoch(info.Timestamp)
                                           .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    case 2:
        return element.GetCaption();
    case 3:
        // The source is a plain number, and values outside 1 to 4, 0 included, read as no info.
        switch (info.DataSource) {
        case 1:
            return u"Quorvel";
        case 2:
            return u"QHI File";
        case 3:
            return u"XML Files";
        case 4:
            return u"Project";
        default:
            return u"(no info)";
        }
    case 4:
        // The database cannot be null here, because without one dataSet is null and the method has
        // already returned.
        return static_cast<std::uint32_t>(element.GetID()) == database->GetActiveDataSetID()
                   ? Platform::UString(u"Yes")
                   : Platform::UString();
    default:
        return {};
    }
}

int TConfigDlg::SelectedDataSet() const
{
    Virtualtrees::PVirtualNode node = VSTDB->FocusedNode();
    // The focused node can be unselected, and such a row does not count as chosen. Callers must
    // test for -1 before using the result as an index into FDataSets.
    if (!node || !VSTDB->Selected(node))
        return -1;
    return static_cast<int>(VSTDB->NodeIndex(node));
}

void TConfigDlg::VSTDBChange()
{
    const int row = SelectedDataSet();
    Bo_ns::IHWInfoDB* database = Database();
    // The active data set is left out: activating it would change nothing, and BitBtn2Click
    // refuses to delete it. The test of row comes first because it guards the index.
    const bool usable =
        row >= 0 && database
        && static_cast<std::uint32_t>(FDataSets[static_cast<std::size_t>(row)].GetID())
               != database->GetActiveDataSetID();
    BitBtn1->setEnabled(usable);
    BitBtn2->setEnabled(usable);
}

void TConfigDlg::DBBoxSelect()
{
    const int row = SelectedDataSet();
    Bo_ns::IHWInfoDB* database = Database();
    if (row < 0 || !database)
        return;
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVProject* project =
        app && app->AsQVBase() ? app->AsQVBase()->GetActiveProject() : nullptr;
    Bo_ns::IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr;
    // Asks only when the project has at least one device. Without a message formatter the switch
    // goes ahead unasked, unlike deleting and reloading, which then do nothing.
    if (devices && devices->GetByIndex(0) && Qxminfo_ns::InfoFormatter
        && Qxminfo_ns::InfoFormatter->ShowMessageText(
               MsgWarning,
               u"Selecting another HW information base performs currently NO CONSISTENCY CHECKS "
               u"on existing devices!\n\nDo you want to continue?",
               u"YN")
               != Platform::Ui::MessageAnswerYes)
        return;
    // Remembered so that a failed switch can be taken back below.
    const std::uint32_t previous = database->GetActiveDataSetID();
    const auto chosen =
        static_cast<std::uint32_t>(FDataSets[static_cast<std::size_t>(row)].GetID());
    (void)database->SelectDataSet(chosen);
    // Success is judged by which data set is active afterwards, not by the result of
    // SelectDataSet. The project's version is updated just in that case; otherwise the previous
    // set is selected again.
    if (database->GetActiveDataSetID() == chosen) {
        if (project)
            project->UpdateHWInfoVersion();
        if (Qxminfo_ns::InfoFormatter)
            (void)Qxminfo_ns::InfoFormatter->ShowMessageText(MsgInformation,
                                                             u"HWInfo Dataset was changed.", u"O");
    } else {
        (void)database->SelectDataSet(previous);
    }
    // Moves the Yes of the Active column and sets the buttons anew, after success and failure
    // alike.
    RefillDataSets();
}

void TConfigDlg::BitBtn2Click()
{
    const int row = SelectedDataSet();
    Bo_ns::IHWInfoDB* database = Database();
    if (row < 0 || !database)
        return;
    const auto chosen =
        static_cast<std::uint32_t>(FDataSets[static_cast<std::size_t>(row)].GetID());
    // Checked again here, so that keeping the active data set does not depend on the button being
    // disabled in time.
    if (chosen == database->GetActiveDataSetID())
        return;
    // Deleting needs an explicit yes, so without a formatter to ask through nothing is deleted.
    if (!Qxminfo_ns::InfoFormatter
        || Qxminfo_ns::InfoFormatter->ShowMessageByID(Qvd_ns::QV_MSG_REMOVE_DATA_SET, u"YN")
               != Platform::Ui::MessageAnswerYes)
        return;
    (void)database->DeleteDataSet(chosen);
    RefillDataSets();
}

void TConfigDlg::ExportBtnClick()
{
    // The file name is fixed and no picker is shown; without a database nothing is written.
    if (Bo_ns::IHWInfoDB* database = Database())
        (void)database->WriteBinary(u"HWInfo.qhi", true);
}

void TConfigDlg::ActReImportHWDB_XMLExecute()
{
    Bo_ns::IHWInfoDB* database = Database();
    // Besides asking for consent, this ensures that the formatter exists for the failure message
    // further down.
    if (!database || !Qxminfo_ns::InfoFormatter
        || Qxminfo_ns::InfoFormatter->ShowMessageByID(Qvd_ns::QV_MSG_IMPORT_HWDB_FROM_XML, u"YN")
               != Platform::Ui::MessageAnswerYes)
        return;
    // Keeps the reload from being started a second time while it runs. From here on, each way out
    // has to pass through finish.
    ActReImportHWDB_XML.SetEnabled(false);
    const Platform::HWND window = AppWindow();
    // A named local, because the message carries a bare pointer to its characters. SendMessage
    // returns after the message is handled, so the text lives long enough.
    const Platform::UString progressText = u"ReLoad Hardware Database";
    (void)Platform::SendMessage(window, Qvd_ns::QXM_WM_QV5APP_SHOW_PROGRESS, ReloadProgressOn,
                                reinterpret_cast<Platform::LPARAM>(progressText.c_str()));
    const Platform::LRESULT begun = Platform::SendMessage(
        window, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, ReloadChangeBegin, 0);
    // Undoes the preparations above: progress display off, project change ended, action enabled.
    // It is called on the normal path and on the exception path.
    const auto finish = [&] {
        (void)Platform::SendMessage(window, Qvd_ns::QXM_WM_QV5APP_SHOW_PROGRESS, 0, 0);
        // The end message goes out only if the begin message was answered with ReloadChangeDone,
        // so the two stay paired.
        if (begun == ReloadChangeDone)
            (void)Platform::SendMessage(window, Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                                        ReloadChangeEnd, 0);
        ActReImportHWDB_XML.SetEnabled(true);
    };
    try {
        if (database->ReloadXML()) {
            Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
            Qvd_ns::IQVProject* project =
                app && app->AsQVBase() ? app->AsQVBase()->GetActiveProject() : nullptr;
            // The project is optional; the data sets are reloaded and listed without one too.
            if (project)
                project->UpdateHWInfoVersion();
            // A reload can change the data sets, so the list and the Active column are read again.
            RefillDataSets();
        } else {
            Bo_ns::TObjectsList messages;
            (void)database->GetImportMessages(messages);
            Platform::UString joined;
            for (std::uint32_t index = 0; index < messages.Count(); ++index) {
                // The separator goes before each message but the first: two messages A and B
                // become "A, B", and an empty list gives an empty text.
                if (index > 0)
                    joined += u", ";
                joined += messages[index].GetCaption();
            }
            (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(
                Qvd_ns::QV_MSG_HWDB_IMPORT_FAILED, u"", Platform::UString(u"XML sources"), joined);
            (void)database->SaveImportMessages(u"xml_reimport.log");
        }
    } catch (...) {
        // Without this an exception would leave the progress display on and the button disabled.
        // It is then passed on unchanged to the caller.
        finish();
        throw;
    }
    finish();
}

}  // namespace Quorvel_ns
