#pragma once

#include <HWDB/XMLParser/Core/HWDefines.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Bo_ns {
class TObjectsList;
}  // namespace Bo_ns

namespace Hwinfo_ns {
class THWFctBlock;
}  // namespace Hwinfo_ns

namespace HWDBTesting {

/// A fixture whose tests run with the framework started and the database classes entered.
class THWDBTest : public Testing::TQXMDataTest
{
protected:
    THWDBTest();
    ~THWDBTest() override;
};

/// A database that knows its data sets by id and records what it was asked to translate.
class TFakeDatabase : public Testing::TNullHWInfoDB
{
public:
    std::uint32_t GetStringHash(Platform::UStringView name) override
    {
        return Hwinfo_ns::HashName(name);
    }
    bool HasDefine(Platform::UStringView name) override
    {
        return Defines && Defines->IsDefined(name);
    }
    Platform::UString GetStringByHash(std::uint32_t hash) override
    {
        const auto found = Strings.find(hash);
        return found != Strings.end() ? found->second
                                      : Platform::Format(u"Unknown String Hash: %08X", hash);
    }
    Platform::UString Translate(Platform::UStringView text) override
    {
        Translated.emplace_back(text);
        return u"translated";
    }
    std::uint32_t GetActiveDataSetID() override { return ActiveID; }
    Hwinfo_ns::IHWInfoRoot* GetDataSet(std::uint32_t id) override
    {
        const auto found = DataSets.find(id);
        return found == DataSets.end() ? nullptr : found->second;
    }

    std::uint32_t ActiveID = 0;
    std::map<std::uint32_t, Hwinfo_ns::IHWInfoRoot*> DataSets;
    /// The database's strings by their hash.
    std::map<std::uint32_t, Platform::UString> Strings;
    std::vector<Platform::UString> Translated;
    Hwinfo_ns::IHWDefines* Defines = nullptr;
};

/// A database that keeps the import messages it is given, with the XML of their nodes, and
/// finds the function blocks of part definitions.
class TMessageDatabase : public TFakeDatabase
{
public:
    void AddImportMessage(Platform::UStringView text, const Platform::Xml::TXmlNode& node) override
    {
        Messages.emplace_back(text);
        NodeXml.push_back(node.Xml());
    }
    Hwinfo_ns::IHWFctBlock* GetFctBlock(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id) override;
    /// The terms in the relations of the data set given.
    std::uint32_t GetKeyTerms(Platform::UStringView keyword,
                              Bo_ns::TObjectsList& list,
                              Hwinfo_ns::IHWInfoRoot* dataSet) override;

    std::vector<Platform::UString> Messages;
    std::vector<Platform::UString> NodeXml;
};

/// Makes 32-bit filters with the database's filter version. Without a file header their
/// blocks look like those of the test filter: {u32 id, u32 option, u32 body size},
/// big-endian, then the body.
Testing::TFilterMaker Binary32Maker(std::uint16_t flags = Bo_ns::bffNoHeader);

/// Appends a define through the collection, as the import does, and builds the namespace
/// index anew.
void AddDefines(Hwinfo_ns::THWDefines& defines,
                std::initializer_list<std::pair<const char16_t*, std::uint32_t>> entries);

/// Writes an XML source under "xml/" of the working directory, the test's own folder, where
/// the importer reads its sources.
void WriteSource(const std::string& name, const std::string& text);
/// Makes "xml/" of the working directory a copy of the folder.
void CopySources(const std::filesystem::path& folder);

/// The ids of the list's entries, in list order.
std::vector<std::int32_t> Ids(const Bo_ns::TObjectsList& list);

/// The block's constant of the name; none when the block does not know it.
std::optional<std::int32_t> ConstOf(Hwinfo_ns::THWFctBlock& block, const char16_t* name);

/// The values of every "RESOURCE.POWER48V" resource of the block, in vector order.
std::vector<std::int32_t> PowersOf(Hwinfo_ns::THWFctBlock& block);

}  // namespace HWDBTesting
