/*
 * Keeps a key list of at most one key together with the properties that belong to its carrier. The
 * constructor sets up the provider and then registers the properties, which DoIOObject streams by
 * name ahead of the key list. Every insertion and deletion made here goes through InsertKey or
 * DeleteKey, which save the list for undo before changing it. Lookups cast the list's elements to
 * IKey, so an element of another class counts as no key.
 */
#include "VirtualKeysCarrier.h"

#include <Platform/Base/VarType.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t XMLClassName[] = u"TVirtualKeysCarrier";
constexpr char16_t MixerIDName[] = u"MixerID";
constexpr char16_t TriggerLogicIDName[] = u"TriggerLogicID";
constexpr char16_t AccessGroupName[] = u"AccessGroup";
constexpr char16_t KeysProviderIDName[] = u"KeysProviderID";
constexpr std::uint32_t KeyID = 1;
constexpr std::int32_t LogicRegisterKind = 1;
constexpr std::int32_t TriggerLogicParameter = 2;

}  // namespace

TVirtualKeysCarrier::TVirtualKeysCarrier(IBlockObject* parent, std::uint8_t id)
    : TKeyCarrier(parent, id, OptionClassElemName, XMLClassName)
{
    SetClassID(&ClassID_TVirtualKeysCarrier, TQXMVarParam());
    // The provider has its single address before AddFixedProperties exposes it as a property.
    InitKeyProvider();
    AddFixedProperties();
    SetElemName(u"VIRTUALKEY");
}

TVirtualKeysCarrier::~TVirtualKeysCarrier() = default;

std::unique_ptr<IQXMClass> TVirtualKeysCarrier::Create(IBlockObject* parent,
                                                       TQXMClassInfo** /*info*/)
{
    return std::make_unique<TVirtualKeysCarrier>(parent, 0);
}

void TVirtualKeysCarrier::AddFixedProperties()
{
    auto* context = static_cast<TQVObject*>(this);
    IQVProject* project = GetProject();
    // Stays null when no project is reached; the trigger type is then built with a null register.
    TValueRegister* logics = project ? project->GetRegisteredValues(LogicRegisterKind) : nullptr;
    const ttyp mixerType(u"QV5_MIXER", context, static_cast<IQXMPropertyManager*>(nullptr));
    const ttyp logicType(u"QV5_LOGICID", context,
                         TQXMVarParam(TQXMPropertyData(static_cast<const void*>(logics)),
                                      TQXMPropertyData(u"Trigger Logic"),
                                      TQXMPropertyData(TriggerLogicParameter)));
    const ttyp accessType(u"QV5_ACCESS_GROUP", context, static_cast<IQXMPropertyManager*>(nullptr));
    const ttyp providerType(&ClassID_TLogicProviderID, TQXMVarParam());
    const tpres& plain = tpresDefault();
    // Type and Presentation are references, so the rows must not outlive the descriptors declared
    // above them.
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tpres& Presentation;
    };
    // MixerID is stored in the carrier's own byte, all 8 bits of it, and KeysProviderID points at
    // the provider object. The other two use property storage.
    const TRow rows[] = {
        {MixerIDName, mixerType, tstor(&MixerIDByte(), 0, 8), plain},
        {TriggerLogicIDName, logicType, tstorProperty(),
         QVPresentationOrDefault(TQVPresentation::PresLogicID)},
        {AccessGroupName, accessType, tstorProperty(), plain},
        {KeysProviderIDName, providerType, tstor(static_cast<IQXMClass*>(&KeysProvider())), plain},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (a class used alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, taccReadWrite(),
                                     row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TVirtualKeysCarrier::InitKeyProvider()
{
    (void)KeysProvider().SetCount(1, true, false);
}

void TVirtualKeysCarrier::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        // Skips a name that AddFixedProperties left out, so a carrier used without the project's
        // types still streams the rest.
        const auto stream = [this, &filter](const char16_t* name) {
            if (IQXMProperty* property = FindProperty(name, false))
                (void)filter->DoIOProperty(*property);
        };
        stream(TriggerLogicIDName);
        (void)filter->DoIO(KeysProviderIDName, KeysProvider().AsHexNum(), nullptr);
        stream(MixerIDName);
        stream(AccessGroupName);
    }
    // Streaming may have changed the provider, so its count is set to one again before the key
    // list follows. This also happens when the filter wants values only.
    InitKeyProvider();
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* keys = &Keys();
    (void)filter->DoIONamedBO(u"&Keys", keys, 0);
}

Platform::UString TVirtualKeysCarrier::GetLabel() const
{
    const IKey* key = FindKey(KeyID);
    return key ? key->GetKeyLabelText() : Platform::UString();
}

Platform::UString TVirtualKeysCarrier::GetInfoText() const
{
    // With id 3, a key labelled "Go" and no mixer prefix, the text is "VKey 3: Go"; without a key
    // it ends after the colon and space.
    Platform::UString text =
        GetMixerPrefix() + Platform::Format(u"VKey %d: ", static_cast<std::int32_t>(GetID()));
    if (const IKey* key = FindKey(KeyID))
        text += key->GetKeyLabelText();
    return text;
}

bool TVirtualKeysCarrier::AssignFrom(const IQXMEditObject& source)
{
    // The const is cast away because the lookups used on the source below are not const methods;
    // the source is only read.
    auto* other = dynamic_cast<TVirtualKeysCarrier*>(const_cast<IQXMEditObject*>(&source));
    if (!other)
        return false;
    if (other == this)
        return true;
    ILogicID* trigger = FindLogicIDProperty(*this, TriggerLogicIDName);
    ILogicID* otherTrigger = FindLogicIDProperty(*other, TriggerLogicIDName);
    // Copied only when both carriers have the property, which may be missing on a carrier built
    // without the project's types.
    if (trigger && otherTrigger)
        (void)trigger->AssignValue(*otherTrigger);
    TQXMPropertyData access;
    if (other->GetPropertyValue(AccessGroupName, access))
        (void)SetPropertyValue(AccessGroupName, access);
    IKey* key = GetKeyByNumber(KeyID);
    const auto* otherKey = dynamic_cast<const IQXMEditObject*>(other->GetKeyByNumber(KeyID));
    // The trigger and access group have been taken by now, so a missing key on either side still
    // counts as success. No key is created here to receive settings.
    if (!key || !otherKey)
        return true;
    return key->AssignFrom(*otherKey);
}

IKey* TVirtualKeysCarrier::GetKeyByNumber(std::uint32_t number)
{
    return dynamic_cast<IKey*>(Keys().GetByID(number));
}

IKey* TVirtualKeysCarrier::GetKeyAt(std::int32_t index)
{
    // The negative check must precede the cast: -1 would become 4294967295 as an unsigned index.
    if (index < 0 || index >= GetKeyCount())
        return nullptr;
    return dynamic_cast<IKey*>(Keys().GetByIndex(static_cast<std::uint32_t>(index)));
}

std::int32_t TVirtualKeysCarrier::GetKeyCount()
{
    return static_cast<std::int32_t>(Keys().Size());
}

IKey* TVirtualKeysCarrier::GetOrInsertKey(std::uint32_t id)
{
    if (IKey* key = GetKeyByNumber(id))
        return key;
    // The carrier holds one key at most, so with key 1 present a request for id 2 finds nothing,
    // and InsertKey then returns null.
    return InsertKey();
}

bool TVirtualKeysCarrier::DeleteKey(IKey*& key)
{
    // Resolving the key to an element of this list first keeps a foreign or null key from leaving
    // an undo record or deleting anything.
    IBlockObject* element = FindKeyElement(key);
    if (!element)
        return false;
    // Saved before the deletion, so that the undo record still contains the key.
    RecordKeysEdit(u"Delete VKey");
    Keys().DeleteElem(element);
    // The caller's pointer is cleared through the reference, since its key no longer exists.
    key = nullptr;
    return true;
}

bool TVirtualKeysCarrier::CanKeyTakeFunction(std::uint32_t number, std::uint16_t functionID)
{
    if (number == 0)
        return false;
    // Function 0 is answered before any lookup, so that this question never creates a key. A
    // nonzero function may insert one and record that for undo.
    if (functionID == 0)
        return true;
    IKey* key = GetOrInsertKey(number);
    return key && key->CanAssignFunction(functionID);
}

IKey* TVirtualKeysCarrier::InsertKey()
{
    // Keeps the limit of one key. The refusal comes before the undo record, so a full carrier
    // leaves no trace of the attempt.
    if (Keys().Size() != 0)
        return nullptr;
    RecordKeysEdit(u"Insert VKey");
    IBlockObject* element = Keys().Insert(END);
    auto* key = dynamic_cast<IKey*>(element);
    if (!key) {
        // An element of another class would stay behind as a key of no kind.
        if (element)
            Keys().DeleteElem(element);
        return nullptr;
    }
    (void)element->SetID(KeyID, 0);
    return key;
}

bool TVirtualKeysCarrier::DeleteKey()
{
    IKey* key = GetKeyByNumber(KeyID);
    // The key pointer is a local variable, so a caller holding its own pointer to this key must
    // drop it.
    return key && DeleteKey(key);
}

ILogicProviderID* TVirtualKeysCarrier::GetLogicProvider(std::int32_t index, bool /*flag*/)
{
    return index == 0 ? &KeysProvider() : nullptr;
}

const IKey* TVirtualKeysCarrier::FindKey(std::uint32_t id) const
{
    return dynamic_cast<const IKey*>(Keys().GetByID(id));
}

void TVirtualKeysCarrier::RecordKeysEdit(const char16_t* text)
{
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(&Keys(), text, u"", u"");
}

ILogicID* FindLogicIDProperty(IQXMPropertyManager& manager, Platform::UStringView name)
{
    return manager.GetPropValue<ILogicID>(name);
}

}  // namespace Qvd_ns
