/*
 * Runs the search pane: a panel with text, button and four option boxes above a result tree.
 * Typing goes straight to the search controller, the button triggers its search action, and a
 * picked hit travels through ResultSelected to the application's project tree. The options live in
 * three places, namely box, controller and program settings; ApplyOptions reads from the settings,
 * and OptionClicked writes back to them. The controls must exist before the controller, which
 * works on the tree's handle.
 */
#include "SearchFrm.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVLogic/Views/EditControllerSearch.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Quorvel_ns {

using Qvlogic_ns::TEditControllerSearch;

namespace {

constexpr int SearchPanelHeight = 118;
constexpr int SearchMargin = 6;
constexpr int SearchRowHeight = 21;
constexpr int SearchButtonWidth = 75;

/// The settings of the four boxes, in the controller's option order; the last one is stored
/// inverted.
constexpr const char16_t* OptionSettings[TEditControllerSearch::OptionCount] = {
    u"SearchInName", u"SearchInDoc", u"SearchInData", u"SearchInAllDevs"};

// Null when the application, its configuration or the configuration object is absent. ReadOption
// then uses its default and WriteOption stores nothing.
Bo_ns::IQXMPropertyManager* SearchSettings()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVConfig* config = app ? app->GetConfig() : nullptr;
    return config ? config->GetConfigObject() : nullptr;
}

/// The box state an option's setting stands for.
bool ReadOption(int index)
{
    // A missing setting counts as false, and the device option turns that round. So without any
    // settings the first three boxes come up clear and "Selected device only" comes up checked.
    Bo_ns::IQXMPropertyManager* settings = SearchSettings();
    const bool stored = settings && settings->GetPropValue<bool>(OptionSettings[index], false);
    return index == TEditControllerSearch::OptionDeviceOnly ? !stored : stored;
}

void WriteOption(int index, bool checked)
{
    // Mirrors the inversion in ReadOption, and the two must change together. Checking "Selected
    // device only" stores false in SearchInAllDevs, which ReadOption turns back into checked.
    if (Bo_ns::IQXMPropertyManager* settings = SearchSettings())
        (void)settings->SetPropValue(OptionSettings[index],
                                     index == TEditControllerSearch::OptionDeviceOnly ? !checked
                                                                                      : checked);
}

}  // namespace

const Qvd_ns::TQVFrameClass FrameClass_TSearchFrm{u"TSearchFrm", &CreateFrameOf<TSearchFrm>};

// The order matters: CreateControls makes the tree, FInit wraps its handle, and the controller
// takes both. The callbacks are set after that, and edit mode is switched on last, when everything
// it may call is ready.
TSearchFrm::TSearchFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TSearchFrm)
{
    setObjectName(QStringLiteral("SearchFrm"));
    CreateControls();
    FInit =
        std::make_unique<Bo_ns::TQXMEditCtrlBaseInit>(PlatformQt::ToControlHandle(VSTResultTree));
    // The controller gets a plain pointer to FInit, which the frame keeps owning, so FInit has to
    // outlive the controller.
    FController = std::make_unique<TEditControllerSearch>(&GetContainer(), FInit.get());
    // Typing is the search text; the search runs on the button only.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        FController->SetSearchText(PlatformQt::FromQString(text));
    });
    // Selecting a hit and choosing one lead to the same handler, so both show the object in the
    // project tree.
    FController->SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& selection) {
            ResultSelected(selection);
        });
    FController->SetOnResultChosen([this](TEditControllerSearch&, Bo_ns::TObjectsList& selection) {
        ResultSelected(selection);
    });
    if (!FController->AssignActionToControl(TEditControllerSearch::SearchAction,
                                            PlatformQt::ToControlHandle(BitBtn1)))
        // Without the program's binder (a bare test) the button still runs the search.
        connect(BitBtn1, &QPushButton::clicked, this, [this] {
            (void)FController->PerformAction(TEditControllerSearch::SearchAction, nullptr);
        });
    FController->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
}

// Both callbacks are emptied before the mode is switched off, so that nothing triggered by the
// shutdown reaches ResultSelected. The controller is then destroyed here, while FInit and the tree
// it works on still exist; the tree goes later with the base class.
TSearchFrm::~TSearchFrm()
{
    FController->SetOnMultiSelect({});
    FController->SetOnResultChosen({});
    FController->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    FController.reset();
}

void TSearchFrm::CreateControls()
{
    // Reuses an align layout the frame already has, because a widget can hold just one layout.
    auto* layout = PlatformQt::TAlignLayout::Of(this);
    if (!layout)
        layout = new PlatformQt::TAlignLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->resize(width(), SearchPanelHeight);
    // The panel keeps its height at the top edge, and the tree, aligned as client at the end of
    // this method, takes the remaining space.
    layout->SetAlign(panel, PlatformQt::TAlign::alTop);

    int top = SearchMargin;
    Label1 = new QLabel(QStringLiteral("Search for item"), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(SearchMargin, top, 200, 15);
    top += 16;
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("Enter search text here"));
    Edit1->setGeometry(SearchMargin, top, 200, SearchRowHeight);
    BitBtn1 = new QPushButton(QStringLiteral("Search"), panel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(SearchMargin + 206, top, SearchButtonWidth, SearchRowHeight + 2);
    top += SearchRowHeight + 4;

    // Box points to the frame's own pointer field, so the loop can create a check box and store it
    // in the right member.
    const struct
    {
        QCheckBox** Box;
        const char* Name;
        const char* Caption;
        int Index;
    } boxes[] = {
        {&CheckBox1, "CheckBox1", "Titles", TEditControllerSearch::OptionTitles},
        {&CheckBox2, "CheckBox2", "Comments", TEditControllerSearch::OptionDescription},
        // A single ampersand would mark a mnemonic: the doubled one shows as one.
        {&CheckBox3, "CheckBox3", "Attributes && References", TEditControllerSearch::OptionData},
        {&CheckBox4, "CheckBox4", "Selected device only", TEditControllerSearch::OptionDeviceOnly},
    };
    for (const auto& entry : boxes) {
        auto* box = new QCheckBox(QString::fromUtf8(entry.Caption), panel);
        box->setObjectName(QString::fromUtf8(entry.Name));
        // Places the boxes in two columns by option index. With top at 47, index 3 gives column 1
        // and row 1: x = 6 + 140 = 146 and y = 47 + 19 = 66, ending at 83 and so inside the
        // panel's 118.
        box->setGeometry(SearchMargin + (entry.Index % 2) * 140, top + (entry.Index / 2) * 19, 138,
                         17);
        *entry.Box = box;
    }
    // The clicked signal comes from the user and not from setChecked, so ApplyOptions can set the
    // boxes without writing the settings back.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
    connect(CheckBox4, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });

    // A child of the frame and not of the panel, since the frame's layout aligns the two side by
    // side as siblings.
    VSTResultTree = new Vtfilterablestringtree::TVTFilterableStringTree(this);
    VSTResultTree->setObjectName(QStringLiteral("VSTResultTree"));
    // The column changes are bracketed so that the tree handles them as one update; each begin
    // needs its end.
    VSTResultTree->BeginColumnsUpdate();
    VSTResultTree->AddColumn(u"Element", 150);
    VSTResultTree->AddColumn(u"Found", 150);
    VSTResultTree->EndColumnsUpdate();
    layout->SetAlign(VSTResultTree, PlatformQt::TAlign::alClient);
}

void TSearchFrm::ApplyOptions()
{
    // The position in this array is the option index used for the settings and the controller, so
    // the order must match OptionSettings.
    QCheckBox* boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    for (int index = 0; index < TEditControllerSearch::OptionCount; ++index) {
        const bool checked = ReadOption(index);
        boxes[index]->setChecked(checked);
        // The controller gets the state of the box, not the stored value; for the device option
        // the two are opposites.
        FController->SetSearchOption(index, checked);
    }
}

void TSearchFrm::SetContext(Bo_ns::IBlockObject* object)
{
    FController->SetContext(object, true, nullptr);
}

// The controller is updated first, so the choice holds for the next search even when there are no
// settings to write to.
void TSearchFrm::OptionClicked(int index, QCheckBox* box)
{
    FController->SetSearchOption(index, box->isChecked());
    WriteOption(index, box->isChecked());
}

void TSearchFrm::CheckBox1Click()
{
    OptionClicked(TEditControllerSearch::OptionTitles, CheckBox1);
}

void TSearchFrm::CheckBox2Click()
{
    OptionClicked(TEditControllerSearch::OptionDescription, CheckBox2);
}

void TSearchFrm::CheckBox3Click()
{
    OptionClicked(TEditControllerSearch::OptionData, CheckBox3);
}

void TSearchFrm::CheckBox4Click()
{
    OptionClicked(TEditControllerSearch::OptionDeviceOnly, CheckBox4);
}

void TSearchFrm::ResultSelected(Bo_ns::TObjectsList& selection)
{
    // Must come before begin() is dereferenced, because an empty list has no first element.
    if (selection.Empty())
        return;
    auto* item = dynamic_cast<Qvlogic_ns::TSearchResultItem*>(selection.begin()->GetEditObject());
    Bo_ns::IBlockObject* found = item ? item->GetBlockObject() : nullptr;
    // The hit may refer to an object that has gone since the search, so the pointer is checked
    // with IsBlockObject before it is handed to the project tree.
    if (!found || !Bo_ns::IBlockObject::IsBlockObject(found, "TSearchFrm::ResultSelected"))
        return;
    if (Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App())
        (void)app->SelectInTree(found);
}

void TSearchFrm::WndProc(Platform::TMessage& message)
{
    switch (message.Msg) {
    case Qvd_ns::QXM_WM_QVMAIN_PANE_QUERY:
        // The sender passes the address of its own query structure in WParam and reads the answer
        // from it after the call. The text is built from the edit's present content, so it can
        // differ from the text of the last search.
        if (auto* query = reinterpret_cast<Qvd_ns::TQVPaneQuery*>(message.WParam)) {
            query->Controller = FController.get();
            query->Text = Platform::Format(u"Search result for \"%s\"",
                                           PlatformQt::FromQString(Edit1->text()));
        }
        message.Result = 1;
        return;
    // The notification is meant for the controller, so it is sent on unchanged to the controller's
    // window and the answer is returned as this window's own.
    case Qxm_ctrls::QXM_WM_EC_SET_DATA_NOTIFY:
        message.Result = Platform::SendMessage(FController->GetWindowHandle(), message.Msg,
                                               message.WParam, message.LParam);
        return;
    default:
        TBaseFrame::WndProc(message);
    }
}

}  // namespace Quorvel_ns
