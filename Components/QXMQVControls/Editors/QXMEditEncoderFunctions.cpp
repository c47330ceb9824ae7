/*
 * Shows a function list and, below it, a nested editor container, both fed by one linked
 * controller that is either found on the page or made here. DoBeginUpdate makes the container
 * first and the widgets second; the container's host callback can make the widgets earlier, and
 * both paths end with one list and one panel. Activation binds or unbinds the list and is passed
 * on to the container. A selection change in edit mode asks the outer container for a new layout,
 * and CalcSize reports the nested content height.
 */
#include "QXMEditEncoderFunctions.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Container/EditControllerFactoryIntf.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMUtil/App/QXMApp.h>

#include <QWidget>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

TQXMEdit_EncoderFunctions::TQXMEdit_EncoderFunctions(TQXMEditorGUIFrame* frame,
                                                     QWidget* parent,
                                                     TQXMEditControllerBase* dataSource,
                                                     UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_EncoderFunctions::~TQXMEdit_EncoderFunctions()
{
    // The list must still exist here: BindList does nothing without it, and the controller would
    // keep the handle of a deleted widget. The selection handler captures this editor, so it is
    // cleared as well.
    if (FLinkedEC) {
        BindList(false);
        FLinkedEC->SetOnMultiSelect({});
    }
    // The container goes before the detail panel it uses as its host, and it is made inactive
    // before it is released.
    if (FContainer) {
        (void)FContainer->SetActive(false);
        FContainer->Release();
        FContainer.reset();
    }
    delete FList;
    FList = nullptr;
    delete FDetailPanel;
    FDetailPanel = nullptr;
    // A controller made for this editor goes back to the factory that made it; the base only
    // forgets the one it found.
    if (FCreatedBy && FLinkedEC) {
        // The pointer and the ownership flag are cleared before the factory destroys the
        // controller, so the base destructor, which runs afterwards, no longer sees it.
        TQXMEditControllerBase* made = FLinkedEC;
        FLinkedEC = nullptr;
        FOwnsLinkedEC = false;
        (void)FCreatedBy->DestroyController(nullptr, made);
    }
}

TQXMEditorBase* TQXMEdit_EncoderFunctions::CreateEditor(TQXMEditorGUIFrame* frame,
                                                        QWidget* parent,
                                                        TQXMEditControllerBase* dataSource,
                                                        UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_EncoderFunctions>(frame, parent, dataSource, propertyName);
}

bool TQXMEdit_EncoderFunctions::HasProperty(const UString& /*upperName*/,
                                            const Bo_ns::TObjectsList& /*list*/)
{
    return true;
}

bool TQXMEdit_EncoderFunctions::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

// Gives null when the page has no service and the process has no application object;
// SetupFunctionSetController checks for that.
IQXMEditorContainerProvider* TQXMEdit_EncoderFunctions::EditorService()
{
    // The page's container was given the application's service; a page without one asks the
    // application itself.
    if (IQXMEditorContainerProvider* service = GetContainerProvider())
        return service;
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetEditorContainerProvider() : nullptr;
}

void TQXMEdit_EncoderFunctions::DoBeginUpdate()
{
    TQXMEditorBase::DoBeginUpdate();
    CreateNestedContainer();
    CreateControls();
}

void TQXMEdit_EncoderFunctions::CreateNestedContainer()
{
    // A repeated DoBeginUpdate keeps the first container together with its controller and
    // handlers.
    if (FContainer)
        return;
    FContainer = std::make_unique<TQXMEditorContainer>(
        0, GetPanel(), nullptr, EditorService(), [this](TQXMEditorContainer&, QWidget*& host) {
            CreateControls();
            host = FDetailPanel;
        });
    if (FFrame)
        (void)FContainer->SetParentContainer(FFrame->GetContainer());
    if (!SetupFunctionSetController())
        return;
    if (FList)
        BindList(true);
    (void)FContainer->SetController(FLinkedEC);
    (void)FContainer->SetActive(IsActive());
    // The page grows and shrinks with the editors of the function selected in the list.
    FLinkedEC->SetOnMultiSelect([this](TQXMEditControllerBase*, Bo_ns::TObjectsList&) {
        if (!FParentED || !IsActive() || !FLinkedEC
            || FLinkedEC->GetControllerMode() != TQXMControllerMode::cmEdit)
            return;
        if (TQXMEditorContainer* outer = FFrame ? FFrame->GetContainer() : nullptr)
            outer->RequestLayout(nullptr);
    });
}

void TQXMEdit_EncoderFunctions::CreateControls()
{
    TQXMPanel* host = GetPanel();
    if (!FList) {
        FList = new Vtfilterablestringtree::TVTFilterableStringTree(host);
        FList->setObjectName(QStringLiteral("EncoderFunctions"));
        FList->SetDefaultNodeHeight(ListRowHeight);
        FList->setGeometry(ListMargin, ListMargin, ListWidth, ListHeight);
        FList->show();
    }
    if (!FDetailPanel) {
        FDetailPanel = new QWidget(host);
        FDetailPanel->setObjectName(QStringLiteral("EncoderFunctionDetails"));
        // QRect::bottom() is the last pixel row inside the list, so 1 is added before the gap: 3 +
        // 200 - 1 = 202, and the panel starts at 202 + 1 + 2 = 205. Its height stays 0 until
        // CalcSize sets it.
        FDetailPanel->setGeometry(0, FList->geometry().bottom() + 1 + DetailGap, ListWidth, 0);
        FDetailPanel->setContentsMargins(0, 0, 0, 0);
        FDetailPanel->show();
    }
    // When the controller was found before the list was made, this is the call that joins the two.
    if (FLinkedEC && IsActive())
        BindList(true);
}

bool TQXMEdit_EncoderFunctions::SetupFunctionSetController()
{
    if (SetLinkedController(FunctionSetControllerID, KeysControllerID))
        return true;
    if (!FDataSource)
        return false;
    IQXMEditorContainerProvider* service = EditorService();
    IQXMEditControllerFactory* factory = service ? service->GetControllerFactory() : nullptr;
    if (!factory)
        return false;
    auto* made = dynamic_cast<TQXMEditControllerBase*>(
        factory->CreateController(nullptr, FunctionSetControllerID, nullptr));
    if (!made)
        return false;
    FLinkedEC = made;
    FOwnsLinkedEC = true;
    FCreatedBy = factory;
    // The first attempt found no controller. With FLinkedEC pointing to the new one, linking is
    // tried again; FCreatedBy is already set, which is what makes the destructor hand the
    // controller back to its factory.
    return SetLinkedController(FunctionSetControllerID, KeysControllerID);
}

void TQXMEdit_EncoderFunctions::BindList(bool bind)
{
    if (!FLinkedEC || !FList)
        return;
    const Platform::Ui::TControlHandle handle =
        bind ? PlatformQt::ToControlHandle(FList) : Platform::Ui::TControlHandle();
    // Several paths ask for the same binding, so the control the visualizer already holds is
    // compared first and an equal one is left alone. An empty handle means unbound and also covers
    // a controller without a visualizer.
    const IVisualizer* view = FLinkedEC->GetVisualizer();
    const Platform::Ui::TControlHandle bound =
        view ? view->GetControl() : Platform::Ui::TControlHandle();
    if (bound == handle)
        return;
    (void)FLinkedEC->SetGUIControl(handle, false);
    // The tree's visualizer brings its own row height; the list keeps the editor's.
    if (bind)
        FList->SetDefaultNodeHeight(ListRowHeight);
}

bool TQXMEdit_EncoderFunctions::CalcSize()
{
    if (!FDetailPanel)
        return TQXMEditorBase::CalcSize();
    // Only the height follows the nested editors; the width stays as CreateControls set it.
    // Without a container the panel collapses to 0.
    const std::int32_t height = FContainer ? FContainer->GetContentHeight() : 0;
    FDetailPanel->resize(FDetailPanel->width(), height);
    return UpdateSizeByControl(FDetailPanel, 0, 0);
}

void TQXMEdit_EncoderFunctions::Activate()
{
    // The controller gets or loses its list before the nested container changes its state.
    if (FLinkedEC)
        BindList(IsActive());
    TQXMEditorBase::Activate();
    if (FContainer)
        (void)FContainer->SetActive(IsActive());
}

void TQXMEdit_EncoderFunctions::DoVisibleChanged()
{
    if (FContainer)
        (void)FContainer->SetActive(IsActive());
}

}  // namespace Qxm_ctrls
