/*
 * Embeds a second property-editor container in the panel and feeds it from a key controller. The
 * constructor wires container and controller together; updates, activation and size are then
 * passed between this editor and the nested container. FOwnController records whether the
 * controller was made here, and only then does this editor set its selection, switch its mode off
 * or delete it.
 */
#include "QXMEditKeys.h"

#include <Components/QXMObjectEditor/Core/Container/ECContainerIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <QXMUtil/App/QXMApp.h>

#include <QLabel>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

// The result is null when the process has no application object, and the container is then created
// without a provider.
IQXMEditorContainerProvider* KeysControllerService()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetEditorContainerProvider() : nullptr;
}

}  // namespace

TQXMEdit_Keys::TQXMEdit_Keys(TQXMEditorGUIFrame* frame,
                             QWidget* parent,
                             TQXMEditControllerBase* dataSource,
                             UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{
    TQXMPanel* panel = GetPanel();
    FContainer = std::make_unique<TQXMEditorContainer>(
        0, panel, nullptr, KeysControllerService(),
        [this](TQXMEditorContainer&, QWidget*& host) { host = GetPanel(); });
    if (FFrame)
        (void)FContainer->SetParentContainer(FFrame->GetContainer());
    panel->resize(panel->width(), HostHeight);

    // A controller found here belongs to someone else, so FOwnController stays false and the
    // destructor leaves it alone.
    if (FDataSource)
        FKeyController =
            FDataSource->FindRelatedController(Qvlogic_ns::TEditControllerKeys::ControllerTypeID);
    if (!FKeyController && FDataSource) {
        IQXMEC_Container* owner = FDataSource->GetOwner();
        auto* keys = new Qvlogic_ns::TEditControllerKeys(owner, nullptr);
        // Registration makes the new controller known to the owning container, so it has to be
        // undone before the deletion. Without an owner only this editor knows it.
        if (owner)
            (void)owner->AddController(keys);
        FKeyController = keys;
        FOwnController = true;
    }
    if (FKeyController)
        (void)FContainer->SetController(FKeyController);
    // A nested layout that changed while shown moves the editors around it.
    FContainer->SetOnAfterUpdate([this](TQXMEditorContainer& container) {
        // Bounds are recalculated only for an active container, so changes in a hidden one do not
        // disturb the outer layout.
        if (container.IsActive() && FFrame)
            FFrame->UpdateBounds();
    });
}

TQXMEdit_Keys::~TQXMEdit_Keys()
{
    // Comes first because the steps below change the container, and its callback must not reach an
    // editor that is being destroyed.
    if (FContainer)
        FContainer->SetOnAfterUpdate({});
    // The own controller is taken out of the nested container, then out of its owner, and deleted
    // last, so that neither is left with a pointer to a deleted object.
    if (FOwnController && FKeyController) {
        (void)FContainer->SetController(nullptr);
        if (IQXMEC_Container* owner = FKeyController->GetOwner())
            (void)owner->RemoveController(FKeyController);
        delete FKeyController;
        FKeyController = nullptr;
    }
    if (FContainer) {
        (void)FContainer->SetActive(false);
        FContainer->Release();
        FContainer.reset();
    }
}

TQXMEditorBase* TQXMEdit_Keys::CreateEditor(TQXMEditorGUIFrame* frame,
                                            QWidget* parent,
                                            TQXMEditControllerBase* dataSource,
                                            UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_Keys>(frame, parent, dataSource, propertyName);
}

bool TQXMEdit_Keys::HasProperty(const UString& /*upperName*/, const Bo_ns::TObjectsList& /*list*/)
{
    return true;
}

TQXMEditControllerBase* TQXMEdit_Keys::GetKeyController() const
{
    return FKeyController;
}

void TQXMEdit_Keys::DoEndUpdate()
{
    // The base class finishes its update first; then the nested container is told to refresh its
    // editors.
    TQXMEditorBase::DoEndUpdate();
    if (FContainer && FDataSource)
        FContainer->OnUpdate(FDataSource, surGUIUpdate);
}

void TQXMEdit_Keys::DoUpdate()
{
    GetLabel()->setVisible(false);
    // The selection of a controller that was merely found is not touched here.
    if (!FDataSource || !GetContainerProvider() || !FOwnController || !FKeyController)
        return;
    // The key controller takes its selection from this editor's data source, which links the
    // nested editors to the outer selection.
    FKeyController->SetECSelect(FDataSource);
}

void TQXMEdit_Keys::DoClear()
{
    if (!FOwnController || !FKeyController)
        return;
    // Cuts the link that DoUpdate made, so the controller no longer reads from this data source.
    FKeyController->SetECSelect(nullptr);
    FKeyController->SetEditMode(TQXMControllerMode::cmOff);
}

bool TQXMEdit_Keys::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

// Takes the size of the nested content and reports whether it differs from the last one. Going
// from 300 x 200 to 300 x 240 returns true, and asking again without a change returns false.
bool TQXMEdit_Keys::CalcSize()
{
    if (!FContainer)
        return TQXMEditorBase::CalcSize();
    const std::int32_t width = FContainer->GetContentWidth();
    const std::int32_t height = FContainer->GetContentHeight();
    // Has to be computed before the members are overwritten, or no change would ever be seen.
    const bool changed = width != FOwnWidth || height != FOwnHeight;
    FOwnWidth = width;
    FOwnHeight = height;
    return changed;
}

void TQXMEdit_Keys::Activate()
{
    // The nested container follows this editor's own active state.
    if (FContainer)
        (void)FContainer->SetActive(IsActive());
    TQXMEditorBase::Activate();
}

}  // namespace Qxm_ctrls
