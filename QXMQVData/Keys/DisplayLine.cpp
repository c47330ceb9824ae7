/*
 * Models one line of a panel display as three properties: its mode, a parameter belonging to that
 * mode, and a layer flag. Creation registers the properties, and from then on a change of the mode
 * runs a callback that clears the parameter. Writing and copying go through the property list, so
 * a property added there takes part in both. The line keeps no pointer to its display and finds it
 * through its parents when asked.
 */
#include "DisplayLine.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Keys/Display.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t LineModeName[] = u"LineMode";
constexpr char16_t LineParmName[] = u"LineParm";
constexpr char16_t LineLayerName[] = u"LineLayer";

}  // namespace

TDisplayLine::TDisplayLine(IBlockObject* parent, std::uint32_t childIndex)
    : TQVObject(parent, childIndex, true, 2)
{
    SetClassID(&ClassID_TDisplayLine, TQXMVarParam());
    SetElemName(u"LINE");
    AddFixedProperties();
}

TDisplayLine::~TDisplayLine() = default;

std::unique_ptr<IQXMClass> TDisplayLine::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TDisplayLine>(parent, 0);
}

void TDisplayLine::AddFixedProperties()
{
    // The change callback is static, so the object's address travels with the property as an
    // integer and is cast back in ModeChanged.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    const ttyp modeType(Platform::VT_UI1, static_cast<unsigned char>(0),
                        static_cast<unsigned char>(0), static_cast<unsigned char>(255));
    const ttyp parmType(Platform::VT_UI2, static_cast<unsigned short>(0),
                        static_cast<unsigned short>(0), static_cast<unsigned short>(65535));
    const tacc modeAccess(nullptr, 0, &TDisplayLine::ModeChanged, self);
    // The layer property is backed by a single bit of FOptions, bit 0, which is LayerBit; the mode
    // and the parameter have no member of their own.
    TQXMPropertyInfoTypesEx properties[] = {
        {LineModeName, modeType, tstorProperty(), modeAccess,
         QVPresentationOrDefault(TQVPresentation::PresDisplayLineModesEnc)},
        {LineParmName, parmType, tstorProperty(), taccReadWrite(),
         QVPresentationOrDefault(TQVPresentation::PresDisplayEncoders)},
        {LineLayerName, ttypUInt32(), tstor(&FOptions, 0, 1), taccReadWrite(),
         QVPresentationOrDefault(TQVPresentation::PresDisplayLayerTextList)},
    };
    for (TQXMPropertyInfoTypesEx& info : properties)
        (void)AddProperty(info, FixedGroupName);
}

void TDisplayLine::ModeChanged(std::uintptr_t self,
                               IQXMProperty* /*property*/,
                               const TQXMPropertyData& /*oldValue*/,
                               const TQXMPropertyData& /*newValue*/,
                               std::int32_t /*phase*/)
{
    // Code that sets both values must set the mode first: LineParm 3 followed by LineMode 5 leaves
    // the parameter at 0. The phase is not looked at, so each call clears it.
    auto& line = *reinterpret_cast<TDisplayLine*>(self);
    (void)line.SetPropValue(LineParmName, static_cast<unsigned short>(0));
}

IDisplay* TDisplayLine::GetDisplay()
{
    // The direct parent is the vector of lines, and the display is one level higher. A line
    // without a parent, or in a vector that no display holds, gives null.
    IBlockObject* vector = GetParent();
    return vector ? dynamic_cast<IDisplay*>(vector->GetParent()) : nullptr;
}

void TDisplayLine::DoIOObject(TBlockFilter*& filter)
{
    // The scope object must live until the properties are through, because they belong inside the
    // element it stands for.
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    (void)filter->DoIOPropertyList(*this);
}

bool TDisplayLine::Assign(const IQXMClass& source)
{
    // The const is cast away only because AssignValues takes a non-const pointer. True means that
    // the source was a display line; assigning a line to itself also returns true, without
    // copying.
    auto* other = const_cast<TDisplayLine*>(dynamic_cast<const TDisplayLine*>(&source));
    if (!other)
        return false;
    if (other != this)
        (void)AssignValues(other);
    return true;
}

void TDisplayLine::AssignEditObject(const IQXMEditObject& source)
{
    if (const auto* other = dynamic_cast<const TDisplayLine*>(&source))
        (void)Assign(*other);
}

}  // namespace Qvd_ns
