/*
 * Links a box of colour schemes to a table of colour codes that has a column per scheme, with a
 * panel of editors for each of the two. A choice in the box reaches PaletteChosen, which makes
 * that scheme the codes controller's current one and rebuilds the table header. A focus change in
 * the table goes the other way: its column is turned into a scheme index and selected in the
 * palettes controller. The editor containers are switched by UpdateFrame, following their
 * controllers, and made inactive by ExitFrame.
 */
#include "ColorCodeFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// Widths in pixels: the fixed one of the two scheme buttons and the least one of the colour
// editing group.
constexpr int SchemeButtonWidth = 25;
constexpr int EditColorWidth = 180;

}  // namespace

// The box and the table are created in the initialiser list because the controllers are built from
// their handles. They are declared ahead of the controllers in the class, and that order must
// stay, since members are initialised in declaration order.
TColorCodeFrm::TColorCodeFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TColorCodeFrm)
    , cbPalette(new QComboBox(this))
    , VSTColorCodes(CreateElementList(this, "VSTColorCodes", {u"#", u"Label"}))
    , FPalettesInit(PlatformQt::ToControlHandle(cbPalette))
    , FPalettes(&GetContainer(), &FPalettesInit)
    , FCodesInit(PlatformQt::ToControlHandle(VSTColorCodes))
    , FCodes(&GetContainer(), &FCodesInit)
{
    setObjectName(QStringLiteral("ColorCodeFrm"));
    CreateControls();
    // The editors are hosted in panels that CreateControls makes, so these calls cannot move above
    // it.
    FPaletteEditors = CreatePanelEditors(PanelPalEdit, FPalettes, u"GUI_PALETTE_CONFIG");
    FCodeEditors = CreatePanelEditors(PanelRight, FCodes, u"GENERIC_GUI_FRAME");
    FPalettes.SetNotifyAppOnFocus(true);
    FCodes.SetNotifyAppOnFocus(true);
    BindActions(FPalettes, {{Qxm_ctrls::ecaAdd, btnAddPal}, {Qxm_ctrls::ecaDelete, btnDelPal}});
    BindActions(FCodes, {{Qxm_ctrls::ecaAdd, btnAdd},
                         {Qxm_ctrls::ecaAdd, mnuAdd},
                         {Qxm_ctrls::ecaDelete, btnRemove},
                         {Qxm_ctrls::ecaDelete, mnuRemove}});
    // Adding or removing a scheme changes the codes' columns: the codes' list follows the
    // palette controller's view and mode, and its add and remove actions. Not its context:
    // the codes take the same schemes themselves, and being handed them again would put the
    // shown scheme back to the first.
    FCodes.LinkToMaster(&FPalettes, true,
                        Qxm_ctrls::surGUIUpdate | Qxm_ctrls::surModeChangeFMM
                            | Qxm_ctrls::surBeginAction | Qxm_ctrls::surDoneAction
                            | Qxm_ctrls::surGUIUpdateBE,
                        {Qxm_ctrls::ecaAdd, Qxm_ctrls::ecaDelete});
    FPalettes.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) { PaletteChosen(); });
    // The handler takes every focus change of the table; the method itself sorts out the columns
    // that belong to no scheme.
    VSTColorCodes->OnFocusChanged =
        [this](Virtualtrees::TVirtualStringTree*, Virtualtrees::PVirtualNode node,
               Virtualtrees::TColumnIndex column) { VSTColorCodesFocusChanged(node, column); };
}

TColorCodeFrm::~TColorCodeFrm()
{
    // The table is a child widget and outlives the controllers, which are members. Left attached,
    // the handler could still reach them through this frame after they are gone.
    VSTColorCodes->OnFocusChanged = nullptr;
    FPalettes.SetOnMultiSelect(nullptr);
    // The editor containers go while the controllers they were created for are still alive.
    FCodeEditors.reset();
    FPaletteEditors.reset();
}

void TColorCodeFrm::PaletteChosen()
{
    Bo_ns::IQXMEditObject* scheme = FPalettes.GetFirstSelected();
    // The index is -1 without a selected scheme, and the codes then keep their current palette.
    // Cast unchecked, -1 would become 4294967295. The third scheme gives index 2. The header is
    // rebuilt in either case.
    const std::int32_t index = scheme ? FPalettes.IndexOfElement(scheme) : -1;
    if (index >= 0)
        (void)FCodes.SetCurrentPalette(static_cast<std::uint32_t>(index));
    FCodes.BuildHeader();
}

void TColorCodeFrm::VSTColorCodesFocusChanged(Virtualtrees::PVirtualNode node, std::int32_t column)
{
    // The scheme columns follow the fixed ones, so the scheme index is the distance from the first
    // of them: if that is column 2, a focus in column 4 selects index 2, the third scheme.
    const auto firstScheme =
        static_cast<std::int32_t>(Qvlogic_ns::TEditControllerColorCodes::FirstPaletteColumn);
    if (!node || column < firstScheme)
        return;
    // Only the palettes controller is told here; the current palette of the codes is set in
    // PaletteChosen alone. The refresh is skipped when the index could not be selected.
    if (FPalettes.SelectIndex(column - firstScheme))
        FPalettes.RefreshObjectGUI(false);
}

void TColorCodeFrm::UpdateFrame()
{
    (void)SetCaption(FCodes.GetName());
    FollowEditMode(*FPaletteEditors, FPalettes);
    FollowEditMode(*FCodeEditors, FCodes);
}

void TColorCodeFrm::InitFrame()
{
    UpdateFrame();
}

// The containers are only made inactive and stay allocated, so a later InitFrame can activate them
// again through UpdateFrame.
void TColorCodeFrm::ExitFrame()
{
    (void)FPaletteEditors->SetActive(false);
    (void)FCodeEditors->SetActive(false);
}

void TColorCodeFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", " Color Schemes ");
    auto* palette = new QVBoxLayout(GroupBox1);
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(QStringLiteral("Edit Color Scheme"), GroupBox1));
    // The box was created as a child of the frame itself and moves into its group here, as the
    // table does below.
    cbPalette->setParent(GroupBox1);
    cbPalette->setObjectName(QStringLiteral("cbPalette"));
    row->addWidget(cbPalette, 1);
    btnAddPal = CreateActionButton(GroupBox1, "btnAddPal", "+");
    btnDelPal = CreateActionButton(GroupBox1, "btnDelPal", "-");
    for (QPushButton* button : {btnAddPal, btnDelPal})
        button->setFixedWidth(SchemeButtonWidth);
    row->addWidget(btnAddPal);
    row->addWidget(btnDelPal);
    palette->addLayout(row);
    PanelPalEdit = new QWidget(GroupBox1);
    (void)HostLayout(PanelPalEdit, "PanelPalEdit");
    palette->addWidget(PanelPalEdit);
    outer->addWidget(GroupBox1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter, 1);
    GroupBox2 = CreateGroup(splitter, "GroupBox2", " Colors ");
    auto* codes = new QVBoxLayout(GroupBox2);
    VSTColorCodes->setParent(GroupBox2);
    codes->addWidget(VSTColorCodes, 1);
    btnAdd = CreateActionButton(GroupBox2, "btnAdd", "Add");
    btnRemove = CreateActionButton(GroupBox2, "btnRemove", "Remove");
    AddButtonRow(codes, {btnAdd, btnRemove});
    splitter->addWidget(GroupBox2);

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    mnuAdd = CreateActionItem(PopupMenu1, "mnuAdd", "Add");
    mnuRemove = CreateActionItem(PopupMenu1, "mnuRemove", "Remove");
    PopupMenu1->addActions({mnuAdd, mnuRemove});
    PopUpOver(VSTColorCodes, PopupMenu1);

    GroupBox3 = CreateGroup(splitter, "GroupBox3", " Edit Color ");
    // Dragging the splitter cannot make this group narrower than 180 pixels, short of collapsing
    // it.
    GroupBox3->setMinimumWidth(EditColorWidth);
    auto* editColor = new QVBoxLayout(GroupBox3);
    PanelRight = new QWidget(GroupBox3);
    (void)HostLayout(PanelRight, "PanelRight");
    editColor->addWidget(PanelRight, 1);
    splitter->addWidget(GroupBox3);
    // The factors go by position in the splitter, so both groups must have been added: 0 is the
    // table, which is favoured when width is shared out, and 1 the colour editors.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
}

const Qvd_ns::TQVFrameClass FrameClass_TColorCodeFrm{u"TColorCodeFrm",
                                                     &CreateFrameOf<TColorCodeFrm>};

}  // namespace Quorvel_ns
