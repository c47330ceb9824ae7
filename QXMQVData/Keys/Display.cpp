#include "Display.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWDisplay.h>
#include <Platform/Base/VarType.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/DisplayLine.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t DisplayModeName[] = u"DisplayMode";
constexpr char16_t FollowsMenuName[] = u"FollowsMenu";
constexpr char16_t DisplayWidthName[] = u"DisplayWidth";
constexpr std::uint32_t AllFunctionBlocks = 0xFFFFFFFF;
constexpr std::uint32_t FirstDefaultUnit = 0xFF00;
constexpr std::uint32_t LastDefaultUnit = 0xFFFF;
constexpr std::int32_t FaderBoundMode = 2;

unsigned int DefinitionValue(IHWInfo* definition, const char16_t* name)
{
    TQXMPropertyManager* values = definition ? definition->AsPropertyManager() : nullptr;
    return values ? values->GetPropValue<unsigned int>(name, false) : 0u;
}

IHWInfo* InfoOf(Hwinfo_ns::IHWDisplay* display)
{
    return display ? display->AsHWInfo() : nullptr;
}

}  // namespace

TDisplay::TDisplay(IBlockObject* parent, std::uint32_t childIndex)
    : TQVObject(parent, childIndex, true, 2)
    , FLines(&ClassID_TDisplayLine, this, LinesID, u"DisplayLine", 0)
{
    SetClassID(&ClassID_TDisplay, TQXMVarParam());
    SetElemName(u"DISPLAY");
    AddFixedProperties();
}

TDisplay::~TDisplay() = default;

std::unique_ptr<IQXMClass> TDisplay::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TDisplay>(parent, 0);
}

void TDisplay::AddFixedProperties()
{
    const ttyp modeType(Platform::VT_UI1, static_cast<unsigned char>(1));
    const ttyp widthType(Platform::VT_UI1, static_cast<unsigned char>(0),
                         static_cast<unsigned char>(0), static_cast<unsigned char>(255));
    TQXMPropertyInfoTypesEx properties[] = {
        {DisplayModeName, modeType, tstorProperty(), taccReadWrite(), tpresDefault()},
        {FollowsMenuName, ttypUInt8(), tstor(&FOptions, 0, 1), taccReadWrite(), tpresDefault()},
        {DisplayWidthName, widthType, tstorProperty(), taccReadWrite(), tpresDefault()},
    };
    for (TQXMPropertyInfoTypesEx& info : properties)
        (void)AddProperty(info, FixedGroupName);
    (void)SetPropValue(DisplayModeName, static_cast<unsigned char>(1));
}

Hwinfo_ns::IHWDisplay* TDisplay::FindDefinition() const
{
    IIOUnit* unit = GetIOUnit();
    Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    return part && database ? database->GetDisplay(part, GetID(), AllFunctionBlocks) : nullptr;
}

void TDisplay::SetDefaults()
{
    const std::int32_t index = GetIndexInParent();
    if (index >= 0)
        (void)SetID(static_cast<std::uint32_t>(index), 0);
    IHWInfo* definition = InfoOf(FindDefinition());
    if (!definition)
        return;
    (void)SetPropValue(DisplayModeName,
                       static_cast<unsigned char>(DefinitionValue(definition, u"DefaultMode")));
    FOptions = static_cast<std::uint8_t>(DefinitionValue(definition, u"DefaultOptions"));
    (void)SetPropValue(DisplayWidthName,
                       static_cast<unsigned char>(DefinitionValue(definition, u"Width")));
    InitLines();
}

void TDisplay::ApplyDefaultMode()
{
    IHWInfo* definition = InfoOf(FindDefinition());
    if (!definition)
        return;
    (void)SetPropValue(DisplayModeName,
                       static_cast<unsigned char>(DefinitionValue(definition, u"DefaultMode")));
    FOptions = static_cast<std::uint8_t>(DefinitionValue(definition, u"DefaultOptions"));
}

void TDisplay::InitLines()
{
    IIOUnit* unit = GetIOUnit();
    auto* unitObject = dynamic_cast<IBlockObject*>(unit);
    if (!unitObject)
        return;
    const std::uint32_t unitID = unitObject->GetID();
    if (unitID < FirstDefaultUnit || unitID > LastDefaultUnit) {
        auto* carrier = dynamic_cast<IKeyCarrier*>(unit);
        if (!carrier || carrier->GetKeyLogicMode() != FaderBoundMode) {
            FLines.Resize(0);
            return;
        }
    }
    TObjectsList definitions(u"DisplayLines", nullptr);
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (Hwinfo_ns::IHWDisplay* definition = FindDefinition(); definition && database)
        (void)database->ListDisplayLines(definition, definitions);
    FLines.Resize(definitions.Count());
    FLines.RecalcIDs(0);
    for (std::uint32_t index = 0; index < definitions.Count(); ++index) {
        auto* line = dynamic_cast<TDisplayLine*>(FLines.GetByIndex(index));
        IHWInfo* lineDefinition = definitions[index].GetObject<IHWInfo>();
        if (!line || !lineDefinition)
            continue;
        // The mode first: setting it clears the parameter.
        (void)line->SetPropValue(u"LineMode", static_cast<unsigned char>(
                                                  DefinitionValue(lineDefinition, u"DefaultMode")));
        (void)line->SetPropValue(u"LineParm", static_cast<unsigned short>(DefinitionValue(
                                                  lineDefinition, u"DefaultParams")));
    }
}

std::int32_t TDisplay::GetHeight()
{
    if (IHWInfo* definition = InfoOf(FindDefinition()))
        return static_cast<std::int32_t>(DefinitionValue(definition, u"Height"));
    return static_cast<std::int32_t>(FLines.Size());
}

Platform::UString TDisplay::GetLocationText(bool withUnit) const
{
    const Platform::UString own =
        Platform::Format(u"Display %d", static_cast<std::int32_t>(GetID() + 1));
    IIOUnit* unit = withUnit ? GetIOUnit() : nullptr;
    IQVObject* unitObject = unit ? unit->AsQVO() : nullptr;
    return unitObject ? unitObject->GetInfoText() + own : own;
}

Platform::UString TDisplay::GetSummaryText() const
{
    Platform::UString text =
        Platform::Format(u"Display: %d Lines: %d", static_cast<std::int32_t>(GetID()),
                         static_cast<std::int32_t>(FLines.Size()));
    for (std::uint32_t index = 0; index < FLines.Size(); ++index) {
        auto* line = dynamic_cast<TDisplayLine*>(FLines.GetByIndex(index));
        if (!line)
            continue;
        text += Platform::Format(
            u"|L%d: %d,%d", static_cast<std::int32_t>(line->GetID()),
            static_cast<std::int32_t>(line->GetPropValue<unsigned int>(u"LineMode", false)),
            static_cast<std::int32_t>(line->GetPropValue<unsigned int>(u"LineParm", false)));
    }
    return text;
}

bool TDisplay::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TDisplay*>(dynamic_cast<const TDisplay*>(&source));
    if (!other)
        return false;
    if (other == this)
        return true;
    (void)AssignValues(other);
    FLines.AssignEditObject(other->FLines);
    return true;
}

void TDisplay::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    if ((filter->GetFlags() & 0x800) != 0)
        return;
    IBlockObject* lines = &FLines;
    (void)filter->DoIONamedBO(u"&DisplayLines", lines, LinesID);
}

}  // namespace Qvd_ns
