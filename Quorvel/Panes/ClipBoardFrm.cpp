/*
 * Builds a tree pane with a context menu and hooks both onto a clipboard controller that the
 * application owns. The controller gets the tree's handle in the constructor and loses it in the
 * destructor; removing and clearing are menu items bound to its actions. A project change only
 * switches its mode. Showing an entry in the navigator is the pane's own path: the selected id is
 * resolved to its project object, whose address then travels in a window message.
 */
#include "ClipBoardFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Views/EditControllerClipboardQVData.h>
#include <Quorvel/Panes/PaneWindows.h>

#include <QKeySequence>
#include <QMenu>

namespace Quorvel_ns {

using Qvlogic_ns::TEditControllerClipboardQVData;

TClipBoardFrm::TClipBoardFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TClipBoardFrm)
{
    setObjectName(QStringLiteral("ClipBoardFrm"));
    resize(200, 240);
    auto* layout = new PlatformQt::TAlignLayout(this);
    VSTClipBoard = new Vtfilterablestringtree::TVTFilterableStringTree(this);
    VSTClipBoard->setObjectName(QStringLiteral("VSTClipBoard"));
    VSTClipBoard->AddColumn(u"Clipboard", 150);
    VSTClipBoard->DragMode = Virtualtrees::TDragMode::dmAutomatic;
    layout->SetAlign(VSTClipBoard, PlatformQt::TAlign::alClient);

    ClipBoardMenu = new QMenu(this);
    ClipBoardMenu->setObjectName(QStringLiteral("ClipBoardMenu"));
    ShowinNavigator1 = ClipBoardMenu->addAction(QStringLiteral("Show in Navigator"));
    ShowinNavigator1->setObjectName(QStringLiteral("ShowinNavigator1"));
    Remove1 = ClipBoardMenu->addAction(QStringLiteral("Remove"));
    Remove1->setObjectName(QStringLiteral("Remove1"));
    Remove1->setShortcut(QKeySequence(Qt::Key_Delete));
    ClipBoardMenu->addSeparator();
    RemoveAll1 = ClipBoardMenu->addAction(QStringLiteral("Remove All"));
    RemoveAll1->setObjectName(QStringLiteral("RemoveAll1"));
    VSTClipBoard->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is local to the widget, while popup() takes screen coordinates.
    QObject::connect(
        VSTClipBoard, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { ClipBoardMenu->popup(VSTClipBoard->mapToGlobal(at)); });
    QObject::connect(ShowinNavigator1, &QAction::triggered, this,
                     [this] { ShowinNavigator1Click(); });

    // Casting a null pointer gives null, so a missing application, provider or controller and a
    // controller of another type all end in the same null FController, which is the one thing the
    // other methods test.
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    Qxm_ctrls::IQXMEditorContainerProvider* provider =
        app ? app->GetEditorContainerProvider() : nullptr;
    Qxm_ctrls::IQXMEditController* controller =
        provider
            ? provider->GetApplicationController(TEditControllerClipboardQVData::ControllerTypeID)
            : nullptr;
    FController = dynamic_cast<TEditControllerClipboardQVData*>(controller);
    if (!FController) {
        // Without the application's list the entries have nothing to act on.
        Remove1->setEnabled(false);
        RemoveAll1->setEnabled(false);
        // "Show in Navigator" stays enabled, as its handler tests FController itself and then does
        // nothing.
        return;
    }
    (void)FController->SetGUIControl(PlatformQt::ToControlHandle(VSTClipBoard), true);
    (void)FController->AssignActionToMenuItem(Qxm_ctrls::ecaDelete,
                                              PlatformQt::ToControlHandle(Remove1));
    (void)FController->AssignActionToMenuItem(TEditControllerClipboardQVData::ClearAction,
                                              PlatformQt::ToControlHandle(RemoveAll1));
}

TClipBoardFrm::~TClipBoardFrm()
{
    // Without a controller nothing was bound, and the items simply go with the menu that is their
    // parent.
    if (!FController)
        return;
    // The controller stays with the application; only the view and the items let go of it.
    (void)FController->SetGUIControl(Platform::Ui::TControlHandle{}, false);
    // Both items are children of ClipBoardMenu. Deleting them here takes them out of it, so the
    // later cleanup of the menu does not meet them again.
    delete Remove1;
    delete RemoveAll1;
    Remove1 = nullptr;
    RemoveAll1 = nullptr;
}

void TClipBoardFrm::ProjectChanged(Qvd_ns::IQVProject* project)
{
    if (!FController)
        return;
    // The project is only tested for null; it is neither stored nor passed on.
    FController->SetEditMode(project ? Qxm_ctrls::TQXMControllerMode::cmEdit
                                     : Qxm_ctrls::TQXMControllerMode::cmOff);
}

// Tries the id kinds in turn. A null element fails each cast and falls through to the null result.
Bo_ns::IBlockObject* TClipBoardFrm::ObjectBehind(Bo_ns::IQXMEditObject* element)
{
    if (auto* audio = dynamic_cast<Qvd_ns::TAudioID*>(element))
        return audio->GetProvidingObject();
    if (auto* logic = dynamic_cast<Qvd_ns::TLogicID*>(element))
        return logic->GetProvidingObject();
    // The owner of a pot's provider needs a cast of its own, so even a genuine pot id can yield
    // null.
    if (auto* pot = dynamic_cast<Qvd_ns::TPotID*>(element))
        return dynamic_cast<Bo_ns::IBlockObject*>(pot->GetProviderOwner());
    return nullptr;
}

void TClipBoardFrm::ShowinNavigator1Click()
{
    if (FController)
        ShowInNavigator(FController->GetFirstSelected());
}

void TClipBoardFrm::ShowInNavigator(Bo_ns::IQXMEditObject* element)
{
    Bo_ns::IBlockObject* object = ObjectBehind(element);
    // The object is sent as a bare address that the receiver has to cast back, so nothing goes out
    // unless it is non-null and passes IsBlockObject().
    if (!object || !Bo_ns::IBlockObject::IsBlockObject(object, "TClipBoardFrm::ShowInNavigator"))
        return;
    (void)Platform::SendMessage(PaneAppWindow(), Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT, 0,
                                reinterpret_cast<Platform::LPARAM>(object));
}

// A namespace-level const is local to its source file by default; the extern declaration in the
// header is what lets other files link to this one.
const Qvd_ns::TQVFrameClass FrameClass_TClipBoardFrm{u"TClipBoardFrm",
                                                     &CreateFrameOf<TClipBoardFrm>};

}  // namespace Quorvel_ns
