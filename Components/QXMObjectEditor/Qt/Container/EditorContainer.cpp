/*
 * Keeps one property editor frame at a time on a host widget in step with a master controller. The
 * master reports changes to OnUpdate, which filters them by reason, edit mode, GUI lock and
 * visibility, then switches the container on or off or passes on to DataSource_HandleSelect.
 * FFrameValid decides whether activation updates the current frame or runs Setup to choose one.
 * Size changes take their own path: an event filter on the host calls RequestLayout, which climbs
 * the parent containers before a frame is laid out. Construction goes from master and parent
 * control to host and info objects, and destruction starts with the frames and ends with the host.
 */
#include "EditorContainer.h"

#include "EditorHostFrame.h"

#include <Components/QXMObjectEditor/Core/Container/ECContainerIntf.h>
#include <Components/QXMObjectEditor/Core/Container/EditControllerFactoryIntf.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrameXML.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <QEvent>
#include <QObject>
#include <QScopedValueRollback>
#include <QWidget>

#include <cstdint>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

/// Where the platform hooks the host's window procedure: every size change of the host asks
/// for a new layout, and an own host keeps filling its parent control.
class TContainerHostHook : public QObject
{
public:
    TContainerHostHook(TQXMEditorContainer& container, QWidget* host)
        : FContainer(container)
        , FHost(host)
    {
        FHost->installEventFilter(this);
    }
    // The host must still exist here, because its filter is removed through the raw pointer.
    // FreeHostControl therefore resets the hook before it deletes the host.
    ~TContainerHostHook() override
    {
        SetFilledParent(nullptr);
        FHost->removeEventFilter(this);
    }
    TContainerHostHook(const TContainerHostHook&) = delete;
    TContainerHostHook& operator=(const TContainerHostHook&) = delete;

    /// The control the host fills, as a control aligned to its parent's client area does.
    void SetFilledParent(QWidget* parent)
    {
        // The old parent's filter goes first, otherwise resizing a control the host has left would
        // still reach this hook.
        if (FParent)
            FParent->removeEventFilter(this);
        FParent = parent;
        if (FParent) {
            FParent->installEventFilter(this);
            FHost->setGeometry(FParent->rect());
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // With an own host the two cases chain. A parent resized to 400x300 sets the host to (0,
        // 0, 400, 300), and the host's own resize then arrives here and asks for the layout. A
        // supplied host has no filled parent, so only the first case applies to it.
        if (event->type() == QEvent::Resize) {
            if (watched == FHost)
                FContainer.RequestLayout(nullptr);
            else if (watched == FParent)
                FHost->setGeometry(FParent->rect());
        }
        // The host handles every message itself as well, the size changes included.
        return false;
    }

private:
    TQXMEditorContainer& FContainer;
    QWidget* FHost;
    QWidget* FParent = nullptr;
};

}  // namespace

TQXMEditorContainer::TQXMEditorContainer(std::uint32_t infoControllerType,
                                         QWidget* parentControl,
                                         TQXMEditControllerBase* master,
                                         IQXMEditorContainerProvider* provider,
                                         TCreateHostEvent onCreateHost)
    : FInfoControllerType(infoControllerType)
    , FProvider(provider)
    , OnCreateHost(std::move(onCreateHost))
{
    (void)SetController(master);
    (void)SetParentControl(parentControl);
    // The host comes after the parent control is stored, since CreateHostControl takes the widget
    // parent and the object name from it, and an OnCreateHost callback receives a container that
    // already knows its master and parent.
    CreateHostControl();
    CreateInfoObjects();
}

TQXMEditorContainer::~TQXMEditorContainer()
{
    // The editors' panels lie on the host, and the info frame reads the info controller: the
    // frames go first, the host last.
    ClearFrames();
    (void)SetController(nullptr);
    // Without a provider there is no factory, and the info controller is then deleted below
    // instead of being handed back.
    IQXMEditControllerFactory* factory = FProvider ? FProvider->GetControllerFactory() : nullptr;
    if (FInfoController && factory && factory->DestroyController(FECContainer, FInfoController))
        FInfoController = nullptr;
    // The container drops its controllers before the remaining one is deleted, so it keeps no
    // pointer to a dead controller.
    if (FECContainer)
        FECContainer->RemoveAllControllers();
    // A controller the factory did not take back is still ours.
    delete FInfoController;
    FInfoController = nullptr;
    if (FECContainer && factory)
        factory->DestroyContainer(FECContainer);
    FECContainer = nullptr;
    // The info object is the info controller's context, so it goes only once that controller is
    // gone.
    FreeInfoObject();
    FreeHostControl();
}

bool TQXMEditorContainer::SetController(TQXMEditControllerBase* master)
{
    if (master == FMaster)
        return false;
    // Frames are cleared while FMaster is still the old master, and only then is the slave link
    // cut. No frame is chosen here for the new master.
    if (FMaster) {
        ClearFrames();
        DetachFromMaster(FMaster);
    }
    FMaster = master;
    if (FMaster)
        (void)FMaster->AddSlave(this);
    return true;
}

bool TQXMEditorContainer::SetParentControl(QWidget* control)
{
    if (control == FParentControl)
        return false;
    FParentControl = control;
    if (FHost) {
        // Qt hides a widget when its parent changes, so the state is saved and restored. isHidden
        // tells an explicit hide from a parent that is merely not on screen: a shown host on an
        // invisible parent gives true here, where isVisible would give false.
        const bool shown = !FHost->isHidden();
        FHost->setParent(FParentControl);
        FHost->setVisible(shown);
        if (FOwnsHost && FOldHostWindowProc)
            static_cast<TContainerHostHook*>(FOldHostWindowProc.get())
                ->SetFilledParent(FParentControl);
    }
    if (FParentControl)
        FParentControl->setEnabled(true);
    // The cached name contains the parent control's object name, so it is emptied for GetName to
    // build again on its next call.
    FName.clear();
    (void)Setup();
    return true;
}

bool TQXMEditorContainer::SetParentContainer(TQXMEditorContainer* container)
{
    if (container == FParentContainer)
        return false;
    // Only the pointer is stored, without ownership or a new layout. RequestLayout follows it
    // upwards.
    FParentContainer = container;
    return true;
}

TQXMEditorBase* TQXMEditorContainer::GetMessageEditor()
{
    // When no editor could be made the pointer stays null, and the next call tries again.
    if (!FMessageEditor) {
        TQXMEditorBase* editor =
            CreateEditorByName(u"StringRO", nullptr, FHost, FInfoController, u"");
        if (editor) {
            // Frames put it into their trees, whose groups must not destroy it.
            editor->SetExternallyOwned(true);
            FMessageEditor.reset(editor);
        }
    }
    return FMessageEditor.get();
}

const UString& TQXMEditorContainer::GetName()
{
    if (FName.empty()) {
        const auto identity = reinterpret_cast<std::uintptr_t>(this);
        FName = FParentControl ? Platform::Format(
                    u"EDC_%s(0x%08x)", FParentControl->objectName().toStdU16String(), identity)
                               : Platform::Format(u"EDC(0x%08x)", identity);
    }
    return FName;
}

void TQXMEditorContainer::RequestLayout(TQXMEditorContainer* origin)
{
    // Laying out a frame can resize the host, which calls back through the hook with a null
    // origin. FInLayout ends that recursion, and the origin test stops a request from returning to
    // the container that sent it.
    if (origin == this || FInLayout)
        return;
    const QScopedValueRollback<bool> guard(FInLayout, true);
    if (FParentContainer && FParentContainer != origin) {
        FParentContainer->RequestLayout(origin);
        return;
    }
    TQXMEditorGUIFrame* frame = FindFrame(FCurrentKey);
    if (frame && frame->IsActivated())
        frame->UpdateBounds();
}

void TQXMEditorContainer::CreateHostControl()
{
    if (OnCreateHost) {
        // Ownership is given up before the callback runs. If the callback leaves the host null,
        // the branch below makes one and takes ownership back.
        FOwnsHost = false;
        OnCreateHost(*this, FHost);
    }
    if (!FHost) {
        FOwnsHost = true;
        // The parent only shows the host; the container destroys it.
        FHost = new TQXMEditorHostFrame(FParentControl);
        const UString parentName =
            FParentControl ? FParentControl->objectName().toStdU16String() : UString(u"NOPARENT");
        FHost->setObjectName(QString::fromStdU16String(u"Frame_EDC_" + parentName));
        // Shown with its parent, as a control placed on another is.
        if (FParentControl)
            FHost->show();
    }
    // A supplied host is watched for size changes too, but only an own host is made to fill the
    // parent control.
    auto hook = std::make_unique<TContainerHostHook>(*this, FHost);
    if (FOwnsHost)
        hook->SetFilledParent(FParentControl);
    FOldHostWindowProc = std::move(hook);
}

void TQXMEditorContainer::FreeHostControl()
{
    FOldHostWindowProc.reset();
    // A host supplied by the callback is only forgotten, never deleted.
    if (FOwnsHost)
        delete FHost;
    FHost = nullptr;
    FOwnsHost = true;
}

void TQXMEditorContainer::SetFrameName(UStringView name)
{
    const UString upper = Platform::UpperCase(name);
    // The comparison uses the upper-case form, so "generic_gui_frame" equals the initial name and
    // leaves the current frame untouched.
    if (upper == FFrameName)
        return;
    FFrameName = upper;
    FFrameValid = false;
    // A generic frame shown now takes the name; one shown later is made with it.
    if (FMaster && FMaster->GetSelectedCount() > 1)
        (void)GetGenericFrame()->SetFrameName(FFrameName);
    (void)Setup();
}

bool TQXMEditorContainer::SetActive(bool value)
{
    if (FActive == value)
        return false;
    FActive = value;
    // A host made while there was no parent control has no widget parent, so it is placed and
    // shown here once a control is known.
    if (FHost && !FHost->parentWidget() && FParentControl) {
        FHost->setParent(FParentControl);
        FHost->show();
    }
    CreateInfoObjects();
    if (FActive) {
        // The flag may be out of date after a time of inactivity, so a frame marked valid is
        // checked again. If the check fails, Setup runs instead of Update and its answer replaces
        // FActive, so callers that need the outcome read IsActive.
        if (FFrameValid && !IsCurrentFrameValid())
            FFrameValid = false;
        if (FFrameValid)
            (void)Update();
        else
            FActive = Setup();
    } else {
        HideCurrentFrame();
    }
    return true;
}

void TQXMEditorContainer::Release()
{
    (void)SetActive(false);
    // This follows SetActive(false), which runs CreateInfoObjects even when switching off. Freeing
    // the info object earlier could let that call bring it back.
    ClearFrames();
    FreeInfoObject();
}

bool TQXMEditorContainer::SetHintOptions(std::uint32_t bits, bool on)
{
    const std::uint32_t before = FHintOptions;
    // The bits count as one group. From 0, adding 3 gives 3 and answers true; from 1, adding 3
    // changes nothing and answers false, because one of the bits is already set.
    if (on && (FHintOptions & bits) == 0)
        FHintOptions |= bits;
    else if (!on && (FHintOptions & bits) != 0)
        FHintOptions &= ~bits;
    return FHintOptions != before;
}

std::int32_t TQXMEditorContainer::GetContentHeight()
{
    TQXMEditorGUIFrame* frame = FindFrame(FCurrentKey);
    return frame ? frame->GetRootHeight() : 0;
}

std::int32_t TQXMEditorContainer::GetContentWidth()
{
    TQXMEditorGUIFrame* frame = FindFrame(FCurrentKey);
    return frame ? frame->GetRootWidth() : 0;
}

std::uint32_t TQXMEditorContainer::GetUpdateReasons(TQXMEditControllerBase* /*master*/,
                                                    TQXMEditControllerAction /*actionID*/)
{
    // The reasons are combined into one mask, the same for every master and action.
    return surContext | surSelection | surGUIUpdate | surModeChangeFMM | surGUIUpdateBE;
}

void TQXMEditorContainer::OnUpdate(TQXMEditControllerBase* master, std::uint32_t reason)
{
    const UString text = Platform::Format(u"%s - UpdtReason(%s/%i) master(%s)", GetName(),
                                          GetUpdateReasonText(reason), reason,
                                          master ? master->GetLabel() : UString(u"<NO Master>"));
    const UString scopeName = Platform::Format(u"%s(%s)", u"TQXMEditorContainer::OnUpdate", text);
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    // isVisible also depends on the ancestors, so a host on a hidden page counts as not showing
    // and does not activate the container.
    const bool hostShowing = FHost && FHost->isVisible();
    switch (reason) {
    case surComplete:
    case surContext:
    case surSelection:
    case surGUIUpdate:
    case surGUIUpdateBE:
        if (!master || master->GetControllerMode() != TQXMControllerMode::cmEdit)
            return;
        // A locked GUI holds back every reason in this group except surGUIUpdateBE.
        if (reason != surGUIUpdateBE && master->IsGUILocked())
            return;
        // An inactive container wakes up here once the master has a context and the host can be
        // seen. SetActive already updates or chooses the frame, so the selection is not handled
        // again.
        if (reason == surGUIUpdateBE && master->GetContext() && !master->IsGUILocked() && !FActive
            && hostShowing) {
            (void)SetActive(true);
            return;
        }
        DataSource_HandleSelect();
        return;
    // Leaving edit mode, losing the master or having no visible host switches the container off.
    // FActive is read afterwards because activation can fail in Setup.
    case surModeChangeFMM:
        (void)SetActive(master && master->GetControllerMode() == TQXMControllerMode::cmEdit
                        && hostShowing);
        if (FActive)
            DataSource_HandleSelect();
        return;
    default:
        return;
    }
}

void TQXMEditorContainer::DetachFromMaster(TQXMEditControllerBase* master)
{
    if (master)
        (void)master->RemoveSlave(this);
    // Detaching a controller other than the current master leaves FMaster as it is.
    if (master == FMaster)
        FMaster = nullptr;
}

}  // namespace Qxm_ctrls
