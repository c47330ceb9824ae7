#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace Bo_ns {

class IBlockObject;
struct tstor;

/// The named, typed property set of one object, a base part of data objects. It creates its
/// properties from description tables, finds them by name ignoring case (through dotted
/// paths into referenced objects and through the manager of the nearest enclosing object),
/// keeps them in groups with positions, and lists, dumps, hashes and copies them. The
/// properties that name it as their manager are deleted with it.
class TQXMPropertyManager : public IQXMPropertyManager
{
public:
    /// The group name whose properties are fixed parts of their object; its index is 0xFFFE.
    static constexpr char16_t FixedGroupName[] = u"__FIXED_PROP__";
    static constexpr std::uint16_t FixedGroupIndex = 0xFFFE;

    /// parent: the object's parent, through which the parent manager is found.
    explicit TQXMPropertyManager(IBlockObject* parent);
    TQXMPropertyManager(const TQXMPropertyManager&) = delete;
    TQXMPropertyManager& operator=(const TQXMPropertyManager&) = delete;
    ~TQXMPropertyManager() override;

    /// The first of the object and its parents that is a property manager.
    static TQXMPropertyManager* FindParentManager(IBlockObject* object);

    void AddPropertyObject(IQXMProperty* property) override;
    void RemovePropertyObject(IQXMProperty* property) override;
    IQXMPropertyManager* GetParentManager() const override { return FParent; }
    IUndoManager* GetUndoManager() override { return nullptr; }
    void RefreshValues() override;
    void UpgradeValues(const IDataUpgradeInfo& info) override;
    IQXMProperty* FindProperty(Platform::UStringView name, bool searchParents) override;
    Platform::UString GetPropertyText(Platform::UStringView name,
                                      const TQXMPropertyData* value,
                                      Platform::UStringView defaultText) override;
    bool GetPropertyValue(Platform::UStringView name, TQXMPropertyData& value) override;
    std::int32_t AssignValues(IQXMPropertyManager* other) override;
    bool AssignListedValues(IQXMPropertyManager* other, const TObjectsList& names) override;
    Platform::UString DumpText() override;
    Platform::UString GetQualifiedName(IQXMPropertyManager* manager,
                                       Platform::UStringView name) override;
    IQXMProperty* AddProperty(TQXMPropertyInfoTypesEx& info,
                              Platform::UStringView groupName) override;
    IQXMProperty*
    CreateProperty(TQXMPropertyInfoTypesEx& info, std::uint16_t group, bool reuse) override;
    bool AddPropertyToGroup(std::uint16_t group, IQXMProperty* property) override;
    void AddProperties(TQXMPropertyInfoTypesEx* table,
                       std::int32_t count,
                       Platform::UStringView groupName) override;
    bool RemoveProperty(IQXMProperty* property) override;
    bool RemovePropertyByName(Platform::UStringView name) override;
    IQXMProperty* GetPropertyAt(std::int32_t position, Platform::UStringView groupName) override;
    IQXMProperty* GetPropertyAt(std::int32_t position, std::uint16_t group) override
    {
        // Walks in position order ask for every position in turn: the cached group answers
        // at once.
        MakeFields();
        if (FOrder.Group != group)
            RebuildOrder(group);
        if (position < 0 || static_cast<std::size_t>(position) >= FOrder.Properties.size())
            return nullptr;
        return FOrder.Properties[static_cast<std::size_t>(position)];
    }
    std::int32_t CountProperties(Platform::UStringView groupName) override;
    std::int32_t CountProperties(std::uint16_t group) override;
    void ListGroupProperties(TObjectsList& list, Platform::UStringView groupName) override;
    void PropertyIndexChanged(IQXMProperty* property) override;

    std::int32_t SetPropValue(Platform::UStringView name, unsigned char value) override;
    std::int32_t SetPropValue(Platform::UStringView name, char value) override;
    std::int32_t SetPropValue(Platform::UStringView name, unsigned short value) override;
    std::int32_t SetPropValue(Platform::UStringView name, short value) override;
    std::int32_t SetPropValue(Platform::UStringView name, unsigned int value) override;
    std::int32_t SetPropValue(Platform::UStringView name, int value) override;
    std::int32_t SetPropValue(Platform::UStringView name, bool value) override;
    std::int32_t SetPropValue(Platform::UStringView name, const Platform::UString& value) override;
    std::int32_t SetPropValue(Platform::UStringView name, const char16_t* value) override;
    std::int32_t SetPropValue(Platform::UStringView name, IQXMClass* value) override;
    std::int32_t SetPropValue(Platform::UStringView name, double value) override;

    void ListProperties(TObjectsList& list, bool recurse, Platform::UStringView prefix) override;
    /// Fixed fields whose property objects are not made yet (AddFixedFields): each shape on
    /// the storage of the same position.
    struct TFieldRun
    {
        std::span<const TQXMPropertyInfoTypesEx> Shapes;
        tstor* Storages = nullptr;
        /// How many properties of the list the run comes with sit before the fields.
        std::size_t At = 0;
        /// The first field's position index (IQXMProperty::GetIndex), the others' following
        /// it; 0xFFFF: every field is without position.
        std::uint16_t FirstIndex = 0xFFFF;
        /// The shapes' names differ from each other, as the class that gave them knows.
        bool UniqueNames = false;

        /// The position index of the field i places after the first of a run from firstIndex.
        static std::uint16_t IndexOf(std::uint16_t firstIndex, std::size_t i)
        {
            return firstIndex == 0xFFFF ? firstIndex : static_cast<std::uint16_t>(firstIndex + i);
        }
    };

    /// The own properties in the order of a sorted listing (ListProperties without recursion,
    /// then TObjectsList::Sort): by index, then tag, equal ones as they were added. Each is
    /// read once, as the listing reads it. A filter streams every object's properties so,
    /// with the fields (plain bit fields, no property objects) where the listing would give
    /// them: before properties[fields.At].
    void ListPropertiesInListOrder(std::vector<IQXMProperty*>& properties, TFieldRun& fields);
    void GetPropertyNames(Platform::UString& names) override;
    bool HasProperty(Platform::UStringView name, bool searchParents) override;
    std::int32_t SetPropertyValue(Platform::UStringView name,
                                  const TQXMPropertyData& value) override;
    Platform::UString GetValuesText() override;
    std::uint32_t GetHash(std::uint32_t flags) override
    {
        // Dumps and intersections ask for it again and again; it is worked out once.
        MakeFields();
        if (FHash != 0 || FProperties.empty())
            return FHash;
        return ComputeHash(flags);
    }
    std::int32_t SetGroupIndex(Platform::UStringView groupName, std::uint16_t index) override;
    std::int32_t GetGroupIndex(Platform::UStringView groupName) override;
    void RemoveGroupProperties(Platform::UStringView groupName) override;
    bool DeleteGroup(Platform::UStringView groupName) override;
    bool WantsChildPropertyChange(IQXMProperty* /*property*/) override { return false; }
    void ChildPropertyChanged(IQXMProperty* /*property*/, std::int32_t /*phase*/) override {}

    /// The listed properties, in the order they were added.
    const std::vector<IQXMProperty*>& GetProperties() const
    {
        const_cast<TQXMPropertyManager*>(this)->MakeFields();
        return FProperties;
    }

    /// Fixed properties of the class's shapes (one storage each; shapes and storages outlive
    /// the manager), listed after the properties made so far in the fixed group. The defaults
    /// are written now; when every shape is a plain field (TQXMMProperty::IsPlainField: a bit
    /// field, a number of the object's own on a value word, or a text of its own in a slot) the
    /// property objects are made only when properties are first asked for as objects, and until
    /// then reads and writes by name and the filters' streaming go through the shapes, with the
    /// same answers, texts and stored bytes.
    /// The fields may share members with each other, not with other properties; only a class that
    /// does not answer FindProperty its own way adds them.
    /// With a first index, the fields have positions from it on, as AddProperties gives them.
    /// A class that found its shapes plain on storages of these kinds once says so (known
    /// plain): the check is then not made again for each object; likewise that no two of
    /// their names are equal, which spares a look-up of a remembered name its check.
    void AddFixedFields(std::span<const TQXMPropertyInfoTypesEx> shapes,
                        tstor* storages,
                        std::uint16_t firstIndex = 0xFFFF,
                        bool knownPlain = false,
                        bool uniqueNames = false);
    /// Adds a fixed property behind fields that wait for their property objects (sorting
    /// after them, as it would had they been made), without making them; AddProperty when no
    /// fields wait or one of them bears the name.
    IQXMProperty* AddBehindFixedFields(TQXMPropertyInfoTypesEx& info);
    /// Whether fields wait for their property objects.
    bool HasFieldsToMake() const { return !FFields.Shapes.empty(); }
    /// A field that waits for its property object: its shape and its storage.
    struct TWaitingField
    {
        const TQXMPropertyInfoTypesEx* Shape = nullptr;
        const tstor* Storage = nullptr;
    };
    /// The waiting field an own name finds, as FindProperty would find its property once made;
    /// nulls when no field waits under the name or a listed property bears it. A class that
    /// streams some of its fields by name in an order of its own streams them so (DoIOField)
    /// without making every property object.
    TWaitingField FindWaitingField(Platform::UStringView name) const;
    /// Room for that many properties: a class that adds a known number saves the list's
    /// growth in every object.
    void ReserveProperties(std::size_t count)
    {
        FProperties.reserve(count);
        if (!FIndexed && count <= UnindexedCount)
            FListedNames.reserve(count);
    }

protected:
    /// Every write by name runs between the two: an owner whose property set a write can
    /// rebuild holds the rebuild until the write has returned, since the rebuild could free
    /// the property in the middle of its own write.
    virtual void BeginNamedWrite() {}
    virtual void EndNamedWrite() {}

private:
    friend IQXMProperty* MovePropertyToManager(TQXMPropertyManager* target,
                                               IQXMProperty* property,
                                               Platform::UStringView groupName);

    /// The properties of one group in position order; of no group while Group is NoGroup.
    struct TPropertyIOOrder
    {
        static constexpr std::int32_t NoGroup = -1;
        std::int32_t Group = NoGroup;
        std::vector<IQXMProperty*> Properties;
    };

    /// Hashes a name and its view alike, so look-ups need no copy of the name.
    struct TNameHash
    {
        using is_transparent = void;
        std::size_t operator()(Platform::UStringView name) const
        {
            return std::hash<Platform::UStringView>{}(name);
        }
    };

    using TPropertyMap = std::map<Platform::UString, std::uint16_t, std::less<>>;
    using TPropertyLists = std::vector<IQXMProperty*>;
    /// The listed properties of one upper-cased name, in list order.
    using TNameIndex = std::
        unordered_map<Platform::UString, std::vector<IQXMProperty*>, TNameHash, std::equal_to<>>;

    /// Up to this many properties, names are found by a walk of the list: most objects have
    /// a few fixed properties, and an index costs allocations for each of them.
    static constexpr std::size_t UnindexedCount = 16;

    /// A name of the own set: a listed property, else a field not made yet (its position).
    struct TOwnName
    {
        IQXMProperty* Property = nullptr;
        std::int32_t Field = -1;
    };

    /// Unlists the property (the entry that holds it); false when it is not listed.
    bool Unlist(IQXMProperty* property);
    IQXMProperty* FindOwnProperty(Platform::UStringView name) const;
    TOwnName FindOwnName(Platform::UStringView name) const;
    /// The property objects of the fields not made yet, with the values the fields hold.
    void MakeFields()
    {
        if (!FFields.Shapes.empty())
            MakeFieldProperties();
    }
    void MakeFieldProperties();
    /// The property object of a field, in the fixed group at the index; one that waited takes
    /// the value its field held.
    IQXMProperty* AddFieldProperty(const TQXMPropertyInfoTypesEx& shape,
                                   tstor& storage,
                                   std::uint16_t index,
                                   bool waited);
    /// While fields wait for their property objects: the answer of a write by name, nullopt
    /// when the write needs the property objects (or no fields wait).
    std::optional<std::int32_t>
    WriteWithFields(Platform::UStringView name, const TQXMPropertyData& value, bool searchParents);
    IQXMProperty* FindListed(Platform::UStringView upperCasedName) const;
    /// Lists a property that is not listed yet, in the name index too once there is one.
    void ListNew(IQXMProperty* property);
    /// Appends the property to the list, the names beside it and the cached group order.
    void List(IQXMProperty* property);
    /// Indexes the listed properties by name; from then on every listing keeps the index.
    void BuildNameIndex();
    std::int32_t SetTypedValue(Platform::UStringView name, const TQXMPropertyData& value);
    /// The write between BeginNamedWrite and EndNamedWrite.
    template <typename TWrite>
    std::int32_t WriteNamed(TWrite&& write);
    std::int32_t GroupIndexForAdding(Platform::UStringView groupName);
    void RebuildOrder(std::uint16_t group);
    void SortOrder();
    std::uint32_t ComputeHash(std::uint32_t flags);
    /// ListProperties that enters no manager already on the path.
    void ListPropertiesOnPath(TObjectsList& list,
                              bool recurse,
                              Platform::UStringView prefix,
                              std::vector<const IQXMPropertyManager*>& path);

    Qxmutil_ns::TQXMSyncObject FLock;
    TPropertyMap FGroups;
    TPropertyLists FProperties;
    TQXMPropertyManager* FParent = nullptr;
    std::uint32_t FHash = 0;
    TPropertyIOOrder FOrder;
    /// Empty until the list grows past UnindexedCount.
    TNameIndex FNames;
    /// Until then, the listed properties' upper-cased names, in list order.
    std::vector<Platform::UStringView> FListedNames;
    bool FIndexed = false;
    /// The fixed group, which nearly every object has, is kept beside the others: its name
    /// costs no map entry and no copy per object. Its index once it is listed.
    std::uint16_t FFixedGroupIndex = FixedGroupIndex;
    bool FFixedGroupListed = false;
    /// The fixed fields without property objects yet, before FProperties[FFields.At].
    TFieldRun FFields;
};

/// Moves the property to the target manager, into the group of that name as its current
/// manager knows it; answers the property.
IQXMProperty* MovePropertyToManager(TQXMPropertyManager* target,
                                    IQXMProperty* property,
                                    Platform::UStringView groupName);
/// Lists the manager's properties recursively; with a class id, only those whose own value
/// is an object of that class (the same class-id record). Answers the list's count.
std::uint32_t
ListPropertiesOfClass(IQXMPropertyManager* manager, TObjectsList& list, const TQXMClassID* classID);
/// Whether no two of the descriptions bear one name: a class that knows it of its fixed fields
/// says so when it adds them.
bool NamesDiffer(std::span<const TQXMPropertyInfoTypesEx> shapes);
/// The manager's values, or, detailed, every property with its hash in hash order.
Platform::UString DumpPropertyManager(IQXMPropertyManager* manager, bool detailed);
/// The properties (same name and type code) that all the list's objects have, into out; the
/// CRC-32 of their hashes, 0 when there are none.
std::uint32_t IntersectProperties(const TObjectsList& objects, TObjectsList& out);

}  // namespace Bo_ns
