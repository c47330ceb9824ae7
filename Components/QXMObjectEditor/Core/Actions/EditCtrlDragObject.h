#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ECForward.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>
#include <Platform/Ui/DragObject.h>
#include <Platform/Ui/Point.h>
#include <Platform/Ui/VirtualKeys.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Bo_ns {
class IQXMClass;
class IUID;
class TQXMPropertyInfoTypesEx;
class TQXMPropertyManager;
}  // namespace Bo_ns

namespace Qxm_ctrls {

// The option bits of a parameter object.
/// The source elements hold owned copies of their objects.
constexpr std::uint32_t dcoOwnedSrcObjects = 0x1;
/// The hit elements hold owned copies of their objects.
constexpr std::uint32_t dcoOwnedHitObjects = 0x2;
/// The source list was filled from the controller's selection; a further preparation leaves
/// it as it is until the next Reset.
constexpr std::uint32_t dcoPrepared = 0x4;
/// Between the begin and the end of the action's undo bracket; the application hears every
/// change.
constexpr std::uint32_t dcoInAction = 0x8;
/// The action opens no undo step.
constexpr std::uint32_t dcoNoUndo = 0x10;
/// The controller refreshes its view after the action.
constexpr std::uint32_t dcoRefreshView = 0x20;

/// The record of the action that runs with a parameter object.
struct TActionInfo
{
    /// The action is enabled on the controller that runs it.
    bool Enabled = false;
    /// The parameter object is reset when the action ends.
    bool ReleaseAfterAction = false;
    std::int32_t RunningActionID = 0;
    /// The controller that started the action.
    TQXMEditControllerBase* OriginController = nullptr;
    /// The controller whose handler runs now.
    TQXMEditControllerBase* HandlerController = nullptr;
    /// The controller the action or the drag is over.
    TQXMEditControllerBase* TargetController = nullptr;
};

/// Where in a view a drag started (set by the view).
struct TDragElementInfo
{
    std::int32_t Column = -1;
    std::int32_t Index = -1;
    std::int32_t Position = -1;
    std::int32_t Level = 0;
};

/// The group of the named parameters in the parameter manager, and its id.
constexpr char16_t ActionParamsGroup[] = u"__ACTION_PARAMS__";
constexpr std::uint16_t ActionParamsGroupID = 1001;

/// The drag object of every drag that starts in a controller's view and the parameter object
/// of every element action: the elements it works on (source list) and those under the cursor
/// (hit list), the requested action, the controllers taking part, option bits and named,
/// typed parameters. Controllers pool these objects; Reset empties one for its next use.
/// Main thread only.
class TQXMEditCtrlDragObject : public Platform::Ui::TDragControlObject, public Bo_ns::TQXMEditObject
{
public:
    /// The parent is the controller that makes the object; it may be null.
    TQXMEditCtrlDragObject(Platform::Ui::TControlHandle control, TQXMEditControllerBase* parent);
    ~TQXMEditCtrlDragObject() override;

    /// Runs the platform's end of the drag, then Reset; a failure of either is reported and
    /// raised again as a Platform::Exception with the report text.
    void Finished(Platform::Ui::TControlHandle target,
                  std::int32_t x,
                  std::int32_t y,
                  bool accepted) override;
    /// Follows the shift and control keys of mouse moves; a failure of the platform's handling
    /// is logged and goes no further.
    void WndProc(Platform::TMessage& message) override;

    /// Empties the object for its next use: lists, flags, the attached controller, the
    /// parameters, the action record and the drag fields. The parent stays.
    virtual void Reset();

    // The edit-object view: the description, which cannot be set and takes nothing over.
    Platform::UString GetLabel() const override { return GetText(); }
    bool SetLabel(Platform::UStringView label) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    bool AddReference(const Bo_ns::IQXMEditObject* holder) override;
    bool ReleaseReference(const Bo_ns::IQXMEditObject* holder) override;
    std::int32_t GetReferenceCount() const override { return -1; }

    /// "<parent>/DCO(0x<address>) Control(<control>) Action(<id>) Enabled(YES|NO) DOs(<n>)
    /// DOHs(<n>)".
    Platform::UString GetText() const;

    std::uint32_t GetOptions() const { return FDragOptions; }
    /// Sets or clears the bits; true when the word changed.
    bool SetOptions(std::uint32_t bits, bool on);
    /// Marks the object running an action; a change is reported to the application window
    /// (QXM_WM_APP_DRAG_OBJECT_STATE), which reads the requested id and the mark.
    void SetInAction(bool on);
    /// Moves the object from the used pool of the controller it was attached to into that of
    /// the new one; false for the one attached already.
    bool SetController(TQXMEditControllerBase* controller);
    TQXMEditControllerBase* GetController() const { return FController; }
    TQXMEditControllerBase* GetParent() const { return FParent; }

    /// Releases the owned copies of the source elements (with the bit), then empties the list.
    void ClearSrcObjects();
    /// The same for the hit list and its bit; the hit indices go too.
    void ClearHitObjects();
    /// Owned as the option bit says.
    void AddSrcObject(Bo_ns::IQXMEditObject* object, const Bo_ns::TListObject* templ = nullptr);
    /// An element with the template's id, data word and caption (0, 0, none without one)
    /// holding the object, or an owned copy of it; the option bit follows owned.
    void AddSrcObject(Bo_ns::IQXMEditObject* object,
                      bool owned,
                      const Bo_ns::TListObject* templ = nullptr);
    /// The same for a block object, held as a block object.
    void AddSrcBlockObject(Bo_ns::IBlockObject* object,
                           bool owned,
                           const Bo_ns::TListObject* templ = nullptr);
    void AddHitObject(Bo_ns::IQXMEditObject* object,
                      std::int32_t index,
                      const Bo_ns::TListObject* templ = nullptr);
    /// As AddSrcObject for the hit list; an index of 0 or more joins the hit indices.
    void AddHitObject(Bo_ns::IQXMEditObject* object,
                      bool owned,
                      std::int32_t index,
                      const Bo_ns::TListObject* templ = nullptr);

    Bo_ns::TObjectsList& GetSrcObjects() { return FSrcObjects; }
    Bo_ns::TObjectsList& GetHitObjects() { return FHitObjects; }
    const TECIndexSet& GetHitIndices() const { return FHitIndices; }

    // The named parameters. Names ignore case; a parameter's type is the description
    // registered for its value type.
    /// The parameter manager, made on first use.
    Bo_ns::TQXMPropertyManager* GetParams();
    /// False, nothing changed, for a value type without a registered description or for a
    /// name that another type holds.
    template <class T>
    bool SetParam(Platform::UStringView name, T value);
    /// The value as T; for a missing parameter what the empty value reads as (0, false,
    /// null, an empty text).
    template <class T>
    T GetParam(Platform::UStringView name);
    /// The text of a text value or of the block value an object value references; empty for
    /// every other value and for a missing parameter.
    Platform::UString GetParamStr(Platform::UStringView name);
    /// A copy of the value, empty for a missing parameter.
    Bo_ns::TQXMPropertyData GetParamData(Platform::UStringView name);

    // The action and drag fields.
    std::int32_t GetActionID() const { return FActionID; }
    void SetActionID(std::int32_t actionID) { FActionID = actionID; }
    bool GetAccept() const { return FAccept; }
    void SetAccept(bool accept) { FAccept = accept; }
    TActionInfo& ActionInfo() { return FActionInfo; }
    const TActionInfo& ActionInfo() const { return FActionInfo; }
    Platform::Ui::TControlHandle GetSourceObject() const { return FSourceObject; }
    void SetSourceObject(Platform::Ui::TControlHandle source) { FSourceObject = source; }
    Platform::Ui::TDragState GetDragState() const { return FDragState; }
    void SetDragState(Platform::Ui::TDragState state) { FDragState = state; }
    Platform::Ui::TShiftState GetShiftState() const { return FShiftState; }
    void SetShiftState(Platform::Ui::TShiftState shift) { FShiftState = shift; }
    std::int32_t GetHitIndex() const { return FHitIndex; }
    void SetHitIndex(std::int32_t index) { FHitIndex = index; }
    std::int32_t GetHitColumn() const { return FHitColumn; }
    void SetHitColumn(std::int32_t column) { FHitColumn = column; }
    Platform::Ui::TPoint GetDragPos() const { return FDragPos; }
    void SetDragPos(Platform::Ui::TPoint position) { FDragPos = position; }
    TDragElementInfo& ElementInfo() { return FElementInfo; }

private:
    /// Sets the value on the parameter of the name with the type's registered description.
    bool SetParamValue(Platform::UStringView name,
                       std::type_index type,
                       const Bo_ns::TQXMPropertyData& value);
    /// A class-object parameter: the description bound to the object.
    bool SetObjectParam(Bo_ns::TQXMPropertyManager& params,
                        Bo_ns::TQXMPropertyInfoTypesEx& description,
                        Bo_ns::IQXMClass* object);
    void AddElement(Bo_ns::TObjectsList& list, Bo_ns::TListObject&& element);

    TQXMEditControllerBase* FParent;
    std::unique_ptr<Bo_ns::TQXMPropertyManager> FParams;
    Bo_ns::TObjectsList FSrcObjects;
    Bo_ns::TObjectsList FHitObjects;
    TECIndexSet FHitIndices;
    TDragElementInfo FElementInfo;
    Platform::Ui::TPoint FDragPos;
    TActionInfo FActionInfo;
    Platform::Ui::TControlHandle FSourceObject;
    Platform::Ui::TDragState FDragState = Platform::Ui::dsDragMove;
    Platform::Ui::TShiftState FShiftState = 0;
    std::int32_t FActionID = 0;
    TQXMEditControllerBase* FController = nullptr;
    bool FAccept = false;
    std::int32_t FHitIndex = -1;
    std::int32_t FHitColumn = -1;
    std::uint32_t FDragOptions = 0;
};

template <class T>
bool TQXMEditCtrlDragObject::SetParam(Platform::UStringView name, T value)
{
    // Texts as texts, class objects as object references, numbers with their own type.
    if constexpr (
        std::is_same_v<
            T, Platform::
                   UString> || std::is_same_v<T, const char16_t*> || std::is_same_v<T, char16_t*>) {
        return SetParamValue(name, typeid(T), Bo_ns::TQXMPropertyData(Platform::UString(value)));
    } else if constexpr (std::is_pointer_v<T>) {
        using TObject = std::remove_cv_t<std::remove_pointer_t<T>>;
        auto* object = dynamic_cast<Bo_ns::IQXMClass*>(const_cast<TObject*>(value));
        return SetParamValue(name, typeid(T), Bo_ns::TQXMPropertyData(object));
    } else if constexpr (std::is_constructible_v<Bo_ns::TQXMPropertyData, T>) {
        return SetParamValue(name, typeid(T), Bo_ns::TQXMPropertyData(value));
    } else {
        // No value of the property system holds it, so no parameter can.
        return false;
    }
}

template <class T>
T TQXMEditCtrlDragObject::GetParam(Platform::UStringView name)
{
    const Bo_ns::TQXMPropertyData value = GetParamData(name);
    if constexpr (std::is_same_v<T, bool>) {
        return value.AsBool();
    } else if constexpr (std::is_same_v<T, char>) {
        return value.AsChar();
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        return value.AsUChar();
    } else if constexpr (std::is_same_v<T, std::int16_t>) {
        return value.AsShort();
    } else if constexpr (std::is_same_v<T, std::uint16_t>) {
        return value.AsUShort();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return value.AsInt();
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        return value.AsUInt();
    } else if constexpr (std::is_same_v<T, double>) {
        return value.GetVarType() == Platform::VT_R4 ? static_cast<double>(GetParam<float>(name))
                                                     : value.AsDouble();
    } else if constexpr (std::is_same_v<T, float>) {
        if (value.GetVarType() != Platform::VT_R4)
            return static_cast<float>(value.AsDouble());
        const std::uint64_t bits = value.GetPayloadBits();
        float number = 0;
        std::memcpy(&number, &bits, sizeof(number));
        return number;
    } else if constexpr (std::is_same_v<T, Platform::UString>) {
        return value.ToString();
    } else {
        static_assert(std::is_pointer_v<T>, "a parameter reads as a number, a text or an object");
        return dynamic_cast<T>(value.AsObject());
    }
}

}  // namespace Qxm_ctrls
