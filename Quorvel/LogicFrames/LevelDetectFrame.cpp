/*
 * Shows a list of level detects beside a panel of property editors for the selected one. The list
 * commands run in the controller, to which the buttons and menu items are bound. The context hook
 * tells the controller which vector to list, taken from the context it offers or else from the
 * frame's tree object. UpdateFrame lets the editors follow the controller's edit mode, and
 * ExitFrame releases them.
 */
#include "LevelDetectFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Logic/LevelDetect.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

// The walk starts at the object itself, so a vector returns itself and an element returns the
// nearest vector above it. A null object skips the loop and gives null.
Bo_ns::IBlockObject* VectorAtOrAbove(Bo_ns::IBlockObject* object)
{
    for (Bo_ns::IBlockObject* node = object; node; node = node->GetParent()) {
        if (dynamic_cast<Bo_ns::IBOBaseVector*>(node))
            return node;
    }
    return nullptr;
}

TLevelDetectFrm::TLevelDetectFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TLevelDetectFrm)
    , Detects(CreateElementList(this, "Detects", {u"#", u"Label"}))
    , Panel4(new QWidget(this))
    , FInit(PlatformQt::ToControlHandle(Detects))
    , FController(&GetContainer(), &FInit)
{
    setObjectName(QStringLiteral("LevelDetectFrm"));
    CreateControls();
    FEditors = CreatePanelEditors(Panel4, FController, u"GENERIC_GUI_FRAME");
    FController.SetOnResolveContext([](Qxm_ctrls::IQXMEditController*,
                                       Qxm_ctrls::IQXMEditController*,
                                       Bo_ns::IBlockObject*& context) {
        // Answered either way: an unanswered hook lets the controller look for a context of
        // its own.
        if (context) {
            // A context that is already given may lie at any depth below its vector. If no vector
            // is found the context becomes null, and the hook still counts as answered.
            context = VectorAtOrAbove(context);
            return true;
        }
        // The tree shows the detects' vector, or a detect, which stands for its vector; an
        // object of another kind lists nothing, not the vector it lies in.
        Bo_ns::IBlockObject* shown = TreeObject();
        // A cast of null gives null, so with no tree object both tests fail and the context ends
        // up null.
        if (dynamic_cast<Qvd_ns::ILevelDetect*>(shown))
            shown = shown->GetParent();
        context = dynamic_cast<Bo_ns::IBOBaseVector*>(shown) ? shown : nullptr;
        return true;
    });
    FController.SetNotifyAppOnFocus(true);
    // CreateControls has to run first, since it creates the buttons and menu items named here.
    BindActions(FController, {{Qxm_ctrls::ecaAdd, DetectAddButton},
                              {Qxm_ctrls::ecaDelete, DetectRemoveButton},
                              {Qxm_ctrls::ecaAdd, mnuAdd},
                              {Qxm_ctrls::ecaDelete, mnuRemove},
                              {Qxm_ctrls::ecaCut, CUT1},
                              {Qxm_ctrls::ecaCopy, COPY1},
                              {Qxm_ctrls::ecaPaste, PASTE1}});
}

TLevelDetectFrm::~TLevelDetectFrm()
{
    // The editors were built on FController and Panel4, so they go while both still exist.
    FEditors.reset();
    FController.SetOnResolveContext(nullptr);
}

void TLevelDetectFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Level Detects");
    auto* detects = new QVBoxLayout(GroupBox1);
    Detects->setParent(GroupBox1);
    detects->addWidget(Detects, 1);
    DetectAddButton = CreateActionButton(GroupBox1, "DetectAddButton", "Add");
    DetectRemoveButton = CreateActionButton(GroupBox1, "DetectRemoveButton", "Remove");
    AddButtonRow(detects, {DetectAddButton, DetectRemoveButton});

    PopupMenu1 = CreateMenu(this, "PopupMenu1");
    mnuAdd = CreateActionItem(PopupMenu1, "mnuAdd", "Add");
    mnuRemove = CreateActionItem(PopupMenu1, "mnuRemove", "Remove");
    CUT1 = CreateActionItem(PopupMenu1, "CUT1", "Cut");
    COPY1 = CreateActionItem(PopupMenu1, "COPY1", "Copy");
    PASTE1 = CreateActionItem(PopupMenu1, "PASTE1", "Paste");
    PopupMenu1->addActions({mnuAdd, mnuRemove});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({CUT1, COPY1, PASTE1});
    PopUpOver(Detects, PopupMenu1);

    // The panel joins the splitter after GroupBox1, which makes it index 1, the pane that takes
    // the extra width.
    Panel4->setParent(splitter);
    (void)HostLayout(Panel4, "Panel4");
    splitter->setStretchFactor(1, 1);
}

void TLevelDetectFrm::UpdateFrame()
{
    (void)SetCaption(FController.GetName());
    FollowEditMode(*FEditors, FController);
}

void TLevelDetectFrm::InitFrame()
{
    UpdateFrame();
}

// The container itself is kept, because UpdateFrame dereferences FEditors when the frame is
// entered again; it is destroyed in the destructor.
void TLevelDetectFrm::ExitFrame()
{
    FEditors->Release();
}

const Qvd_ns::TQVFrameClass FrameClass_TLevelDetectFrm{u"TLevelDetectFrm",
                                                       &CreateFrameOf<TLevelDetectFrm>};

}  // namespace Quorvel_ns
