#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Values/BaseTypes.h>

#include <map>
#include <memory>

namespace Bo_ns {

class IBlockObject;
class IQXMClass;
class TQXMClassInfo;
class IQXMPropertyManager;

/// Creates an object of a class. classInfo points to the caller's class-info pointer, which
/// may be null; a class with parameters hands a class info to its identity, which may take
/// it over, a class with a fixed identity ignores it.
using TQXMCreateFunction = std::unique_ptr<IQXMClass> (*)(IBlockObject* parent,
                                                          TQXMClassInfo** classInfo);

/// Fills a class info's parameters from a data-type definition and the attributes of the
/// property definition that declared it (may be null).
using TQXMClassFunction = bool (*)(const TBaseQXMDataTypeDef* definition,
                                   IQXMClass* owner,
                                   IQXMPropertyManager* attributes,
                                   TQXMClassInfo* classInfo);

struct TQXMClassRegister
{
    TQXMCreateFunction Create = nullptr;
    TQXMClassFunction ClassFunction = nullptr;
    /// "Namespace::TClass"; static text, not copied.
    const char* Name = nullptr;
};

/// Upper-cased type name to definition, in ordinal order of the names.
using TDataDefList = std::map<Platform::UString, std::unique_ptr<TBaseQXMDataTypeDef>>;
using TDataDefEntry = TDataDefList::value_type;

class TQXMClassBrokerImpl;

/// The process-wide registry from class id to the function that creates an object of the
/// class, and of the named data-type definitions of properties. Filled and emptied on the
/// main thread; any thread may create objects while no registration runs. Refused
/// registrations and unknown class ids raise Platform::Exception and change nothing.
class TQXMClassBroker
{
public:
    /// The broker of the running framework. Before InitQXMData and after DeinitQXMData the
    /// call is a fault: it fails its assertion and raises Platform::Exception.
    static TQXMClassBroker& GetInstance();
    /// Creates the broker when there is none; the framework's start calls it.
    static void CreateInstance();
    /// Deletes the broker with its definitions; nothing when there is none.
    static void DestroyInstance();
    static bool InstanceExists();

    TQXMClassBroker(const TQXMClassBroker&) = delete;
    TQXMClassBroker& operator=(const TQXMClassBroker&) = delete;

    /// Refuses an id already registered (by Data1), the EmptyClassID object itself and a null
    /// create function, in this order.
    void RegisterClass(const TQXMClassID* classID,
                       TQXMCreateFunction create,
                       const char* className,
                       TQXMClassFunction classFunction = nullptr);
    /// True when there was an entry.
    bool UnregisterClass(const TQXMClassID* classID);
    bool IsClassRegistered(const TQXMClassID* classID) const;
    /// The registered class name, or null.
    const char* GetClassName(const TQXMClassID* classID) const;
    /// The registered create function, or null: a caller that makes many objects of one
    /// class looks it up once.
    TQXMCreateFunction GetCreateFunction(const TQXMClassID* classID) const;

    /// With shared set, the class info is marked shared before the object is created, so the
    /// object refers to it and its maker keeps it.
    std::unique_ptr<IQXMClass> CreateObject(const TQXMClassID* classID,
                                            IBlockObject* parent,
                                            TQXMClassInfo** classInfo,
                                            bool shared = false) const;
    /// True for a class without class function.
    bool CallClassFunction(const TBaseQXMDataTypeDef& definition,
                           IQXMClass* owner,
                           IQXMPropertyManager* attributes,
                           TQXMClassInfo* classInfo) const;

    /// Stores the definition under the upper-cased name. A name already taken keeps its
    /// first definition; the new one is then freed and the answer is false.
    bool RegisterDataTypeDef(Platform::UStringView name,
                             std::unique_ptr<TBaseQXMDataTypeDef> definition);
    /// Frees the definition stored under the name when it is the given one; false otherwise,
    /// so that a caller removes only what it entered.
    bool UnregisterDataTypeDef(Platform::UStringView name, const TBaseQXMDataTypeDef* definition);
    /// The definition of the name (any case), else of its fallbacks in turn; null when the
    /// chain ends or loops without one.
    const TBaseQXMDataTypeDef* GetDataTypeDef(Platform::UStringView name) const;
    /// Makes fallback the name looked at when name has no definition; replaces an earlier one.
    void RegisterDataTypeAlias(Platform::UStringView name, Platform::UStringView fallback);
    const TDataDefList& GetDataTypeDefs() const;
    /// Keeps the object until the broker is deleted, and frees it after the definitions:
    /// what the definitions point at outlives them.
    void KeepWhileDefinitionsLive(std::shared_ptr<const void> object);

private:
    TQXMClassBroker();
    ~TQXMClassBroker();

    std::unique_ptr<TQXMClassBrokerImpl> FImpl;
};

/// A child object of the class made through the broker and given the id; null without a
/// broker, for a class it cannot make, and for one whose objects are no block objects.
std::unique_ptr<IBlockObject>
CreateBlockObject(const TQXMClassID& classID, IBlockObject* parent, std::uint32_t id);

}  // namespace Bo_ns
