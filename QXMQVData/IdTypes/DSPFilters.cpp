/*
 * Narrows the DSP menus, formats, fonts, numbers, logics and delays offered to an object. Some
 * rules look at the candidate's ID alone; others also read the context's type or properties, or
 * the object that owns the candidate. Where a rule treats the default entry specially, it settles
 * that entry before it looks at the candidate's owner.
 */
#include "DSPFilters.h"

#include "ObjectFilterTests.h"

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVXMLObject.h>
#include <QXMQVData/Tft/TFTControl.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t AuxMenuID = 200;
constexpr std::uint32_t LevelDetectModeAnyFormat = 2;
constexpr std::uint32_t KeyTypeAnyFont = 11;
constexpr std::uint32_t KeyTypeTFTFont = 8;
constexpr std::uint32_t CombinedLogicKeyFunction = 0x230A;
constexpr std::uint32_t DelayProcType = 22;
constexpr std::uint32_t DelayProcTypeLong = 23;

// Gives a missing candidate an ID that fails the tests made with it here: == 200, == 0 and < 4 are
// all false for 0xFFFFFFFF. A "not equal" test would turn true instead, which is why
// TFilterDSPMenu checks the pointer itself.
std::uint32_t IDOf(const IItemIDProvider* candidate)
{
    return candidate ? candidate->GetIDValue() : 0xFFFFFFFF;
}

}  // namespace

bool TFilterDSPMenu::Accept(const IQXMClass* /*context*/,
                            const IItemIDProvider* candidate,
                            const TObjectIDSchema& /*schema*/) const
{
    return candidate && candidate->GetIDValue() != AuxMenuID;
}

bool TFilterAuxMenu::Accept(const IQXMClass* /*context*/,
                            const IItemIDProvider* candidate,
                            const TObjectIDSchema& /*schema*/) const
{
    return IDOf(candidate) == AuxMenuID;
}

bool TFilterLVFormat::Accept(const IQXMClass* context,
                             const IItemIDProvider* candidate,
                             const TObjectIDSchema& /*schema*/) const
{
    if (!candidate || !IsOfClass(context, ClassID_TLevelDetect))
        return false;
    // The mode matters only above format 1: format 3 passes in mode 2 and fails in mode 1, while
    // format 0 passes in both.
    return candidate->GetIDValue() <= 1
           || PropertyValue(ContextAs<IQVObject>(context), u"Mode") == LevelDetectModeAnyFormat;
}

bool TFilterFontTypes::Accept(const IQXMClass* context,
                              const IItemIDProvider* candidate,
                              const TObjectIDSchema& schema) const
{
    // Must come before the owner is examined, so that the default entry passes whatever its owner
    // is.
    if (IsDefaultID(context, candidate, schema))
        return true;
    auto* font = OwnerAs<IQVObject>(candidate);
    TQXMPropertyManager* properties = font ? font->AsPropertyManager() : nullptr;
    if (!properties)
        return false;
    const auto* key = ContextAs<IKey>(context);
    // Stands before the test for "Intention", so a key of this type also gets fonts that lack the
    // property; for other contexts such fonts are refused.
    if (key && key->GetKeyType() == KeyTypeAnyFont)
        return true;
    if (!properties->HasProperty(u"Intention", false))
        return false;
    // Without a key the type test is skipped, so the context is either a TFT control or treated
    // like an ordinary key. A font of intention 0 thus suits a type 8 key, and one of intention 1
    // a key of type 5.
    const bool tftFont =
        ContextAs<ITFTControl>(context) || (key && key->GetKeyType() == KeyTypeTFTFont);
    return properties->GetPropValue<unsigned int>(u"Intention", false) == (tftFont ? 0u : 1u);
}

bool TFilterDSPDeviceNr::Accept(const IQXMClass* /*context*/,
                                const IItemIDProvider* candidate,
                                const TObjectIDSchema& /*schema*/) const
{
    return IDOf(candidate) == 0;
}

bool TFilterDSPVarNr::Accept(const IQXMClass* context,
                             const IItemIDProvider* candidate,
                             const TObjectIDSchema& /*schema*/) const
{
    const auto* object = ContextAs<TQVXMLObject>(context);
    if (!object || !candidate)
        return false;
    const std::uint32_t id = candidate->GetIDValue();
    // 255 is a special number kept for one class; for any other class the range ends at 1. A
    // context that is not XML-defined has already been refused, even for 0 and 1.
    return id < 2 || (id == 255 && object->GetXMLClassName() == u"KeyFunction.OOVarLPHP");
}

bool TFilterDSPEQNr::Accept(const IQXMClass* /*context*/,
                            const IItemIDProvider* candidate,
                            const TObjectIDSchema& /*schema*/) const
{
    return IDOf(candidate) < 4;
}

bool TFilterCombinedLogicNr::Accept(const IQXMClass* context,
                                    const IItemIDProvider* candidate,
                                    const TObjectIDSchema& schema) const
{
    if (!candidate)
        return false;
    // Both outcomes return here, so the default entry is never measured against the limit below.
    if (IsDefaultID(context, candidate, schema)) {
        if (!ContextAs<IKey>(context))
            return true;
        return PropertyValue(ContextAs<IQVObject>(context), u"FunctionID")
               == CombinedLogicKeyFunction;
    }
    auto* owner = OwnerAs<IQVObject>(candidate);
    if (!owner)
        return false;
    // The limit comes from the candidate's owner, not from the context. It is checked for being
    // positive before the cast, since -1 would become 4294967295 and let nearly every number
    // through. With a limit of 16 the numbers 0 to 15 pass.
    const std::int32_t limit = owner->GetConst(u"MAX_COMBINED_LOGICS", nullptr, 0);
    return limit > 0 && candidate->GetIDValue() < static_cast<std::uint32_t>(limit);
}

bool TFilterDSPDelay::Accept(const IQXMClass* context,
                             const IItemIDProvider* candidate,
                             const TObjectIDSchema& schema) const
{
    if (IsDefaultID(context, candidate, schema))
        return true;
    // The device test is made but does not decide: a delay of another device is offered as
    // well, since every device's fixed processings share the delay types.
    (void)IsSameDevice(context, candidate);
    // From here the type of the owning processing alone decides; a candidate owned by anything
    // else is refused.
    const auto* processing = OwnerAs<IFixedProc>(candidate);
    if (!processing)
        return false;
    const std::uint32_t type = processing->GetProcType();
    return type == DelayProcType || type == DelayProcTypeLong;
}

}  // namespace Qvd_ns
