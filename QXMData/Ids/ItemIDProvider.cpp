#include "ItemIDProvider.h"

#include <Platform/Base/Random.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ValidateData.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Bo_ns {

using namespace Platform;

const TQXMClassID ClassID_TItemIDProvider{
    0x49EBDD21, 0x83EE, 0x4943, {0xA8, 0x6A, 0x5E, 0x2E, 0x6F, 0x85, 0x62, 0xA7}};

namespace {

constexpr std::uint32_t ProviderLifeLine = Qxminfo_ns::LogItemIds | Qxminfo_ns::LogLevelAll;
constexpr std::uint32_t ProviderChangeLine = Qxminfo_ns::LogItemIds | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t ProviderForceLine = Qxminfo_ns::LogItemIds | Qxminfo_ns::LogLevelCommon;
constexpr std::uint32_t ProviderFixLine =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;

// Random values drawn before the space is asked for its free value: a full range would
// otherwise be drawn from for ever.
constexpr int RandomDraws = 64;

int LiveProviders = 0;

// Bit 0 of the state while the provider itself changes its owner's id, cleared also when a
// step fails.
class TChangingOwnID
{
public:
    explicit TChangingOwnID(TItemIDStateBits& state)
        : FState(state)
    {
        FState.set(ipsChanging);
    }
    TChangingOwnID(const TChangingOwnID&) = delete;
    TChangingOwnID& operator=(const TChangingOwnID&) = delete;
    ~TChangingOwnID() { FState.reset(ipsChanging); }

private:
    TItemIDStateBits& FState;
};

template <class T>
T* ProviderParam(const TQXMClassInfo* classInfo, std::size_t index)
{
    if (!classInfo || classInfo->GetParamCount() <= index)
        return nullptr;
    return static_cast<T*>(const_cast<void*>(classInfo->GetParams()[index].AsPointer()));
}

// The id a reset reference takes: the filter's default, else the schema's.
std::uint32_t ResetIDOf(const IItemIDRefBase& reference)
{
    const IQXMItemIDDef* definition = reference.GetDef();
    if (definition && definition->GetFilter())
        return definition->GetFilter()->GetDefaultID(reference);
    const TObjectIDSchema* schema = definition ? definition->GetSchema() : nullptr;
    return schema ? schema->DefaultID : 0;
}

// The bit of the ID in a bit set: its distance from the definition's first ID.
std::uint32_t BitOfProviderID(const IItemIDRefBase& reference, std::uint32_t id)
{
    const auto* definition = dynamic_cast<const TQXMItemIDBitsDef*>(reference.GetDef());
    return definition ? id - definition->GetFirstID() : id;
}

void MoveReferences(const TValueRegister& values, std::uint32_t from, std::uint32_t to)
{
    for (IRegisteredValue* value : values) {
        if (auto* single = dynamic_cast<IItemID*>(value)) {
            single->GetRefBase()->SetID(to, true);
        } else if (auto* bits = dynamic_cast<IItemIDBits*>(value)) {
            bits->ReplaceID(&from, &to);
        }
    }
}

}  // namespace

TItemIDProvider::TItemIDProvider(IBlockObject* owner,
                                 IItemIDProvider* parent,
                                 IItemRegister* itemRegister,
                                 const TObjectIDSchema* schema,
                                 IIDSpace* idSpace)
    : IQXMClass(&ClassID_TItemIDProvider)
    , FSchema(schema)
    , FOwner(owner)
    , FIDSpace(idSpace)
    , FRegister(itemRegister)
    , FParent(parent)
    , FMode(ipmOwnerID)
{
    Constructed();
}

TItemIDProvider::TItemIDProvider(std::uint32_t value,
                                 IItemRegister* itemRegister,
                                 const TObjectIDSchema* schema)
    : IQXMClass(&ClassID_TItemIDProvider)
    , THexUint(value)
    , FSchema(schema)
    , FOwner(nullptr)
    , FIDSpace(nullptr)
    , FRegister(itemRegister)
    , FParent(nullptr)
    , FMode(ipmOwnNumber)
{
    Constructed();
    Activate();
}

TItemIDProvider::TItemIDProvider(IBlockObject* owner, TQXMClassInfo** classInfo)
    : IQXMClass(classInfo && *classInfo
                    ? *classInfo
                    : new TQXMClassInfo(&ClassID_TItemIDProvider, TQXMVarParam(), 0))
    , FSchema(ProviderParam<const TObjectIDSchema>(GetClassInfo(), 2))
    , FOwner(owner)
    , FIDSpace(ProviderParam<IIDSpace>(GetClassInfo(), 1))
    , FRegister(ProviderParam<IItemRegister>(GetClassInfo(), 0))
    , FParent(ProviderParam<IItemIDProvider>(GetClassInfo(), 3))
    , FMode(ipmOwnerID)
{
    ++LiveProviders;
    if (Qxminfo_ns::MsgFilterAbove(5))
        Qxminfo_ns::LogMessage(ProviderLifeLine, u"TItemIDProvider (%p) constructed",
                               static_cast<const void*>(static_cast<IItemIDProvider*>(this)));
    Activate();
}

void TItemIDProvider::Constructed()
{
    ++LiveProviders;
    if (FRegister && FSchema) {
        FRegister->RegisterProvider(FSchema->Number, this);
        FRegister->UpdateCache(this, uckProviderAdded);
    }
    if (Qxminfo_ns::MsgFilterAbove(5))
        Qxminfo_ns::LogMessage(ProviderLifeLine, u"TItemIDProvider (%p) constructed",
                               static_cast<const void*>(static_cast<IItemIDProvider*>(this)));
}

TItemIDProvider::~TItemIDProvider()
{
    if (FRegister && FSchema) {
        FRegister->UpdateCache(this, uckProviderRemoved);
        FRegister->UnregisterProvider(FSchema->Number, this);
        if (Qxminfo_ns::MsgFilterAbove(5))
            Qxminfo_ns::LogMessage(ProviderLifeLine, u"TItemIDProvider (%p) destroyed",
                                   static_cast<const void*>(static_cast<IItemIDProvider*>(this)));
    }
    --LiveProviders;
}

std::unique_ptr<IQXMClass> TItemIDProvider::Create(IBlockObject* parent, TQXMClassInfo** classInfo)
{
    return std::make_unique<TItemIDProvider>(parent, classInfo);
}

int TItemIDProvider::LiveCount()
{
    return LiveProviders;
}

std::uint32_t TItemIDProvider::GetID() const
{
    // Without an owner the own number stands in for the owner's id.
    if (FMode == ipmOwnerID && FOwner)
        return FOwner->GetID();
    if (FMode == ipmOwnerID || FMode == ipmOwnNumber)
        return THexUint::GetValue();
    return FSchema ? FSchema->DefaultID : 0;
}

bool TItemIDProvider::IsEqual(const IBlockValue& other) const
{
    if (const auto* reference = dynamic_cast<const IItemIDRefBase*>(&other))
        return reference->GetID() == GetID();
    return THexUint::IsEqual(other);
}

void TItemIDProvider::StoreID(std::uint32_t value)
{
    if (FMode == ipmOwnNumber || !FOwner) {
        THexUint::SetValue(value);
        return;
    }
    if (FMode == ipmOwnerID)
        FOwner->SetID(value, 0);
}

void TItemIDProvider::InvalidateOwnerID()
{
    if (!FOwner || FMode != ipmOwnerID)
        return;
    const TChangingOwnID changing(FState);
    FOwner->InvalidateID();
}

bool TItemIDProvider::SetID(std::uint32_t value)
{
    const TChangingOwnID changing(FState);
    const std::uint32_t current = GetID();
    const std::uint32_t defaultID = FSchema ? FSchema->DefaultID : 0;
    TValueRegister references;
    if (FState.test(ipsActive) && value != current && current != defaultID)
        CollectReferences(references, {});
    Qxminfo_ns::LogMessage(ProviderChangeLine, u"ItemIDProvider '%s' ID Changed (%u->%u)",
                           GetGenericText(nullptr), current, value);
    if (!references.empty())
        MoveReferences(references, current, defaultID);
    StoreID(value);
    if (!references.empty())
        MoveReferences(references, defaultID, value);
    return !references.empty();
}

void TItemIDProvider::SetIDEx(std::uint32_t value, bool notify)
{
    if (notify)
        SetID(value);
    else
        THexUint::SetValue(value);
}

void TItemIDProvider::SetNone()
{
    SetID(FSchema ? FSchema->NoneID : 0);
}

void TItemIDProvider::CollectReferences(TValueRegister& values, const TItemIDRefTest& test)
{
    if (!FState.test(ipsActive) || !FRegister)
        return;
    if (!test) {
        FRegister->CollectReferences(this, &values);
        return;
    }
    TValueRegister all;
    FRegister->CollectReferences(this, &all);
    for (IRegisteredValue* value : all) {
        if (auto* single = dynamic_cast<IItemID*>(value)) {
            if (test(*single->GetRefBase()))
                values.insert(value);
        } else if (auto* bits = dynamic_cast<IItemIDBits*>(value)) {
            if (test(*bits->GetRefBase()))
                bits->CollectIfReferences(this, values);
        }
    }
}

std::uint32_t TItemIDProvider::RandomID()
{
    const std::uint32_t current = GetID();
    const std::uint32_t minimum = FSchema->Minimum;
    const std::uint32_t maximum = FSchema->Maximum;
    if (maximum <= minimum)
        return minimum;
    std::uniform_int_distribution<std::uint32_t> below(0, maximum - minimum - 1);
    for (int draw = 0; draw < RandomDraws; ++draw) {
        const std::uint32_t value = minimum + below(RandomEngine());
        if (!FIDSpace->HasID(value))
            return value;
    }
    const std::uint32_t free = FIDSpace->GetHighestUniqueID(minimum, maximum);
    if (free >= minimum && free <= maximum && !FIDSpace->HasID(free))
        return free;
    Qxminfo_ns::LogMessage(ProviderChangeLine, u"ItemIDProvider '%s' no free ID, keeps ID (%u)",
                           GetGenericText(nullptr), current);
    return current;
}

std::uint32_t TItemIDProvider::NextID()
{
    const std::uint32_t current = GetID();
    if (!FSchema)
        return current;
    const std::int32_t kind = FSchema->Kind;
    const bool needsSpace = kind >= oikRandom && kind <= oikFirstFreeInRange;
    if (needsSpace && !FIDSpace) {
        Qxminfo_ns::LogMessage(ProviderChangeLine,
                               u"ItemIDProvider '%s' without ID space, keeps ID (%u)",
                               GetGenericText(nullptr), current);
        return current;
    }
    switch (kind) {
    case oikRandom:
        return RandomID();
    case oikSequential:
        FIDSpace->RecalcIDs(FSchema->Minimum);
        return GetID();
    case oikNextFree:
        return FIDSpace->GetLowestUniqueID(FSchema->Minimum);
    case oikFirstFreeInRange:
        return FIDSpace->GetHighestUniqueID(FSchema->Minimum, FSchema->Maximum);
    case oikGenerated: {
        if (!FSchema->Generator)
            return current;
        std::uint8_t flag = 0;
        return FSchema->Generator->Generate(FOwner, &flag);
    }
    default:
        return current;
    }
}

void TItemIDProvider::AllocateID()
{
    SetID(NextID());
    Activate();
}

void TItemIDProvider::Release()
{
    TValueRegister references;
    CollectReferences(references, {});
    const std::uint32_t id = GetID();
    for (IRegisteredValue* value : references) {
        if (auto* single = dynamic_cast<IItemID*>(value)) {
            IItemIDRefBase* reference = single->GetRefBase();
            if (reference->GetProvider(nullptr) == this)
                reference->SetID(ResetIDOf(*reference), true);
        } else if (auto* bits = dynamic_cast<IItemIDBits*>(value)) {
            const std::uint32_t bit = BitOfProviderID(*bits->GetRefBase(), id);
            if (bits->GetRefBase()->GetProvider(&bit) == this)
                bits->RemoveID(&id);
        }
    }
    InvalidateOwnerID();
    Deactivate();
    if (FSchema && FSchema->Kind == oikSequential)
        Renumber();
}

void TItemIDProvider::Renumber()
{
    if (!FRegister)
        return;
    TObjectsList listed;
    FRegister->ListProviders(FSchema, &listed);
    std::vector<IItemIDProvider*> providers;
    for (const TListObject& element : listed) {
        auto* provider = dynamic_cast<IItemIDProvider*>(element.GetObject<IQXMClass>());
        const auto* own = dynamic_cast<const TItemIDProvider*>(provider);
        if (!provider || (own && own->GetMode() == ipmOwnNumber) || !provider->IDPathMatch(this))
            continue;
        // Sequential ids are counted within one ID space: the providers of another one (the
        // mixers of another device) keep theirs, though no ID path tells them apart.
        if (FIDSpace && own && own->FIDSpace != FIDSpace)
            continue;
        providers.push_back(provider);
    }
    std::stable_sort(providers.begin(), providers.end(),
                     [](const IItemIDProvider* a, const IItemIDProvider* b) {
                         return a->GetIDValue() < b->GetIDValue();
                     });
    std::uint32_t counter = FSchema->Minimum;
    for (IItemIDProvider* provider : providers) {
        const std::uint32_t previous = provider->GetIDValue();
        const auto holder = std::find_if(
            providers.begin(), providers.end(),
            [counter](const IItemIDProvider* other) { return other->GetIDValue() == counter; });
        IItemIDProvider* pushed = holder == providers.end() ? nullptr : *holder;
        if (pushed == provider || pushed == this)
            pushed = nullptr;
        // The holder of the counter's value steps aside, then takes the value left free.
        if (pushed)
            pushed->SetIDValue(FSchema->NoneID);
        provider->SetIDValue(counter);
        ++counter;
        if (pushed)
            pushed->SetIDValue(previous);
    }
}

void TItemIDProvider::Activate()
{
    FState.set(ipsActive);
    if (FRegister)
        FRegister->NotifyChange(this);
}

void TItemIDProvider::Deactivate()
{
    FState.reset(ipsActive);
    InvalidateOwnerID();
}

void TItemIDProvider::ForceID(std::uint32_t value)
{
    const TChangingOwnID changing(FState);
    const std::uint32_t before = GetID();
    StoreID(value);
    Qxminfo_ns::LogMessage(ProviderForceLine, u"ItemIDProvider '%s' ID forced to ID (%u->%u)",
                           GetGenericText(nullptr), before, value);
}

bool TItemIDProvider::IsProviderOf(const IItemIDRefBase* reference) const
{
    if (!reference)
        return false;
    const std::uint32_t id = GetID();
    bool matches = false;
    if (dynamic_cast<const IItemID*>(reference->GetClassObject())) {
        matches = reference->GetID() == id;
    } else if (const auto* bits = dynamic_cast<const IItemIDBits*>(reference->GetClassObject())) {
        const std::uint32_t bit = id % 32;
        matches = bits->HasID(&bit);
    }
    return matches && IDPathMatch(reference);
}

bool TItemIDProvider::IDPathMatch(const IItemIDRefBase* reference) const
{
    if (!reference)
        return false;
    const IItemIDProvider* context = reference->GetContext();
    if (Qxminfo_ns::MsgFilterAbove(5))
        Qxminfo_ns::LogMessage(ProviderLifeLine, u"%s ItemID(%p) ItemID.Par(%p) ProviderPar(%p)",
                               u"TItemIDProvider::IDPathMatch", static_cast<const void*>(reference),
                               static_cast<const void*>(context),
                               static_cast<const void*>(FParent));
    return context == FParent || (context && context->IDPathMatch(this));
}

bool TItemIDProvider::IDPathMatch(const IItemIDProvider* other) const
{
    if (!other)
        return false;
    if (Qxminfo_ns::MsgFilterAbove(5))
        Qxminfo_ns::LogMessage(ProviderLifeLine, u"%s this(%p) Other(%p) ThisPar(%p), OtherPar(%p)",
                               u"TItemIDProvider::IDPathMatch",
                               static_cast<const void*>(static_cast<const IItemIDProvider*>(this)),
                               static_cast<const void*>(other), static_cast<const void*>(FParent),
                               static_cast<const void*>(other->GetParent()));
    return other == this || other->GetParent() == FParent
           || (FParent && FParent->IDPathMatch(other));
}

Platform::UString TItemIDProvider::GetGenericText(const IQXMClass* context) const
{
    const std::uint32_t id = GetID();
    if (FSchema && id == FSchema->DefaultID && FSchema->TextGetter) {
        auto* object = const_cast<IBlockObject*>(dynamic_cast<const IBlockObject*>(context));
        UString text = FSchema->TextGetter->GetText(id, object);
        if (!text.empty())
            return text;
    }
    if (const auto* edit = dynamic_cast<const IQXMEditObject*>(FOwner))
        return edit->GetLabel();
    return Format(u"%s.%d (generic)", FSchema && FSchema->Name ? FSchema->Name : u"",
                  static_cast<std::int32_t>(id));
}

IQXMPropertyManager* TItemIDProvider::GetPropertyManager() const
{
    return dynamic_cast<IQXMPropertyManager*>(FOwner);
}

void TItemIDProvider::ValidateReferences()
{
    TValueRegister references;
    CollectReferences(references, {});
    for (IRegisteredValue* value : references) {
        auto* validatable = dynamic_cast<IValidateData*>(value);
        if (!validatable)
            continue;
        // The result is thrown away; a bit set's fix writes no line, so one is written here.
        TQXMResultInfo result(nullptr);
        const std::int32_t code = validatable->Validate();
        const std::int32_t fixed = validatable->Fix(result, code);
        if (fixed == 1 && dynamic_cast<IItemIDBits*>(value))
            Qxminfo_ns::LogMessage(ProviderFixLine, u"%s", result.GetMessageText({}));
    }
}

Platform::UString TItemIDProvider::GetAsText(bool /*applicationMode*/)
{
    return GetGenericText(nullptr);
}

}  // namespace Bo_ns
