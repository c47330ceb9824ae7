/*
 * Builds one tree of key functions and groups from the hardware database and answers queries on
 * it. A load seeds a root group, then expands members depth-first: each place in the tree gets a
 * node of its own, while function infos, group infos and filter sets are stored once and referred
 * to by index. All of it lives in one state object, and callers get references into its vectors,
 * which end with a clear or reload. Some queries start the load themselves; the others work on
 * what is there, so an id lookup before the first load finds nothing.
 */
#include "KeyFunctions.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <cassert>

namespace Keyfunctions_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t RootName[] = u"KFTreeRoot";
constexpr char16_t FunctionPrefix[] = u"KEYFUNCTION";
constexpr char16_t GroupPrefix[] = u"KEYFUNCTIONGROUP";
constexpr std::int32_t Unresolved = Hwinfo_ns::UnresolvedListValue;
constexpr std::uint32_t DiagnosticsLog = Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelInfo;

Qvd_ns::IQVProject* ApplicationProject()
{
    // The cast gives null for a null application as well as for one of another type, so the single
    // test below covers both.
    auto* app = dynamic_cast<Qvd_ns::IQXMQVAppBase*>(GetProcessQXMApp());
    return app ? app->GetActiveProject() : nullptr;
}

// The vectors refer to one another by index, so their growth during a load breaks no link. An
// index means nothing after ClearKeyFunctionsConfig.
struct TState
{
    TKFInfos Infos;
    TKFStructInfos Nodes;
    TKFGroupInfos Groups;
    TKFIdInfoIndexMap IdIndex;
    TKFGroupNameInfoIndexMap GroupIndex;
    std::vector<std::set<std::int32_t>> CarrierTypeSets;
    std::vector<std::set<std::uint16_t>> PartTypeSets;
    // From the CRC of a filter's key text to the index of its set; needed only while loading, so
    // that equal filters share one set.
    std::map<std::uint32_t, std::int32_t> CarrierTypeKeys;
    std::map<std::uint32_t, std::int32_t> PartTypeKeys;
    // Keyed by node index and filled for the top-level nodes that LoadNode expands. A top-level
    // function has no entry.
    TKFSIdxRootInfo Roots;
    // Kept outside Nodes: index 0 is therefore the first top-level node, and -1 as an index or
    // parent means this root.
    TKFStructInfo Root;
    // This and the constants below are returned for failed lookups. The invalid node and the
    // invalid info are recognised by their address, not by their content.
    const TKFStructInfo InvalidNode{};
    const TKFInfo InvalidInfo{};
    const TKFGroupInfo EmptyGroup{};
    const std::set<std::int32_t> NoCarrierTypes{};
    const std::set<std::uint16_t> NoPartTypes{};
    bool Loaded = false;
    TKFListener Listener = nullptr;
    void* ListenerData = nullptr;
    TKFProjectSource ProjectSource = ApplicationProject;
    UString Diagnostics;
};

TState& State()
{
    static TState state;
    return state;
}

void AssertMainThread()
{
    // With NDEBUG defined the assert is compiled out, and such builds do not check the thread.
    assert(Platform::IsMainThread()
           && "the key-function catalogue is used on the main thread only");
}

void Tell(std::int32_t code)
{
    TState& state = State();
    if (state.Listener)
        state.Listener(state.ListenerData, code);
}

bool InRange(std::int32_t index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

TKFStructInfo& NodeAt(std::int32_t index)
{
    TState& state = State();
    // An index that is not negative is not range-checked. Unlike GetKeyFunctionStructInfo this
    // never starts a load, which matters because the loader runs while Loaded is still false. The
    // reference holds only until the next node is appended.
    return index < 0 ? state.Root : state.Nodes[static_cast<std::size_t>(index)];
}

void EnsureLoaded()
{
    // The result is dropped on purpose: if the load cannot start, the catalogue stays empty, the
    // caller's lookup fails normally and the next loading query tries again.
    if (!State().Loaded)
        (void)LoadKeyFunctionsConfig(false);
}

void Append(UString& text, const UString& line)
{
    text += line;
}

/// The property's text from the provider's owner; empty when it has none.
UString OwnerPropertyText(Bo_ns::IItemIDProvider* provider, UStringView name)
{
    Bo_ns::IQXMPropertyManager* manager = provider ? provider->GetPropertyManager() : nullptr;
    if (!manager || !manager->HasProperty(name, false))
        return {};
    return manager->GetPropertyText(name, nullptr, u"");
}

/// The ids of the list's elements that evaluated, in the sorted list's order, and the key
/// text their set is shared by.
template <typename TValue>
std::int32_t LoadFilter(Bo_ns::IHWInfoDB& database,
                        Bo_ns::IItemIDProvider* provider,
                        UStringView property,
                        UStringView prefix,
                        std::vector<std::set<TValue>>& sets,
                        std::map<std::uint32_t, std::int32_t>& keys)
{
    const UString text = OwnerPropertyText(provider, property);
    if (text.empty())
        return -1;
    Bo_ns::TObjectsList list(u"KF_Filter_Tmp", nullptr);
    if (Hwinfo_ns::ParseValueList(text, list, dynamic_cast<Bo_ns::IQXMClass*>(&database), u',',
                                  prefix, true)
        == 0)
        return -1;
    std::set<TValue> values;
    UString key;
    for (const Bo_ns::TListObject& element : list) {
        if (element.GetID() == Unresolved)
            continue;
        const auto id = static_cast<std::uint32_t>(element.GetID());
        const auto value = static_cast<TValue>(id);
        values.insert(value);
        // Ids 3 and 7 give "_3_7". A later filter with the same ids in the same order has the same
        // CRC and gets the index of the first one's set. The text takes the full id, not the value
        // narrowed to TValue.
        key += Platform::Format(u"_%u", id);
    }
    // A list in which nothing evaluated ends as -1, just like a missing property, and the accept
    // tests read -1 as no restriction.
    if (values.empty())
        return -1;
    const std::uint32_t crc = Platform::Crc32Utf16Le(key);
    const auto found = keys.find(crc);
    if (found != keys.end())
        return found->second;
    const auto index = static_cast<std::int32_t>(sets.size());
    sets.push_back(std::move(values));
    keys.emplace(crc, index);
    return index;
}

std::int32_t LoadPartTypeFilter(Bo_ns::IHWInfoDB& database,
                                Bo_ns::IItemIDProvider* provider,
                                UStringView property)
{
    TState& state = State();
    return LoadFilter<std::uint16_t>(database, provider, property, u"PartType", state.PartTypeSets,
                                     state.PartTypeKeys);
}

std::int32_t LoadKeyCarrierTypeFilter(Bo_ns::IHWInfoDB& database,
                                      Bo_ns::IItemIDProvider* provider,
                                      UStringView property)
{
    TState& state = State();
    return LoadFilter<std::int32_t>(database, provider, property, u"KeyCarrierType",
                                    state.CarrierTypeSets, state.CarrierTypeKeys);
}

// Allowed and denied part types go into the same pool of sets, so two lists with equal ids get the
// same index whatever their role.
void LoadFilters(Bo_ns::IHWInfoDB& database, std::int32_t nodeIndex)
{
    Bo_ns::IItemIDProvider* provider = NodeAt(nodeIndex).Provider;
    const std::int32_t allowed = LoadPartTypeFilter(database, provider, u"ModuleAllowed");
    const std::int32_t denied = LoadPartTypeFilter(database, provider, u"ModuleDenied");
    const std::int32_t carriers = LoadKeyCarrierTypeFilter(database, provider, u"ModeFilter");
    TKFStructInfo& node = NodeAt(nodeIndex);
    node.PartTypesAllowed = allowed;
    node.PartTypesDenied = denied;
    node.CarrierTypeFilter = carriers;
}

// Hands the parser the same prefix-to-type mapping that LoadMember uses to find the provider, so
// both work with the same type names.
void ParseMembers(Bo_ns::IHWInfoDB& database,
                  UStringView text,
                  UStringView prefix,
                  Bo_ns::TObjectsList& members)
{
    (void)Hwinfo_ns::ParseValueList(text, members, dynamic_cast<Bo_ns::IQXMClass*>(&database), u',',
                                    prefix, false, nullptr, KeyFunctionValueTypeName,
                                    IsKeyFunctionPrefix);
}

void LoadGroupMembers(Bo_ns::IHWInfoDB& database, std::int32_t groupIndex, std::int32_t nodeIndex)
{
    const UString text = OwnerPropertyText(NodeAt(nodeIndex).Provider, u"Functions");
    // The parser writes straight into the stored group, so no group may be appended until it
    // returns.
    if (!text.empty())
        ParseMembers(database, text, FunctionPrefix,
                     State().Groups[static_cast<std::size_t>(groupIndex)].Members);
    LoadFilters(database, nodeIndex);
}

// Declared ahead because LoadMember and LoadNode call each other.
void LoadNode(std::int32_t nodeIndex,
              Bo_ns::IHWInfoDB& database,
              Bo_ns::TItemRegister& items,
              TKFLoadInfo& load);

// Turns one member entry into a node below nodeIndex and sorts it by its provider's schema number.
// The node is linked to its parent before the provider is known: a name without provider, or with
// another schema, stays in the tree with Kind and InfoIndex at -1. An entry that did not evaluate
// leaves only a diagnostic line and no node.
void LoadMember(const Bo_ns::TListObject& entry,
                const UString& groupName,
                std::int32_t nodeIndex,
                Bo_ns::IHWInfoDB& database,
                Bo_ns::TItemRegister& items,
                TKFLoadInfo& load)
{
    TState& state = State();
    if (entry.GetID() == Unresolved) {
        Append(
            load.Diagnostics,
            Platform::Format(
                u"Could not resolve configured KeyFunctionID or GroupID of name(%s), parent(%s)\n",
                entry.GetCaption(), groupName));
        return;
    }
    // The size before the append is the new node's index. It is used from here on instead of a
    // reference, which the next append could invalidate.
    const auto newIndex = static_cast<std::int32_t>(state.Nodes.size());
    state.Nodes.emplace_back();
    state.Nodes.back().OwnIndex = newIndex;
    state.Nodes.back().ParentIndex = nodeIndex;
    NodeAt(nodeIndex).Children.push_back(static_cast<std::uint32_t>(newIndex));

    UString name = entry.GetCaption();
    // A bare name "Start" becomes "KEYFUNCTION.Start", while "KEYFUNCTIONGROUP.Doors" stays as it
    // is. The part before the first dot then selects the type name for the provider search.
    if (name.find(u'.') == UString::npos)
        name = UString(FunctionPrefix) + u"." + name;
    const UString prefix = name.substr(0, name.find(u'.'));
    const auto id = static_cast<std::uint32_t>(entry.GetID());
    Bo_ns::IItemIDProvider* provider =
        items.FindProviderByTypeName(KeyFunctionValueTypeName(prefix), id);
    state.Nodes[static_cast<std::size_t>(newIndex)].Provider = provider;
    if (!provider) {
        Append(load.Diagnostics,
               Platform::Format(u"Got NO IDProvider for KeyFunction or Group name(%s)\n", name));
        return;
    }
    const Bo_ns::TObjectIDSchema* schema = provider->GetSchema();
    const std::uint32_t number = schema ? schema->Number : 0;
    if (number == KeyFunctionSchemaNumber) {
        // Functions are told apart by the low 16 bits only: 0x00021234 and 0x00001234 share one
        // info.
        const auto functionID = static_cast<std::uint16_t>(id & 0xFFFF);
        auto found = state.IdIndex.find(functionID);
        // Only the first node of a function gets the filters; later nodes reuse the info and keep
        // -1 in their filter fields. AllowedAtFirstPlacement relies on this.
        if (found == state.IdIndex.end()) {
            const auto infoIndex = static_cast<std::int32_t>(state.Infos.size());
            state.Infos.push_back(TKFInfo{functionID, database.Translate(name), name, {}});
            found = state.IdIndex.emplace(functionID, infoIndex).first;
            LoadFilters(database, newIndex);
        }
        TKFStructInfo& node = state.Nodes[static_cast<std::size_t>(newIndex)];
        node.Kind = kfkFunction;
        node.InfoIndex = found->second;
        TKFInfo& info = state.Infos[static_cast<std::size_t>(found->second)];
        if (state.GroupIndex.find(groupName) == state.GroupIndex.end())
            Append(load.Diagnostics,
                   Platform::Format(
                       u"Found no related KeyFunctionGroup(%s) for KeyFunction(%s/0x%04x)!\n",
                       groupName, info.Caption, static_cast<std::uint32_t>(functionID)));
        info.Placements.insert(newIndex);
        return;
    }
    if (number == KeyFunctionGroupSchemaNumber) {
        state.Nodes[static_cast<std::size_t>(newIndex)].Kind = kfkGroup;
        auto found = state.GroupIndex.find(name);
        // A group's member list is parsed once per qualified name, and its filters go to the node
        // that met it first. Further nodes of the group share the info but are expanded on their
        // own, so they get their own children.
        if (found == state.GroupIndex.end()) {
            const auto groupIndex = static_cast<std::int32_t>(state.Groups.size());
            state.Groups.push_back(
                TKFGroupInfo{name, database.Translate(name), Bo_ns::TObjectsList()});
            found = state.GroupIndex.emplace(name, groupIndex).first;
            LoadGroupMembers(database, groupIndex, newIndex);
        }
        // Must be set before LoadNode, which finds the group through it; with -1 it would fall
        // back to the empty group and expand nothing.
        state.Nodes[static_cast<std::size_t>(newIndex)].InfoIndex = found->second;
        LoadNode(newIndex, database, items, load);
        return;
    }
    Append(
        load.Diagnostics,
        Platform::Format(u"Got UNEXPECTED IDProvider-Type(%i) for KeyFunction or Group name(%s)\n",
                         static_cast<std::int32_t>(number), name));
}

// Nodes are reached by index throughout: expanding a member appends nodes, which moves them.
void LoadNode(std::int32_t nodeIndex,
              Bo_ns::IHWInfoDB& database,
              Bo_ns::TItemRegister& items,
              TKFLoadInfo& load)
{
    TState& state = State();
    // Depth starts at -1, so the root runs at 0, top-level groups at 1 and the groups inside them
    // at 2 and above.
    ++load.Depth;
    if (load.Depth == 1) {
        state.Roots[nodeIndex] = TKFRootInfo{-1, nodeIndex};
        // Starting afresh here lets a group be expanded once in each top-level subtree rather than
        // once in the whole tree.
        load.Visited.clear();
    }
    const TKFStructInfo& node = NodeAt(nodeIndex);
    const std::int32_t groupIndex = node.Kind == kfkGroup ? node.InfoIndex : -1;
    const TKFGroupInfo& group = InRange(groupIndex, state.Groups.size())
                                    ? state.Groups[static_cast<std::size_t>(groupIndex)]
                                    : state.EmptyGroup;
    // A copy, because LoadMember takes the name by reference and appends groups, which can move
    // the one it came from.
    const UString groupName = group.Name;
    // The depth limit and Visited both end the recursion. If A contains B and B contains A, the
    // nodes are A, B, A: the second A cannot enter Visited again and stays without children, with
    // no diagnostic line.
    if (load.Depth > MaxGroupDepth) {
        Append(load.Diagnostics,
               Platform::Format(u"KeyFunctions-Group(%s) is nested deeper than %d levels\n",
                                groupName, MaxGroupDepth));
    } else if (node.Kind != kfkGroup || load.Visited.insert(groupName).second) {
        if (group.Members.Empty()) {
            Append(load.Diagnostics,
                   Platform::Format(u"Got EMPTY KeyFunctions-Group(%s)\n", groupName));
        } else {
            // The members are copied: expanding them appends groups, which moves the infos.
            const Bo_ns::TObjectsList members(group.Members);
            for (const Bo_ns::TListObject& entry : members)
                LoadMember(entry, groupName, nodeIndex, database, items, load);
        }
    }
    // Nodes are appended depth-first, so a subtree is one unbroken run. A top-level group at 4
    // with three descendants covers 5 to 7 and gets LastIndex 7; without descendants LastIndex
    // equals its own index. GetKeyFunctionPosition depends on this.
    if (load.Depth == 1)
        state.Roots[nodeIndex].LastIndex = static_cast<std::int32_t>(state.Nodes.size()) - 1;
    --load.Depth;
}

bool AcceptsCarrierType(std::int32_t carrierType, const TKFStructInfo& node)
{
    // Type 0 is refused even by a node without a filter.
    if (carrierType == 0)
        return false;
    if (node.CarrierTypeFilter < 0)
        return true;
    return GetKeyCarrierTypeSet(node.CarrierTypeFilter).contains(carrierType);
}

bool AcceptsPartType(std::int32_t partType, const TKFStructInfo& node)
{
    if (partType == 0)
        return false;
    if (node.PartTypesAllowed < 0 && node.PartTypesDenied < 0)
        return true;
    // Both lists must agree. With 5 and 6 allowed and 6 denied, 5 passes, 6 fails on the denied
    // list and 7 fails on the allowed one. Only the low 16 bits of the part type are compared.
    const auto value = static_cast<std::uint16_t>(partType & 0xFFFF);
    if (node.PartTypesAllowed >= 0 && !GetPartTypeSet(node.PartTypesAllowed).contains(value))
        return false;
    return !(node.PartTypesDenied >= 0 && GetPartTypeSet(node.PartTypesDenied).contains(value));
}

template <typename TTest>
bool AcceptedOnPath(std::int32_t index, const TTest& test)
{
    // An index that is no node names no path: the invalid node would pass every test.
    if (!InRange(index, State().Nodes.size()))
        return false;
    // Climbs from the node to its top-level ancestor, and one refusal on the way decides. The root
    // itself is not tested.
    while (true) {
        const TKFStructInfo& node = GetKeyFunctionStructInfo(index);
        if (!test(node))
            return false;
        if (node.ParentIndex < 0)
            return true;
        index = node.ParentIndex;
    }
}

template <typename TTest>
bool AllowedAtFirstPlacement(const TKFInfo& info, const TTest& test)
{
    if (!IsValidKeyFunctionInfo(info))
        return false;
    // The set runs in ascending order, so the first placement is the node made when the function
    // was first met, the one that carries its filters. Its parent groups are not asked here; the
    // OnPath queries do that.
    for (const std::int32_t placement : info.Placements) {
        const TKFStructInfo& node = GetKeyFunctionStructInfo(placement);
        if (IsValidKeyFunctionStructInfo(node))
            return test(node);
    }
    return false;
}

}  // namespace

UString TKFStructInfo::GetLabel() const
{
    // For a node that was never classified, Kind -1 leads to the invalid-type text instead of a
    // caption.
    return GetKeyFunctionInfoText(Kind, InfoIndex);
}

void TKFStructInfo::LoadCatalogue(Bo_ns::IHWInfoDB& database,
                                  Bo_ns::TItemRegister& items,
                                  TKFLoadInfo& load)
{
    // Passes the index and not the object: expansion appends nodes, which can move this very node
    // while the call runs.
    LoadNode(this == &State().Root ? -1 : OwnIndex, database, items, load);
}

UString KeyFunctionValueTypeName(UStringView prefix)
{
    const UString upper = Platform::UpperCase(prefix);
    if (upper == GroupPrefix)
        return u"QV5_KEY_FUNCTION_GROUP";
    if (upper == FunctionPrefix)
        return u"QV5_KEY_FUNCTION";
    return upper;
}

bool IsKeyFunctionPrefix(UStringView prefix)
{
    const UString upper = Platform::UpperCase(prefix);
    return upper == GroupPrefix || upper == FunctionPrefix;
}

bool LoadKeyFunctionsConfig(bool clearFirst)
{
    AssertMainThread();
    TState& state = State();
    // The clear stands even if the load below cannot start; the result is then false with an empty
    // catalogue.
    if (clearFirst)
        ClearKeyFunctionsConfig();
    if (state.Loaded)
        return true;
    Qvd_ns::IQVProject* project = state.ProjectSource ? state.ProjectSource() : nullptr;
    Bo_ns::TItemRegister* items = project ? project->AsIR() : nullptr;
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!items || !database)
        return false;
    // Loaded is still false here, so the listener must not call a query that loads: it would enter
    // this function again.
    Tell(kfcLoadBegins);

    // The root group has to be the first one, because the root node refers to it by the fixed
    // index 0.
    state.Groups.push_back(TKFGroupInfo{RootName, database->Translate(RootName),
                                        Bo_ns::TObjectsList(u"KFTreeRoot", nullptr)});
    state.GroupIndex.emplace(RootName, 0);
    Bo_ns::TObjectsList& members = state.Groups.front().Members;
    (void)database->GetKeyTerms(RootName, members, nullptr);
    // The terms are joined by their captions, for example "A,B,", and parsed again, so that the
    // root's members come in the same form as those of any other group.
    UString joined;
    for (const Bo_ns::TListObject& member : members)
        joined += member.GetCaption() + u",";
    members.Clear();
    ParseMembers(*database, joined, u"", members);

    state.Root = TKFStructInfo();
    state.Root.Kind = kfkGroup;
    state.Root.InfoIndex = 0;
    TKFLoadInfo load;
    {
        // The catalogue resolves every member's ID and changes no provider.
        const Bo_ns::TItemRegisterLookups lookups(items);
        state.Root.LoadCatalogue(*database, *items, load);
    }

    // Set before the listener hears kfcLoadFinished, so that its queries use this catalogue
    // instead of starting another load.
    state.Loaded = true;
    // Only the CRC lookups go. The sets themselves stay, since the nodes hold indices into them.
    state.CarrierTypeKeys.clear();
    state.PartTypeKeys.clear();
    state.Diagnostics = load.Diagnostics;
    // The lines are read from the stored diagnostics, so the assignment above has to come first.
    for (const UString& line : GetKeyFunctionsLoadDiagnosticsLines())
        Qxminfo_ns::LogMessage(DiagnosticsLog, u"%s", line);
    Tell(kfcLoadFinished);
    return true;
}

void ClearKeyFunctionsConfig()
{
    AssertMainThread();
    TState& state = State();
    if (!state.Loaded)
        return;
    Tell(kfcClearBegins);
    state.Nodes.clear();
    state.Infos.clear();
    state.Groups.clear();
    state.IdIndex.clear();
    state.GroupIndex.clear();
    // The root's other fields keep their values until the next load resets them.
    state.Root.Children.clear();
    state.CarrierTypeSets.clear();
    state.PartTypeSets.clear();
    state.CarrierTypeKeys.clear();
    state.PartTypeKeys.clear();
    state.Roots.clear();
    state.Diagnostics.clear();
    state.Loaded = false;
    Tell(kfcClearFinished);
}

bool SetKeyFunctionsConfigListener(TKFListener listener, void* userData)
{
    AssertMainThread();
    TState& state = State();
    if (state.Listener == listener && state.ListenerData == userData)
        return false;
    // The old listener is told with its own user data before the fields change. A new one then
    // hears 6 and, if the catalogue is loaded, 2. Without a listener Tell does nothing, so
    // installing the first or passing null needs no special case.
    Tell(kfcRemoved);
    state.Listener = listener;
    state.ListenerData = userData;
    Tell(kfcInstalled);
    if (state.Loaded)
        Tell(kfcLoadFinished);
    return true;
}

void SetKeyFunctionsProjectSource(TKFProjectSource source)
{
    AssertMainThread();
    // Takes effect at the next load; a catalogue already loaded stays as it is.
    State().ProjectSource = source ? source : ApplicationProject;
}

const UString& GetKeyFunctionsLoadDiagnostics()
{
    AssertMainThread();
    return State().Diagnostics;
}

std::vector<UString> GetKeyFunctionsLoadDiagnosticsLines()
{
    AssertMainThread();
    const UString& text = State().Diagnostics;
    std::vector<UString> lines;
    std::size_t start = 0;
    // The text "a\nb\n" gives "a" and "b": the last line end adds no empty element, but an empty
    // line in the middle is kept.
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == UString::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool IsKeyFunctionsConfigLoaded()
{
    AssertMainThread();
    return State().Loaded;
}

const TKFStructInfo& GetKeyFunctionStructInfo(std::int32_t index)
{
    AssertMainThread();
    EnsureLoaded();
    const TState& state = State();
    return InRange(index, state.Nodes.size()) ? state.Nodes[static_cast<std::size_t>(index)]
                                              : state.InvalidNode;
}

const TKFStructInfo& GetKeyFunctionRootStructInfo()
{
    AssertMainThread();
    // Does not load, so before the first load the root has no children.
    return State().Root;
}

std::int32_t GetKeyFunctionStructInfoCount()
{
    AssertMainThread();
    return static_cast<std::int32_t>(State().Nodes.size());
}

bool FindKeyFunctionRoot(std::int32_t carrierType,
                         std::int32_t partType,
                         const TKFStructInfo*& node)
{
    AssertMainThread();
    EnsureLoaded();
    node = nullptr;
    for (const std::uint32_t child : State().Root.Children) {
        const TKFStructInfo& top = GetKeyFunctionStructInfo(static_cast<std::int32_t>(child));
        if (IsKeyCarrierTypeAccepted(carrierType, top) && IsPartTypeAccepted(partType, top)) {
            // Points into the node vector and is good until the next clear. When several top-level
            // nodes accept both types, their order in the root decides.
            node = &top;
            return true;
        }
    }
    return false;
}

UString GetKeyFunctionText(std::uint16_t id, Qvd_ns::IKeyCarrier* carrier, bool withGroup)
{
    AssertMainThread();
    // Needed first, because the lookup by id below never loads and would report a known function
    // as unknown.
    EnsureLoaded();
    const TKFInfo& info = GetKeyFunctionInfo(id, false);
    if (!IsValidKeyFunctionInfo(info))
        return Platform::Format(u"!!! Unknown KeyFunctionID(0x%04x)  !!!",
                                static_cast<std::uint32_t>(id));
    UString text = info.Caption;
    if (!withGroup || !carrier || info.Placements.empty())
        return text;
    // The key logic mode serves as the carrier type and the key ID base as the part type.
    const std::int32_t carrierType = carrier->GetKeyLogicMode();
    const auto partType = static_cast<std::int32_t>(carrier->GetKeyIDBase());
    for (const std::int32_t placement : info.Placements) {
        // Both tests must pass along the whole path of the same placement, and the first such
        // placement wins. Function "Open" in group "Doors" gives "Doors->Open"; if no placement
        // passes, the plain caption is returned.
        if (!IsKeyCarrierTypeAcceptedOnPath(placement, carrierType)
            || !IsPartTypeAcceptedOnPath(placement, partType))
            continue;
        const TKFStructInfo& node = GetKeyFunctionStructInfo(placement);
        // A placement directly under the root has no group to name.
        if (node.ParentIndex >= 0) {
            const TKFStructInfo& parent = GetKeyFunctionStructInfo(node.ParentIndex);
            text = GetKeyFunctionGroupInfo(parent.InfoIndex).Caption + u"->" + text;
        }
        break;
    }
    return text;
}

const TKFInfo& GetKeyFunctionInfo(std::uint32_t value, bool byIndex)
{
    AssertMainThread();
    const TState& state = State();
    if (byIndex)
        return value < state.Infos.size() ? state.Infos[value] : state.InvalidInfo;
    // The range is tested before the narrowing below, otherwise 0x10005 would be found as function
    // 5.
    if (!state.Loaded || value > 0xFFFF)
        return state.InvalidInfo;
    const auto found = state.IdIndex.find(static_cast<std::uint16_t>(value));
    return found == state.IdIndex.end() ? state.InvalidInfo
                                        : state.Infos[static_cast<std::size_t>(found->second)];
}

std::int32_t GetKeyFunctionInfoCount()
{
    AssertMainThread();
    return static_cast<std::int32_t>(State().Infos.size());
}

const TKFGroupInfo& GetKeyFunctionGroupInfo(std::int32_t index)
{
    AssertMainThread();
    const TState& state = State();
    return InRange(index, state.Groups.size()) ? state.Groups[static_cast<std::size_t>(index)]
                                               : state.EmptyGroup;
}

UString GetKeyFunctionInfoText(std::int32_t kind, std::int32_t index)
{
    AssertMainThread();
    const TState& state = State();
    // A negative index turns into a very large unsigned value, so one comparison catches it as
    // well as an index that is too high.
    const auto position = static_cast<std::uint32_t>(index);
    if (kind == kfkFunction)
        return position < state.Infos.size() ? state.Infos[position].Caption
                                             : UString(u"!!! Unknown KeyFunction Index !!!");
    if (kind == kfkGroup)
        return position < state.Groups.size() ? state.Groups[position].Caption
                                              : UString(u"!!! Unknown KeyFunction Group Index !!!");
    return u"!!! Invalid KeyFunction Info Type !!!";
}

bool IsKeyCarrierTypeAccepted(std::int32_t carrierType, const TKFStructInfo& node)
{
    AssertMainThread();
    return AcceptsCarrierType(carrierType, node);
}

bool IsPartTypeAccepted(std::int32_t partType, const TKFStructInfo& node)
{
    AssertMainThread();
    return AcceptsPartType(partType, node);
}

bool IsKeyCarrierTypeAcceptedOnPath(std::int32_t node, std::int32_t carrierType)
{
    AssertMainThread();
    return AcceptedOnPath(node, [carrierType](const TKFStructInfo& each) {
        return AcceptsCarrierType(carrierType, each);
    });
}

bool IsPartTypeAcceptedOnPath(std::int32_t node, std::int32_t partType)
{
    AssertMainThread();
    return AcceptedOnPath(
        node, [partType](const TKFStructInfo& each) { return AcceptsPartType(partType, each); });
}

bool IsKeyFunctionAllowedForCarrierType(const TKFInfo& info, std::int32_t carrierType)
{
    AssertMainThread();
    return AllowedAtFirstPlacement(info, [carrierType](const TKFStructInfo& node) {
        return AcceptsCarrierType(carrierType, node);
    });
}

bool IsKeyFunctionAllowedForPartType(const TKFInfo& info, std::int32_t partType)
{
    AssertMainThread();
    return AllowedAtFirstPlacement(
        info, [partType](const TKFStructInfo& node) { return AcceptsPartType(partType, node); });
}

std::int32_t GetKeyFunctionCarrierType(std::uint16_t id)
{
    AssertMainThread();
    const TKFInfo& info = GetKeyFunctionInfo(id, false);
    // A function at several places gives 0, even if all of them belong to the same carrier type.
    if (!IsValidKeyFunctionInfo(info) || info.Placements.size() != 1)
        return 0;
    std::int32_t index = *info.Placements.begin();
    const TKFStructInfo* node = &GetKeyFunctionStructInfo(index);
    // Climbs to the top-level node, whose filter alone decides. A set holding just 4 gives 4; a
    // set of 4 and 6, or no filter at all, gives 0.
    while (IsValidKeyFunctionStructInfo(*node) && node->ParentIndex >= 0)
        node = &GetKeyFunctionStructInfo(node->ParentIndex);
    const std::set<std::int32_t>& types = GetKeyCarrierTypeSet(node->CarrierTypeFilter);
    return types.size() == 1 ? *types.begin() : 0;
}

std::int32_t GetKeyFunctionPosition(std::int32_t top, std::uint16_t id)
{
    AssertMainThread();
    EnsureLoaded();
    const TKFStructInfo& node = GetKeyFunctionStructInfo(top);
    const TKFRootInfo* range = GetKeyFunctionRootInfo(top);
    const TKFInfo& info = GetKeyFunctionInfo(id, false);
    // The node must be top-level and have a recorded range, so a nested group or a top-level
    // function gives -1.
    if (!IsValidKeyFunctionStructInfo(node) || node.ParentIndex >= 0 || !range
        || !IsValidKeyFunctionInfo(info))
        return -1;
    for (const std::int32_t placement : info.Placements) {
        // With OwnIndex 4 and LastIndex 7, placements 2, 6 and 9 give 6. The top node itself is
        // outside the range.
        if (placement > range->OwnIndex && placement <= range->LastIndex)
            return placement;
    }
    return -1;
}

bool IsValidKeyFunctionInfo(const TKFInfo& info)
{
    // Compares addresses, so pass on the reference the lookup returned: a copy of the invalid info
    // would count as valid.
    return &info != &State().InvalidInfo;
}

bool IsValidKeyFunctionStructInfo(const TKFStructInfo& node)
{
    return &node != &State().InvalidNode;
}

const std::set<std::int32_t>& GetKeyCarrierTypeSet(std::int32_t index)
{
    const TState& state = State();
    // An index of -1 also ends in the empty set, which contains no type. Callers for whom no
    // filter means no restriction must test the index first, as AcceptsCarrierType does.
    return InRange(index, state.CarrierTypeSets.size())
               ? state.CarrierTypeSets[static_cast<std::size_t>(index)]
               : state.NoCarrierTypes;
}

const std::set<std::uint16_t>& GetPartTypeSet(std::int32_t index)
{
    const TState& state = State();
    return InRange(index, state.PartTypeSets.size())
               ? state.PartTypeSets[static_cast<std::size_t>(index)]
               : state.NoPartTypes;
}

std::int32_t GetKeyCarrierTypeSetCount()
{
    return static_cast<std::int32_t>(State().CarrierTypeSets.size());
}

std::int32_t GetPartTypeSetCount()
{
    return static_cast<std::int32_t>(State().PartTypeSets.size());
}

const TKFRootInfo* GetKeyFunctionRootInfo(std::int32_t top)
{
    const TState& state = State();
    const auto found = state.Roots.find(top);
    return found == state.Roots.end() ? nullptr : &found->second;
}

}  // namespace Keyfunctions_ns
