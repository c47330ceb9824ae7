/*
 * Builds two related pages: one for output functions with their conditions, one for super output
 * functions with their inputs and conditional sources. On both, each list has its own controller,
 * and SetECSelect chains them so that a dependent list follows the selection of the one before it.
 * The last controller in the chain also feeds a set of detail editors hosted in a panel below.
 * Selection callbacks fill the label and enable the panels, while buttons and popup items reach
 * the controllers through BindActions. The constructors create widgets, then menus, then editors
 * and bindings; the destructors drop the editors first and then undo the links.
 */
#include "OutputFctsFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Logic/SuperOutputFct.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// The names under which CreatePanelEditors is asked for the detail editors of the two pages.
constexpr char16_t OFConditionEditorsName[] = u"GUI_OFCONDITION";
constexpr char16_t SOFSourceEditorsName[] = u"GUI_SOFCONDITION";

/// Shows the element's label; an empty label asks for the focus, but only when the element
/// is the one selected, so that a multiple selection keeps the list focused.
void SetLabelEditText(QLineEdit* edit, Bo_ns::IQXMEditObject* element, std::uint32_t selected)
{
    // The text is set first because the test below reads it back from the edit. One selected,
    // unnamed element on a visible page moves the focus to the label, ready for typing; with three
    // selected, or while the page is hidden, the focus stays where it is.
    edit->setText(element ? PlatformQt::ToQString(element->GetLabel()) : QString());
    if (element && selected == 1 && edit->text().isEmpty() && edit->isVisible())
        edit->setFocus();
}

// Shared by both pages, so the label edit has the same object name on each; only the length limit
// comes from the caller.
QLineEdit* OFLabelEdit(QWidget* parent, int length)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("FctLabel"));
    edit->setMaxLength(length);
    return edit;
}

// The row is returned without a parent layout, so the caller has to add it to one, which then
// takes ownership. The edit must already exist.
QHBoxLayout* OFLabelRow(QWidget* parent, QLineEdit* edit)
{
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(QStringLiteral("Label:"), parent));
    row->addWidget(edit, 1);
    return row;
}

/// A popup item without an action: present, never enabled.
QAction* OFDisabledItem(QMenu* menu, const char* name, const char* caption)
{
    // The items made here for conditions and sources stand in the popups as entries that no
    // BindActions call mentions.
    QAction* item = CreateActionItem(menu, name, caption);
    item->setEnabled(false);
    return item;
}

}  // namespace

// Finds the output function an object belongs to. A function is returned as it is; a condition is
// followed two parents up, first to its vector and then to the vector's owner. Null, any other
// type, or a chain that ends early or at another owner gives null.
Bo_ns::IBlockObject* OutputFctOf(Bo_ns::IBlockObject* object)
{
    if (dynamic_cast<Qvd_ns::IOutputFct*>(object))
        return object;
    if (!dynamic_cast<Qvd_ns::TOFCondition*>(object))
        return nullptr;
    // The condition, its vector, the vector's owner.
    Bo_ns::IBlockObject* vector = object->GetParent();
    Bo_ns::IBlockObject* owner = vector ? vector->GetParent() : nullptr;
    return dynamic_cast<Qvd_ns::IOutputFct*>(owner) ? owner : nullptr;
}

// The condition list depends on the function list, so the callbacks and the resolver are set
// before SetECSelect joins them. CreatePanelEditors needs Panel2, and the bindings need the
// buttons and menu items, hence the two Create calls at the top.
TOutputFctsFrm::TOutputFctsFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TOutputFctsFrm)
    , VSTOutputFcts(CreateElementList(this, "VSTOutputFcts", {u"#", u"Label"}))
    , Conditions(CreateElementList(this,
                                   "Conditions",
                                   {u"#", u"Condition", u"Source 1", u"Phase", u"Level 1",
                                    u"Source 2", u"Phase", u"Level 2"}))
    , FFunctionInit(PlatformQt::ToControlHandle(VSTOutputFcts))
    , FConditionInit(PlatformQt::ToControlHandle(Conditions))
    , FFunctions(&GetContainer(), &FFunctionInit)
    , FConditions(&GetContainer(), &FConditionInit)
{
    setObjectName(QStringLiteral("OutputFctsFrm"));
    CreateControls();
    CreateMenus();
    FEditors = CreatePanelEditors(Panel2, FConditions, OFConditionEditorsName);
    ListTreeAudioVector(FFunctions, &Qvd_ns::IAudio::GetOutputFcts);
    FFunctions.SetNotifyAppOnFocus(true);
    FConditions.SetNotifyAppOnFocus(false);
    FFunctions.RegisterLabelEditControl(PlatformQt::ToControlHandle(FctLabel));
    FFunctions.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                       Bo_ns::TObjectsList& objects) { ShowFct(objects); });
    // The conditions of exactly one function; with several the list stays empty.
    FConditions.SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                           Qxm_ctrls::IQXMEditController*,
                                           Bo_ns::IBlockObject*& context) {
        // Cleared first, so each path that finds no function, including a single selected element
        // of another type, leaves a null context. The resolver returns true in those cases too.
        context = nullptr;
        if (FFunctions.GetSelectedCount() == 1) {
            auto* function = dynamic_cast<Qvd_ns::IOutputFct*>(FFunctions.GetFirstSelected());
            if (function)
                context = dynamic_cast<Bo_ns::IBlockObject*>(function->GetConditions());
        }
        return true;
    });
    // Makes the condition list follow the function selection. The resolver above is in place by
    // now, so it can serve any lookup this link sets off.
    FConditions.SetECSelect(&FFunctions);
    using Fct = Qvlogic_ns::TEditControllerOutputFct;
    BindActions(FFunctions, {{Qxm_ctrls::ecaAdd, FctAddBtn},
                             {Qxm_ctrls::ecaAdd, ADD1},
                             {Qxm_ctrls::ecaDelete, FctRemoveBtn},
                             {Qxm_ctrls::ecaDelete, DEL1},
                             {Qxm_ctrls::ecaCopy, COPY1},
                             {Qxm_ctrls::ecaPaste, PASTE1},
                             {Fct::CopyRightAction, mnuNewRight},
                             {Fct::NewRightAction, mnuFromLeft}});
    using Cond = Qvlogic_ns::TEditControllerOutputFctConds;
    BindActions(FConditions, {{Qxm_ctrls::ecaAdd, ConditionAddBtn},
                              {Qxm_ctrls::ecaAdd, AddCondition1},
                              {Qxm_ctrls::ecaDelete, ConditionRemoveBtn},
                              {Qxm_ctrls::ecaDelete, RemoveCondition1},
                              {Qxm_ctrls::ecaCopy, COPY2},
                              {Qxm_ctrls::ecaPaste, PASTE2},
                              {Cond::Level1OffAction, SetLevel1toOff1},
                              {Cond::Level2OffAction, SetLevel2toOff1},
                              {Cond::Level1ZeroAction, SetLevel1to0dB1},
                              {Cond::Level2ZeroAction, SetLevel2to0dB1}});
    // Puts the label panel into its state without a selection: empty text, disabled.
    ShowFct(Bo_ns::TObjectsList());
}

// The detail editors work with FConditions and sit in Panel2, so they go first, while both still
// exist. Afterwards the condition list is cut from the function list, and the callbacks that
// capture this are removed.
TOutputFctsFrm::~TOutputFctsFrm()
{
    FEditors.reset();
    FConditions.SetECSelect(nullptr);
    FConditions.SetOnResolveContext(nullptr);
    FFunctions.SetOnMultiSelect(nullptr);
    FFunctions.RegisterLabelEditControl({});
}

void TOutputFctsFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    auto* functions = CreateGroup(splitter, "GroupBoxFcts", "Output Functions");
    auto* list = new QVBoxLayout(functions);
    // The list was created as a child of the frame so that its controller could be constructed; it
    // gets its place in the group here.
    VSTOutputFcts->setParent(functions);
    list->addWidget(VSTOutputFcts, 1);
    FctAddBtn = CreateActionButton(functions, "FctAddBtn", "Add");
    FctRemoveBtn = CreateActionButton(functions, "FctRemoveBtn", "Remove");
    AddButtonRow(list, {FctAddBtn, FctRemoveBtn});

    GroupBoxEdit = CreateGroup(splitter, "GroupBoxEdit", "Edit Output Function");
    auto* edit = new QVBoxLayout(GroupBoxEdit);
    // The label has a panel of its own so that ShowFct can disable it without disabling the
    // condition list in the same group.
    PanelOFEdit = new QWidget(GroupBoxEdit);
    PanelOFEdit->setObjectName(QStringLiteral("PanelOFEdit"));
    auto* labelPanel = new QVBoxLayout(PanelOFEdit);
    labelPanel->setContentsMargins(0, 0, 0, 0);
    FctLabel = OFLabelEdit(PanelOFEdit, MaxLabelLength);
    labelPanel->addLayout(OFLabelRow(PanelOFEdit, FctLabel));
    edit->addWidget(PanelOFEdit);
    Conditions->setParent(GroupBoxEdit);
    edit->addWidget(Conditions, 1);
    ConditionAddBtn = CreateActionButton(GroupBoxEdit, "ConditionAddBtn", "Add Source");
    ConditionRemoveBtn = CreateActionButton(GroupBoxEdit, "ConditionRemoveBtn", "Remove Source");
    AddButtonRow(edit, {ConditionAddBtn, ConditionRemoveBtn});
    // Left empty here; the constructor passes this panel to CreatePanelEditors, which is why it
    // needs a layout already.
    Panel2 = new QWidget(GroupBoxEdit);
    (void)HostLayout(Panel2, "Panel2");
    edit->addWidget(Panel2, 1);
    splitter->setStretchFactor(1, 1);
}

void TOutputFctsFrm::CreateMenus()
{
    PopupMenuFct = CreateMenu(this, "PopupMenuFct");
    ADD1 = CreateActionItem(PopupMenuFct, "ADD1", "Add");
    DEL1 = CreateActionItem(PopupMenuFct, "DEL1", "Remove");
    // Both captions speak of the right channel, but the source differs: the first item works from
    // the previous function, the second from the selected one.
    mnuNewRight = CreateActionItem(PopupMenuFct, "mnuNewRight", "Make right Ch OF from previous");
    mnuFromLeft = CreateActionItem(PopupMenuFct, "mnuFromLeft", "Add right Ch OF from this");
    COPY1 = CreateActionItem(PopupMenuFct, "COPY1", "Copy");
    PASTE1 = CreateActionItem(PopupMenuFct, "PASTE1", "Paste");
    PopupMenuFct->addActions({ADD1, DEL1});
    PopupMenuFct->addSeparator();
    PopupMenuFct->addActions({mnuNewRight, mnuFromLeft});
    PopupMenuFct->addSeparator();
    PopupMenuFct->addActions({COPY1, PASTE1});
    PopUpOver(VSTOutputFcts, PopupMenuFct);

    PopupMenuCondition = CreateMenu(this, "PopupMenuCondition");
    AddCondition1 = CreateActionItem(PopupMenuCondition, "AddCondition1", "Add Source");
    RemoveCondition1 = CreateActionItem(PopupMenuCondition, "RemoveCondition1", "Remove Source");
    COPY2 = CreateActionItem(PopupMenuCondition, "COPY2", "Copy");
    PASTE2 = CreateActionItem(PopupMenuCondition, "PASTE2", "Paste");
    // These three are shown for orientation only; the constructor binds no action to them.
    Condition1 = OFDisabledItem(PopupMenuCondition, "Condition1", "Condition ...");
    Source11 = OFDisabledItem(PopupMenuCondition, "Source11", "Source 1 ...");
    Source21 = OFDisabledItem(PopupMenuCondition, "Source21", "Source 2 ...");
    SetLevel1toOff1 = CreateActionItem(PopupMenuCondition, "SetLevel1toOff1", "Level 1 Off");
    SetLevel1to0dB1 = CreateActionItem(PopupMenuCondition, "SetLevel1to0dB1", "Level 1 0 dB");
    SetLevel2toOff1 = CreateActionItem(PopupMenuCondition, "SetLevel2toOff1", "Level 2 Off");
    SetLevel2to0dB1 = CreateActionItem(PopupMenuCondition, "SetLevel2to0dB1", "Level 2 0 dB");
    PopupMenuCondition->addActions({AddCondition1, RemoveCondition1});
    PopupMenuCondition->addSeparator();
    PopupMenuCondition->addActions({COPY2, PASTE2});
    PopupMenuCondition->addSeparator();
    PopupMenuCondition->addActions({Condition1, Source11, Source21});
    PopupMenuCondition->addSeparator();
    PopupMenuCondition->addActions(
        {SetLevel1toOff1, SetLevel1to0dB1, SetLevel2toOff1, SetLevel2to0dB1});
    PopUpOver(Conditions, PopupMenuCondition);
}

// Shows the label of the first selected output function. The full selection count goes along,
// because SetLabelEditText may take the focus only when exactly one element is selected.
void TOutputFctsFrm::ShowFct(const Bo_ns::TObjectsList& objects)
{
    auto* function = FirstSelectedAs<Qvd_ns::IOutputFct>(objects);
    Qvd_ns::IQVObject* object = function ? dynamic_cast<Qvd_ns::IQVObject*>(function) : nullptr;
    SetLabelEditText(FctLabel, object ? object->AsEditObject() : nullptr, objects.Count());
    PanelOFEdit->setEnabled(function != nullptr);
}

// Accepts a function or one of its conditions; for a condition the function that owns it gets
// selected. The object is checked before OutputFctOf casts it, and if no function is found the
// present selection stays.
void TOutputFctsFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    if (!Bo_ns::IBlockObject::IsBlockObject(object))
        return;
    auto* function = dynamic_cast<Qvd_ns::IQVObject*>(OutputFctOf(object));
    if (!function)
        return;
    (void)FFunctions.ClearSelection(true);
    (void)FFunctions.Select(function->AsEditObject(), true);
}

// Refreshes the caption and brings the detail editors in line with the edit mode of FConditions.
// It dereferences FEditors, so it relies on the constructor having created them.
void TOutputFctsFrm::UpdateFrame()
{
    (void)SetCaption(FFunctions.GetName());
    FollowEditMode(*FEditors, FConditions);
}

void TOutputFctsFrm::InitFrame()
{
    UpdateFrame();
}

// Releases the editors but keeps the FEditors object, which only the destructor drops, so a later
// InitFrame can still use it.
void TOutputFctsFrm::ExitFrame()
{
    FEditors->Release();
}

const Qvd_ns::TQVFrameClass FrameClass_TOutputFctsFrm{u"TOutputFctsFrm",
                                                      &CreateFrameOf<TOutputFctsFrm>};

// Three controllers form a chain here: the selected function determines the inputs, and the
// selected input determines the sources. As on the other page, widgets and menus are created
// before anything is bound to them.
TSOFsFrm::TSOFsFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TSOFsFrm)
    , VSTSuperOutputFcts(CreateElementList(this, "VSTSuperOutputFcts", {u"#", u"Label"}))
    , Inputs(CreateElementList(this, "Inputs", {u"Input"}))
    , Sources(
          CreateElementList(this, "Sources", {u"#", u"Condition", u"Source", u"Phase", u"Level"}))
    , FFunctionInit(PlatformQt::ToControlHandle(VSTSuperOutputFcts))
    , FInputInit(PlatformQt::ToControlHandle(Inputs))
    , FSourceInit(PlatformQt::ToControlHandle(Sources))
    , FFunctions(&GetContainer(), &FFunctionInit)
    , FInputs(&GetContainer(), &FInputInit)
    , FSources(&GetContainer(), &FSourceInit)
{
    setObjectName(QStringLiteral("SOFsFrm"));
    CreateControls();
    CreateMenus();
    FEditors = CreatePanelEditors(PanelConditionDetails, FSources, SOFSourceEditorsName);
    ListTreeAudioVector(FFunctions, &Qvd_ns::IAudio::GetSuperOutputFcts);
    FFunctions.SetNotifyAppOnFocus(true);
    FInputs.SetNotifyAppOnFocus(false);
    FSources.SetNotifyAppOnFocus(false);
    FFunctions.RegisterLabelEditControl(PlatformQt::ToControlHandle(FctLabel));
    FFunctions.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
            // Does the work of TOutputFctsFrm::ShowFct for this page, but enables the whole detail
            // panel and not just the label.
            auto* function = FirstSelectedAs<Qvd_ns::ISuperOutputFct>(objects);
            auto* object = function ? dynamic_cast<Qvd_ns::IQVObject*>(function) : nullptr;
            SetLabelEditText(FctLabel, object ? object->AsEditObject() : nullptr, objects.Count());
            PanelSOFDetail->setEnabled(function != nullptr);
        });
    FInputs.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                    Bo_ns::TObjectsList& objects) {
        // Sources belong to an input, so their buttons are usable only while an input is selected.
        PanelConditionButtons->setEnabled(FirstSelectedAs<Qvd_ns::ISOFSources>(objects) != nullptr);
    });
    // The chain is joined from the top, after the selection callbacks are set, so that a selection
    // change caused by linking already finds its handler.
    FInputs.SetECSelect(&FFunctions);
    FSources.SetECSelect(&FInputs);
    using Fct = Qvlogic_ns::TEditControllerSuperOutputFct;
    BindActions(FFunctions, {{Qxm_ctrls::ecaAdd, FctAddBtn},
                             {Qxm_ctrls::ecaAdd, Add1},
                             {Qxm_ctrls::ecaDelete, FctRemoveBtn},
                             {Qxm_ctrls::ecaDelete, Remove1},
                             {Qxm_ctrls::ecaCopy, Copy1},
                             {Qxm_ctrls::ecaPaste, Paste1},
                             {Fct::CopyRightAction, mnuNewRight},
                             {Fct::NewRightAction, mnuFromLeft}});
    BindActions(FInputs, {{Qxm_ctrls::ecaAdd, btnAddInput},
                          {Qxm_ctrls::ecaAdd, mnuAddInput},
                          {Qxm_ctrls::ecaDelete, btnDelInput},
                          {Qxm_ctrls::ecaDelete, mnuDelInput},
                          {Qxm_ctrls::ecaCopy, mnuCopyInput},
                          {Qxm_ctrls::ecaPaste, mnuPasteInput}});
    using Cond = Qvlogic_ns::TEditControllerSOFConds;
    // The sources have no copy and paste bindings, unlike the functions and the inputs.
    BindActions(FSources, {{Qxm_ctrls::ecaAdd, SrcAddBtn},
                           {Qxm_ctrls::ecaAdd, mnuAddCond},
                           {Qxm_ctrls::ecaDelete, SrcRemoveBtn},
                           {Qxm_ctrls::ecaDelete, mnuDelCond},
                           {Cond::LevelOffAction, SetLevel1toOff1},
                           {Cond::LevelZeroAction, SetLevel1to0dB1}});
    // Both panels start disabled, since nothing is selected yet. The inner one needs its own call:
    // Qt keeps an explicitly disabled child disabled when its parent is enabled, so choosing a
    // function does not open the source buttons before an input is chosen.
    PanelSOFDetail->setEnabled(false);
    PanelConditionButtons->setEnabled(false);
}

// Drops the editors that work with FSources, then takes the chain apart from its last link upward,
// and finally removes the callbacks that capture this and the registered label edit.
TSOFsFrm::~TSOFsFrm()
{
    FEditors.reset();
    FSources.SetECSelect(nullptr);
    FInputs.SetECSelect(nullptr);
    FInputs.SetOnMultiSelect(nullptr);
    FFunctions.SetOnMultiSelect(nullptr);
    FFunctions.RegisterLabelEditControl({});
}

void TSOFsFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    auto* functions = CreateGroup(splitter, "GroupBoxFcts", "Super Output Functions");
    auto* list = new QVBoxLayout(functions);
    VSTSuperOutputFcts->setParent(functions);
    list->addWidget(VSTSuperOutputFcts, 1);
    FctAddBtn = CreateActionButton(functions, "FctAddBtn", "Add");
    FctRemoveBtn = CreateActionButton(functions, "FctRemoveBtn", "Remove");
    AddButtonRow(list, {FctAddBtn, FctRemoveBtn});

    PanelSOFDetail = CreateGroup(splitter, "PanelSOFDetail", "Edit Super Output Function");
    auto* detail = new QVBoxLayout(PanelSOFDetail);
    FctLabel = OFLabelEdit(PanelSOFDetail, MaxLabelLength);
    detail->addLayout(OFLabelRow(PanelSOFDetail, FctLabel));
    detail->addWidget(new QLabel(QStringLiteral("Inputs:"), PanelSOFDetail));
    Inputs->setParent(PanelSOFDetail);
    detail->addWidget(Inputs, 1);
    btnAddInput = CreateActionButton(PanelSOFDetail, "btnAddInput", "Add Input");
    btnDelInput = CreateActionButton(PanelSOFDetail, "btnDelInput", "Remove Input");
    AddButtonRow(detail, {btnAddInput, btnDelInput});
    detail->addWidget(new QLabel(QStringLiteral("Conditional Sources:"), PanelSOFDetail));
    Sources->setParent(PanelSOFDetail);
    detail->addWidget(Sources, 1);
    // A separate widget around the two source buttons lets the input selection switch them without
    // affecting the rest of the detail group.
    PanelConditionButtons = new QWidget(PanelSOFDetail);
    PanelConditionButtons->setObjectName(QStringLiteral("PanelConditionButtons"));
    auto* buttons = new QVBoxLayout(PanelConditionButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    SrcAddBtn = CreateActionButton(PanelConditionButtons, "SrcAddBtn", "Add Source");
    SrcRemoveBtn = CreateActionButton(PanelConditionButtons, "SrcRemoveBtn", "Remove Source");
    AddButtonRow(buttons, {SrcAddBtn, SrcRemoveBtn});
    detail->addWidget(PanelConditionButtons);
    // Receives the detail editors of the selected source, which the constructor creates after this
    // method has run.
    PanelConditionDetails = new QWidget(PanelSOFDetail);
    (void)HostLayout(PanelConditionDetails, "PanelConditionDetails");
    detail->addWidget(PanelConditionDetails, 1);
    splitter->setStretchFactor(1, 1);
}

// Creates one popup for each of the three lists. The constructor binds the items afterwards, so an
// item added here also needs an entry in the matching BindActions call to do anything.
void TSOFsFrm::CreateMenus()
{
    PopupMenuFct = CreateMenu(this, "PopupMenuFct");
    Add1 = CreateActionItem(PopupMenuFct, "Add1", "Add");
    Remove1 = CreateActionItem(PopupMenuFct, "Remove1", "Remove");
    mnuNewRight = CreateActionItem(PopupMenuFct, "mnuNewRight", "Make right Ch OF from previous");
    mnuFromLeft = CreateActionItem(PopupMenuFct, "mnuFromLeft", "Add right Ch OF from this");
    Copy1 = CreateActionItem(PopupMenuFct, "Copy1", "Copy");
    Paste1 = CreateActionItem(PopupMenuFct, "Paste1", "Paste");
    PopupMenuFct->addActions({Add1, Remove1});
    PopupMenuFct->addSeparator();
    PopupMenuFct->addActions({mnuNewRight, mnuFromLeft});
    PopupMenuFct->addSeparator();
    PopupMenuFct->addActions({Copy1, Paste1});
    PopUpOver(VSTSuperOutputFcts, PopupMenuFct);

    PopupMenuInputs = CreateMenu(this, "PopupMenuInputs");
    mnuAddInput = CreateActionItem(PopupMenuInputs, "mnuAddInput", "Add Input");
    mnuDelInput = CreateActionItem(PopupMenuInputs, "mnuDelInput", "Remove Input");
    mnuCopyInput = CreateActionItem(PopupMenuInputs, "mnuCopyInput", "Copy");
    mnuPasteInput = CreateActionItem(PopupMenuInputs, "mnuPasteInput", "Paste");
    PopupMenuInputs->addActions({mnuAddInput, mnuDelInput});
    PopupMenuInputs->addSeparator();
    PopupMenuInputs->addActions({mnuCopyInput, mnuPasteInput});
    PopUpOver(Inputs, PopupMenuInputs);

    PopupMenuCondition = CreateMenu(this, "PopupMenuCondition");
    mnuAddCond = CreateActionItem(PopupMenuCondition, "mnuAddCond", "Add Source");
    mnuDelCond = CreateActionItem(PopupMenuCondition, "mnuDelCond", "Remove Source");
    // This item and SelectSource1 below have no binding in the constructor and stay mere captions.
    SelectCondition1 =
        OFDisabledItem(PopupMenuCondition, "SelectCondition1", "Select Condition ...");
    SelectSource1 = OFDisabledItem(PopupMenuCondition, "SelectSource1", "Select Source ...");
    SetLevel1toOff1 = OFDisabledItem(PopupMenuCondition, "SetLevel1toOff1", "Level Off");
    SetLevel1to0dB1 = OFDisabledItem(PopupMenuCondition, "SetLevel1to0dB1", "Level 0 dB");
    PopupMenuCondition->addActions({mnuAddCond, mnuDelCond});
    PopupMenuCondition->addSeparator();
    PopupMenuCondition->addActions({SelectCondition1, SelectSource1});
    PopupMenuCondition->addSeparator();
    PopupMenuCondition->addActions({SetLevel1toOff1, SetLevel1to0dB1});
    PopUpOver(Sources, PopupMenuCondition);
}

// The editors follow the edit mode of FSources, the controller they were created for, while the
// caption comes from the function list.
void TSOFsFrm::UpdateFrame()
{
    (void)SetCaption(FFunctions.GetName());
    FollowEditMode(*FEditors, FSources);
}

void TSOFsFrm::InitFrame()
{
    UpdateFrame();
}

void TSOFsFrm::ExitFrame()
{
    // As on the other page, the editors are released but FEditors stays set, so UpdateFrame can
    // dereference it when the frame is initialised again.
    FEditors->Release();
}

const Qvd_ns::TQVFrameClass FrameClass_TSOFsFrm{u"TSOFsFrm", &CreateFrameOf<TSOFsFrm>};

}  // namespace Quorvel_ns
