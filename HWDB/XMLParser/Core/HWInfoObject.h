#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class IHWInfoRoot;

/// The base of every object of the hardware database: a class identity, a node of a block
/// tree, a set of named properties and the IHWInfo view in one object. It finds the data
/// set it belongs to and the global database, and answers constants, defines and translated
/// texts through them. The class id is the null id until a factory of the class registry
/// sets the class's own.
class THWInfo : public Bo_ns::IQXMClass,
                public Bo_ns::TBlockObject,
                public Bo_ns::TQXMPropertyManager,
                public Bo_ns::IHWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWInfo")

    explicit THWInfo(Bo_ns::IBlockObject* parent, std::uint32_t id = 0);
    THWInfo(const THWInfo&) = delete;
    THWInfo& operator=(const THWInfo&) = delete;
    ~THWInfo() override;

    /// The group of the number properties that an XML element's further attributes made
    /// (AddXMLNumberAttributes): the stored form keeps their names.
    static constexpr char16_t AttributeGroupName[] = u"XMLAttributes";
    /// That group's number: the database's classes have none but the fixed group.
    static constexpr std::uint16_t AttributeGroupIndex = 1;
    /// Whether the object has properties of AttributeGroupName.
    bool HasAttributeProperties();
    /// The longest name such a property may have.
    static constexpr std::uint16_t AttributeNameLength = 127;

    /// Made while a data set is filled, the object is taken from the data set's arena and
    /// deleting it gives nothing back; else it lives on the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* object) noexcept;

    // Database objects are never copied through their class identity.
    bool Assign(const Bo_ns::IQXMClass& /*source*/) override { return false; }
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override { return nullptr; }
    bool CanClone() const override { return false; }

    /// The class's name literal; classes with a caption of their own answer it instead.
    Platform::UString GetName() const override;
    Bo_ns::IBlockObject* AsBlockObject() override { return this; }
    const Bo_ns::IBlockObject* AsBlockObject() const override { return this; }
    Bo_ns::TQXMPropertyManager* AsPropertyManager() override { return this; }
    const Bo_ns::TQXMPropertyManager* AsPropertyManager() const override { return this; }
    THWInfo* GetHWInfoObject() override { return this; }
    /// The database's translation of the upper-cased text; the text itself without database.
    Platform::UString Translate(Platform::UStringView text) override;
    /// The data set's define of that id; the not-found record outside any data set.
    Bo_ns::TResourceValue GetConstByID(std::uint32_t id) override;
    /// The data set's define of the upper-cased name.
    Bo_ns::TResourceValue GetConstByName(Platform::UStringView name) override;
    std::int32_t GetConstValue(Platform::UStringView name) override;
    /// GetConstByID here; classes with values of their own answer them first.
    Bo_ns::TResourceValue GetValue(std::uint32_t id, std::uint32_t flags) override;
    bool HasDefine(Platform::UStringView name) override;
    /// "ID_UNDEFINED" outside any data set.
    Platform::UString GetDefineText(Platform::UStringView nameSpace, std::uint32_t value) override;
    Bo_ns::IHWInfoDB* GetHWInfoDB() override;
    /// The first ancestor that is a data set, else the database's active data set; the answer
    /// is kept and asked again only once the kept data set is destroyed.
    IHWInfoRoot* GetDSRoot() override;

    /// Stores nothing; each stored class lists its members here.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

protected:
    /// A data set is its own: it names itself when it is built.
    void SetDSRoot(IHWInfoRoot* root);
    /// The stored form of the classes whose values are all described properties: the block
    /// "Values" (id 1) with the property list, after the attribute names.
    void DoIOPropertyValues(Bo_ns::TBlockFilter*& filter);
    /// Block "Attributes" (id 2) before "Values", only for an object with properties of
    /// AttributeGroupName: their count and names. A read object makes them again from it, so
    /// that its property list, and with it "Values", reads as it was written.
    void DoIOAttributeNames(Bo_ns::TBlockFilter*& filter);
    /// The text of a property; empty without it.
    Platform::UString GetPropertyTextOf(Platform::UStringView name) const;
    /// Adds the text, with the node, to the database's import messages; nothing without a
    /// database.
    void ReportImportMessage(Platform::UStringView text, const Platform::Xml::TXmlNode& node);
    /// The object whose member vector holds this one, as T; null when it is none.
    template <class T>
    T* VectorOwner() const
    {
        Bo_ns::IBlockObject* vector = GetParent();
        return vector ? dynamic_cast<T*>(vector->GetParent()) : nullptr;
    }

    /// A member object stored as a named sub-object block.
    struct TNamedMember
    {
        const char16_t* Name;
        Bo_ns::IBlockObject* Object;
        std::uint32_t ID;
    };
    /// The members in order, each only while the filter does not carry bffValuesOnly.
    static void DoIONamedMembers(Bo_ns::TBlockFilter*& filter,
                                 std::initializer_list<TNamedMember> members);

private:
    IHWInfoRoot* FDSRoot = nullptr;
    // The data set as block object, taken while it was alive: the liveness test must never
    // look into an object that may be gone.
    const Bo_ns::IBlockObject* FDSRootObject = nullptr;
};

/// While it lives, the next database object made on this thread refers to the class info,
/// a shared one of the object's class, instead of making an owned one of its own: the class
/// registry's factories make every element so, sparing an allocation per element. The object
/// must be made within the scope, before any other database object.
class TSharedClassInfoScope
{
public:
    explicit TSharedClassInfoScope(Bo_ns::TQXMClassInfo& shared);
    ~TSharedClassInfoScope();
    TSharedClassInfoScope(const TSharedClassInfoScope&) = delete;
    TSharedClassInfoScope& operator=(const TSharedClassInfoScope&) = delete;
    /// Whether the object was made, taking the class info.
    static bool Taken();
};

/// An entry of a database class's fixed property list: a value the property holds itself,
/// read and written directly. The type is shared, never copied.
Bo_ns::TQXMPropertyInfoTypesEx FixedProperty(Platform::UStringView name, Bo_ns::ttyp& type);

/// Adds a 32-bit integer property of the name to the object's THWInfo::AttributeGroupName;
/// false, adding nothing, when the name is empty, longer than THWInfo::AttributeNameLength or
/// already a property of the object.
bool AddAttributeProperty(THWInfo& object, Platform::UStringView name);

}  // namespace Hwinfo_ns
