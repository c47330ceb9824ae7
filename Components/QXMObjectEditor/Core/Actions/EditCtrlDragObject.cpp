#include "EditCtrlDragObject.h"

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Base/Exception.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <exception>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

constexpr char DragObjectSource[] = "EditCtrlDragObject.cpp";
constexpr std::uint32_t WndProcFailureFlags = 0x201;

/// Runs the step in an exception scope with its statement text: a failure is reported and
/// raised again as a framework exception that carries the report.
template <class TStep>
void RunReported(const char* statement, std::int32_t line, TStep&& step)
{
    Qxmutil_ns::TQXMExceptionStruct record(DragObjectSource, "TQXMEditCtrlDragObject::Finished",
                                           line, statement);
    try {
        step();
    } catch (...) {
        Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        throw Platform::Exception(record.ReportText);
    }
}

}  // namespace

TQXMEditCtrlDragObject::TQXMEditCtrlDragObject(Platform::Ui::TControlHandle control,
                                               TQXMEditControllerBase* parent)
    : Platform::Ui::TDragControlObject(control)
    , FParent(parent)
    , FSrcObjects(u"DragSrcObjs", static_cast<Bo_ns::IQXMEditObject*>(this))
    , FHitObjects(u"DragHitObjs", static_cast<Bo_ns::IQXMEditObject*>(this))
{
    Reset();
}

TQXMEditCtrlDragObject::~TQXMEditCtrlDragObject()
{
    // A destructor must not throw: a failing reset is reported and goes no further.
    try {
        Qxmutil_ns::TQXMExceptionStruct record(DragObjectSource,
                                               "TQXMEditCtrlDragObject::~TQXMEditCtrlDragObject",
                                               __LINE__, "Reset()");
        try {
            TQXMEditCtrlDragObject::Reset();
        } catch (...) {
            Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        }
    } catch (...) {
    }
}

void TQXMEditCtrlDragObject::Finished(Platform::Ui::TControlHandle target,
                                      std::int32_t x,
                                      std::int32_t y,
                                      bool accepted)
{
    if (Control()) {
        RunReported("TDragControlObject::Finished(Target, X, Y, Accepted)", __LINE__,
                    [&] { Platform::Ui::TDragControlObject::Finished(target, x, y, accepted); });
    }
    RunReported("Reset()", __LINE__, [this] { Reset(); });
}

void TQXMEditCtrlDragObject::WndProc(Platform::TMessage& message)
{
    if (message.Msg == Platform::WM_MOUSEMOVE) {
        const auto keys = message.WParam;
        FShiftState = static_cast<Platform::Ui::TShiftState>(
            (FShiftState & ~(Platform::Ui::ssShift | Platform::Ui::ssCtrl))
            | ((keys & Platform::Ui::MK_SHIFT) != 0 ? Platform::Ui::ssShift : 0)
            | ((keys & Platform::Ui::MK_CONTROL) != 0 ? Platform::Ui::ssCtrl : 0));
    }
    // A failure inside the platform's drag handling must not end the drag loop.
    try {
        Platform::Ui::TDragControlObject::WndProc(message);
    } catch (const Platform::Exception& failure) {
        Qxminfo_ns::LogMessage(
            WndProcFailureFlags,
            u"TQXMEditCtrlDragObject::WndProc - A Drag message(0x%08x) failed! Exception: %s",
            message.Msg, failure.Message());
        FlushTraceLog();
    } catch (...) {
        Qxminfo_ns::LogMessage(WndProcFailureFlags,
                               u"TQXMEditCtrlDragObject::WndProc - A Drag message(0x%08x) failed!",
                               message.Msg);
        FlushTraceLog();
    }
}

void TQXMEditCtrlDragObject::Reset()
{
    ClearSrcObjects();
    ClearHitObjects();
    FAccept = false;
    FHitIndex = -1;
    FHitColumn = -1;
    FActionID = 0;
    FShiftState = 0;
    FDragState = Platform::Ui::dsDragMove;
    FSourceObject = Platform::Ui::TControlHandle();
    (void)SetController(nullptr);
    if (FParams)
        (void)FParams->DeleteGroup(ActionParamsGroup);
    FActionInfo = TActionInfo{};
    FDragOptions = 0;
    FDragPos = Platform::Ui::TPoint{};
    FElementInfo = TDragElementInfo{};
}

bool TQXMEditCtrlDragObject::SetLabel(Platform::UStringView /*label*/)
{
    return false;
}

void TQXMEditCtrlDragObject::AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/)
{}

bool TQXMEditCtrlDragObject::AddReference(const Bo_ns::IQXMEditObject* /*holder*/)
{
    // A parameter object is not counted: it lives in its controller's pool.
    return true;
}

bool TQXMEditCtrlDragObject::ReleaseReference(const Bo_ns::IQXMEditObject* /*holder*/)
{
    return true;
}

UString TQXMEditCtrlDragObject::GetText() const
{
    const UString parent = FParent ? FParent->GetLabel() : UString(u"<NO Parent>");
    const UString control =
        Control() ? Platform::Ui::ControlText(Control()) : UString(u"<NO Control>");
    const auto address =
        reinterpret_cast<std::uintptr_t>(static_cast<const Bo_ns::IQXMEditObject*>(this));
    return Platform::Format(u"%s/DCO(0x%08X) Control(%s) Action(%i) Enabled(%s) DOs(%u) DOHs(%u)",
                            parent, address, control, FActionID,
                            FActionInfo.Enabled ? u"YES" : u"NO", FSrcObjects.Count(),
                            FHitObjects.Count());
}

bool TQXMEditCtrlDragObject::SetOptions(std::uint32_t bits, bool on)
{
    const std::uint32_t before = FDragOptions;
    FDragOptions = on ? FDragOptions | bits : FDragOptions & ~bits;
    return FDragOptions != before;
}

void TQXMEditCtrlDragObject::SetInAction(bool on)
{
    if (!SetOptions(dcoInAction, on))
        return;
    if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp()) {
        (void)Platform::SendMessage(app->GetHandle(), QXM_WM_APP_DRAG_OBJECT_STATE,
                                    reinterpret_cast<Platform::WPARAM>(this), 0);
    }
}

bool TQXMEditCtrlDragObject::SetController(TQXMEditControllerBase* controller)
{
    if (controller == FController)
        return false;
    if (FController)
        (void)FController->ReleaseActionParams(this);
    FController = controller;
    if (FController)
        (void)FController->AcquireActionParams(this);
    return true;
}

void TQXMEditCtrlDragObject::ClearSrcObjects()
{
    if ((FDragOptions & dcoOwnedSrcObjects) != 0)
        FSrcObjects.ReleaseEditObjects();
    FSrcObjects.Clear();
}

void TQXMEditCtrlDragObject::ClearHitObjects()
{
    if ((FDragOptions & dcoOwnedHitObjects) != 0)
        FHitObjects.ReleaseEditObjects();
    FHitObjects.Clear();
    FHitIndices.clear();
}

void TQXMEditCtrlDragObject::AddElement(Bo_ns::TObjectsList& list, Bo_ns::TListObject&& element)
{
    // Moved in, so an owned copy is made once and not cloned again by a copy.
    list.Resize(list.Count() + 1);
    list.Back() = std::move(element);
}

void TQXMEditCtrlDragObject::AddSrcObject(Bo_ns::IQXMEditObject* object,
                                          const Bo_ns::TListObject* templ)
{
    AddSrcObject(object, (FDragOptions & dcoOwnedSrcObjects) != 0, templ);
}

void TQXMEditCtrlDragObject::AddSrcObject(Bo_ns::IQXMEditObject* object,
                                          bool owned,
                                          const Bo_ns::TListObject* templ)
{
    AddElement(FSrcObjects, Bo_ns::TListObject(templ, object, owned));
    (void)SetOptions(dcoOwnedSrcObjects, owned);
}

void TQXMEditCtrlDragObject::AddSrcBlockObject(Bo_ns::IBlockObject* object,
                                               bool owned,
                                               const Bo_ns::TListObject* templ)
{
    Bo_ns::TListObject element =
        templ ? Bo_ns::TListObject(templ->GetID(), templ->GetCaption(), templ->GetData())
              : Bo_ns::TListObject();
    element.SetObject<Bo_ns::IBlockObject>(object, owned);
    AddElement(FSrcObjects, std::move(element));
    (void)SetOptions(dcoOwnedSrcObjects, owned);
}

void TQXMEditCtrlDragObject::AddHitObject(Bo_ns::IQXMEditObject* object,
                                          std::int32_t index,
                                          const Bo_ns::TListObject* templ)
{
    AddHitObject(object, (FDragOptions & dcoOwnedHitObjects) != 0, index, templ);
}

void TQXMEditCtrlDragObject::AddHitObject(Bo_ns::IQXMEditObject* object,
                                          bool owned,
                                          std::int32_t index,
                                          const Bo_ns::TListObject* templ)
{
    AddElement(FHitObjects, Bo_ns::TListObject(templ, object, owned));
    (void)SetOptions(dcoOwnedHitObjects, owned);
    if (index >= 0)
        FHitIndices.insert(static_cast<std::uint32_t>(index));
}

Bo_ns::TQXMPropertyManager* TQXMEditCtrlDragObject::GetParams()
{
    if (!FParams)
        FParams = std::make_unique<Bo_ns::TQXMPropertyManager>(nullptr);
    return FParams.get();
}

bool TQXMEditCtrlDragObject::SetParamValue(Platform::UStringView name,
                                           std::type_index type,
                                           const Bo_ns::TQXMPropertyData& value)
{
    const Bo_ns::TQXMPropertyInfoTypesEx* registered = FindParamTypeDesc(type);
    if (!registered || !registered->GetType() || !registered->GetStorage()
        || !registered->GetAccess())
        return false;
    // The registered description under the parameter's name (upper-cased by the description),
    // with copies of its parts: the registered one stays as it is.
    Bo_ns::TQXMPropertyInfoTypesEx description(name, *registered->GetType(),
                                               *registered->GetStorage(), *registered->GetAccess(),
                                               registered->GetPresentation());
    Bo_ns::TQXMPropertyManager* params = GetParams();
    (void)params->SetGroupIndex(ActionParamsGroup, ActionParamsGroupID);
    if (registered->GetStorage()->Kind == Bo_ns::tskObject)
        return SetObjectParam(*params, description, value.AsObject());
    Bo_ns::IQXMProperty* property = params->CreateProperty(description, ActionParamsGroupID, true);
    if (!property)
        return false;
    return property->SetValue(value) == 1;
}

bool TQXMEditCtrlDragObject::SetObjectParam(Bo_ns::TQXMPropertyManager& params,
                                            Bo_ns::TQXMPropertyInfoTypesEx& description,
                                            Bo_ns::IQXMClass* object)
{
    // A class object is referred to, not written into the one value object the description
    // is stored on: every parameter object keeps its own object, of any class (a provider).
    // An earlier object of the name is let go untouched.
    if (Bo_ns::IQXMProperty* existing = params.FindProperty(description.GetName(), false)) {
        const Bo_ns::tstor* storage = existing->GetInfo().GetStorage();
        if (!storage || storage->Kind != Bo_ns::tskObject)
            return false;
        (void)params.RemoveProperty(existing);
    }
    (void)description.BindObject(object);
    return params.CreateProperty(description, ActionParamsGroupID, false) != nullptr;
}

UString TQXMEditCtrlDragObject::GetParamStr(Platform::UStringView name)
{
    return GetParamData(name).ToString();
}

Bo_ns::TQXMPropertyData TQXMEditCtrlDragObject::GetParamData(Platform::UStringView name)
{
    Bo_ns::TQXMPropertyData value;
    if (!FParams || !FParams->GetPropertyValue(name, value))
        return Bo_ns::TQXMPropertyData();
    return value;
}

}  // namespace Qxm_ctrls
