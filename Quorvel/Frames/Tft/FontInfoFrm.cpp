/*
 * Shows the font list on the left and the property editors of its controller on the right, split
 * by a movable handle. The constructor builds the list and the controller before the other
 * widgets, then lays out the form, creates the editors on the right panel and binds buttons and
 * menu items to controller actions. InitFrame and ExitFrame switch the editors, while the widgets
 * and the controller live as long as the frame.
 */
#include "FontInfoFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr int FontListWidth = 200;
constexpr int FontSplitterWidth = 7;

}  // namespace

TFontInfoFrm::TFontInfoFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TFontInfoFrm)
    , VSTFontTypes(CreateElementList(this, "VSTFontTypes", {u"#", u"Label"}))
    , PanelRight(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(VSTFontTypes))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("FontInfoFrm"));
    CreateControls();
    // The editors need both the controller and the panel, which CreateControls has already moved
    // into its group box.
    FEditors = CreatePanelEditors(PanelRight, FController, u"GENERIC_GUI_FRAME");
    FController.SetNotifyAppOnFocus(true);
    // A button and its menu item share one action id, so both lead to the same controller action.
    BindActions(FController, {{Qxm_ctrls::ecaAdd, btnAdd},
                              {Qxm_ctrls::ecaAdd, mnuAdd},
                              {Qxm_ctrls::ecaDelete, btnRemove},
                              {Qxm_ctrls::ecaDelete, mnuRemove}});
}

TFontInfoFrm::~TFontInfoFrm()
{
    // The editors work on the controller and sit in a child panel, so they go before the members
    // and the child widgets.
    FEditors.reset();
}

void TFontInfoFrm::CreateControls()
{
    auto* outer = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setHandleWidth(FontSplitterWidth);
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", " Fonts ");
    GroupBox1->setMinimumWidth(FontListWidth);
    auto* list = new QVBoxLayout(GroupBox1);
    // The list was first made a child of the frame, because the controller's init data needs its
    // handle before any group box exists. Here it moves to its final place.
    VSTFontTypes->setParent(GroupBox1);
    SetColumnWidths(*VSTFontTypes, {30, 100});
    // A flat list: the root's indent would leave two-digit ids no room in the narrow "#" column.
    VSTFontTypes->SetPaintOptions(VSTFontTypes->PaintOptions & ~Virtualtrees::toShowRoot);
    list->addWidget(VSTFontTypes, 1);
    btnAdd = CreateActionButton(GroupBox1, "btnAdd", "Add");
    btnRemove = CreateActionButton(GroupBox1, "btnRemove", "Remove");
    AddButtonRow(list, {btnAdd, btnRemove});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    mnuAdd = CreateActionItem(PopupMenu1, "mnuAdd", "Add");
    mnuRemove = CreateActionItem(PopupMenu1, "mnuRemove", "Remove");
    PopupMenu1->addAction(mnuAdd);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(mnuRemove);
    PopUpOver(VSTFontTypes, PopupMenu1);

    GroupBox2 = CreateGroup(splitter, "GroupBox2", " Edit Font ");
    auto* editors = new QVBoxLayout(GroupBox2);
    PanelRight->setParent(GroupBox2);
    (void)HostLayout(PanelRight, "PanelRight");
    editors->addWidget(PanelRight);
    // The list keeps its width; the editors take the rest.
    splitter->setSizes({FontListWidth, FontListWidth * 2});
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
}

void TFontInfoFrm::InitFrame()
{
    (void)SetCaption(FController.GetName());
    FollowEditMode(*FEditors, FController);
}

// The editors are only switched off. They exist until the destructor, so GetEditors stays valid
// between an exit and the next InitFrame.
void TFontInfoFrm::ExitFrame()
{
    (void)FEditors->SetActive(false);
}

const Qvd_ns::TQVFrameClass FrameClass_TFontInfoFrm{u"TFontInfoFrm", &CreateFrameOf<TFontInfoFrm>};

}  // namespace Quorvel_ns
