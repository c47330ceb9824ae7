/*
 * Represents a fader strip's encoder, whose settings are properties defined by an XML class rather
 * than members. The getters for function, hidden layer and number read those properties by name at
 * each call. One extra property, telling whether the encoder is independent, is answered from the
 * object's place in the tree before the base class is asked.
 */
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/FaderEncoder.h>
#include <QXMQVData/Keys/PotControl.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t FaderEncoderClassName[] = u"ENCODERTYPE.ETFADERENCODER";
constexpr char16_t IsIndepName[] = u"IsIndep";

}  // namespace

TFaderEncoder::TFaderEncoder(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, OptionClassElemName, FaderEncoderClassName)
{
    SetClassID(&ClassID_TFaderEncoder, TQXMVarParam());
    SetElemName(u"ENCODER");
    AddFixedProperties();
}

TFaderEncoder::~TFaderEncoder() = default;

std::unique_ptr<IQXMClass> TFaderEncoder::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TFaderEncoder>(parent);
}

void TFaderEncoder::AddFixedProperties()
{
    // Computed on every read: the property holds nothing and is never stored.
    TQXMPropertyInfoTypesEx info(IsIndepName, ttypBool(), tstorProperty(), taccNone(),
                                 tpresDefault());
    (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
}

bool TFaderEncoder::IsIndependent() const
{
    // The parent is the vector and its parent the owner; only an I/O unit as owner makes the
    // encoder independent. An encoder without parents counts as not independent.
    const IBlockObject* vector = GetParent();
    const IBlockObject* owner = vector ? vector->GetParent() : nullptr;
    return dynamic_cast<const IIOUnit*>(owner) != nullptr;
}

bool TFaderEncoder::GetPropertyValue(Platform::UStringView name, TQXMPropertyData& value)
{
    // This has to come before the base class, since the property has no stored value to find. The
    // name is compared without regard to case.
    if (Platform::CompareTextIgnoreCase(name, IsIndepName) == 0) {
        value = TQXMPropertyData(IsIndependent());
        return true;
    }
    return TQVXMLObject::GetPropertyValue(name, value);
}

Platform::UString TFaderEncoder::GetLabel() const
{
    // Built from the id alone: id 3 gives "FaderEncoder3".
    return Platform::Format(u"FaderEncoder%d", static_cast<std::int32_t>(GetID()));
}

bool TFaderEncoder::Assign(const IQXMClass& source)
{
    // A source of another type is refused with false. Self-assignment succeeds without copying.
    auto* other = const_cast<TFaderEncoder*>(dynamic_cast<const TFaderEncoder*>(&source));
    if (!other)
        return false;
    if (other != this)
        (void)AssignValues(other);
    return true;
}

std::uint32_t TFaderEncoder::GetFunction()
{
    // When "Function" is an item reference, the id comes from the reference; otherwise the
    // property is read as a plain number.
    IItemIDRefBase* function = GetItemIDRefProperty(*this, u"Function");
    return function ? function->GetID() : GetPropValue<std::uint32_t>(u"Function", false);
}

std::uint16_t TFaderEncoder::GetHiddenLayer()
{
    return GetPropValue<std::uint16_t>(u"HiddenLayer", false);
}

std::uint16_t TFaderEncoder::GetNumber()
{
    return GetPropValue<std::uint16_t>(u"Number", false);
}

}  // namespace Qvd_ns
