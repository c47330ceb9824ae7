// The nodes of the coverage tree and the analysis each performs when it is made.

#include "ValidationBaseNode.h"

#include "ObjectValidationDump.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <array>
#include <map>
#include <vector>

namespace Qvlogic_ns {

using Platform::UString;

namespace {

// The order here is the order of the child nodes. The size has to match the number of names: with
// fewer, the rest of the array would be null pointers that end up in the list. Each name is
// compared with the objects' class names in upper case, so spelling matters but letter case does
// not.
constexpr std::array<const char16_t*, 48> ClassNames = {
    u"TSnapshotLogic",  u"TAuthGroup",     u"TDeviceUser",     u"TDeviceLink",
    u"TTalkbackMember", u"TGlobalLogic",   u"TGlobalResource", u"TMixerSnapshotChannel",
    u"TSnapshotType",   u"TLocationName",  u"CLASS_QV5_FONT",  u"CLASS_QV5_COLOR",
    u"TSubScriber",     u"TGlobalPot",     u"TNetDevice",      u"TIOChannel",
    u"TInputLogic",     u"TOutputLogic",   u"TVirtualMixer",   u"TFaderCh",
    u"TSumBus",         u"TOutputFct",     u"TOFCondition",    u"TSuperOutputFct",
    u"TSOFSource",      u"TFader",         u"TLayer",          u"TSelector",
    u"TPGMRoutingRule", u"TMixerTimer",    u"TFixedProc",      u"TFixedProcFct",
    u"TDownmix",        u"TLogicFct",      u"TLevelDetect",    u"TLogicDelay",
    u"TClockLogic",     u"TSelectorLogic", u"TScript",         u"TPotControl",
    u"TTFTView",        u"TSelSource",     u"TSelSourceList",  u"TInputPool",
    u"TSoftPot",        u"TSwitchInsert",  u"TMuteLogic",      u"TCombinedLogic",
};

const Bo_ns::TListObject* EntryAt(const Bo_ns::TObjectsList& list, std::uint32_t index)
{
    // The entry still belongs to the list. An index equal to the count is already beyond the end
    // and gives null.
    return index < list.Count() ? &list[index] : nullptr;
}

Bo_ns::IBlockObject* RootOf(Qvd_ns::IQVProject* project)
{
    Qvd_ns::IQVObject* object = project ? project->AsQVO() : nullptr;
    return object ? object->AsBO() : nullptr;
}

UString CountedCaption(Platform::UStringView name, std::uint32_t count)
{
    // With 48 entries and the name "Classes" the label reads "Classes (48)".
    return Platform::Format(u"%s (%d)", name, static_cast<std::int32_t>(count));
}

}  // namespace

std::span<const char16_t* const> ValidationClassNames()
{
    // The span only views the static array, so it stays usable for the whole run and the caller
    // owns nothing.
    return ClassNames;
}

TValidationBaseNode::TValidationBaseNode(Platform::UStringView caption, std::int32_t nodeType)
    : TQXMEditObjectDummy(caption, 0, 0)
    , FNodeType(nodeType)
{}

TValidationBaseNode::~TValidationBaseNode() = default;

bool TValidationBaseNode::IsSame(const Bo_ns::IQXMEditObject* other) const
{
    return other == this;
}

const TObjectValidationDump& TValidationBaseNode::EnsureObjectDump(Qvd_ns::IQVObject& object)
{
    TDumpTable& dumps = DumpTable();
    // Records are found by the object's address, so the tables have to be emptied before the
    // objects are destroyed; otherwise a new object at the same address would get the old record.
    auto found = dumps.find(&object);
    if (found == dumps.end()) {
        TObjectValidationDump dump;
        (void)dump.BuildSignature(object);
        // Storing copies the record, and the copy constructor leaves out the property list.
        // Without the assignment on the next line the variant node would show no children. The map
        // does not move its entries, so the returned reference holds until the table is emptied.
        found = dumps.emplace(&object, dump).first;
        found->second.GetProperties().Assign(dump.GetProperties());
    }
    return found->second;
}

void TValidationBaseNode::AddObjectVariant(Bo_ns::TObjectsList& variants, Qvd_ns::IQVObject& object)
{
    const TObjectValidationDump& record = EnsureObjectDump(object);
    // The id takes the same cast here and when it is stored, so ids above the signed range still
    // match: 0xFFFFFFFF is -1 on both sides. Objects with an empty signature share id 0 and so
    // form one variant.
    if (variants.ContainsId(static_cast<std::int32_t>(record.GetVariantID())))
        return;
    // The signature travels as the caption and the object as the entry's object;
    // TValNodeObjectVariant reads both back from there.
    variants.Add(Bo_ns::TListObject(dynamic_cast<Bo_ns::IQXMClass*>(&object),
                                    static_cast<std::int32_t>(record.GetVariantID()),
                                    record.GetSignature(), 0));
}

std::vector<Qvd_ns::IQVObject*>
TValidationBaseNode::UsersOfProvider(Bo_ns::IItemIDProvider& provider)
{
    std::vector<Qvd_ns::IQVObject*> users;
    Bo_ns::TValueRegister references;
    provider.CollectReferences(references, {});
    for (Bo_ns::IRegisteredValue* reference : references) {
        // References that are not item ids, and those whose owner is no project object, are left
        // out. An object that refers to the provider twice is listed twice, which AddObjectVariant
        // absorbs because its id is then already present.
        if (!dynamic_cast<Bo_ns::IItemID*>(reference))
            continue;
        if (auto* user = dynamic_cast<Qvd_ns::IQVObject*>(reference->GetOwnerObject()))
            users.push_back(user);
    }
    return users;
}

namespace {

/// The project objects below one root by upper-cased class name, each list depth first, the
/// node before its children: every class node of a build reads its objects here instead of
/// walking the whole project again. Valid until the tables are emptied.
struct TClassObjectIndex
{
    // The root the lists were built from; null means that nothing is indexed.
    const Bo_ns::IBlockObject* Root = nullptr;
    std::map<UString, std::vector<Qvd_ns::IQVObject*>> ByClass;
};

TClassObjectIndex& ClassObjectIndex()
{
    static TClassObjectIndex index;
    return index;
}

void IndexObjects(Bo_ns::IBlockObject* object, TClassObjectIndex& index)
{
    // An object of another kind is not listed, but its children are still visited. Adding the
    // object before the descent gives the parent-first order that decides which object represents
    // a variant.
    if (auto* project = dynamic_cast<Qvd_ns::IQVObject*>(object))
        index.ByClass[Platform::UpperCase(object->GetClassName())].push_back(project);
    if (!object->HasChilds())
        return;
    if (const Bo_ns::TBlockObjectSet* children = object->GetChildMap()) {
        for (Bo_ns::IBlockObject* child : *children)
            IndexObjects(child, index);
    }
}

}  // namespace

void ForgetClassObjectIndex()
{
    TClassObjectIndex& index = ClassObjectIndex();
    index.Root = nullptr;
    index.ByClass.clear();
}

const std::vector<Qvd_ns::IQVObject*>&
TValidationBaseNode::ObjectsOfClass(Bo_ns::IBlockObject* root, Platform::UStringView name)
{
    // The result is a reference, so the empty answer needs a vector that outlives the call.
    static const std::vector<Qvd_ns::IQVObject*> none;
    if (!root)
        return none;
    TClassObjectIndex& index = ClassObjectIndex();
    // Only the root's address is compared, so changes below the same root stay unseen until the
    // index is forgotten.
    if (index.Root != root) {
        ForgetClassObjectIndex();
        IndexObjects(root, index);
        // Set after the walk: if the walk throws, the root is still null and the next call builds
        // the index anew instead of using half of it.
        index.Root = root;
    }
    const auto found = index.ByClass.find(Platform::UpperCase(name));
    return found == index.ByClass.end() ? none : found->second;
}

void TValidationBaseNode::CollectClassObjects(Bo_ns::IBlockObject* object)
{
    Bo_ns::TObjectsList* variants = GetVariantList();
    if (!object || !variants)
        return;
    // The label serves as the class name, so it must not be changed to a counted caption before
    // this runs. Adding variants fills the dump and value-set tables but leaves the index alone,
    // so the list stays valid during the loop.
    for (Qvd_ns::IQVObject* user : ObjectsOfClass(object, GetLabel()))
        AddObjectVariant(*variants, *user);
}

TValNodeObjectClassList::TValNodeObjectClassList(Qvd_ns::IQVProject* project,
                                                 const Bo_ns::TObjectIDSchema* schema,
                                                 Platform::UStringView name)
    : TValidationBaseNode(name, vntObjectClassList)
    , FProject(project)
    , FList(u"ObjectClassList", nullptr)
{
    // Without a project, schema or item register the list stays empty and the label shows a count
    // of 0. The count is only known after this step, so the label is set last.
    if (Bo_ns::TItemRegister* items = project && schema ? project->AsIR() : nullptr)
        (void)items->ListProviders(schema, &FList);
    (void)SetLabel(CountedCaption(name, FList.Count()));
}

const Bo_ns::TListObject* TValNodeObjectClassList::GetChild(std::uint32_t index) const
{
    return EntryAt(FList, index);
}

TValNodeObjectClassDefList::TValNodeObjectClassDefList(Qvd_ns::IQVProject* project,
                                                       Platform::UStringView name)
    : TValidationBaseNode(name, vntObjectClassDefList)
    , FProject(project)
    , FList(u"ObjectClassDefList", nullptr)
{
    for (const char16_t* className : ClassNames)
        FList.Add(Bo_ns::TListObject(className));
    (void)SetLabel(CountedCaption(name, FList.Count()));
}

const Bo_ns::TListObject* TValNodeObjectClassDefList::GetChild(std::uint32_t index) const
{
    return EntryAt(FList, index);
}

TValNodeObjectClass::TValNodeObjectClass(Qvd_ns::IQVProject* project,
                                         Bo_ns::IItemIDProvider* provider)
    : TValidationBaseNode(provider ? provider->GetGenericText(nullptr) : UString(), vntObjectClass)
    , FProvider(provider)
    , FVariants(u"ObjectClassVariants", nullptr)
    , FProject(project)
{
    // The base class is built before this test, which is why the caption checks the provider for
    // itself.
    if (!FProvider)
        return;
    for (Qvd_ns::IQVObject* user : UsersOfProvider(*FProvider))
        AddObjectVariant(FVariants, *user);
}

const Bo_ns::TListObject* TValNodeObjectClass::GetChild(std::uint32_t index) const
{
    return EntryAt(FVariants, index);
}

TValNodeClassDef::TValNodeClassDef(Qvd_ns::IQVProject* project, Platform::UStringView className)
    : TValidationBaseNode(className, vntObjectClass)
    , FVariants(u"ObjectClassDefVariants", nullptr)
    , FProject(project)
{
    // This has to run in the constructor body: by then the variant list exists and GetVariantList
    // resolves to this class's override. Called from the base constructor it would return null and
    // collect nothing. Without a project the root is null and the node has no children.
    CollectClassObjects(RootOf(project));
}

const Bo_ns::TListObject* TValNodeClassDef::GetChild(std::uint32_t index) const
{
    return EntryAt(FVariants, index);
}

// The label is set in the body because it needs the object, which is initialised after the base
// class. An entry without a project object gives an empty label and no children.
TValNodeObjectVariant::TValNodeObjectVariant(const Bo_ns::TListObject& variant)
    : TValidationBaseNode(UString(), vntObjectVariant)
    , FObject(dynamic_cast<Qvd_ns::IQVObject*>(variant.GetObject<Bo_ns::IQXMClass>()))
    , FSignature(variant.GetCaption())
{
    (void)SetLabel(FObject ? Qvd_ns::LabelOf(FObject) : UString());
}

std::uint32_t TValNodeObjectVariant::GetChildCount() const
{
    // The properties come from the shared table, not from the node. An object without a record
    // gets an empty one here and so counts 0.
    return FObject ? DumpTable()[FObject].GetProperties().Count() : 0;
}

const Bo_ns::TListObject* TValNodeObjectVariant::GetChild(std::uint32_t index) const
{
    return FObject ? EntryAt(DumpTable()[FObject].GetProperties(), index) : nullptr;
}

// The key has to be built as BuildSignature enters it, class name, colon, property name; any other
// key leads to an empty list.
TValNodeObjectVariantItem::TValNodeObjectVariantItem(const Bo_ns::TListObject& property,
                                                     Platform::UStringView key)
    : TValidationBaseNode(Platform::Format(u"%s", property.GetCaption()), vntObjectVariantItem)
    , FKey(key)
{}

std::uint32_t TValNodeObjectVariantItem::GetChildCount() const
{
    // An unknown key is entered with an empty list and counts 0. The settings are those met in all
    // analysed objects under this key, not just in the variant above this node.
    return ValueSetTable().try_emplace(FKey, FKey, nullptr).first->second.Count();
}

const Bo_ns::TListObject* TValNodeObjectVariantItem::GetChild(std::uint32_t index) const
{
    return EntryAt(ValueSetTable().try_emplace(FKey, FKey, nullptr).first->second, index);
}

// The text is passed as an argument and not as the pattern, so a percent sign in a setting is
// shown as it is.
TValNodeObjectVariantData::TValNodeObjectVariantData(Platform::UStringView text)
    : TValidationBaseNode(Platform::Format(u"%s", text), vntObjectVariantData)
{}

}  // namespace Qvlogic_ns
