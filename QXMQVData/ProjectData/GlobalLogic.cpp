/*
 * Gives each global logic a label, a source logic id and a place in the project's shared block of
 * logic addresses. The base class registers label and source as properties and judges which
 * sources are acceptable; the derived class adds the provider that holds the address. The
 * provider's offset follows from the logic's id, so numbering, reading and upgrading all end in
 * the same placement step. A logic can also exist outside a project, and then uses an address word
 * of its own and may have no source property.
 */
#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicIDNames.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Logic/LogicAddressObject.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Used to register the property, as a parameter of its type and for the lookup in GetSource, so
// all three must keep the same name.
constexpr char16_t SourceName[] = u"Source";
// Names both the property and the stored value in DoIOObject; with another name, saved data would
// no longer match.
constexpr char16_t ProviderName[] = u"LogicProvider";
// The logic-id option of a global logic's source.
constexpr unsigned int SourceOptions = 8;
// The label is stored with its full 16 characters.
constexpr std::uint16_t LabelLength = 16;
// The id of a logic the vector has not numbered yet.
constexpr std::uint32_t NoID = 0xFFFF;

/// The project's block of global-logic addresses, reached through the vector's owner.
std::uint16_t* GlobalAddressWord(IBlockObject* parent)
{
    // The parent is the vector, and the vector's parent is the global data. A logic created
    // anywhere else gets null here, and the constructor falls back to FOwnAddress.
    auto* global = parent ? dynamic_cast<TGlobalData*>(parent->GetParent()) : nullptr;
    ILogicProviderID* range = global ? global->GetLogicProviderID() : nullptr;
    return range ? &range->GetAddrRef() : nullptr;
}

}  // namespace

TGlobalLogicBase::TGlobalLogicBase(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , FLabel(this, LabelLength, u"", vsoFixedSize, nullptr)
{
    SetClassID(&ClassID_TGlobalLogicBase, TQXMVarParam());
    const ttyp_u labelType(&ClassID_TBVarString2,
                           TQXMVarParam(TQXMPropertyData(u""),
                                        TQXMPropertyData(static_cast<unsigned int>(LabelLength))));
    // The property is stored in FLabel itself, so GetLabelValue and the property give the same
    // string.
    TQXMPropertyInfoTypesEx label(u"Label", labelType, tstor(static_cast<IQXMClass*>(&FLabel)),
                                  taccReadWrite(), tpresDefault());
    (void)TQXMPropertyManager::AddProperty(label, FixedGroupName);
    const ttyp sourceType(
        u"QV5_LOGICID", static_cast<TQVObject*>(this),
        TQXMVarParam(TQXMPropertyData(static_cast<const void*>(LogicIDRegisterOf(*this))),
                     TQXMPropertyData(SourceName), TQXMPropertyData(SourceOptions)));
    // Without the project's value types (a logic used alone) the source is left out.
    if (sourceType.GetTypeCode() != Platform::VT_EMPTY) {
        TQXMPropertyInfoTypesEx info(SourceName, sourceType, tstorProperty(), taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

TGlobalLogicBase::~TGlobalLogicBase() = default;

TBBaseStringIntf* TGlobalLogicBase::GetLabelValue() const
{
    return const_cast<TBVarString2*>(&FLabel);
}

// Null when the constructor left the source property out, so callers have to check the result.
TLogicID* TGlobalLogicBase::GetSource() const
{
    TQXMPropertyData value;
    if (!const_cast<TGlobalLogicBase*>(this)->GetPropertyValue(SourceName, value))
        return nullptr;
    return dynamic_cast<TLogicID*>(value.AsObject());
}

// Without a device, a source only has to be set and not be a global logic. With one, its address
// must also lie outside a span of the device's own ranges, and the device must support enough
// global logics to reach this one.
bool TGlobalLogicBase::IsSourceAcceptable(const TLogicID* id, IBaseDevice* device) const
{
    if (!id || !id->IsSet())
        return false;
    // A global logic never takes another global logic as its source.
    if (id->GetSourceType() == LogicSourceGL)
        return false;
    if (!device)
        return true;
    const auto address = static_cast<std::uint16_t>(id->GetAddress());
    ILogicProviderID* first = nullptr;
    ILogicProviderID* last = nullptr;
    if (ILogicIDProviding* providing = device->AsLogicIDProviding()) {
        const std::int32_t count = providing->GetLogicProviderCount(false);
        // The first range found of kind 0 and the first of kind 2 mark the span; later ones of the
        // same kind are ignored.
        for (std::int32_t index = 0; index < count; ++index) {
            ILogicProviderID* range = providing->GetLogicProvider(index, false);
            if (range && range->GetKind() == 0 && !first)
                first = range;
            if (range && range->GetKind() == 2 && !last)
                last = range;
        }
    }
    // Both ends are included and both must exist, otherwise the check is skipped. With start
    // addresses 1000 and 1200, sources 1000 to 1200 are refused and 1201 passes.
    if (first && last && first->GetLogicAddr() <= address && address <= last->GetLogicAddr())
        return false;
    // A device with a maximum of 100 accepts a source for logic 100 but not for logic 101.
    return device->GetMaxGlobalLogics(false) >= GetID();
}

TGlobalLogic::TGlobalLogic(IBlockObject* parent)
    : TGlobalLogicBase(parent)
{
    SetClassID(&ClassID_TGlobalLogic, TQXMVarParam());
    std::uint16_t* word = GlobalAddressWord(parent);
    FProvider =
        std::make_unique<TLogicProviderID>(this, TLogicProviderID::KindGlobalLogic,
                                           word ? *word : FOwnAddress, TLogicProviderID::NoOffset);
    // Needs FProvider to exist already, as does the numbering after it, which places the provider.
    AddProviderProperty(*this, ProviderName, *FProvider);
    (void)SetID(NoID, 0);
}

TGlobalLogic::~TGlobalLogic() = default;

std::unique_ptr<IQXMClass> TGlobalLogicBase::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TGlobalLogicBase>(parent);
}

std::unique_ptr<IQXMClass> TGlobalLogic::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TGlobalLogic>(parent);
}

// Turns the one-based id into a zero-based offset: logic 1 gets offset 0 and logic 200 gets 199.
// Only the low 16 bits of the id count.
void TGlobalLogic::PlaceProvider()
{
    if (!FProvider)
        return;
    // A logic the vector has not numbered yet holds no place, so that its first number, as
    // each logic of a file gets it, has no references to drop: dropping them walks every
    // logic id of the project.
    const auto offset = GetID() == NoID ? TLogicProviderID::NoOffset
                                        : static_cast<std::uint16_t>((GetID() & 0xFFFF) - 1);
    (void)FProvider->SetOffset(offset, true);
}

// The provider is placed even when the id stays the same, so setting the current id again renews
// the placement. The return value tells only whether the id changed.
bool TGlobalLogic::SetID(std::uint32_t id, int mode)
{
    const bool changed = TGlobalLogicBase::SetID(id, mode);
    PlaceProvider();
    return changed;
}

// Only the references in the logic ids are dropped; the provider object and the logic's id remain.
void TGlobalLogic::Reset()
{
    if (FProvider)
        FProvider->RemoveFromLogicIDs();
}

// The base class goes first, so the offset is taken from the id as it stands after its upgrade.
void TGlobalLogic::AfterUpgradeData(TBlockFilter& filter)
{
    TGlobalLogicBase::AfterUpgradeData(filter);
    PlaceProvider();
}

// Reads and writes the label, the provider and the source in this one fixed order, then places the
// provider by the current id.
void TGlobalLogic::DoIOObject(TBlockFilter*& filter)
{
    if (IQXMProperty* label = FindProperty(u"Label", false))
        (void)filter->DoIOProperty(*label);
    (void)filter->DoIO(ProviderName, FProvider->AsHexNum(), nullptr);
    // Stays 0 without a source property, yet "SourceID" is still passed to the filter, so the
    // sequence of values does not depend on it.
    std::uint32_t source = 0;
    TLogicID* id = GetSource();
    if (id)
        source = id->GetValue();
    (void)filter->DoIO(u"SourceID", source);
    // Only a read changes the source; a write leaves the logic id untouched.
    if (id && filter->GetIOState() == ioRead)
        (void)id->SetValue(source);
    (void)SetID(GetID(), 0);
}

bool TGlobalLogic::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(u"Label, Source");
    return true;
}

// A global logic has exactly one provider, at index 0, and keeps ownership of it; any other index
// gives null.
ILogicProviderID* TGlobalLogic::GetLogicProvider(std::int32_t index, bool /*flag*/)
{
    return index == 0 ? FProvider.get() : nullptr;
}

}  // namespace Qvd_ns
