#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Expressions/HWDBMessageProvider.h>
#include <QXMData/Expressions/HWInfo.h>

#include <cstdint>

namespace Hwinfo_ns {
class IHWFctBlock;
class IHWFittingProvider;
class IHWPartInfo;
class IHWInfoRoot;
}  // namespace Hwinfo_ns

namespace Platform {
class TStream;
}  // namespace Platform

namespace Bo_ns {

class IItemRegister;
class IQXMLanguageProvider;
class IQXMXMLDefinitionProvider;
class TBlockFilter;
class TObjectsList;

/// The global hardware database: its data sets by version, the defines of the active data
/// set, names by hash, the language strings and the running fitters. Queries work on the
/// active data set; a missing id gives null, 0 or false.
class IHWInfoDB : public IHWDBMessageProvider
{
public:
    ~IHWInfoDB() override = default;

    /// A new empty data set with the id 0, or null when 32 exist.
    virtual Hwinfo_ns::IHWInfoRoot* AddDataSet() = 0;
    /// Deletes the data set with the id, the running fitters first; a deleted active data
    /// set gives way to the newest remaining one. True also for an id no data set has.
    virtual bool DeleteDataSet(std::uint32_t id) = 0;
    /// The data set with the id, or null.
    virtual Hwinfo_ns::IHWInfoRoot* GetDataSet(std::uint32_t id) = 0;
    /// The data set of the highest version among those of the data-source kind (0: any);
    /// of equal versions the first.
    virtual Hwinfo_ns::IHWInfoRoot* GetNewestDataSetOfSource(std::uint32_t kind) = 0;
    /// Whether a data set has the id. During an XML reload, with nextID given and data sets
    /// present, false and the newest version plus 1 in nextID.
    virtual bool HasDataSet(std::uint32_t id, std::uint32_t* nextID) = 0;
    /// One element per data set (its IHWInfo view, its id, its caption); answers the count.
    virtual std::uint32_t ListDataSets(TObjectsList& list) = 0;
    /// Makes the id the active one, whether a data set has it or not; false, with nothing
    /// logged, when it is the active id already.
    virtual bool SelectDataSet(std::uint32_t id) = 0;
    /// The id of the active data set; 0 when none is active.
    virtual std::uint32_t GetActiveDataSetID() = 0;
    /// The id of the data set of the highest version, of equal versions the first; 0 when
    /// there is none.
    virtual std::uint32_t GetNewestDataSet() = 0;
    /// The active data set, or null.
    virtual Hwinfo_ns::IHWInfoRoot* GetActiveDataSet() = 0;
    /// The part's function blocks appended as (block, id, caption); answers the list's count.
    virtual std::uint32_t ListFctBlocks(Hwinfo_ns::IHWPartInfo* part, TObjectsList& list) = 0;
    /// The part's function block with the id, or null.
    virtual Hwinfo_ns::IHWFctBlock* GetFctBlock(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id) = 0;
    /// Whether the active data set has a define (a global constant) of that name.
    virtual bool HasDefine(Platform::UStringView name) = 0;
    /// The active data set's define of the upper-cased name, found by its string hash.
    virtual THWConstValue GetConstByName(Platform::UStringView name) = 0;
    /// The name the active data set's defines give the value in the upper-cased namespace;
    /// "ID_UNDEFINED" when there is none.
    virtual Platform::UString GetDefineText(Platform::UStringView nameSpace,
                                            std::uint32_t value) = 0;
    /// Whether the current language string list has a text for the hash.
    virtual bool HasString(std::uint32_t hash) = 0;
    /// The current language's text of the hash; else the name of the hash, translated.
    virtual Platform::UString GetStringByID(std::uint32_t hash) = 0;
    /// The text in the current language; the text itself when the language has none.
    virtual Platform::UString Translate(Platform::UStringView text) = 0;
    /// Runs a new fitter of the name on the active data set; answers its result.
    virtual std::int32_t RunFitter(Platform::UStringView name) = 0;
    /// Deletes the running fitter with the id; false when there is none.
    virtual bool DeleteFitter(std::uint32_t id) = 0;
    /// The number of data sets of the data-source kind.
    virtual std::uint32_t CountDataSetsOfSource(std::uint32_t kind) = 0;
    /// Adds a line, ended by a line feed, to the import messages: the text itself, or with a
    /// node (not null) "File <its document's file name> <text>, XML: <the node's XML text>".
    virtual void AddImportMessage(Platform::UStringView text,
                                  const Platform::Xml::TXmlNode& node) = 0;
    /// The 32-bit hash of a name (a leading "$" removed, upper-cased, CRC-32 of the text),
    /// remembered with the name.
    virtual std::uint32_t GetStringHash(Platform::UStringView name) = 0;
    /// The name that the hash was made from; "Unknown String Hash: " and the hash in eight
    /// upper-case hexadecimal digits when no name gave it.
    virtual Platform::UString GetStringByHash(std::uint32_t hash) = 0;
    /// Makes the name (a leading "$" removed, upper-cased) the name of the hash and the hash
    /// the hash of the name, replacing earlier entries of either.
    virtual void RegisterStringHash(std::uint32_t hash, Platform::UStringView name) = 0;
    /// Makes the string list of the language (letter case ignored) the current one. Without
    /// such a list the first list becomes current and the answer is false; without any list
    /// the answer is true.
    virtual bool SetLanguage(Platform::UStringView language) = 0;
    /// Reads one data set from a data-set stream ("BO" header, then its block); with a parent
    /// filter its progress settings are taken over. Answers the filter's result code, 1011
    /// without stream or data set.
    virtual std::uint16_t ReadDataSetFromStream(Platform::TStream* stream,
                                                Hwinfo_ns::IHWInfoRoot* dataSet,
                                                TBlockFilter* parentFilter) = 0;
    /// Writes the whole database as a binary database file, its body compressed or not.
    virtual bool WriteBinary(const Platform::UString& fileName, bool compressed) = 0;
    /// Replaces the data sets and string lists by those of a binary database file; a file
    /// that cannot be read changes nothing and answers false.
    virtual bool LoadExternalFile(const Platform::UString& fileName) = 0;
    virtual IQXMLanguageProvider* AsLanguageProvider() = 0;
    /// The XML classes of the active data set, their definitions and GUI frames.
    virtual IQXMXMLDefinitionProvider* AsXMLDefinitionProvider() = 0;
    /// Appends the import messages to the list, one element per line (its caption); whether
    /// there are any.
    virtual bool GetImportMessages(TObjectsList& list) = 0;
    /// Writes the import messages into the file, each followed by a line feed, and empties
    /// them; false, with no file written, when there are none or the file cannot be written.
    virtual bool SaveImportMessages(const Platform::UString& fileName) = 0;
    /// The register of the item ids the fitter hands out.
    virtual IItemRegister* GetItemRegister() = 0;
    virtual IHWInfo* AsHWInfo() = 0;
    virtual Hwinfo_ns::IHWFittingProvider* AsFittingProvider() = 0;
    /// Writes the whole database as an XML document under "HWI", replacing the file only
    /// when all of it was written; false (with a log line) when it was not.
    virtual bool WriteXML(const Platform::UString& fileName) = 0;
};

}  // namespace Bo_ns
