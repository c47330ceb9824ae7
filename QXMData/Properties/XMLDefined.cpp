/*
 * Turns an XML class definition into live properties in the object's property manager and keeps
 * them in step with it. A class name leads through SetClassName and LookupClassDef to a cached
 * definition, from which InitXMLProperties creates, keeps or moves out properties. A changed or
 * read value comes back to OnChanged, which asks for a rebuild by Reset; that waits while a hold
 * is open or a build runs, and otherwise ends in SetClassName again. The id sets in FData remember
 * which definitions passed their conditions, so they are cleared before conditions are tested
 * afresh. DoIO walks the same groups through a filter and may rebuild between them.
 */
#include "XMLDefined.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Properties/XMLDefdData.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <set>

namespace Bo_ns {

namespace {

constexpr std::uint32_t WarningFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning;
constexpr std::uint32_t DebugFlags = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug;

// Flags of XML-defined properties.
constexpr std::uint16_t xpfRebuildAfterRead = 0x0001;  // reading it asks for a rebuild
constexpr std::uint16_t xpfBitStorage = 0x0002;        // other properties keep bits in it

// Answers 0 until the formatter is ready, so the level tests in this code fail and no value text
// is built for a message. The acquire load comes before the use of the InfoFormatter pointer.
std::uint32_t MessageFilter()
{
    if (!Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        return 0;
    return Qxminfo_ns::InfoFormatter->GetMsgFilter();
}

// The user value is the TQXMXMLDefined pointer that the constructor or AddProperty stored as an
// integer. Both sides must name this same class, since a cast through an integer does not adjust
// for base classes.
void ChangingCallback(std::uintptr_t user,
                      IQXMProperty* property,
                      const TQXMPropertyData& oldValue,
                      const TQXMPropertyData& newValue,
                      std::int32_t phase)
{
    // The property does not ask the callback's answer.
    (void)reinterpret_cast<TQXMXMLDefined*>(user)->OnChanging(property, oldValue, newValue, phase);
}

void ChangedCallback(std::uintptr_t user,
                     IQXMProperty* property,
                     const TQXMPropertyData& oldValue,
                     const TQXMPropertyData& newValue,
                     std::int32_t phase)
{
    reinterpret_cast<TQXMXMLDefined*>(user)->OnChanged(property, oldValue, newValue, phase);
}

// Slot 1 is the text run before a change and slot 2 the one run after it. The answer is a
// reference, either to the shared empty text or into the property's own access descriptor, so it
// holds only as long as that descriptor does.
const Platform::UString& EventText(IQXMProperty* property, int which)
{
    static const Platform::UString none;
    const tacc* access = property ? property->GetInfo().GetAccess() : nullptr;
    const taccevents* events = access ? access->GetEvents() : nullptr;
    return events ? events->Texts[which] : none;
}

// False for a property that is a view on bits or on an object kept elsewhere. The group reads and
// writes use this to leave such views out of the stream.
bool HoldsOwnValue(const IQXMProperty& property)
{
    const tstor* storage = property.GetInfo().GetStorage();
    return !storage || storage->Kind == tskNone || storage->Kind == tskProperty;
}

Platform::UString ValueText(IQXMProperty& property)
{
    Platform::UString text;
    (void)property.GetValueText(text, nullptr);
    return text;
}

/// The mask of a field of width bits at shift in a member whose largest bit is largestBit.
std::uint32_t FieldMask(std::uint16_t width, std::uint16_t shift, std::uint16_t largestBit)
{
    // Shifting a 32-bit one by 32 is undefined, so a full 32-bit member gets its mask directly.
    // For largestBit 7 the shift gives 0x100 - 1 = 0xFF.
    const std::uint32_t all = largestBit >= 31 ? 0xFFFFFFFFu : (1u << (largestBit + 1)) - 1;
    // A field as wide as the member or wider takes every bit, which also keeps the shift below 32.
    // Width 3 gives 0x7, while width 8 in an 8-bit member gives 0xFF.
    const std::uint32_t mask = width > largestBit ? all : (1u << width) - 1;
    // Bits pushed past the member are cut off: width 3 at shift 6 in an 8-bit member is 0x1C0, cut
    // to 0xC0. A shift above 31 would be undefined and yields an empty mask.
    return shift > 31 ? 0 : (mask << shift) & all;
}

/// A restorer of a flag.
class TFlagScope
{
public:
    // Puts back the value found, not false, so a nested scope leaves the flag set for the outer
    // one. The flag is held by reference and must outlive the scope.
    explicit TFlagScope(bool& flag)
        : FFlag(flag)
        , FOld(flag)
    {
        FFlag = true;
    }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;
    ~TFlagScope() { FFlag = FOld; }

private:
    bool& FFlag;
    bool FOld;
};

}  // namespace

// Both callbacks get this object's address, which stays right because the class can be neither
// copied nor assigned.
TQXMXMLDefined::TQXMXMLDefined()
    : FAccess(&ChangingCallback,
              reinterpret_cast<std::uintptr_t>(this),
              &ChangedCallback,
              reinterpret_cast<std::uintptr_t>(this))
    , FData(std::make_unique<TQXMXMLDefdData>(this))
{}

// Defined here, where TQXMXMLDefdData is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
TQXMXMLDefined::~TQXMXMLDefined() = default;

const TXMLClassDef* TQXMXMLDefined::GetClassDef() const
{
    return FData->GetClassDef();
}

Platform::UString TQXMXMLDefined::GetClassName(bool shortName) const
{
    const Platform::UString& name = FData->GetClassDefName().GetText();
    if (!shortName)
        return name;
    // Cuts at the first dot only: "A.B.C" becomes "B.C", and a name without a dot comes back
    // whole.
    const std::size_t dot = name.find(u'.');
    return dot == Platform::UString::npos ? name : name.substr(dot + 1);
}

void TQXMXMLDefined::ReapplyClass()
{
    // SetClassName takes its own copy before it changes the name.
    (void)SetClassName(FData->GetClassDefName().GetText());
}

Platform::UString TQXMXMLDefined::GetTextHook()
{
    return {};
}

const TXMLPropGroup* TQXMXMLDefined::FindGroup(std::uint16_t groupID) const
{
    const TXMLClassDef* definition = GetClassDef();
    if (!definition)
        return nullptr;
    return definition->FindGroup(groupID);
}

Platform::UString TQXMXMLDefined::GetListElemName(std::uint16_t groupID)
{
    const TXMLPropGroup* group = FindGroup(groupID);
    return group ? group->ElemName : Platform::UString();
}

// Builds an element from the group's ElemClass alone, with no definition behind it, so it gets no
// UniqueID tag and no event texts. The caller sets the index. Null means there is no manager or
// the manager created nothing.
IQXMProperty* TQXMXMLDefined::CreateListElement(const TXMLPropGroup& group,
                                                Platform::UStringView name)
{
    IQXMPropertyManager* manager = GetPropertyManager();
    if (!manager)
        return nullptr;
    const ttyp type(group.ElemClass, GetExpressionObject(),
                    static_cast<IQXMPropertyManager*>(nullptr));
    TQXMPropertyInfoTypesEx info(name, type, tstor(tskProperty), FAccess, &tpresDefault());
    return manager->CreateProperty(info, group.ID, false);
}

IQXMProperty* TQXMXMLDefined::AddListProperty(std::uint16_t groupID, Platform::UStringView name)
{
    const TXMLPropGroup* group = FindGroup(groupID);
    IQXMPropertyManager* manager = GetPropertyManager();
    if (!group || !group->IsList() || !manager)
        return nullptr;
    if (manager->GetGroupIndex(group->Name) < 0)
        (void)manager->SetGroupIndex(group->Name, group->ID);
    // The group's full count: after CH0 to CH2 the new element is CH3.
    std::int32_t index = manager->CountProperties(group->Name);
    // A negative count is taken as an empty group, so the first element gets index 0.
    if (index < 0)
        index = 0;
    // A given name replaces only the name; the index still comes from the count.
    const Platform::UString elementName =
        name.empty() ? Platform::Format(u"%s%i", group->ElemName, index) : Platform::UString(name);
    IQXMProperty* property = CreateListElement(*group, elementName);
    if (property)
        property->SetIndex(static_cast<std::uint16_t>(index));
    return property;
}

bool TQXMXMLDefined::RemoveListProperty(std::uint16_t groupID, Platform::UStringView name)
{
    const TXMLPropGroup* group = FindGroup(groupID);
    IQXMPropertyManager* manager = GetPropertyManager();
    if (!group || !group->IsList() || !manager)
        return false;
    return manager->RemovePropertyByName(name);
}

// Rebuilds the list from nothing: the old elements and their values go even when the count stays
// the same. With ElemName CH and count 3 the new ones are CH0, CH1 and CH2. The group is
// registered again after its deletion, so it exists even for count 0.
std::int32_t TQXMXMLDefined::SetListCount(std::uint16_t groupID, std::uint32_t count)
{
    const TXMLPropGroup* group = FindGroup(groupID);
    IQXMPropertyManager* manager = GetPropertyManager();
    if (!group || !group->IsList() || !manager)
        return -1;
    (void)manager->DeleteGroup(group->Name);
    (void)manager->SetGroupIndex(group->Name, group->ID);
    for (std::uint32_t i = 0; i < count; ++i) {
        IQXMProperty* property =
            CreateListElement(*group, Platform::Format(u"%s%u", group->ElemName, i));
        if (property)
            property->SetIndex(static_cast<std::uint16_t>(i));
    }
    return static_cast<std::int32_t>(count);
}

// False hands the text on to the expression parser. An override that answers true has dealt with
// the text itself, and the parser is then skipped.
bool TQXMXMLDefined::OnPropertyEvent(IQXMProperty* /*property*/,
                                     std::int32_t /*event*/,
                                     Platform::UStringView /*text*/,
                                     const TQXMPropertyData& /*oldValue*/,
                                     const TQXMPropertyData& /*newValue*/)
{
    return false;
}

Platform::UString TQXMXMLDefined::GetPropertyXMLClassType(Platform::UStringView defaultType)
{
    const Platform::UString& type = FData->GetPropertyXMLClassType().GetText();
    return type.empty() ? Platform::UString(defaultType) : type;
}

// A cast across to an interface this class does not derive from itself. It gives null unless the
// complete object also implements IQXMClass.
IQXMClass* TQXMXMLDefined::GetExpressionObject()
{
    return dynamic_cast<IQXMClass*>(this);
}

// Used for the AfterInit text, where there is no change to report, so the same empty value stands
// for both old and new.
void TQXMXMLDefined::RunEventText(IQXMProperty* property,
                                  std::int32_t event,
                                  Platform::UStringView text)
{
    if (text.empty())
        return;
    const TQXMPropertyData empty;
    if (!OnPropertyEvent(property, event, text, empty, empty))
        (void)Qxmparser::ParseAndEvaluateText(text, GetExpressionObject());
}

// Acts in phase 1 only. The hook is asked first and its true counts as 1; otherwise the parser's
// success decides between 1 and 0. No text also gives 0, so 0 does not by itself mean that an
// expression failed.
std::int32_t TQXMXMLDefined::OnChanging(IQXMProperty* property,
                                        const TQXMPropertyData& oldValue,
                                        const TQXMPropertyData& newValue,
                                        std::int32_t phase)
{
    if (phase != 1)
        return 0;
    const Platform::UString& text = EventText(property, 1);
    if (text.empty())
        return 0;
    if (OnPropertyEvent(property, xpeBeforeChange, text, oldValue, newValue))
        return 1;
    return Qxmparser::ParseAndEvaluateText(text, GetExpressionObject()) ? 1 : 0;
}

// Phase 2 follows a write and runs the event text, then the notification, then the rebuild, so
// conditions tested in the rebuild see what the text has set. The value-read phase runs no text
// and goes straight to the rebuild.
void TQXMXMLDefined::OnChanged(IQXMProperty* property,
                               const TQXMPropertyData& oldValue,
                               const TQXMPropertyData& newValue,
                               std::int32_t phase)
{
    if (phase == 2) {
        // Taken as a copy, unlike in OnChanging, so the text does not depend on the property's
        // descriptor while the expression runs.
        const Platform::UString text = EventText(property, 2);
        if (!text.empty() && !OnPropertyEvent(property, xpeAfterChange, text, oldValue, newValue))
            (void)Qxmparser::ParseAndEvaluateText(text, GetExpressionObject());
        (void)OnPropertyChanged(property, xpeAfterChange);
        // This part's own Reset, never the virtual one: a class that is a block object as
        // well overrides that name with the release before its deletion.
        TQXMXMLDefined::Reset();
    } else if (phase == xpcValueRead) {
        // SuppressRebuild holds back only rebuilds caused by reading; a write in phase 2 rebuilds
        // regardless of it.
        if (!FData->GetSuppressRebuild())
            TQXMXMLDefined::Reset();
    }
}

// Holds nest. With two holds and a Reset between them, the first release only lowers the count to
// 1 and the second runs the rebuild. However many Resets were asked meanwhile, one runs, and a
// release without a hold leaves the count at 0.
void TQXMXMLDefined::ReleaseRebuild()
{
    if (FHolds > 0)
        --FHolds;
    if (FHolds > 0 || !FHeldReset)
        return;
    // Cleared before the call, so that a Reset asked under a later hold is noted anew.
    FHeldReset = false;
    TQXMXMLDefined::Reset();
}

// Looks up by the upper-case name, the same form in which SetClassName stores the ClassDefName.
bool TQXMXMLDefined::HasClassDefinition(Platform::UStringView name)
{
    IQXMXMLDefinitionProvider* provider = GetXMLDefinitionProvider();
    const TGlobalDefBuffer* definitions = provider ? provider->GetXMLClasses() : nullptr;
    return definitions && definitions->find(Platform::UpperCase(name)) != definitions->end();
}

void TQXMXMLDefined::Reset()
{
    // Set before either wait, so the need survives even when the rebuild is put off. SetClassName
    // then builds although the name is unchanged.
    FData->SetNeedsRebuild(true);
    if (FHolds > 0) {
        FHeldReset = true;
        return;
    }
    // A change made while the set is built (an AfterInit text) is taken up when the run ends.
    if (FBuilding) {
        FResetAsked = true;
        return;
    }
    // Without this, BuildXMLProperties would take the earlier decision for each id from the sets
    // and not test its condition again.
    FData->ClearIDs();
    Reapply();
}

// Compares without regard to case and builds only for a new class that was found or for a pending
// rebuild. Calling it with the current name is therefore cheap, and is how Reapply carries out a
// rebuild. It answers 1 even when no definition was found.
std::int32_t TQXMXMLDefined::SetClassName(Platform::UStringView name)
{
    const Platform::UString& current = FData->GetClassDefName().GetText();
    // The name is upper case already when it is the current one, as after every value read.
    const bool changed = name != current && Platform::UpperCase(name) != current;
    if (changed) {
        const Platform::UString upper = Platform::UpperCase(name);
        (void)FData->GetClassDefName().SetText(upper);
        // LookupClassDef without force stops at a cached definition, so the old one has to go
        // first.
        FData->SetClassDef(nullptr);
        (void)LookupClassDef(false);
    }
    if ((changed && FData->GetClassDef()) || FData->GetNeedsRebuild()) {
        // Cleared before the build, not after it: an AfterInit text may call Reset during the
        // build, and that request has to stay set.
        FData->SetNeedsRebuild(false);
        InitXMLProperties(BuildKeyedGroups());
    }
    return 1;
}

void TQXMXMLDefined::Reapply()
{
    ReapplyClass();
}

bool TQXMXMLDefined::BuildKeyedGroups()
{
    return true;
}

// The id sets are cleared even when the cached definition is kept. The cached pointer leads into
// the provider's own map, so that entry must outlive its use here. Without a provider the cached
// definition stays as it is; a failed search stores null.
bool TQXMXMLDefined::LookupClassDef(bool force)
{
    FData->ClearIDs();
    if (!force && FData->GetClassDef())
        return false;
    IQXMXMLDefinitionProvider* provider = GetXMLDefinitionProvider();
    if (!provider)
        return false;
    const Platform::UString& name = FData->GetClassDefName().GetText();
    const TGlobalDefBuffer* definitions = provider->GetXMLClasses();
    const TXMLClassDef* found = nullptr;
    if (definitions) {
        const auto entry = definitions->find(name);
        if (entry != definitions->end())
            found = &entry->second;
    }
    if (!found)
        Qxminfo_ns::LogMessage(WarningFlags, u"No XML class definition for '%s'", name);
    FData->SetClassDef(found);
    return found != nullptr;
}

// Creates one property, either with its own value or as a view on bits of another property. For a
// view, the property named by Storage must exist already, so the order of definitions matters: the
// holder comes first.
IQXMProperty* TQXMXMLDefined::AddProperty(std::uint16_t groupID, const TXMLPropDef& definition)
{
    IQXMPropertyManager* manager = GetPropertyManager();
    if (!manager)
        return nullptr;
    const ttyp type(definition.DataType, GetExpressionObject(), definition.SourceElement);
    tstor storage(tskProperty);
    if (definition.HasStorage()) {
        IQXMProperty* holder = manager->FindProperty(definition.Storage, false);
        // The type of the value now held decides, and the declared type serves only while that
        // value is empty. A missing holder gives VT_EMPTY and ends in the default case, so the
        // other cases can use holder and value without a test.
        const Platform::VARTYPE code = !holder ? Platform::VT_EMPTY
                                       : holder->GetCachedValue().GetVarType() != Platform::VT_EMPTY
                                           ? holder->GetCachedValue().GetVarType()
                                       : holder->GetInfo().GetType()
                                           ? holder->GetInfo().GetType()->GetTypeCode()
                                           : Platform::VT_EMPTY;
        TQXMPropertyData* value = holder ? &holder->GetCachedValue() : nullptr;
        const auto shift = static_cast<std::int16_t>(definition.Offset);
        std::uint16_t largestBit = 31;
        switch (code) {
        case Platform::VT_UI1:
            // The view points straight into the holder's payload and copies nothing. It is valid
            // only while the holder lives, which is why BuildXMLProperties removes views together
            // with their holders.
            storage = tstor(static_cast<std::uint8_t*>(value->GetPayloadAddress()), shift,
                            definition.Size);
            largestBit = 7;
            break;
        case Platform::VT_UI2:
            storage = tstor(static_cast<std::uint16_t*>(value->GetPayloadAddress()), shift,
                            definition.Size);
            largestBit = 15;
            break;
        case Platform::VT_UI4:
            storage = tstor(static_cast<std::uint32_t*>(value->GetPayloadAddress()), shift,
                            definition.Size);
            break;
        case Platform::VT_USERDEFINED:
            // The bits lie in the object the value refers to, not in the payload. Shift and width
            // are set by hand here, and the mask is cut at 32 bits.
            storage = tstor(value->AsObject());
            storage.Shift = shift;
            storage.Width = definition.Size;
            break;
        default:
            // Decided here: a Storage that names no property able to hold bits skips the
            // definition.
            Qxminfo_ns::LogMessage(WarningFlags,
                                   u"XMLDefd/AddProp -> Storage '%s' of '%s' names no property",
                                   definition.Storage, definition.Name);
            return nullptr;
        }
        // For Size 4 at Offset 4 in a VT_UI1 holder, FieldMask gives 0xF << 4 = 0xF0.
        storage.Mask = FieldMask(definition.Size, definition.Offset, largestBit);
        // Marks the holder so that ReadGroup refreshes the manager's values once the holder has
        // been read. The holder's own definition flags were set at its creation, so they do not
        // overwrite this bit.
        holder->SetFlags(static_cast<std::uint16_t>(holder->GetFlags() | xpfBitStorage));
    }
    if (type.GetTypeCode() == Platform::VT_USERDEFINED && type.GetClassInfo()
        && type.GetClassInfo()->GetClassID() == &ClassID_TQXMXMLDefdData)
        Qxminfo_ns::LogMessage(DebugFlags,
                               u"XMLDefd/AddProp -> USERDEFINED PClsInfo: 0x%p, Class: %s",
                               static_cast<const void*>(type.GetClassInfo()), definition.Name);
    IQXMProperty* property = nullptr;
    // Event texts belong to an access descriptor, so a property that has some needs its own. The
    // others share FAccess, which carries the same callbacks and no texts.
    if (definition.HasEventText()) {
        tacc access(&ChangingCallback, reinterpret_cast<std::uintptr_t>(this), &ChangedCallback,
                    reinterpret_cast<std::uintptr_t>(this));
        access.SetEventTexts(definition.AfterInit, definition.BeforeChange, definition.AfterChange);
        TQXMPropertyInfoTypesEx info(definition.Name, type, storage, access, &tpresDefault());
        property = manager->CreateProperty(info, groupID, true);
    } else {
        TQXMPropertyInfoTypesEx info(definition.Name, type, storage, &FAccess, &tpresDefault());
        property = manager->CreateProperty(info, groupID, true);
    }
    if (!property)
        return nullptr;
    if (MessageFilter() > 4)
        Qxminfo_ns::LogMessage(DebugFlags, u"XMLDEFINED Added Property '%s'", definition.Name);
    property->SetIndex(definition.Index);
    property->SetTag(definition.UniqueID);
    property->SetFlags(definition.Flags);
    // Runs last, when index, tag and flags are in place. A value changed by the text leads to
    // Reset, which during a build only notes the request.
    RunEventText(property, xpeAfterInit, definition.AfterInit);
    return property;
}

// Only the outermost call takes up noted Resets. Each round goes through Reset and SetClassName
// back into this method, which then builds once and returns, so rounds do not nest.
void TQXMXMLDefined::InitXMLProperties(bool keyedGroups)
{
    const bool outermost = !FBuilding && !FTakingUpResets;
    if (outermost)
        FResetAsked = false;
    BuildXMLProperties(keyedGroups);
    if (!outermost)
        return;
    // The Resets that AfterInit texts asked for run now, so conditions see the values they
    // set; each may create properties whose own texts ask again. Texts that keep changing
    // each other stop after a few rounds, with the rebuild left pending.
    constexpr int maxRounds = 16;
    const TFlagScope takingUp(FTakingUpResets);
    for (int round = 0; FResetAsked && round < maxRounds; ++round) {
        FResetAsked = false;
        TQXMXMLDefined::Reset();
    }
    // Drops just the local request. If the rounds ran out, NeedsRebuild is still set from the last
    // Reset, so the next SetClassName builds again.
    FResetAsked = false;
}

// Brings the manager's properties in line with the cached definition. It drops groups that
// changed, tests each definition's condition, moves out what is no longer wanted, creates what is
// missing, and finally removes views whose memory is going. Properties kept throughout are left
// untouched, values included.
void TQXMXMLDefined::BuildXMLProperties(bool keyedGroups)
{
    IQXMPropertyManager* manager = GetPropertyManager();
    if (!manager)
        return;
    const TXMLClassDef* applying = FData->GetClassDef();
    // Every one of these tests has to hold. An element added by AddListProperty, for example,
    // changes the count and forces a full run. A null definition also runs in full, so that the
    // groups of the former class are removed.
    if (applying && applying == FApplied && !FAppliedConditional && FAppliedComplete
        && keyedGroups == FAppliedKeyed && manager->CountProperties(u"") == FAppliedCount)
        return;
    const TFlagScope building(FBuilding);
    bool complete = true;
    // Collects what this run removes; they go with it.
    TQXMPropertyManager removed(nullptr);
    // The properties of groups the definition lacks: they hand no value on.
    TQXMPropertyManager deleted(nullptr);
    // Guards against moving a property twice. The lists taken earlier still name moved properties,
    // so searches in them must check this set.
    std::set<IQXMProperty*> moved;
    // Where the removed properties kept their values: bit fields there go with them.
    std::set<const void*> gone;
    const auto moveTo = [&](TQXMPropertyManager& target, IQXMProperty* property,
                            Platform::UStringView groupName) {
        if (!moved.insert(property).second)
            return;
        TQXMPropertyData& value = property->GetCachedValue();
        // The addresses are noted before the move and serve only as keys for comparison. An object
        // value adds the object's address as well, because views of kind tskObject point there.
        gone.insert(value.GetPayloadAddress());
        if (value.GetVarType() == Platform::VT_USERDEFINED && value.AsObject())
            gone.insert(value.AsObject());
        (void)MovePropertyToManager(&target, property, groupName);
    };
    const auto moveAway = [&](IQXMProperty* property, Platform::UStringView groupName) {
        moveTo(removed, property, groupName);
    };
    // Members are moved out before the group is deleted, so they stay alive until this run ends
    // and pointers to them in the sets remain usable.
    const auto removeGroup = [&](const Platform::UString& groupName) {
        if (manager->GetGroupIndex(groupName) < 0)
            return;
        TObjectsList members(u"XMLDefdGroup", nullptr);
        manager->ListGroupProperties(members, groupName);
        for (const TListObject& element : members) {
            if (auto* property = element.GetObject<IQXMProperty>())
                moveTo(deleted, property, groupName);
        }
        (void)manager->DeleteGroup(groupName);
    };
    const TXMLClassDef* definition = FData->GetClassDef();
    if (FApplied) {
        for (const auto& [id, group] : FApplied->Groups) {
            const TXMLPropGroup* now = definition ? definition->FindGroup(id) : nullptr;
            // A group that differs in any way from the one applied last is removed whole and built
            // anew, without handing values on. This reads FApplied, so the former definition must
            // still exist at this point.
            if (!now || !(*now == group))
                removeGroup(group.Name);
        }
    }
    std::set<std::uint32_t>& included = FData->GetIncludedIDs().Members();
    std::set<std::uint32_t>& excluded = FData->GetExcludedIDs().Members();
    if (definition) {
        for (const auto& [id, group] : definition->Groups) {
            // A keyed run builds each group but 0, and a run without the flag only group 0.
            if (keyedGroups ? id == 0 : id != 0)
                continue;
            TObjectsList existing(u"XMLDefdGroup", nullptr);
            if (manager->GetGroupIndex(group.Name) >= 0)
                manager->ListGroupProperties(existing, group.Name);
            const auto find = [&](std::uint32_t uniqueID) -> IQXMProperty* {
                for (const TListObject& element : existing) {
                    auto* property = element.GetObject<IQXMProperty>();
                    if (property && static_cast<std::uint32_t>(element.GetID()) == uniqueID
                        && moved.count(property) == 0)
                        return property;
                }
                return nullptr;
            };
            std::vector<const TXMLPropDef*> noted;
            for (const TXMLPropDef& property : group.Properties) {
                const std::uint32_t u = property.UniqueID;
                // A refusal is remembered first of all, then an earlier acceptance, and only an
                // undecided id has its condition evaluated. An id accepted in one build is thus
                // not tested again until ClearIDs. Group 0 ignores conditions.
                const bool wanted =
                    excluded.count(u) == 0
                    && (id == 0 || included.count(u) != 0 || !property.HasCondition()
                        || EvaluateCondition(property.Condition));
                IQXMProperty* present = find(u);
                if (!wanted) {
                    excluded.insert(u);
                    if (present)
                        moveAway(present, group.Name);
                    continue;
                }
                if (id != 0)
                    included.insert(u);
                // Only noted here and created after the loop. By then the conditions of the whole
                // group are decided before any AfterInit text can change a value, and the
                // properties they replace have been moved out.
                if (!present)
                    noted.push_back(&property);
            }
            // Takes out properties whose id no definition has accepted. Lists are exempt because
            // their elements come from CreateListElement and not from definitions.
            if (!group.IsList() && id != 0) {
                for (const TListObject& element : existing) {
                    auto* property = element.GetObject<IQXMProperty>();
                    if (property
                        && included.count(static_cast<std::uint32_t>(element.GetID())) == 0)
                        moveAway(property, group.Name);
                }
            }
            // A list is registered even when it has nothing to create, so that it exists while
            // empty.
            if (noted.empty() && !group.IsList())
                continue;
            (void)manager->SetGroupIndex(group.Name, id);
            for (const TXMLPropDef* property : noted) {
                IQXMProperty* created = AddProperty(id, *property);
                // Keeps the shortcut at the top from skipping the next build, which may succeed
                // once the missing Storage property exists.
                if (!created)
                    complete = false;
                // Lets a value survive a switch between definitions of the same name. If two
                // definitions named Mode have opposite conditions, the one that goes hands its
                // value to the one that comes. Properties in the deleted manager are not searched.
                IQXMProperty* before =
                    created ? removed.FindProperty(property->Name, false) : nullptr;
                TQXMPropertyData value;
                if (before && before->ReadValue(value, true) == 1) {
                    value.SetFlags(pdfQuiet, true);
                    (void)created->SetValue(value);
                }
            }
        }
    }
    // A property whose bits lay in a removed one would read freed memory.
    for (bool more = !gone.empty(); more;) {
        more = false;
        TObjectsList all(u"XMLDefdAll", nullptr);
        manager->ListProperties(all, false, u"");
        for (const TListObject& element : all) {
            auto* property = element.GetObject<IQXMProperty>();
            const tstor* storage = property ? property->GetInfo().GetStorage() : nullptr;
            const bool bits = storage
                              && (storage->Kind == tskBits8 || storage->Kind == tskBits16
                                  || storage->Kind == tskBits32 || storage->Kind == tskObject);
            if (bits && moved.count(property) == 0 && gone.count(storage->GetAddress()) != 0) {
                moveTo(deleted, property, u"");
                more = true;
                // A view taken out here is missing from the set, so the next build must run in
                // full to create it again.
                complete = false;
            }
        }
    }
    FApplied = definition;
    FAppliedConditional = false;
    if (definition) {
        // Looks at all groups, also those this run passed over, so one condition anywhere rules
        // the shortcut out.
        for (const auto& [id, group] : definition->Groups) {
            for (const TXMLPropDef& property : group.Properties)
                FAppliedConditional = FAppliedConditional || property.HasCondition();
        }
    }
    FAppliedComplete = complete;
    FAppliedKeyed = keyedGroups;
    // Counted last, after all creating and removing, because the next build compares against the
    // finished state.
    FAppliedCount = manager->CountProperties(u"");
}

// Handles the groups other than 0 that are to be written. Inline groups go directly into the
// current block; the others get a block of their own with the group id and are passed over without
// an owner. Clearing values only reapplies the class.
void TQXMXMLDefined::DoIO(TBlockFilter*& filter, IBlockObject* owner)
{
    if (!filter || filter->GetFilterKind() == fkAnalyseFilter)
        return;
    const int state = filter->GetIOState();
    if (state == ioClearValues) {
        Reapply();
        return;
    }
    if (state != ioRead && state != ioWrite)
        return;
    const bool reading = state == ioRead;
    if (reading && filter->PeekBlockID() == 0xFFFF)
        filter->SkipBlock(0xFFFF, true);
    // Every id done is marked, whatever its size: a group that asks for a rebuild is read
    // once.
    std::set<std::uint16_t> done;
    // A rebuild during reading may change the definition, so the walk starts over with the
    // definition fetched again. The done set lives outside the loop and keeps finished groups from
    // being read twice.
    bool again = true;
    while (again) {
        again = false;
        const TXMLClassDef* definition = GetClassDef();
        if (!definition)
            return;
        for (const auto& [id, group] : definition->Groups) {
            if (id == 0 || group.IsNotWritten() || done.count(id) != 0)
                continue;
            if (!group.IsInline() && !owner)
                continue;
            // A group whose block is not found is not marked as done, so a restart after a rebuild
            // looks for it again.
            if (reading && !group.IsInline() && !filter->SeekToBlock(id))
                continue;
            std::int32_t answer = 0;
            if (group.IsInline()) {
                answer = DoGroupIO(filter, group);
            } else {
                // The owner is the current object only while its group is handled. The former one
                // is put back before EndIO and once more after it, so whatever EndIO leaves there
                // does not reach the next group.
                IBlockObject* saved = filter->GetCurrentObject();
                owner->BeginIO(filter, group.Name.c_str(), id, 0, -1, false);
                filter->SetCurrentObject(owner);
                answer = DoGroupIO(filter, group);
                filter->SetCurrentObject(saved);
                owner->EndIO(filter);
                filter->SetCurrentObject(saved);
            }
            done.insert(id);
            if (reading && (answer & 0x1) != 0) {
                Reapply();
                again = true;
                break;  // the definition's groups may have changed
            }
        }
    }
}

// Writing treats lists and plain groups alike, going by position until the manager has no further
// property. It answers 0, since only reading can ask for a rebuild.
std::int32_t TQXMXMLDefined::DoGroupIO(TBlockFilter*& filter, const TXMLPropGroup& group)
{
    if (filter->GetResult() == frEndOfBlock)
        return 0;
    if (filter->GetIOState() == ioRead)
        return group.IsList() ? ReadListGroup(filter, group) : ReadGroup(filter, group);
    IQXMPropertyManager* manager = GetPropertyManager();
    if (!manager)
        return 0;
    for (std::int32_t position = 0;; ++position) {
        IQXMProperty* property = manager->GetPropertyAt(position, group.ID);
        if (!property)
            break;
        // A bit view is stored in its holder; the read skips it as well.
        if (HoldsOwnValue(*property))
            (void)filter->DoIOProperty(*property);
        if (MessageFilter() > 5)
            Qxminfo_ns::LogMessage(DebugFlags, u"XMLDEFINED Write Property(%s) Index(%u) Value(%s)",
                                   property->GetInfo().GetName(),
                                   static_cast<unsigned>(property->GetIndex()),
                                   ValueText(*property));
    }
    return 0;
}

// Fetches each property by position and keeps no list, because OnChanged may rebuild the set
// between two reads. Properties that the rebuild puts at later positions are then read in the same
// loop. Reading stops at the first result other than frOk.
std::int32_t TQXMXMLDefined::ReadGroup(TBlockFilter*& filter, const TXMLPropGroup& group)
{
    IQXMPropertyManager* manager = GetPropertyManager();
    if (!manager)
        return 0;
    (void)manager->SetGroupIndex(group.Name, group.ID);
    std::int32_t answer = 0;
    for (std::int32_t position = 0; filter->GetResult() == frOk; ++position) {
        IQXMProperty* property = manager->GetPropertyAt(position, group.ID);
        if (!property)
            break;
        if (HoldsOwnValue(*property))
            (void)filter->DoIOProperty(*property);
        // Views on this property skip the stream, so they take their new bits from the refresh.
        if ((property->GetFlags() & xpfBitStorage) != 0)
            manager->RefreshValues();
        // Collected before OnChanged, as the property may no longer exist after that call.
        if ((property->GetFlags() & xpfRebuildAfterRead) != 0)
            answer |= 0x1;
        // Logged before the rebuild, which may remove the property.
        if (MessageFilter() > 4)
            Qxminfo_ns::LogMessage(DebugFlags, u"XMLDEFINED Read Property(%s) Index(%u) Value(%s)",
                                   property->GetInfo().GetName(),
                                   static_cast<unsigned>(property->GetIndex()),
                                   ValueText(*property));
        const TQXMPropertyData empty;
        // A copy, so the value handed to OnChanged does not depend on the property it came from.
        const TQXMPropertyData value(property->GetCachedValue());
        OnChanged(property, empty, value, xpcValueRead);
    }
    return answer;
}

// The number of elements is not known beforehand, so one is created, read, and taken away again if
// it turns out to be past the end. With three stored values CH0 to CH2 stay, and CH3 meets the end
// and is removed. Elements from before the read are dropped first.
std::int32_t TQXMXMLDefined::ReadListGroup(TBlockFilter*& filter, const TXMLPropGroup& group)
{
    IQXMPropertyManager* manager = GetPropertyManager();
    if (!manager)
        return 0;
    (void)manager->DeleteGroup(group.Name);
    (void)manager->SetGroupIndex(group.Name, group.ID);
    filter->BeginList();
    for (std::uint32_t i = 0;; ++i) {
        IQXMProperty* property =
            CreateListElement(group, Platform::Format(u"%s%u", group.ElemName, i));
        if (!property)
            break;
        property->SetIndex(static_cast<std::uint16_t>(i));
        const std::int64_t before = filter->GetBlockBytesLeft();
        const TFilterResult result = filter->DoIOProperty(*property);
        // Stops a loop that would otherwise create elements without end when reading uses no
        // bytes. A negative number of bytes left switches this test off.
        const bool nothingRead = before >= 0 && filter->GetBlockBytesLeft() == before;
        // The element that met the end of the list, failed, or took nothing is not one.
        if (result == frEndOfList || result > frWarning || nothingRead) {
            (void)manager->RemoveProperty(property);
            break;
        }
        if (MessageFilter() > 4)
            Qxminfo_ns::LogMessage(DebugFlags, u"XMLDEFINED Read Property(%s) Index(%u) Value(%s)",
                                   property->GetInfo().GetName(),
                                   static_cast<unsigned>(property->GetIndex()),
                                   ValueText(*property));
        // A result up to frWarning other than frOk and the end of the list keeps the element just
        // read but ends the list there.
        if (result != frOk)
            break;
    }
    return 0;
}

}  // namespace Bo_ns
