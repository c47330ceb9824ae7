/*
 * Supplies in-memory objects that stand in for the different sources an identifier can be resolved
 * from. A test fills them through the Add and Set functions or their public members, passes one to
 * the parser as context object, and reads back values or recorded calls. The hardware object and
 * its database belong together: both find entries by the hash that the database computes. Objects
 * handed in by reference or pointer are borrowed, so the test must keep them alive.
 */
#pragma once

// Small context objects for the parser's tests: a data object with properties, a
// hardware-database object, a part that resolves constants and a configuration-control
// action.

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/NullConfigControlAction.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/Values/Password.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ParserTesting {

using Platform::UString;
using Platform::UStringView;

/// A data object with a property set, a block object with an id and an edit object with a
/// label, as project objects are.
class TPropertyNode : public Bo_ns::IQXMClass,
                      public Bo_ns::TBlockObject,
                      public Bo_ns::TQXMEditObject,
                      public Bo_ns::TQXMPropertyManager
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TPropertyNode")

    explicit TPropertyNode(UStringView label, std::uint32_t id = 7)
        : IQXMClass(&Bo_ns::EmptyClassID)
        , TBlockObject(nullptr, id, false, Bo_ns::booUnlisted)
        , TQXMPropertyManager(nullptr)
        , Label(label)
    {
        // The Add functions below put their properties into this group by name, so the text must
        // stay the same in all of them.
        SetGroupIndex(u"Main", 1);
    }

    // Does nothing, so the node has no content to save or load.
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    // Label and name are the same text, so SetLabel changes what GetName returns too.
    UString GetLabel() const override { return Label; }
    UString GetName() const override { return Label; }
    bool SetLabel(UStringView label) override
    {
        // Takes every text, even an empty one, and always reports success.
        Label = label;
        return true;
    }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}

    // Adds the property first and then sets its value. If AddProperty gives null, the value is
    // skipped and the null is passed on to the caller.
    Bo_ns::IQXMProperty* AddNumber(UStringView name, int value)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        Bo_ns::IQXMProperty* property = AddProperty(info, u"Main");
        if (property)
            (void)property->SetValue(Bo_ns::TQXMPropertyData(value));
        return property;
    }
    Bo_ns::IQXMProperty* AddText(UStringView name, UStringView text)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypString127(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        Bo_ns::IQXMProperty* property = AddProperty(info, u"Main");
        // Set by name through the property manager, unlike the number, which is set on the
        // property directly.
        if (property)
            (void)SetPropValue(name, UString(text));
        return property;
    }
    Bo_ns::IQXMProperty* AddPassword(UStringView name, UStringView secret)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(
            name, Bo_ns::ttyp(&Bo_ns::ClassID_TPassword, Bo_ns::TQXMVarParam()),
            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        Bo_ns::IQXMProperty* property = AddProperty(info, u"Main");
        // The value is passed as an object, not as text. This local ends with the function, so the
        // pointer given to SetValue is valid only during the call.
        Bo_ns::TPassword entered;
        entered.Set(UString(secret));
        if (property)
            (void)property->SetValue(
                Bo_ns::TQXMPropertyData(static_cast<Bo_ns::IQXMClass*>(&entered)));
        return property;
    }
    using Bo_ns::TQXMEditObject::AddReference;
    /// A property that references another object, through which dotted names reach it.
    Bo_ns::IQXMProperty* AddReference(UStringView name, Bo_ns::IQXMClass* object)
    {
        // The storage descriptor takes the object's address, so the object must live as long as
        // the reference is used. The using line above is needed because this function would
        // otherwise hide the base class's AddReference.
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypEditObjectDummy(),
                                            Bo_ns::tstor(object), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        return AddProperty(info, u"Main");
    }
    /// A number nobody may write.
    Bo_ns::IQXMProperty* AddReadOnly(UStringView name)
    {
        // Reading is direct and writing has no access kind. No value is set here either.
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                            Bo_ns::tacc(Bo_ns::takDirect, Bo_ns::takNone),
                                            Bo_ns::tpresDefault());
        return AddProperty(info, u"Main");
    }
    /// A three-bit field in a member byte: 8 and more are out of range.
    Bo_ns::IQXMProperty* AddField(UStringView name)
    {
        // The field starts at bit 0 and is 3 bits wide: 7 is binary 111 and fits, 8 is 1000 and
        // needs a fourth bit. Every field added to one node uses the same Byte, so two of them
        // would share their bits.
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypUInt8(), Bo_ns::tstor(&Byte, 0, 3),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        return AddProperty(info, u"Main");
    }

    UString Label;
    std::uint8_t Byte = 0;
};

/// A configuration-control action: assignments go to its fields.
class TActionNode : public TPropertyNode, public Testing::TNullConfigControlAction
{
public:
    using TPropertyNode::TPropertyNode;

    // Records the call and leaves value as it was. The return is whatever the test has put into
    // Answer, so a test can play a refused assignment as well.
    std::int32_t SetControlValue(UStringView name, std::int32_t& value) override
    {
        Calls.emplace_back(UString(name), value);
        return Answer;
    }

    // In order of the calls, with repeated names kept.
    std::vector<std::pair<UString, std::int32_t>> Calls;
    std::int32_t Answer = 1;
};

/// The hardware database: defines, resources by hash and language strings by hash.
class TTestHWInfoDB : public Testing::TNullHWInfoDB
{
public:
    // Drops one leading "$", converts to upper case and takes the CRC-32 of the UTF-16 text, so
    // "$Title", "title" and "TITLE" share one hash. Entries stored under a key made in another way
    // won't be found.
    std::uint32_t GetStringHash(UStringView name) override
    {
        if (name.starts_with(u'$'))
            name.remove_prefix(1);
        return Platform::Crc32Utf16Le(Platform::UpperCase(name));
    }
    // Compares the name exactly: unlike the hash, it neither folds case nor drops a "$".
    bool HasDefine(UStringView name) override { return Defines.count(UString(name)) != 0; }
    bool HasString(std::uint32_t hash) override { return Strings.count(hash) != 0; }
    // An unknown hash gives an empty string and leaves an entry behind that HasString then counts,
    // so ask HasString first.
    UString GetStringByID(std::uint32_t hash) override { return Strings[hash]; }

    std::set<UString> Defines;
    std::map<std::uint32_t, UString> Strings;
};

/// An object of the hardware database with its resources by name.
class THWNode : public Bo_ns::IQXMClass, public Bo_ns::IHWInfo
{
public:
    // Only a reference is kept; the database must be created before the node and outlive it.
    explicit THWNode(TTestHWInfoDB& database)
        : IQXMClass(&Bo_ns::EmptyClassID)
        , Database(database)
    {}

    Bo_ns::IHWInfoDB* GetHWInfoDB() override { return &Database; }
    // The id is a hash from GetStringHash. A hit is reported as a define; a miss gives a
    // default-made TResourceValue and, as find is used, adds nothing to the map.
    Bo_ns::TResourceValue GetValue(std::uint32_t id, std::uint32_t /*flags*/) override
    {
        const auto found = Resources.find(id);
        return found == Resources.end()
                   ? Bo_ns::TResourceValue{}
                   : Bo_ns::TResourceValue{found->second, Bo_ns::TResourceKind::rkDefine};
    }
    // The parser asks only for the database and for values by hash.
    UString GetName() const override { return u"THWNode"; }
    // The null answers here and below mean that the node offers neither a block object nor
    // properties, which leaves the hardware interface to resolve names on.
    Bo_ns::IBlockObject* AsBlockObject() override { return nullptr; }
    const Bo_ns::IBlockObject* AsBlockObject() const override { return nullptr; }
    Bo_ns::TQXMPropertyManager* AsPropertyManager() override { return nullptr; }
    const Bo_ns::TQXMPropertyManager* AsPropertyManager() const override { return nullptr; }
    Hwinfo_ns::THWInfo* GetHWInfoObject() override { return nullptr; }
    UString Translate(UStringView text) override { return UString(text); }
    Bo_ns::TResourceValue GetConstByID(std::uint32_t id) override { return GetValue(id, 0); }
    Bo_ns::TResourceValue GetConstByName(UStringView name) override
    {
        // Goes through the same hash as SetResource, so case and a leading "$" make no difference.
        return GetValue(Database.GetStringHash(name), 0);
    }
    // For an unknown name this is the Value of a default-made TResourceValue, with nothing to tell
    // it from a stored one.
    std::int32_t GetConstValue(UStringView name) override { return GetConstByName(name).Value; }
    bool HasDefine(UStringView name) override { return Database.HasDefine(name); }
    UString GetDefineText(UStringView /*nameSpace*/, std::uint32_t /*value*/) override
    {
        return UString();
    }
    Hwinfo_ns::IHWInfoRoot* GetDSRoot() override { return nullptr; }
    void SetResource(UStringView name, std::int32_t value)
    {
        // A dotted name such as PORT.MAX_LEN is hashed as a whole. Setting a name again replaces
        // its value.
        Resources[Database.GetStringHash(name)] = value;
    }

    TTestHWInfoDB& Database;
    std::map<std::uint32_t, std::int32_t> Resources;
};

/// A part whose constants are the length of their name, and which records what it was
/// asked.
class TPartNode : public Bo_ns::IQXMClass, public Bo_ns::IHWConfigPart
{
public:
    TPartNode()
        : IQXMClass(&Bo_ns::EmptyClassID)
    {}

    // Knows no unknown names: every request gets an answer, and an empty name gives 0.
    std::int32_t
    GetConst(UStringView name, Bo_ns::IQXMClass* object, std::uint32_t options) override
    {
        Asked.emplace_back(name);
        AskedObject = object;
        AskedOptions = options;
        return static_cast<std::int32_t>(name.size());
    }

    // Collects all requests in order, while the two fields below keep only the latest one.
    std::vector<UString> Asked;
    Bo_ns::IQXMClass* AskedObject = nullptr;
    // Starts at a value other than 0, so that options of 0 can be told from no call at all.
    std::uint32_t AskedOptions = 99;
};

/// The UTF-8 form of a text, for messages of failed checks.
inline std::string Narrow(UStringView text)
{
    return Platform::UStringToUtf8(UString(text));
}

}  // namespace ParserTesting
