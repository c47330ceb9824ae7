// The unit's property list and the accessors of its computed properties.

#include "IOUnit.h"

#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The computed properties, by the parameter their accessors are given.
enum TComputed : unsigned int
{
    // These values travel as the accessors' parameter: AddFixedProperties packs one into each
    // accessor, and ReadComputed and WriteComputed get it back as params[0]. A new one needs a
    // case in ReadComputed, or reading it fails.
    ComputedDiffPFaderAssoc,
    ComputedHasGaps,
    ComputedHasFader,
    ComputedInvertFader,
    ComputedZerodbTop,
    ComputedFaderSpeed,
    ComputedAudioBaseInput,
    ComputedAudioBaseOutput,
    ComputedAudioRangeInput,
    ComputedAudioRangeOutput,
    ComputedLabel,
    ComputedEncPerStrip,
    ComputedType,
    ComputedModeBits,
    ComputedTypeID,
    ComputedUnitID,
    ComputedMetaTypeID,
    ComputedFaderEncoderBus,
};

// Added to output addresses so that they are told apart from inputs: a first output address of 16
// is reported as 0x8010.
constexpr std::uint32_t OutputBaseOffset = 0x8000;

// The number must come from a TIOUnit pointer, as in AddFixedProperties. A pointer to one of the
// unit's base classes can hold another address, and the cast back would not correct it.
TIOUnit& UnitOf(std::uintptr_t self)
{
    return *reinterpret_cast<TIOUnit*>(self);
}

// The mixer's property that a unit property stands for.
const char16_t* MixerPropertyOf(unsigned int which)
{
    switch (which) {
    case ComputedInvertFader:
        return u"InvertFader";
    case ComputedZerodbTop:
        // The mixer spells this property with a capital B, the unit's own is "ZerodbTop"; the two
        // names are not interchangeable.
        return u"ZerodBTop";
    default:
        return u"FaderSpeed";
    }
}

}  // namespace

// A cast across from the mixer's interface to its property object; null when the unit has no
// mixer.
TQVObject* TIOUnit::GetMixerObject()
{
    return dynamic_cast<TQVObject*>(GetVirtualMixer());
}

// One static reader serves all computed properties: self tells the unit, the parameter tells the
// property. False means that there is no value, which differs from a value of 0.
bool TIOUnit::ReadComputed(std::uintptr_t self, TQXMPropertyData& value, const TQXMVarParam& params)
{
    TIOUnit& unit = UnitOf(self);
    const unsigned int which = params[0].AsUInt();
    // Provider 0 stands for the inputs and provider 1 for the outputs. A missing provider reads as
    // 0, both for its first address and for its count.
    const auto providerValue = [&unit](std::uint32_t index, bool base) -> std::uint32_t {
        if (unit.GetProviderCount() <= index)
            return 0;
        IAudioIDProvider* provider = unit.GetProvider(index);
        if (!provider)
            return 0;
        return base ? provider->GetFirstAddress() : provider->GetCount();
    };
    switch (which) {
    case ComputedDiffPFaderAssoc:
    case ComputedHasGaps:
    case ComputedHasFader: {
        const char16_t* name = which == ComputedDiffPFaderAssoc
                                   ? u"RESOURCE.PORTID_DIFF_PFADER_ASSOC"
                               : which == ComputedHasGaps ? u"RESOURCE.HasGaps"
                                                          : u"RESOURCE.HasFader";
        const std::int32_t constant = unit.GetPartConst(name);
        // A part that does not define the constant yields no value at all, while a constant
        // defined as 0 gives 0 or false.
        if (constant == ConstNotDefined)
            return false;
        value = which == ComputedDiffPFaderAssoc ? TQXMPropertyData(static_cast<int>(constant))
                                                 : TQXMPropertyData(constant != 0);
        return true;
    }
    case ComputedInvertFader:
    case ComputedZerodbTop:
    case ComputedFaderSpeed: {
        // The value belongs to the mixer and is merely shown by the unit. Without a mixer it reads
        // 0 and the read still succeeds, whereas writing fails in that case.
        TQVObject* mixer = unit.GetMixerObject();
        value = TQXMPropertyData(static_cast<unsigned char>(
            mixer ? mixer->GetPropValue<std::uint32_t>(MixerPropertyOf(which), false) : 0));
        return true;
    }
    case ComputedAudioBaseInput:
        value = TQXMPropertyData(providerValue(0, true));
        return true;
    case ComputedAudioBaseOutput: {
        // Tested apart from providerValue, since a unit without outputs would otherwise report
        // 0x8000 instead of 0.
        const bool has = unit.GetProviderCount() >= 2;
        value = TQXMPropertyData(has ? providerValue(1, true) + OutputBaseOffset : 0u);
        return true;
    }
    case ComputedAudioRangeInput:
        value = TQXMPropertyData(providerValue(0, false));
        return true;
    case ComputedAudioRangeOutput:
        value = TQXMPropertyData(providerValue(1, false));
        return true;
    case ComputedLabel:
        value = TQXMPropertyData(unit.GetUnitName(false));
        return true;
    case ComputedEncPerStrip: {
        Hwinfo_ns::IHWPartInfo* part = unit.GetPartInfo();
        value = TQXMPropertyData(part ? part->GetMetaEncCount() : 0u);
        return true;
    }
    case ComputedType: {
        Hwinfo_ns::IHWPartInfo* part = unit.GetPartInfo();
        // Without its closing bracket, as the unit has always shown it.
        value = TQXMPropertyData(part ? Platform::UString(part->GetPartName())
                                      : Platform::UString(u"(unknown"));
        return true;
    }
    case ComputedModeBits:
        value = TQXMPropertyData(unit.GetModeBits());
        return true;
    case ComputedTypeID:
        value = TQXMPropertyData(unit.GetTypeID());
        return true;
    case ComputedUnitID:
        // The number is padded to three digits, so unit 7 reads "ModID 007".
        value = TQXMPropertyData(Platform::Format(u"ModID %03u", unit.GetID()));
        return true;
    case ComputedMetaTypeID:
        // For a sub-unit this is its master's type; a unit that is its own master gives the same
        // number as TypeID.
        value = TQXMPropertyData(unit.GetMasterUnit().GetTypeID());
        return true;
    case ComputedFaderEncoderBus: {
        std::uint32_t bus = 0;
        // Without a mixer the bus is 0. Otherwise the unit's stored value is the starting point,
        // and a default unit other than itself overrides it. Asking that unit for its computed
        // property, not its stored one, lets the same rules apply there; the comparison with the
        // unit itself keeps the read from calling itself forever.
        if (unit.GetMixerID() != IIOUnit::NoMixer) {
            bus = unit.GetPropValue<std::uint32_t>(u"FEBInternal", false);
            TIOUnit* defaultUnit = unit.HasDefaultUnit() ? unit.GetDefaultUnit() : nullptr;
            if (defaultUnit && defaultUnit != &unit)
                bus = defaultUnit->GetPropValue<std::uint32_t>(u"FaderEncoderBus", false);
        }
        value = TQXMPropertyData(static_cast<unsigned char>(bus));
        return true;
    }
    default:
        return false;
    }
}

// The counterpart of ReadComputed for the properties made writable in AddFixedProperties; others
// are refused. A negative result from SetPropValue counts as failure.
bool TIOUnit::WriteComputed(std::uintptr_t self,
                            TQXMPropertyData& value,
                            const TQXMVarParam& params)
{
    TIOUnit& unit = UnitOf(self);
    const unsigned int which = params[0].AsUInt();
    switch (which) {
    case ComputedInvertFader:
    case ComputedZerodbTop:
    case ComputedFaderSpeed: {
        TQVObject* mixer = unit.GetMixerObject();
        if (!mixer)
            return false;
        return mixer->SetPropValue(MixerPropertyOf(which), value.AsUChar()) >= 0;
    }
    case ComputedLabel: {
        // A value without text is passed as an empty label instead of a null pointer.
        const char16_t* text = value.AsWideText();
        return unit.SetLabel(text ? Platform::UStringView(text) : Platform::UStringView());
    }
    case ComputedFaderEncoderBus: {
        // A sub-unit's bus cannot be set on the sub-unit.
        if (unit.FChildId != 0)
            return false;
        // A master module's bus is its own, as is a default unit's; a fader module's is
        // its default unit's.
        if (unit.IsDefaultUnit() || unit.GetUnitKind() != PanelClass)
            return unit.SetPropValue(u"FEBInternal", value.AsUChar()) >= 0;
        // Writing the computed property there brings the call back to this function for the
        // default unit, which then stores it in its own "FEBInternal". Without a separate default
        // unit the write fails.
        TIOUnit* defaultUnit = unit.GetDefaultUnit();
        return defaultUnit && defaultUnit != &unit
               && defaultUnit->SetPropValue(u"FaderEncoderBus", value.AsUChar()) >= 0;
    }
    default:
        return false;
    }
}

// Builds the property list from one table. The types are made first, then the accessors, then the
// rows that combine them, and the item references are cleared last. The accessors carry this
// unit's address as a plain number, so they are valid only as long as the unit stays where it is.
void TIOUnit::AddFixedProperties()
{
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    IQXMPropertyManager* source = nullptr;
    auto* context = static_cast<TQVObject*>(this);
    // These types are looked up by name through the unit and can come back empty; the loop below
    // then drops the properties that use them.
    const auto named = [context, source](const char16_t* name) {
        return ttyp(name, context, source);
    };
    const ttyp mixerType = named(u"QV5_MIXER");
    const ttyp locationType = named(u"QV5_LOCATION");
    const ttyp viewDefaultType = named(u"QV5_TFT_VIEW_MASTER_DFLT");
    const ttyp viewType = named(u"QV5_TFT_VIEW_MASTER");
    const ttyp viewGroupType = named(u"QV5_TFT_VIEWGROUP");
    const ttyp accessGroupType = named(u"QV5_ACCESS_GROUP");
    // The default comes first, then the lowest and highest value: -9 within the full range of a
    // signed byte. The casts give each number the same type as the declared one.
    const ttyp levelType(Platform::VT_I1, static_cast<char>(-9), static_cast<char>(-128),
                         static_cast<char>(127));
    const ttyp pfaderType(Platform::VT_UI1, static_cast<unsigned char>(253),
                          static_cast<unsigned char>(0), static_cast<unsigned char>(255));
    const ttyp wordType(Platform::VT_UI2, static_cast<unsigned short>(0),
                        static_cast<unsigned short>(0), static_cast<unsigned short>(65535));
    const ttyp_u logicProviderType(&ClassID_TLogicProviderID, TQXMVarParam());

    const tpres& plain = tpresDefault();
    const tacc& rw = taccReadWrite();
    // A property that is not writable gets neither a write function nor a unit address for one.
    const auto computed = [self](unsigned int which, bool writable) {
        const TQXMVarParam parameter{TQXMPropertyData(which)};
        return tacc(&TIOUnit::ReadComputed, self, parameter,
                    writable ? &TIOUnit::WriteComputed : nullptr, writable ? self : 0, parameter);
    };
    const TQXMVarParam labelParameter{TQXMPropertyData(static_cast<unsigned int>(ComputedLabel))};
    // Besides reading and writing, the label has a handler for before and one for after the
    // change.
    const tacc labelAccess(&TIOUnit::ReadComputed, self, labelParameter, &TIOUnit::WriteComputed,
                           self, labelParameter, &TIOUnit::LabelChanging, self,
                           &TIOUnit::LabelChanged, self);
    // No handler before the change, just one after it; the value itself stays in the storage its
    // row names. PFader below has both.
    const tacc maxLevelInAccess(nullptr, 0, &TIOUnit::MaxLevelInChanged, self);
    const tacc accessGroupAccess(nullptr, 0, &TIOUnit::AccessGroupChanged, self);
    const tacc pfaderAccess(&TIOUnit::PFaderChanging, self, &TIOUnit::PFaderChanged, self);

    struct TRow
    {
        const char16_t* Name;
        // A reference, so the types must be declared ahead of the table and live until the loop
        // has gone through it.
        const ttyp& Type;
        tstor Storage;
        tacc Access;
    };
    // Storage with a start bit and a width points into a member of the unit, while tstorProperty()
    // names none. The two levels share one word: MaxLevelIn has bits 0 to 7 and MaxLevelOut bits 8
    // to 15, so an output level of -9 with an input level of 0 is stored as 0xF700. Two rows must
    // not claim the same bits of a member.
    const TRow rows[] = {
        {u"MixerID", mixerType, tstor(&MixerIDByte(), 0, 8), rw},
        {u"MaxLevelIn", levelType, tstor(&FMaxLevels, 0, 8), maxLevelInAccess},
        {u"MaxLevelOut", levelType, tstor(&FMaxLevels, 8, 8), rw},
        {u"LocationID", locationType, tstorProperty(), rw},
        {u"PFader", pfaderType, tstor(&FPFader, 0, 8), pfaderAccess},
        {u"DefaultView", viewDefaultType, tstorProperty(), rw},
        {u"AccessView", viewType, tstorProperty(), rw},
        {u"TFTGroup", viewGroupType, tstorProperty(), rw},
        {u"ComponentID", wordType, tstor(&FComponentID, 0, 16), rw},
        {u"PackageID", wordType, tstor(&FPackageID, 0, 16), rw},
        {u"ChildId", wordType, tstor(&FChildId, 0, 16), rw},
        {u"DefaultUnitId", wordType, tstor(&FDefaultUnitId, 0, 16), rw},
        {u"KeysProviderID", logicProviderType, tstor(&KeysProvider()), rw},
        {u"DiffPFaderAssoc", ttypInt32(), tstorProperty(),
         computed(ComputedDiffPFaderAssoc, false)},
        {u"HasGaps", ttypBool(), tstorProperty(), computed(ComputedHasGaps, false)},
        {u"HasFader", ttypBool(), tstorProperty(), computed(ComputedHasFader, false)},
        {u"InvertFader", ttypUInt8(), tstorProperty(), computed(ComputedInvertFader, true)},
        {u"ZerodbTop", ttypUInt8(), tstorProperty(), computed(ComputedZerodbTop, true)},
        {u"FaderSpeed", ttypUInt8(), tstorProperty(), computed(ComputedFaderSpeed, true)},
        {u"FEBInternal", ttypUInt8(), tstorProperty(), rw},
        {u"FaderEncoderBus", ttypUInt8(), tstorProperty(), computed(ComputedFaderEncoderBus, true)},
        {u"AudioBaseInput", ttypUInt32(), tstorProperty(), computed(ComputedAudioBaseInput, false)},
        {u"AudioBaseOutput", ttypUInt32(), tstorProperty(),
         computed(ComputedAudioBaseOutput, false)},
        {u"AudioRangeInput", ttypUInt32(), tstorProperty(),
         computed(ComputedAudioRangeInput, false)},
        {u"AudioRangeOutput", ttypUInt32(), tstorProperty(),
         computed(ComputedAudioRangeOutput, false)},
        {u"Label", ttypString127(), tstorProperty(), labelAccess},
        {u"EncPerStrip", ttypUInt32(), tstorProperty(), computed(ComputedEncPerStrip, false)},
        {u"Type", ttypString127(), tstorProperty(), computed(ComputedType, false)},
        {u"ModeBits", ttypUInt32(), tstorProperty(), computed(ComputedModeBits, false)},
        {u"TypeID", ttypUInt32(), tstorProperty(), computed(ComputedTypeID, false)},
        {u"UnitID", ttypString127(), tstorProperty(), computed(ComputedUnitID, false)},
        {u"AccessGroup", accessGroupType, tstorProperty(), accessGroupAccess},
        {u"MetaTypeID", ttypUInt32(), tstorProperty(), computed(ComputedMetaTypeID, false)},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (a unit made alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, plain);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    // Has to follow the loop, since the references are found by name among the properties just
    // added.
    ClearItemReferences();
}

void TIOUnit::ClearItemReferences()
{
    // The item references start as none, not as item 0, which no project has.
    for (const char16_t* name :
         {u"LocationID", u"DefaultView", u"AccessView", u"TFTGroup", u"AccessGroup"}) {
        // A property can be missing here because the loop in AddFixedProperties left it out for
        // want of its type; it is passed over. The same goes for a value that holds no item id.
        IQXMProperty* property = FindProperty(name, false);
        if (!property)
            continue;
        if (auto* reference = dynamic_cast<TItemID*>(property->GetCachedValue().AsObject()))
            reference->Reset();
    }
}

}  // namespace Qvd_ns
