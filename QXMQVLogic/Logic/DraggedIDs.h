#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Properties/QXMPropertyManager.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IQXMClass;
class IQXMEditObject;
}  // namespace Bo_ns

namespace Qxm_ctrls {
class IQXMEditController;
class TQXMEditCtrlDragObject;
}  // namespace Qxm_ctrls

namespace Qvd_ns {
class TAudioID;
class TLogicID;
class TPotID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The kind of id a condition or source property holds.
enum class TIDKind
{
    None,
    Audio,
    Logic,
    Pot
};

/// The kind of the named property of the conditions and conditional sources.
TIDKind KindOfProperty(const char16_t* property);

/// The named id property; null without one or of another type.
template <class T>
T* PropertyID(Bo_ns::IQXMPropertyManager* properties, const Platform::UString& property)
{
    return properties && !property.empty() ? properties->GetPropValue<T>(property) : nullptr;
}

/// The named id property of an object with properties.
template <class T, class Holder>
T* IDOf(Holder* holder, const Platform::UString& property)
{
    return PropertyID<T>(holder ? holder->AsPropertyManager() : nullptr, property);
}

/// What one dragged object is, by kind; all null for a drag of none or several objects.
struct TDraggedKinds
{
    explicit TDraggedKinds(Qxm_ctrls::TQXMEditCtrlDragObject& drag);

    Bo_ns::IQXMEditObject* Object = nullptr;
    Qvd_ns::TLogicID* Logic = nullptr;
    Qvd_ns::TAudioID* Audio = nullptr;
    Qvd_ns::TPotID* Pot = nullptr;
};

/// Temporary copies of the dragged ids, freed with the scope whatever the way out.
struct TDraggedCopies
{
    explicit TDraggedCopies(const TDraggedKinds& kinds);

    /// The copy a drop sets: audio, else logic, else pot.
    Bo_ns::IQXMClass* Value() const;

    std::unique_ptr<Bo_ns::IQXMClass> Logic;
    std::unique_ptr<Bo_ns::IQXMClass> Audio;
    std::unique_ptr<Bo_ns::IQXMClass> Pot;
};

/// Whether the id property of the object takes the dragged id of the property's kind.
bool TakesDragged(Bo_ns::IQXMPropertyManager* target,
                  const Platform::UString& property,
                  const TDraggedKinds& dragged);

/// Gives a new object's id property the dragged id of the property's kind; nothing for no
/// property.
void AssignDragged(Bo_ns::IQXMPropertyManager* created,
                   const char16_t* property,
                   const TDraggedKinds& dragged);

/// The picker message that shows the picker of the property's kind, with the property's id.
struct TPickerShow
{
    std::uint32_t Message = 0;
    std::intptr_t LParam = 0;
};

/// The picker of the named property of the object; no message for a property of no kind.
TPickerShow PickerShowOf(Bo_ns::IQXMPropertyManager* properties, const char16_t* property);

/// The picker kinds of the release message.
constexpr std::int32_t AudioPickerKind = 1;
constexpr std::int32_t LogicPickerKind = 2;
constexpr std::int32_t PotPickerKind = 3;

/// Makes the audio, logic and pot pickers forget the controller; sent, not posted, so that
/// each has dropped it on return.
void ReleaseSourcePickers(Qxm_ctrls::IQXMEditController* controller);

/// Notes on the drag the property a drop or a pick is to set, as "DropProperty".
void SetDropProperty(Qxm_ctrls::TQXMEditCtrlDragObject& dragObject, const char16_t* property);

/// The property a drop sets, noted on the drag as "DropProperty": the pickers' Assign names
/// it with "AssignDirect", a row's hit column does otherwise.
Platform::UString TakeDropProperty(Qxm_ctrls::TQXMEditCtrlDragObject& dragObject,
                                   const char16_t* (*propertyOfColumn)(std::int32_t));

}  // namespace Qvlogic_ns
