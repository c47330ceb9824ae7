/*
 * Holds one function of a chain as a type byte and a list of 32-bit parameter words. A type change
 * reaches TypeChanged, whose phase 2 calls ApplyDefaults; this looks up the function's record for
 * the device's processor and refills the words. ApplyLevelR128 then puts the device's level into
 * the first word of a loudness AGC. The parameters depend on the type, so the type has to be set
 * before any words that are to be kept.
 */
#include "FixedProcFct.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::int32_t FamilyDeviceKind = 7;
// Bits 16 to 21 of the loudness AGC's first word hold the device's target level.
constexpr std::uint32_t LevelR128Shift = 16;
constexpr std::uint32_t LevelR128Mask = 0x3F;

// The integer is the TFixedProcFct pointer that the constructor hands to the access descriptor.
TFixedProcFct& FunctionOf(std::uintptr_t self)
{
    return *reinterpret_cast<TFixedProcFct*>(self);
}

// Null when the device has no object, no block or no fitting child, or when that child is of
// another class.
IFittingProcessor* FitterOf(IBaseDevice& device)
{
    IBlockObject* node = device.AsQVO() ? device.AsQVO()->AsBO() : nullptr;
    return dynamic_cast<IFittingProcessor*>(node ? node->GetChildByID(IFittingProcessor::ChildID)
                                                 : nullptr);
}

}  // namespace

TFixedProcFct::TFixedProcFct(IBlockObject* owner, std::uint32_t id)
    : TQVObject(owner, id, false, 0)
    , FParam(this, ParamsID, u"Param", 0)
{
    SetClassID(&ClassID_TFixedProcFct, TQXMVarParam());
    const ttyp type(Platform::VT_UI1, static_cast<unsigned char>(0), static_cast<unsigned char>(0),
                    static_cast<unsigned char>(255));
    const tacc access(nullptr, 0, &TFixedProcFct::TypeChanged,
                      reinterpret_cast<std::uintptr_t>(this));
    const tpres& presentation = QVPresentationOrDefault(TQVPresentation::PresDSPFunctionByMask);
    TQXMPropertyInfoTypesEx info(TypeName, type, tstorProperty(), access, presentation);
    (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
}

TFixedProcFct::~TFixedProcFct() = default;

std::unique_ptr<IQXMClass> TFixedProcFct::Create(IBlockObject* parent,
                                                 TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TFixedProcFct>(parent, 0);
}

void TFixedProcFct::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    // Without an id the block is no optional member: it is written also when empty.
    IBlockObject* params = &FParam;
    (void)filter->DoIONamedBO(u"&Params", params, 0);
}

bool TFixedProcFct::GetSearchProperties(TObjectsList& list)
{
    list.Add(TListObject(0, TypeName, 0));
    return true;
}

void TFixedProcFct::SetDefaults()
{
    (void)SetPropertyValue(TypeName, TQXMPropertyData(static_cast<unsigned char>(0)));
}

// A type that can't be read counts as 0, the same value SetDefaults stores.
std::uint8_t TFixedProcFct::GetType() const
{
    TQXMPropertyData value;
    if (!const_cast<TFixedProcFct*>(this)->GetPropertyValue(TypeName, value))
        return 0;
    return static_cast<std::uint8_t>(value.AsUInt());
}

// Counts the functions of the same type that stand before this one. In a chain of types 5, 7, 5
// the first gets 0 and the last gets 1, because the loop stops at this object. Outside a vector
// the index is 0.
std::uint32_t TFixedProcFct::GetInstanceIndex() const
{
    const auto* chain = dynamic_cast<const TBOBaseVector*>(GetParent());
    if (!chain)
        return 0;
    const std::uint8_t type = GetType();
    std::uint32_t count = 0;
    for (std::uint32_t index = 0; index < chain->Size(); ++index) {
        const auto* function = dynamic_cast<const TFixedProcFct*>(chain->GetByIndex(index));
        if (function == this)
            return count;
        if (function && function->GetType() == type)
            ++count;
    }
    return count;
}

void TFixedProcFct::ApplyDefaults()
{
    IBaseDevice* device = GetDevice();
    // Without a device the present words are kept; they are cleared only further down.
    if (!device)
        return;
    IFittingProcessor* fitter = FitterOf(*device);
    // A mask of 0, also used when there is no fitter, skips the lookup, so the parameters end up
    // empty.
    const auto dspType = static_cast<std::uint32_t>(fitter ? fitter->GetPluginMask() : 0);
    const Dspfunctions_ns::TDSPFunction* record =
        dspType == 0 ? nullptr
                     : Dspfunctions_ns::TDSPFunctionsInfo::GetFunctionPtr(GetType(), dspType);
    FParam.Clear();
    if (record) {
        // Taken once before the loop, since the chain doesn't change while the words are added. It
        // lets a second function of the same type get defaults of its own.
        const std::uint32_t instance = GetInstanceIndex();
        for (std::int32_t word = 0; word < record->ParamWords; ++word) {
            // Words beyond the stored ones read 0; a file may give any count.
            if (static_cast<std::uint32_t>(word) >= Dspfunctions_ns::TDSPFunction::MaxParamWords) {
                (void)FParam.Insert(FParam.Size(), 0u);
                continue;
            }
            (void)FParam.Insert(FParam.Size(), record->GetDefaultParamWord(
                                                   instance, static_cast<std::uint32_t>(word)));
        }
    }
    // Must come after the fill, because it edits word 0 and does nothing when the list is empty.
    ApplyLevelR128();
}

void TFixedProcFct::ApplyLevelR128()
{
    IBaseDevice* device = GetDevice();
    // Applies to one function type on one kind of device; in other cases the default words stay
    // untouched.
    if (GetType() != TypeLoudnessAGC || !device || device->DeviceKind() != FamilyDeviceKind
        || FParam.Size() == 0)
        return;
    auto* deviceObject = dynamic_cast<TQVObject*>(device);
    if (!deviceObject)
        return;
    // The mask keeps six bits, 0 to 63, so that a larger value can't spill into the neighbouring
    // bits: 70 would become 6.
    const std::uint32_t level =
        deviceObject->GetPropValue<std::uint32_t>(u"LevelR128", false) & LevelR128Mask;
    std::uint32_t& word = FParam[0];
    // Clears bits 16 to 21 and inserts the level, leaving the other bits alone. With level 23
    // (0x17), a word of 0xFFFFFFFF becomes 0xFFD7FFFF.
    word = (word & ~(LevelR128Mask << LevelR128Shift)) | (level << LevelR128Shift);
}

// Parameters set for the former type are dropped in phase 2 when a device is present, since
// ApplyDefaults rebuilds the list.
void TFixedProcFct::TypeChanged(std::uintptr_t self,
                                IQXMProperty* /*property*/,
                                const TQXMPropertyData& /*oldValue*/,
                                const TQXMPropertyData& /*newValue*/,
                                std::int32_t phase)
{
    if (phase == 2)
        FunctionOf(self).ApplyDefaults();
}

}  // namespace Qvd_ns
