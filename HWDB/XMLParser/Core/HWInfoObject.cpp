#include "HWInfoObject.h"

#include <HWDB/XMLParser/Core/DataSetFilling.h>
#include <HWDB/XMLParser/Core/HWDefines.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <Platform/Io/ObjectArena.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <utility>

namespace Hwinfo_ns {

namespace {

// The shared class info the next database object of this thread takes, if any.
thread_local Bo_ns::TQXMClassInfo* PendingClassInfo = nullptr;

// The pending shared class info, once; else a new one of the null id for the object to own.
Bo_ns::TQXMClassInfo* ClassInfoOfNewObject()
{
    if (Bo_ns::TQXMClassInfo* shared = std::exchange(PendingClassInfo, nullptr))
        return shared;
    return new Bo_ns::TQXMClassInfo(&Bo_ns::EmptyClassID, Bo_ns::TQXMVarParam(), 0);
}

}  // namespace

TSharedClassInfoScope::TSharedClassInfoScope(Bo_ns::TQXMClassInfo& shared)
{
    PendingClassInfo = &shared;
}

TSharedClassInfoScope::~TSharedClassInfoScope()
{
    PendingClassInfo = nullptr;
}

bool TSharedClassInfoScope::Taken()
{
    return PendingClassInfo == nullptr;
}

THWInfo::THWInfo(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : IQXMClass(ClassInfoOfNewObject())
    , TBlockObject(parent, id, false, 0)
    , TQXMPropertyManager(parent)
{}

THWInfo::~THWInfo() = default;

// Each object's memory begins with the arena it came from, null for the heap.
constexpr std::size_t OriginBytes = Platform::TObjectArena::Alignment;
static_assert(OriginBytes >= sizeof(Platform::TObjectArena*));

void* THWInfo::operator new(std::size_t size)
{
    const TDataSetFilling* filling = TDataSetFilling::Current();
    Platform::TObjectArena* arena = filling ? filling->Arena() : nullptr;
    void* memory = arena ? arena->Allocate(OriginBytes + size) : ::operator new(OriginBytes + size);
    *static_cast<Platform::TObjectArena**>(memory) = arena;
    return static_cast<char*>(memory) + OriginBytes;
}

void THWInfo::operator delete(void* object) noexcept
{
    if (!object)
        return;
    void* memory = static_cast<char*>(object) - OriginBytes;
    if (Platform::TObjectArena* arena = *static_cast<Platform::TObjectArena**>(memory))
        arena->Release(memory);
    else
        ::operator delete(memory);
}

Platform::UString THWInfo::GetName() const
{
    const char* name = GetQualifiedClassName();
    return Platform::UString(name, name + std::char_traits<char>::length(name));
}

Platform::UString THWInfo::Translate(Platform::UStringView text)
{
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (!database)
        return Platform::UString(text);
    return database->Translate(Platform::UpperCase(text));
}

Bo_ns::TResourceValue THWInfo::GetConstByID(std::uint32_t id)
{
    IHWInfoRoot* root = GetDSRoot();
    return root ? root->GetDefineByID(id) : Bo_ns::TResourceValue{};
}

Bo_ns::TResourceValue THWInfo::GetConstByName(Platform::UStringView name)
{
    IHWInfoRoot* root = GetDSRoot();
    if (!root)
        return Bo_ns::TResourceValue{};
    const Platform::UString upper = Platform::UpperCase(name);
    return root->GetDefineByID(StringHash(GetHWInfoDB(), upper));
}

std::int32_t THWInfo::GetConstValue(Platform::UStringView name)
{
    return GetConstByName(name).Value;
}

Bo_ns::TResourceValue THWInfo::GetValue(std::uint32_t id, std::uint32_t /*flags*/)
{
    return GetConstByID(id);
}

bool THWInfo::HasDefine(Platform::UStringView name)
{
    IHWInfoRoot* root = GetDSRoot();
    return root && root->HasDefine(name);
}

Platform::UString THWInfo::GetDefineText(Platform::UStringView nameSpace, std::uint32_t value)
{
    IHWInfoRoot* root = GetDSRoot();
    IHWDefines* defines = root ? root->GetDefines() : nullptr;
    if (!defines)
        return Platform::UString(THWDefines::UndefinedText);
    return defines->GetDefineText(nameSpace, value);
}

void THWInfo::ReportImportMessage(Platform::UStringView text, const Platform::Xml::TXmlNode& node)
{
    if (Bo_ns::IHWInfoDB* database = GetHWInfoDB())
        database->AddImportMessage(text, node);
}

Bo_ns::IHWInfoDB* THWInfo::GetHWInfoDB()
{
    return GlobalHWInfoDB();
}

IHWInfoRoot* THWInfo::GetDSRoot()
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (FDSRoot && Bo_ns::IBlockObject::IsBlockObject(FDSRootObject, QXM_LOCATION))
        return FDSRoot;
    FDSRoot = nullptr;
    FDSRootObject = nullptr;
    for (Bo_ns::IBlockObject* parent = GetParent(); parent; parent = parent->GetParent()) {
        if (auto* root = Bo_ns::CachedCast<IHWInfoRoot>(parent)) {
            SetDSRoot(root);
            return FDSRoot;
        }
    }
    // Objects outside any data set (the importer, the fitter's objects) work on the active one.
    if (Bo_ns::IHWInfoDB* database = GetHWInfoDB())
        SetDSRoot(database->GetDataSet(database->GetActiveDataSetID()));
    return FDSRoot;
}

void THWInfo::SetDSRoot(IHWInfoRoot* root)
{
    FDSRoot = root;
    FDSRootObject = Bo_ns::CachedCast<const Bo_ns::IBlockObject>(root);
}

void THWInfo::DoIOObject(Bo_ns::TBlockFilter*& /*filter*/)
{}

Platform::UString THWInfo::GetPropertyTextOf(Platform::UStringView name) const
{
    // The property manager's readers take its lock, which reading does not change.
    return const_cast<THWInfo*>(this)->GetPropertyText(name, nullptr, u"");
}

Bo_ns::TQXMPropertyInfoTypesEx FixedProperty(Platform::UStringView name, Bo_ns::ttyp& type)
{
    return Bo_ns::TQXMPropertyInfoTypesEx(name, &type, &Bo_ns::tstorProperty(),
                                          &Bo_ns::taccReadWrite(), &Bo_ns::tpresDefault());
}

bool AddAttributeProperty(THWInfo& object, Platform::UStringView name)
{
    if (name.empty() || name.size() > THWInfo::AttributeNameLength
        || object.HasProperty(name, false))
        return false;
    if (object.GetGroupIndex(THWInfo::AttributeGroupName) < 0)
        (void)object.SetGroupIndex(THWInfo::AttributeGroupName, THWInfo::AttributeGroupIndex);
    Bo_ns::TQXMPropertyInfoTypesEx info = FixedProperty(name, Bo_ns::ttypInt32());
    return object.AddProperty(info, THWInfo::AttributeGroupName) != nullptr;
}

void THWInfo::DoIOPropertyValues(Bo_ns::TBlockFilter*& filter)
{
    DoIOAttributeNames(filter);
    const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
    (void)filter->DoIOPropertyList(*this);
}

bool THWInfo::HasAttributeProperties()
{
    // The group is only made with its first property; asking for it makes no fields.
    return GetGroupIndex(AttributeGroupName) >= 0 && CountProperties(AttributeGroupName) > 0;
}

void THWInfo::DoIOAttributeNames(Bo_ns::TBlockFilter*& filter)
{
    constexpr std::uint32_t AttributesBlockID = 2;
    const int state = filter->GetIOState();
    const bool reading = state == Bo_ns::ioRead;
    // Without such properties nothing is written: every other object's stored form stays
    // as it always was.
    if (reading ? filter->PeekBlockID() != AttributesBlockID
                : state != Bo_ns::ioWrite || !HasAttributeProperties())
        return;
    const Bo_ns::TBlockIOScope block(*this, filter, u"Attributes", AttributesBlockID, 0);
    auto count = static_cast<unsigned int>(reading ? 0 : CountProperties(AttributeGroupName));
    // The last value of the block reads as its end: only a read past it stops the names.
    if (filter->DoIO(u"Count", count) >= Bo_ns::frWarning)
        return;
    for (unsigned int i = 0; i < count; ++i) {
        Bo_ns::IQXMProperty* property =
            reading ? nullptr : GetPropertyAt(static_cast<std::int32_t>(i), AttributeGroupName);
        Bo_ns::TBVarString2 name(property ? property->GetInfo().GetName() : Platform::UString(),
                                 AttributeNameLength, 0);
        // The XML form finds its values by name: each entry has its own.
        const Platform::UString entry = Platform::Format(u"Name%u", i + 1);
        if (filter->DoIO(entry.c_str(), static_cast<Bo_ns::IBlockValue&>(name), nullptr)
            >= Bo_ns::frWarning)
            return;
        if (reading)
            (void)AddAttributeProperty(*this, name.GetText());
    }
}

void THWInfo::DoIONamedMembers(Bo_ns::TBlockFilter*& filter,
                               std::initializer_list<TNamedMember> members)
{
    for (const TNamedMember& member : members) {
        if ((filter->GetFlags() & Bo_ns::bffValuesOnly) != 0)
            return;
        Bo_ns::IBlockObject* object = member.Object;
        (void)filter->DoIONamedBO(member.Name, object, member.ID);
    }
}

}  // namespace Hwinfo_ns
