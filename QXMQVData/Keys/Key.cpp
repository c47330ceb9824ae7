#include "Key.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Keys/VirtualKeysCarrier.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t NoFunctionClass[] = u"KeyFunction.NoFct";
constexpr char16_t FunctionIDName[] = u"FunctionID";

}  // namespace

TKey::TKey(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, OptionClassElemName, NoFunctionClass)
{
    SetClassID(&ClassID_TKey, TQXMVarParam());
    SetElemName(u"KEY");
}

std::unique_ptr<IQXMClass> TKey::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TKey>(parent);
}

std::uint32_t TKey::GetKeyType() const
{
    return IsOnVirtualCarrier() ? KeyTypeVirtual : 0;
}

Platform::UString TKey::GetXMLClassName() const
{
    return TQXMXMLDefined::GetClassName(false);
}

IKeyCarrier* TKey::GetCarrier()
{
    return dynamic_cast<IKeyCarrier*>(const_cast<IBlockObject*>(GetCarrierObject()));
}

std::uint8_t TKey::GetMixerID() const
{
    const auto* carrier = dynamic_cast<const IVirtualMixerVirtualChild*>(GetCarrierObject());
    return carrier ? carrier->GetMixerID() : NoMixer;
}

IVirtualMixer* TKey::GetVirtualMixer()
{
    IBaseDevice* device = GetDevice();
    return device ? device->GetVirtualMixer(GetMixerID()) : nullptr;
}

bool TKey::AssignFrom(const IQXMEditObject& source)
{
    auto* other = dynamic_cast<IQVObject*>(const_cast<IQXMEditObject*>(&source));
    if (!other || !dynamic_cast<const IKey*>(&source))
        return false;
    if (other == static_cast<IQVObject*>(this))
        return true;
    const std::uint32_t ownID = GetID();
    if (!IsFilterSuccess(CopyFrom(*other, nullptr)))
        return false;
    if (GetID() != ownID)
        (void)SetID(ownID, 0);
    LocalizeIDs();
    (void)FixData(nullptr);
    return true;
}

bool TKey::HasNoFunction() const
{
    return Platform::UpperCase(GetXMLClassName()) == Platform::UpperCase(NoFunctionClass);
}

bool TKey::IsBlank() const
{
    auto& properties = const_cast<TKey&>(*this);
    // A key class without authorisation groups grants none.
    return GetLabelValue()->GetText().empty() && HasNoFunction()
           && (!properties.HasProperty(u"AuthGroups", false)
               || properties.GetPropValue<std::uint32_t>(u"AuthGroups", false) == 0);
}

bool TKey::CanAssignFunction(std::uint16_t functionID)
{
    // Without the key-function catalogue only the function the key has is known to fit it.
    return HasProperty(FunctionIDName, false)
           && GetPropValue<std::uint32_t>(FunctionIDName, false) == functionID;
}

Platform::UString TKey::GetTypeText() const
{
    return IsOnVirtualCarrier() ? u"VK" : u"Key";
}

Platform::UString TKey::GetName() const
{
    if (!IsOnVirtualCarrier())
        return TQVXMLObject::GetName();
    return Platform::Format(u"(%s %d)", GetTypeText(),
                            static_cast<std::int32_t>(GetCarrierObject()->GetID()));
}

bool TKey::IsOnVirtualCarrier() const
{
    return dynamic_cast<const IVirtualKeysCarrier*>(GetCarrierObject()) != nullptr;
}

// The key sits in its carrier's key list.
const IBlockObject* TKey::GetCarrierObject() const
{
    const IBlockObject* list = GetParent();
    return list ? list->GetParent() : nullptr;
}

}  // namespace Qvd_ns
