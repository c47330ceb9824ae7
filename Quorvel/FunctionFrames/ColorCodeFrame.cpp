#include "ColorCodeFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

TColorCodeFrm::TColorCodeFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TColorCodeFrm)
    , cbPalette(new QComboBox(this))
    , VSTColorCodes(CreateElementList(this, "VSTColorCodes", {u"#", u"Name"}))
    , FPalettesInit(PlatformQt::ToControlHandle(cbPalette))
    , FPalettes(&GetContainer(), &FPalettesInit)
    , FCodesInit(PlatformQt::ToControlHandle(VSTColorCodes))
    , FCodes(&GetContainer(), &FCodesInit)
{
    setObjectName(QStringLiteral("ColorCodeFrm"));
    CreateControls();
    FPaletteEditors = CreatePanelEditors(pnlPalette, FPalettes, u"GUI_PALETTE_CONFIG");
    FCodeEditors = CreatePanelEditors(pnlProperties, FCodes, u"GENERIC_GUI_FRAME");
    BindActions(FPalettes, {{Qxm_ctrls::ecaAdd, btnAddPal}, {Qxm_ctrls::ecaDelete, btnDelPal}});
    BindActions(FCodes, {{Qxm_ctrls::ecaAdd, btnAdd},
                         {Qxm_ctrls::ecaAdd, mnuAdd},
                         {Qxm_ctrls::ecaDelete, btnRemove},
                         {Qxm_ctrls::ecaDelete, mnuRemove}});
    // The codes' lists go before a palette is added or removed and come back after it.
    FCodes.LinkToMaster(&FPalettes, true, Qxm_ctrls::surBeginAction | Qxm_ctrls::surDoneAction,
                        {Qxm_ctrls::ecaAdd, Qxm_ctrls::ecaDelete});
    FPalettes.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) { PaletteChosen(); });
}

TColorCodeFrm::~TColorCodeFrm()
{
    FPalettes.SetOnMultiSelect(nullptr);
    FCodeEditors.reset();
    FPaletteEditors.reset();
}

void TColorCodeFrm::PaletteChosen()
{
    const std::int32_t index = FPalettes.GetSelectedIndex();
    if (index >= 0)
        (void)FCodes.SetCurrentPalette(static_cast<std::uint32_t>(index));
    FCodes.BuildHeader();
}

void TColorCodeFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", "Color Palette");
    auto* palette = new QVBoxLayout(GroupBox1);
    auto* row = new QHBoxLayout();
    cbPalette->setParent(GroupBox1);
    cbPalette->setObjectName(QStringLiteral("cbPalette"));
    row->addWidget(cbPalette, 1);
    btnAddPal = CreateActionButton(GroupBox1, "btnAddPal", "+");
    btnDelPal = CreateActionButton(GroupBox1, "btnDelPal", "-");
    row->addWidget(btnAddPal);
    row->addWidget(btnDelPal);
    palette->addLayout(row);
    pnlPalette = new QWidget(GroupBox1);
    (void)HostLayout(pnlPalette, "pnlPalette");
    palette->addWidget(pnlPalette);
    outer->addWidget(GroupBox1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter, 1);
    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Color Codes");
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

    pnlProperties = new QWidget(splitter);
    (void)HostLayout(pnlProperties, "pnlProperties");
    splitter->addWidget(pnlProperties);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
}

const Qvd_ns::TQVFrameClass FrameClass_TColorCodeFrm{u"TColorCodeFrm",
                                                     &CreateFrameOf<TColorCodeFrm>};

}  // namespace Quorvel_ns
