/*
 * Keeps a rule's 64-bit deny mask as two 32-bit halves and manages the rule's id. The owning mixer
 * is found from the rule's place, two levels below it: the id provider is set up from that mixer
 * at construction, and later queries walk up again. Reading and setting the mask index both halves
 * without a check, so construction and streaming each see to it that there are exactly two.
 */
#include "PGMRoutingRule.h"

#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The mask's halves: bits 0 to 31, then 32 to 63.
constexpr std::uint32_t DenyHalves = 2;

// Steps over the vector that lies between a rule and its mixer. A null object, a missing parent or
// a grandparent of another type gives null, since dynamic_cast passes null through.
IVirtualMixer* MixerAbove(const IBlockObject* object)
{
    const IBlockObject* parent = object ? object->GetParent() : nullptr;
    return dynamic_cast<IVirtualMixer*>(parent ? parent->GetParent() : nullptr);
}

IItemIDProvider* RuleMixerProvider(const IBlockObject* rule)
{
    auto* providing = dynamic_cast<IItemIDProviding*>(MixerAbove(rule));
    return providing ? providing->GetItemIDProvider() : nullptr;
}

// The parent is the holding vector itself, one level nearer than the mixer. Under another kind of
// parent the provider gets a null id space.
IIDSpace* RuleIDSpace(IBlockObject* parent)
{
    auto* vector = dynamic_cast<TBOBaseVector*>(parent);
    return vector ? vector->GetIDSpace() : nullptr;
}

}  // namespace

TPGMRoutingRule::TPGMRoutingRule(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , FDeny(this, DenyID, u"PGMRule", 0)
{
    FDeny.Resize(DenyHalves, 0);
    IQVProject* project = GetProject();
    // The mixer and the id space are looked up once, here, so the rule has to be built under the
    // vector that will hold it.
    FRuleIDProvider = std::make_unique<TItemIDProvider>(
        this, RuleMixerProvider(this), project ? project->AsIR() : nullptr,
        GetIDScheme(SchemeNumber), RuleIDSpace(parent));
    SetClassID(&ClassID_TPGMRoutingRule, TQXMVarParam());
    const ttyp mixerType(u"QV5_MIXER", static_cast<TQVObject*>(this),
                         static_cast<IQXMPropertyManager*>(nullptr));
    // Without the project's value types (a class used alone) the property is left out.
    if (mixerType.GetTypeCode() != Platform::VT_EMPTY) {
        TQXMPropertyInfoTypesEx info(u"MixerID", mixerType, tstor(&MixerIDByte(), 0, 8),
                                     taccReadWrite(), tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

TPGMRoutingRule::~TPGMRoutingRule()
{
    // The provider was given a pointer to this rule, so it goes first, while the other members
    // still exist.
    FRuleIDProvider.reset();
}

std::unique_ptr<IQXMClass> TPGMRoutingRule::Create(IBlockObject* parent,
                                                   TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TPGMRoutingRule>(parent);
}

void TPGMRoutingRule::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner braces end the values block before the mask is streamed, so the mask follows
        // the block instead of lying in it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
    }
    if ((filter->GetFlags() & bffValuesOnly) == 0) {
        IBlockObject* deny = &FDeny;
        (void)filter->DoIONamedBO(u"&PGMDeny", deny, DenyID);
    }
    // A stored mask of another length must not leave a half missing.
    if (FDeny.Size() != DenyHalves)
        FDeny.Resize(DenyHalves, 0);
}

bool TPGMRoutingRule::Assign(const IQXMClass& source)
{
    const auto* other = dynamic_cast<const TPGMRoutingRule*>(&source);
    if (!other)
        return false;
    auto* label = dynamic_cast<TBVarString2*>(GetLabelValue());
    const auto* otherLabel = dynamic_cast<const TBVarString2*>(other->GetLabelValue());
    if (label && otherLabel) {
        *label = *otherLabel;
        // The label belongs to the rule it sits in, so the owner is set again after the copy.
        label->SetOwner(this);
    }
    (void)FDeny.Assign(other->FDeny);
    return true;
}

void TPGMRoutingRule::SetDefaults()
{
    // Pairs with Reset, which releases the id taken here.
    FRuleIDProvider->AllocateID();
}

void TPGMRoutingRule::Reset()
{
    FRuleIDProvider->Release();
}

bool TPGMRoutingRule::SetPGMDeny(std::uint32_t low, std::uint32_t high)
{
    if (FDeny[0] == low && FDeny[1] == high)
        return false;
    // The undo record is taken before the halves change, so that it holds the old mask. With no
    // undo manager the mask still changes, only unrecorded.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Set", u"Talk attenuation", Platform::Format(u"%u", low));
    FDeny[0] = low;
    FDeny[1] = high;
    return true;
}

std::uint64_t TPGMRoutingRule::GetPGMDeny() const
{
    // The high half is widened first, since shifting a 32-bit value by 32 is undefined. Halves of
    // 5 (low) and 1 (high) give 0x100000005, which denies the buses of bits 0, 2 and 32.
    return static_cast<std::uint64_t>(FDeny[1]) << 32 | FDeny[0];
}

IVirtualMixer* TPGMRoutingRule::ParentMixer() const
{
    return MixerAbove(this);
}

std::uint8_t TPGMRoutingRule::GetMixerID() const
{
    IVirtualMixer* mixer = ParentMixer();
    return mixer ? static_cast<std::uint8_t>(mixer->AsBO()->GetID()) : NoMixer;
}

IVirtualMixer* TPGMRoutingRule::GetVirtualMixer()
{
    return ParentMixer();
}

}  // namespace Qvd_ns
