// The encoder function set of one key: its context, columns, entry texts and sleep rule.

#include "CtrlFEFunctionSet.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVXMLObject.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// Stands for a constant the database does not have and for a change without a function.
// IsFunctionSet refuses it explicitly, because a missing set constant holds the same value.
constexpr std::uint32_t NoFunction = 0xFFFF;
constexpr char16_t FunctionSetClass[] = u"KeyFunction.EncFctSet";
// Written in capitals because EntryListOf converts the group's name to upper case before
// comparing.
constexpr char16_t EntryList[] = u"DATA";
// The path to an entry's bus number, with the entry's own name in front. The numbers count from 1,
// the rows of FDummyFEFs from 0.
constexpr char16_t BusIndexSuffix[] = u"%s.EncBusIdx";

/// The group id of the object's list "data"; -1 without one.
std::int32_t EntryListOf(Bo_ns::TQXMXMLDefined& object)
{
    const Bo_ns::TXMLClassDef* definition = object.GetClassDef();
    if (!definition)
        return -1;
    for (const auto& [id, group] : definition->Groups) {
        if (group.IsList() && Platform::UpperCase(group.Name) == EntryList)
            return id;
    }
    return -1;
}

/// The entries of the object's list "data" in the order of their positions.
void ListEntries(Qvd_ns::TQVXMLObject& object, Bo_ns::TObjectsList& list)
{
    // Cleared first, so an object without a class definition or without the list yields an empty
    // result and not the previous entries.
    list.Clear();
    const std::int32_t group = EntryListOf(object);
    const Bo_ns::TXMLClassDef* definition = object.GetClassDef();
    // The definition is used only when a group was found, which implies that there is a
    // definition.
    const Bo_ns::TXMLPropGroup* found =
        group < 0 ? nullptr : definition->FindGroup(static_cast<std::uint16_t>(group));
    if (found)
        object.ListGroupProperties(list, found->Name);
}

// An entry is a property whose value is an object. A QV object hands out its edit object through
// its own interface, others are cast directly; a missing entry or an unreadable value gives null.
Bo_ns::IQXMEditObject* EditObjectOfEntry(Bo_ns::IQXMProperty* entry)
{
    Bo_ns::TQXMPropertyData value;
    if (!entry || !entry->GetValue(value))
        return nullptr;
    Bo_ns::IQXMClass* object = value.AsObject();
    auto* qv = dynamic_cast<Qvd_ns::IQVObject*>(object);
    return qv ? qv->AsEditObject() : dynamic_cast<Bo_ns::IQXMEditObject*>(object);
}

/// The function the property change chooses: the id of the function entry it hands over.
std::uint32_t ChosenFunction(TQXMEditCtrlDragObject& params)
{
    // The value handed over is an object that knows its id, not a number; anything else counts as
    // NoFunction.
    const Bo_ns::TQXMPropertyData value = params.GetParamData(ParamPropertyValue);
    auto* provider = dynamic_cast<Bo_ns::IItemIDProvider*>(value.AsObject());
    return provider ? provider->GetIDValue() : NoFunction;
}

/// The value of the entry's property; -1 when it has none.
std::int64_t Value(Bo_ns::IQXMPropertyManager& entry, const char16_t* name)
{
    // A missing property and an unreadable one both give -1, which callers can tell from a stored
    // 0.
    Bo_ns::IQXMProperty* property = entry.FindProperty(name, false);
    Bo_ns::TQXMPropertyData value;
    if (!property || !property->GetValue(value))
        return -1;
    return value.AsInt();
}

UString Text(Bo_ns::IQXMPropertyManager& entry, const char16_t* name)
{
    Bo_ns::IQXMProperty* property = entry.FindProperty(name, false);
    UString text;
    if (property)
        (void)property->GetValueText(text, nullptr);
    return text;
}

}  // namespace

// Builds the template and one row per template entry. The rows stay for the controller's lifetime;
// RebuildMaps changes only their data words, which say whether a row shows the template's entry or
// the key's.
TEditControllerFEFunctionSet::TEditControllerFEFunctionSet(Qxm_ctrls::IQXMEC_Container* owner,
                                                           const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FFunctionSetID(KeyFunctionConstant(u"KeyFunction.EncFctSet"))
    , FFaderFunctionSetID(KeyFunctionConstant(u"KeyFunction.FaderEncFctSet"))
    , FKeepFunctionID(KeyFunctionConstant(u"FEF.DontChange"))
    , FTemplate(std::make_unique<Qvd_ns::TQVXMLObject>(nullptr, 0, false, 0, FunctionSetClass))
{
    const std::int32_t group = EntryListOf(*FTemplate);
    if (group >= 0)
        (void)FTemplate->SetListCount(static_cast<std::uint16_t>(group), EncoderBusCount);
    Bo_ns::TObjectsList entries(u"FEFS_Template", nullptr);
    ListEntries(*FTemplate, entries);
    // Row and bus number differ by one: row 0 is bus 1, and row 27 is bus 28. Each row starts with
    // NoEntry, so it shows the template until a key supplies an entry.
    for (std::uint32_t bus = 0; bus < entries.Count(); ++bus) {
        const UString& name = entries[bus].GetCaption();
        (void)FTemplate->SetPropValue(Platform::Format(BusIndexSuffix, name), bus + 1);
        FDummyFEFs.Add(Bo_ns::TListObject(static_cast<std::int32_t>(bus), name, NoEntry));
    }
}

TEditControllerFEFunctionSet::~TEditControllerFEFunctionSet() = default;

std::uint32_t TEditControllerFEFunctionSet::GetControllerTypeID() const
{
    return ControllerTypeID;
}

// Splits the name at its last dot and searches the defines of the part before it.
// "KeyFunction.EncFctSet" lists the defines of "KEYFUNCTION" and compares full names without
// regard to case. A name without a dot, or no database, gives NoFunction.
std::uint32_t TEditControllerFEFunctionSet::KeyFunctionConstant(Platform::UStringView name)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    const UString wanted = Platform::UpperCase(name);
    const std::size_t dot = wanted.rfind(u'.');
    if (!database || dot == UString::npos)
        return NoFunction;
    Bo_ns::TObjectsList defines(u"FEFS_Defines", nullptr);
    (void)database->ListDefines(wanted.substr(0, dot), defines);
    for (const Bo_ns::TListObject& define : defines) {
        if (Platform::UpperCase(define.GetCaption()) == wanted)
            return static_cast<std::uint32_t>(define.GetID());
    }
    return NoFunction;
}

bool TEditControllerFEFunctionSet::IsFunctionSet(std::uint16_t functionID) const
{
    // Without this test, a key function of 0xFFFF would match a set constant missing from the
    // database.
    return functionID != NoFunction
           && (functionID == FFunctionSetID || functionID == FFaderFunctionSetID);
}

void TEditControllerFEFunctionSet::DoOnSetVisualizer(IVisualizer* visualizer, bool flag)
{
    TEditControllerQVBOBase::DoOnSetVisualizer(visualizer, flag);
    auto* tree = dynamic_cast<IVSTTreeView*>(visualizer);
    // Other visualizers get no columns and keep multiple selection as the base class set it.
    if (!tree || !tree->IsFilterableTree())
        return;
    tree->BeginColumnsUpdate();
    tree->RemoveColumns();
    // The column numbers are the cases of GetElementText, so both must change together.
    tree->SetColumn(0, u"Encoder", 120, 0);
    tree->SetColumn(1, u"Function", 120, 0);
    tree->SetColumn(2, u"Parameter", 100, 0);
    tree->EndColumnsUpdate();
    tree->SetHeaderVisible(true);
    // One bus at a time: a function is chosen for the selected bus.
    FEnabledActions.Exclude(ecaMultiSelect);
}

// Adds or deletes the key's entry around a change of "Function" made in this list, and sleeps
// while another controller changes the key's function. The base class is notified last in every
// case, after the source objects may have been exchanged.
void TEditControllerFEFunctionSet::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                         TQXMEditControllerBase* sender,
                                                         TQXMEditControllerAction actionID,
                                                         TQXMECActionState state,
                                                         TQXMEditCtrlDragObject* params)
{
    if (sender == this && actionID == ecaSetProperty && params && FKey
        && params->GetSrcObjects().Count() == 1
        && Platform::UpperCase(params->GetParamStr(ParamPropertyName)) == u"FUNCTION") {
        // Held as a copy, since AddEntry and DeleteEntry empty the list it comes from.
        const Bo_ns::TListObject source = *params->GetSrcObjects().begin();
        const std::uint32_t function = ChosenFunction(*params);
        std::int32_t position = -1;
        // Finds the row by the identity of the object it shows; the position stays -1 when the
        // source belongs to no row.
        for (std::uint32_t row = 0; row < FDummyFEFs.Count() && position < 0; ++row) {
            if (EditObjectOfEntry(EntryOfBus(static_cast<std::int32_t>(row)))
                == source.GetEditObject())
                position = static_cast<std::int32_t>(row);
        }
        // FillElementList copied the row's data word into the listed element, so NoEntry here
        // means that the object belongs to the template.
        const bool templateEntry = source.GetData() == NoEntry;
        if (state == eatActionBegin) {
            // The entry must exist before the change is written, or the function would land in the
            // template. Choosing the keep function for a bus without an entry adds none.
            if (templateEntry && function != FKeepFunctionID && position >= 0) {
                AddEntry(*params, position);
            } else if (Bo_ns::TListObject* first = GetFirstSelectedLO()) {
                // The parameter belonged to the function being replaced, so it goes back to 0
                // before the new one is written.
                if (auto* entry = dynamic_cast<Bo_ns::IQXMPropertyManager*>(first->GetEditObject()))
                    (void)entry->SetPropValue(u"Parameter", 0u);
            }
        } else if (state == eatActionDone && position >= 0 && !templateEntry
                   && function == FKeepFunctionID) {
            DeleteEntry(*params, position);
        }
    }
    // The key's function changes under the list: it waits until the change is done.
    if (sender && sender != this && actionID == SetKeyFunctionAction) {
        // Sleep is entered only from edit mode and left only from sleep, so a controller in
        // another mode is not disturbed by either state.
        const TQXMControllerMode mode = GetControllerMode();
        if (state == eatActionEnter && mode == TQXMControllerMode::cmEdit)
            Hibernate();
        else if (state == eatActionDone && mode == TQXMControllerMode::cmSleep)
            WakeUp(master);
    }
    TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

UString TEditControllerFEFunctionSet::GetElementText(Bo_ns::IQXMEditObject* object,
                                                     std::int32_t column,
                                                     std::int32_t& /*index*/)
{
    auto* entry = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
    // An object without a bus number is not an entry of the set, and gets the placeholder in every
    // column.
    if (!entry || entry->FindProperty(u"EncBusIdx", false) == nullptr)
        return u"<NO properties>";
    switch (column) {
    case 0:
        return Platform::Format(u"Encoder bus %u",
                                static_cast<std::uint32_t>(Value(*entry, u"EncBusIdx")));
    case 1:
        return Text(*entry, u"function");
    case 2: {
        const std::int64_t parameter = Value(*entry, u"Parameter");
        // Covers an entry without a parameter as well, since Value answers -1 for it.
        if (parameter < 0)
            return {};
        // An 8-bit parameter counted from 1.
        const auto shown = static_cast<std::uint32_t>(static_cast<std::uint8_t>(parameter + 1));
        // The property the entry has decides the wording, and the first match wins. With EQNumber
        // present, a stored 2 reads "EQ #3".
        if (entry->FindProperty(u"EQNumber", false))
            return Platform::Format(u"EQ #%u", shown);
        if (entry->FindProperty(u"VFFNumber", false))
            return Platform::Format(u"VarFilter #%u", shown);
        if (entry->FindProperty(u"AuxBusNr", false))
            return Platform::Format(u"Aux Bus #%u", shown);
        return {};
    }
    default:
        return {};
    }
}

// Deliberately empty: the override keeps the base class's InitOptions from running for this
// controller.
void TEditControllerFEFunctionSet::InitOptions()
{}

// Rebuilds the maps only when the key is another one, and returns whether it was. A context that
// is not a key sets FKey to null, which leaves the element list empty.
bool TEditControllerFEFunctionSet::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* key = dynamic_cast<Qvd_ns::IKey*>(GetContextObject());
    const bool changed = key != FKey;
    FKey = key;
    if (changed)
        RebuildMaps();
    return changed;
}

// Connects rows and key entries in both steps: all rows are first detached, then each entry claims
// the row of its bus. An entry at position 2 with bus number 5 sets the data word of row 4 to 2.
void TEditControllerFEFunctionSet::RebuildMaps()
{
    FKeyFEFs.Clear();
    // Done before the early return below, so a key without a function set leaves no row pointing
    // into the cleared entry list.
    for (Bo_ns::TListObject& bus : FDummyFEFs)
        bus = Bo_ns::TListObject(bus.GetID(), bus.GetCaption(), NoEntry);
    auto* key = dynamic_cast<Qvd_ns::TQVXMLObject*>(FKey);
    FFunctionProperty = key ? key->FindProperty(u"FunctionID", false) : nullptr;
    if (!key || !FFunctionProperty || !IsFunctionSet(FKey->GetFunctionID()))
        return;
    ListEntries(*key, FKeyFEFs);
    for (std::uint32_t position = 0; position < FKeyFEFs.Count(); ++position) {
        const UString name = Platform::Format(BusIndexSuffix, FKeyFEFs[position].GetCaption());
        const auto bus = key->GetPropValue<unsigned char>(name, false);
        // A bus outside the set's buses names no row.
        if (bus >= 1 && bus <= FDummyFEFs.Count()) {
            // The row keeps its ID and caption, and only the data word changes. If two entries
            // name the same bus, the later one takes the row.
            Bo_ns::TListObject& row = FDummyFEFs[bus - 1u];
            row = Bo_ns::TListObject(row.GetID(), row.GetCaption(),
                                     static_cast<std::int32_t>(position));
        }
    }
}

// Follows the row's data word to either the key's entries or the template's. A position outside
// the rows gives null, and so does a data word outside the key's entries.
Bo_ns::IQXMProperty* TEditControllerFEFunctionSet::EntryOfBus(std::int32_t position)
{
    if (position < 0 || static_cast<std::uint32_t>(position) >= FDummyFEFs.Count())
        return nullptr;
    const std::int32_t entry = FDummyFEFs[static_cast<std::size_t>(position)].GetData();
    if (entry == NoEntry) {
        // Row n shows template entry n, because the constructor made the rows from this same list
        // in the same order.
        Bo_ns::TObjectsList entries(u"FEFS_Template", nullptr);
        ListEntries(*FTemplate, entries);
        return static_cast<std::uint32_t>(position) < entries.Count()
                   ? entries[static_cast<std::size_t>(position)].GetObject<Bo_ns::IQXMProperty>()
                   : nullptr;
    }
    return static_cast<std::uint32_t>(entry) < FKeyFEFs.Count()
               ? FKeyFEFs[static_cast<std::size_t>(entry)].GetObject<Bo_ns::IQXMProperty>()
               : nullptr;
}

void TEditControllerFEFunctionSet::FillElementList(Bo_ns::TObjectsList* list,
                                                   Bo_ns::TListObject* /*parent*/,
                                                   std::int32_t /*level*/)
{
    // Without a key nothing is listed, although the template could fill every row.
    if (!list || !FKey)
        return;
    // Walks the rows, not the key's entries, so the list is in bus order and also shows buses the
    // key leaves unchanged.
    for (std::uint32_t position = 0; position < FDummyFEFs.Count(); ++position) {
        const Bo_ns::TListObject& bus = FDummyFEFs[position];
        if (Bo_ns::IQXMEditObject* entry =
                EditObjectOfEntry(EntryOfBus(static_cast<std::int32_t>(position))))
            list->Add(Bo_ns::TListObject(entry, 0, bus.GetCaption(), bus.GetData()));
    }
}

// Creates the entry, then points the running change at it. The source's data word becomes the
// entry's position in place of NoEntry, so the later eatActionDone sees an entry of the key.
void TEditControllerFEFunctionSet::AddEntry(TQXMEditCtrlDragObject& params, std::int32_t position)
{
    auto* key = dynamic_cast<Qvd_ns::TQVXMLObject*>(FKey);
    const std::int32_t group = key ? EntryListOf(*key) : -1;
    if (group < 0)
        return;
    // Saved before the list grows, so that undo returns to the key without the entry.
    if (Bo_ns::IUndoManager* undo = key->GetUndoManager())
        undo->SaveObject(key, u"Add Encoder Function Set", u"", u"");
    const auto list = static_cast<std::uint16_t>(group);
    // The name carries the row and the property the bus number: position 4 gives the list's
    // element name followed by 4, with EncBusIdx 5.
    const UString name = Platform::Format(u"%s%i", key->GetListElemName(list), position);
    if (!key->AddListProperty(list, name))
        return;
    (void)key->SetPropValue(Platform::Format(BusIndexSuffix, name),
                            static_cast<unsigned int>(position + 1));
    RunLocked(*this, [&] {
        (void)ClearSelection(true);
        // Must come before UpdateObjectsList, because FillElementList reads the maps; with the old
        // ones the row would still show the template's entry.
        RebuildMaps();
        UpdateObjectsList();
        (void)SelectIndex(position);
        // The change goes on into the key's new entry, not the template's.
        Bo_ns::TObjectsList& sources = params.GetSrcObjects();
        // Replaced completely, since the source still names the template's object.
        sources.Clear();
        if (Bo_ns::IQXMEditObject* entry = EditObjectOfEntry(EntryOfBus(position)))
            sources.Add(Bo_ns::TListObject(
                entry, 0, FDummyFEFs[static_cast<std::size_t>(position)].GetCaption(),
                FDummyFEFs[static_cast<std::size_t>(position)].GetData()));
    });
}

// Removes the key's entry for the row; after the rebuild the row shows the template again. Does
// nothing when the key has no entry list or the position has no entry.
void TEditControllerFEFunctionSet::DeleteEntry(TQXMEditCtrlDragObject& params,
                                               std::int32_t position)
{
    auto* key = dynamic_cast<Qvd_ns::TQVXMLObject*>(FKey);
    const std::int32_t group = key ? EntryListOf(*key) : -1;
    Bo_ns::IQXMProperty* entry = EntryOfBus(position);
    if (group < 0 || !entry)
        return;
    // Copied out first, because the property it is read from goes away with the entry.
    const UString name = entry->GetInfo().GetName();
    RunLocked(*this, [&] {
        (void)ClearSelection(true);
        // The controller's lists and the change's sources refer to the entry's object, so both are
        // emptied before the entry is removed.
        ClearObjectLists();
        params.GetSrcObjects().Clear();
        // As in AddEntry, the state is saved before the key is altered.
        if (Bo_ns::IUndoManager* undo = key->GetUndoManager())
            undo->SaveObject(key, u"Delete Encoder Function Set", u"", u"");
        (void)key->RemoveListProperty(static_cast<std::uint16_t>(group), name);
        // Removing an entry moves the later ones up, so the positions stored in the rows are no
        // longer valid. The rebuild has to precede the list update. The selection then goes to the
        // row before, from 5 to 4, while row 0 stays selected.
        RebuildMaps();
        UpdateObjectsList();
        (void)SelectIndex(position > 0 ? position - 1 : 0);
    });
}

// Follows a remote only when it has exactly one key selected and that key's function is an encoder
// function set. The context argument is left untouched when one of these tests fails. The same key
// may be offered again; InitContext notices that and keeps its maps.
bool TEditControllerFEFunctionSet::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                          Bo_ns::IBlockObject*& context)
{
    if (!remote || remote->GetSelectedCount() != 1)
        return false;
    Bo_ns::TListObject* first = remote->GetFirstSelectedLO();
    auto* key = first ? dynamic_cast<Qvd_ns::IKey*>(first->GetEditObject()) : nullptr;
    if (!key || !IsFunctionSet(key->GetFunctionID()))
        return false;
    context = dynamic_cast<Bo_ns::IBlockObject*>(key);
    return context != nullptr;
}

}  // namespace Qvlogic_ns
