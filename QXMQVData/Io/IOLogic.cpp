/*
 * Gives the logic inputs and outputs of a unit their labels, captions, stored values and link to
 * the hardware definition. A port does not keep its definition: it is found from the vector that
 * holds the port and the port's position there, and the hardware caption, port label and input
 * kind all rest on that lookup. An input owns the provider id that stands for its signal, while an
 * output has a Source property instead. After reading, the input's kind is derived again from the
 * definition.
 */
#include "IOLogic.h"

#include "IOUnit.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::int32_t LogicValuesKind = 1;
constexpr unsigned int SourceLogicOptions = 4;

// A property that was never added is passed over without an error. This matters for Source, which
// the constructor of TOutputLogic may leave out.
void DoIOLogicProperty(IQXMPropertyManager& properties, TBlockFilter& filter, const char16_t* name)
{
    if (IQXMProperty* property = properties.FindProperty(name, false))
        (void)filter.DoIOProperty(*property);
}

}  // namespace

TIOLogic::TIOLogic(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetElemName(u"IOLOGIC");
    // The accessor carries its object as an integer, and ReadLabel casts it back. Both sides must
    // use TIOLogic*, since with several base classes the address of another base can differ.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    const tacc computed(&TIOLogic::ReadLabel, self, TQXMVarParam(), nullptr, 0, TQXMVarParam());
    TQXMPropertyInfoTypesEx info(u"Label", GetObjectLabelTypeOrPlain(), tstorProperty(), computed,
                                 tpresDefault());
    (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
}

bool TIOLogic::ReadLabel(std::uintptr_t self,
                         TQXMPropertyData& value,
                         const TQXMVarParam& /*params*/)
{
    value = TQXMPropertyData(reinterpret_cast<TIOLogic*>(self)->GetLabelValue()->GetText());
    return true;
}

TIOUnit* TIOLogic::GetUnitObject() const
{
    IIOUnit* unit = GetIOUnit();
    return unit ? unit->AsIOUnitObject() : nullptr;
}

// A port In1 on unit Mic gives Mic.In1 at level 0. At any other level the unit name is the
// qualified one, so for a subunit of Rack it becomes Rack.Mic.In1. Without a unit the text begins
// with the dot.
Platform::UString TIOLogic::GetCaption(std::int32_t level) const
{
    const TIOUnit* unit = GetUnitObject();
    const Platform::UString name = unit ? unit->GetUnitName(level != 0) : Platform::UString();
    return name + u"." + GetLabelValue()->GetText();
}

Platform::UString TIOLogic::GetHWCaption(std::int32_t level)
{
    Hwinfo_ns::IHWLogic* logic = GetHWLogicInfo();
    const Platform::UString label =
        logic ? logic->AsHWInfo()->AsPropertyManager()->GetPropertyText(u"Label", nullptr, u"")
              : Platform::UString(u"?");
    // Any level other than 0, negative ones included, puts the qualified unit name in front: a
    // port without a definition on unit Rack reads Rack.? there and just ? at level 0.
    if (level == 0)
        return label;
    const TIOUnit* unit = GetUnitObject();
    return (unit ? unit->GetUnitName(true) : Platform::UString()) + u"." + label;
}

Hwinfo_ns::IHWLogic* TIOLogic::GetHWLogicInfo()
{
    TIOUnit* unit = GetUnitObject();
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = unit ? unit->GetPartInfo() : nullptr;
    if (!part || !database)
        return nullptr;
    const IBlockObject* parent = GetParent();
    // The direction comes from the vector that holds the port, not from the port's class: 0 for
    // the GPIs, 1 for the GPOs. A port with any other parent keeps -1 and has no definition.
    std::int32_t direction = -1;
    if (parent == unit->GetGPIs()->AsVector())
        direction = 0;
    else if (parent == unit->GetGPOs()->AsVector())
        direction = 1;
    if (direction < 0)
        return nullptr;
    // The logic list is asked for with the unit's current mode bits, so the same position can lead
    // to another definition after a mode change.
    const std::int32_t index = GetIndexInParent();
    TObjectsList logics;
    (void)database->ListLogics(part, unit->GetModeBits(), logics);
    std::int32_t count = 0;
    // Entries of the other direction are skipped without being counted. With directions 0, 1, 0, 1
    // in the list, the output at index 1 gets the fourth entry: the second is counted as 0 and the
    // fourth as 1.
    for (const TListObject& entry : logics) {
        auto* info = entry.GetObject<IHWInfo>();
        if (!info
            || info->AsPropertyManager()->GetPropValue<std::int32_t>(u"Direction", false)
                   != direction)
            continue;
        if (count++ == index)
            return dynamic_cast<Hwinfo_ns::IHWLogic*>(info);
    }
    return nullptr;
}

// The provider has to exist before the properties are added, because GPIProviderID is given its
// address. PullUp likewise works directly on FOptions, so both properties are tied to this very
// object, and the class cannot be copied.
TInputLogic::TInputLogic(IBlockObject* parent)
    : TIOLogic(parent)
    , FProvider(std::make_unique<TLogicProviderID>(this, LogicKind, 1, true, nullptr))
{
    SetClassID(&ClassID_TInputLogic, TQXMVarParam());
    const ttyp pullUpType(Platform::VT_UI1, static_cast<unsigned char>(0),
                          static_cast<unsigned char>(0), static_cast<unsigned char>(1));
    const ttyp_u providerType(&ClassID_TLogicProviderID, TQXMVarParam());
    // GPIProviderID can be read but has no write access; the provider itself is changed through
    // its own methods.
    const tacc ro(takDirect, takNone);
    TQXMPropertyInfoTypesEx pullUp(u"PullUp", pullUpType, tstor(&FOptions, 0, 1), taccReadWrite(),
                                   tpresDefault());
    (void)TQXMPropertyManager::AddProperty(pullUp, FixedGroupName);
    TQXMPropertyInfoTypesEx provider(u"GPIProviderID", providerType, tstor(FProvider.get()), ro,
                                     tpresDefault());
    (void)TQXMPropertyManager::AddProperty(provider, FixedGroupName);
}

TInputLogic::~TInputLogic() = default;

std::unique_ptr<IQXMClass> TInputLogic::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TInputLogic>(parent);
}

void TInputLogic::DoIOObject(TBlockFilter*& filter)
{
    // The scope is built before the filter is dereferenced and lives until the function ends, so
    // the three values below fall inside it.
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    TBlockFilter& io = *filter;
    // A range is an object value, which the property IO does not stream: its first address
    // is the value.
    if (FindProperty(u"GPIProviderID", false))
        (void)io.DoIO(u"GPIProviderID", FProvider->AsHexNum(), nullptr);
    // A label that is no IBlockValue is left out. Options covers PullUp as well, since that
    // property is kept in FOptions.
    if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
        (void)io.DoIO(u"ObjectLabel", *label, nullptr);
    (void)io.DoIO(u"Options", FOptions);
}

void TInputLogic::RemoveReferences()
{
    FProvider->RemoveFromLogicIDs();
}

// The type is read as 32 bits and cut to the low 8, so definitions have to keep it below 256; 258
// would arrive as 2.
void TInputLogic::TakeLogicKind(Hwinfo_ns::IHWLogic& definition)
{
    (void)FProvider->SetKind(static_cast<std::uint8_t>(
        definition.AsHWInfo()->AsPropertyManager()->GetPropValue<std::uint32_t>(u"Type", false)));
}

// The lookup goes by position, so the port must already sit in its unit's GPI vector. Without a
// definition the provider stays as it is.
void TInputLogic::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    if (Hwinfo_ns::IHWLogic* definition = GetHWLogicInfo())
        TakeLogicKind(*definition);
}

// The const_cast is needed because GetHWLogicInfo is not const. A port without a definition gives
// an empty text here, not the question mark of GetHWCaption.
Platform::UString TInputLogic::GetPortLabel() const
{
    Hwinfo_ns::IHWLogic* logic = const_cast<TInputLogic*>(this)->GetHWLogicInfo();
    return logic ? logic->AsHWInfo()->AsPropertyManager()->GetPropertyText(u"Label", nullptr, u"")
                 : Platform::UString();
}

ILogicProviderID* TInputLogic::GetLogicProviderID()
{
    return FProvider.get();
}

// Index 0 and negative values give the single provider and 1 or more gives null, in line with the
// count of 1.
ILogicProviderID* TInputLogic::GetLogicProvider(std::int32_t index, bool /*flag*/)
{
    return index <= 0 ? FProvider.get() : nullptr;
}

TOutputLogic::TOutputLogic(IBlockObject* parent)
    : TIOLogic(parent)
{
    SetClassID(&ClassID_TOutputLogic, TQXMVarParam());
    // The project may be missing; the type then gets a null pointer in place of the registered
    // values.
    IQVProject* project = GetProject();
    const ttyp sourceType(
        u"QV5_LOGICID", this,
        TQXMVarParam(TQXMPropertyData(static_cast<const void*>(
                         project ? project->GetRegisteredValues(LogicValuesKind) : nullptr)),
                     TQXMPropertyData(u"Source"), TQXMPropertyData(SourceLogicOptions)));
    // VT_EMPTY means that the type could not be resolved. The output then exists without a Source
    // property, and DoIOObject copes with that.
    if (sourceType.GetTypeCode() == Platform::VT_EMPTY)
        return;
    TQXMPropertyInfoTypesEx source(u"Source", sourceType, tstorProperty(), taccReadWrite(),
                                   QVPresentationOrDefault(TQVPresentation::PresLogicID));
    (void)TQXMPropertyManager::AddProperty(source, FixedGroupName);
}

std::unique_ptr<IQXMClass> TOutputLogic::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TOutputLogic>(parent);
}

void TOutputLogic::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    DoIOLogicProperty(*this, *filter, u"Source");
    if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
        (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
}

bool TOutputLogic::GetSearchProperties(TObjectsList& list)
{
    // Source is the one property a search looks at; returning true sets outputs apart from inputs,
    // which return false.
    list.SetCommaText(u"Source");
    return true;
}

}  // namespace Qvd_ns
