#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/HWInfo/HWDBMessageProviderIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>

#include <cstdint>
#include <vector>

namespace Hwinfo_ns {
class IHWChannel;
class IHWDisplay;
class IHWDisplayLine;
class IHWEncoder;
class IHWFctBlock;
class IHWFittingProvider;
class IHWInterface;
class IHWKey;
class IHWLogic;
class IHWPartCombi;
class IHWPartInfo;
class IHWPartMode;
class IHWPartView;
class IHWPortContext;
class IHWPortFilter;
class IHWInfoRoot;
class IHWRouting;
class IHWSignal;
class THWDBObjectVector;
class THWQChannels;
}  // namespace Hwinfo_ns

namespace Platform {
class TStream;
}  // namespace Platform

namespace Bo_ns {

class IBlockObject;
class IItemIDProvider;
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
    /// Every part of the active data set appended as (part, type id, caption); the count.
    virtual std::uint32_t ListParts(TObjectsList& list) = 0;
    /// The parts the wizard allows in the mode, appended as (part, type id, caption).
    virtual std::uint32_t GetWizardPartTypes(std::uint32_t mode, TObjectsList& list) = 0;
    /// The active data set's part of the type id, or null.
    virtual Hwinfo_ns::IHWPartInfo* GetPart(std::uint32_t typeID) = 0;
    /// The terms of the option's "KeyValue" relations over the blocks of the mask, appended.
    virtual std::uint32_t GetPartOptions(Hwinfo_ns::IHWPartInfo* part,
                                         std::uint32_t mask,
                                         Platform::UStringView option,
                                         TObjectsList& list) = 0;
    /// The terms of the interface's own "KeyValue" relation of the option, appended.
    virtual std::uint32_t GetInterfaceOptions(Hwinfo_ns::IHWInterface* interfaceInfo,
                                              Platform::UStringView option,
                                              TObjectsList& list) = 0;
    /// The part's patches, modes, views and properties appended as (element, id, caption).
    virtual std::uint32_t ListPatches(Hwinfo_ns::IHWPartInfo* part, TObjectsList& list) = 0;
    virtual std::uint32_t
    ListProperties(Hwinfo_ns::IHWPartInfo* part, std::int32_t ignored, TObjectsList& list) = 0;
    virtual IHWInfo* GetProperty(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id) = 0;
    virtual std::uint32_t ListPartModes(Hwinfo_ns::IHWPartInfo* part, TObjectsList& list) = 0;
    virtual Hwinfo_ns::IHWPartMode* GetPartMode(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id) = 0;
    virtual std::uint32_t ListInterfaces(Hwinfo_ns::IHWPartInfo* part,
                                         std::uint32_t mask,
                                         TObjectsList& list,
                                         Hwinfo_ns::IHWPortFilter* filter) = 0;
    virtual std::uint32_t ListInterfaces(Hwinfo_ns::IHWPartInfo* part,
                                         std::uint32_t mask,
                                         Platform::UStringView resource,
                                         TObjectsList& list,
                                         Hwinfo_ns::IHWPortContext* context) = 0;
    /// The list becomes the interfaces whose type is the upper-cased pattern; a pattern with
    /// "*" matches every type that begins with the text before it.
    virtual std::uint32_t ListInterfacesOfType(Hwinfo_ns::IHWPartInfo* part,
                                               std::uint32_t mask,
                                               Platform::UStringView pattern,
                                               TObjectsList& list) = 0;
    /// Whether a channel of the signal covers the offset.
    virtual bool SignalCoversOffset(Hwinfo_ns::IHWSignal* signal,
                                    std::uint32_t offset,
                                    std::int32_t ignored) = 0;
    /// The list becomes the signals of the mask whose direction the bits select (bit 31: "IOFlag"
    /// set, bit 30: clear).
    virtual std::uint32_t ListSignals(Hwinfo_ns::IHWPartInfo* part,
                                      std::uint32_t mask,
                                      TObjectsList& list,
                                      std::uint32_t directions) = 0;
    virtual Hwinfo_ns::IHWSignal*
    GetSignal(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id, std::uint32_t mask) = 0;
    virtual std::uint32_t
    ListLogics(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mask, TObjectsList& list) = 0;
    virtual Hwinfo_ns::IHWLogic*
    GetLogic(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id, std::uint32_t mask) = 0;
    virtual Hwinfo_ns::IHWChannel* GetChannel(Hwinfo_ns::IHWSignal* signal, std::uint32_t id) = 0;
    virtual std::uint32_t ListSignalChannels(Hwinfo_ns::IHWSignal* signal,
                                             TObjectsList& list,
                                             const Hwinfo_ns::THWQChannels* query) = 0;
    /// The container of the signal's channels (null without signal); answers 0.
    virtual std::uint32_t GetChannelVector(Hwinfo_ns::IHWSignal* signal,
                                           Hwinfo_ns::THWDBObjectVector*& channels) = 0;
    /// The channels of the mask's signals that the query takes (all without one), appended.
    virtual std::uint32_t ListPartChannels(Hwinfo_ns::IHWPartInfo* part,
                                           std::uint32_t mask,
                                           TObjectsList& list,
                                           const Hwinfo_ns::THWQChannels* query) = 0;
    virtual IHWInfo* GetPartView(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id) = 0;
    virtual std::uint32_t ListPartViews(Hwinfo_ns::IHWPartInfo* part, TObjectsList& list) = 0;
    /// The view's commands from the active data set's pool, appended in drawing order as
    /// (command, id, caption, 1 for a generic command, else 0): a command without port
    /// always; with a port filter a typed command whose type is the port's text, replacing
    /// the generic ones of that port, and a generic one unless the port is "$NONE"; without
    /// filter no typed command. Answers the list's count.
    virtual std::uint32_t ListViewPaintCommands(Hwinfo_ns::IHWPartView* view,
                                                TObjectsList& list,
                                                Hwinfo_ns::IHWPortFilter* filter) = 0;
    /// The lists of an element kind over the blocks of the mask replace the caller's list.
    virtual std::uint32_t
    ListSubParts(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mask, TObjectsList& list) = 0;
    virtual std::uint32_t
    ListComponents(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mask, TObjectsList& list) = 0;
    virtual std::uint32_t
    ListRelatedParts(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mask, TObjectsList& list) = 0;
    virtual Hwinfo_ns::IHWPartCombi*
    GetSubPart(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id, std::uint32_t mask) = 0;
    virtual Hwinfo_ns::IHWPartCombi*
    GetSubPartByPort(Hwinfo_ns::IHWPartInfo* part, std::uint32_t port, std::uint32_t mask) = 0;
    /// The key of the number (from 1, wrapping at the keys per unit), counted across the sub-parts.
    virtual Hwinfo_ns::IHWKey*
    GetKey(Hwinfo_ns::IHWPartInfo* part, std::uint32_t number, std::uint32_t mask) = 0;
    virtual std::uint32_t
    ListKeys(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mask, TObjectsList& list) = 0;
    /// The display or encoder of the 0-based index, counted across the sub-parts.
    virtual Hwinfo_ns::IHWDisplay*
    GetDisplay(Hwinfo_ns::IHWPartInfo* part, std::uint32_t index, std::uint32_t mask) = 0;
    virtual std::uint32_t
    ListDisplays(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mask, TObjectsList& list) = 0;
    virtual Hwinfo_ns::IHWEncoder*
    GetEncoder(Hwinfo_ns::IHWPartInfo* part, std::uint32_t index, std::uint32_t mask) = 0;
    virtual std::uint32_t
    ListEncoders(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mask, TObjectsList& list) = 0;
    virtual std::uint32_t ListDisplayLines(Hwinfo_ns::IHWDisplay* display, TObjectsList& list) = 0;
    /// The line of the id of the part's display of the index, over all blocks.
    virtual Hwinfo_ns::IHWDisplayLine*
    GetDisplayLine(Hwinfo_ns::IHWPartInfo* part, std::uint32_t display, std::uint32_t lineID) = 0;
    virtual Hwinfo_ns::IHWRouting*
    GetRouting(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id, std::uint32_t mask) = 0;
    /// The list becomes the defines of the namespace, as (define, value, name).
    virtual std::uint32_t ListDefines(Platform::UStringView name, TObjectsList& list) = 0;
    /// Whether the keyword's relation holds the upper-cased term.
    virtual bool HasKeyTerm(Platform::UStringView keyword, Platform::UStringView term) = 0;
    /// Prints the active data set's constants by namespace to standard output.
    virtual void PrintKnownConstants() = 0;
    /// The terms of the "AutoConnect" relations of the interface number, appended.
    virtual std::uint32_t GetAutoConnects(Hwinfo_ns::IHWPartInfo* part,
                                          std::uint32_t mask,
                                          std::int32_t interfaceNumber,
                                          TObjectsList& list) = 0;
    /// The constant of the name in the first block of the mask of the type id's part that has it.
    virtual TResourceValue
    GetPartValue(std::uint32_t typeID, std::uint32_t mask, Platform::UStringView name) = 0;
    /// The sum of the part's keys, displays and encoders per unit.
    virtual std::uint32_t GetPartElementCount(Hwinfo_ns::IHWPartInfo* part) = 0;
    /// The terms of the keyword's relation in the data set (the active one for null), appended.
    virtual std::uint32_t GetKeyTerms(Platform::UStringView keyword,
                                      TObjectsList& list,
                                      Hwinfo_ns::IHWInfoRoot* dataSet) = 0;
    /// The first term of the keyword's relation; empty without one.
    virtual Platform::UString GetFirstKeyTerm(Platform::UStringView keyword) = 0;
    /// The audio types the wizard allows in the mode, appended; the list's size.
    virtual std::uint32_t GetWizardAudioTypes(std::uint32_t mode,
                                              std::vector<std::int32_t>& types) = 0;
    /// The constant the keyword's first term names; 0 when it names none.
    virtual std::int32_t GetRelatedConstValue(Platform::UStringView keyword) = 0;
    /// The constants "<prefix>.<name>_ID", "_Port" (0 when undefined) and "_MAXNUMBER".
    virtual std::int32_t GetConstID(Platform::UStringView name, Platform::UStringView prefix) = 0;
    virtual std::int32_t GetConstPort(Platform::UStringView name, Platform::UStringView prefix) = 0;
    virtual std::int32_t GetConstMaxNumber(Platform::UStringView name,
                                           Platform::UStringView prefix) = 0;
    /// Removes the (type id, mode id) entries whose part's item status is not in the set of
    /// status bits; answers 0.
    virtual std::uint32_t FilterPartByState(TObjectsList& types, std::uint32_t states) = 0;
    /// The part's function blocks appended as (block, id, caption); answers the list's count.
    virtual std::uint32_t ListFctBlocks(Hwinfo_ns::IHWPartInfo* part, TObjectsList& list) = 0;
    /// The part's function block with the id, or null.
    virtual Hwinfo_ns::IHWFctBlock* GetFctBlock(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id) = 0;
    /// Whether the active data set has a define (a global constant) of that name.
    virtual bool HasDefine(Platform::UStringView name) = 0;
    /// The active data set's define of the upper-cased name, found by its string hash.
    virtual TResourceValue GetConstByName(Platform::UStringView name) = 0;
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
    /// Appends a new fitter of the name on the active data set with the current fitting
    /// callback, without running it, and answers its handle, whose owner is the fitter; null
    /// when none could be made. The fitter's id is the one `DeleteFitter` takes.
    virtual IItemIDProvider* CreateFitter(Platform::UStringView name) = 0;
    /// Deletes the running fitter with the id; false when there is none.
    virtual bool DeleteFitter(std::uint32_t id) = 0;
    /// Lets the active data set's paint commands give their cached images back, then frees the
    /// unused cached images of its picture files; both always run. Whether both succeeded.
    virtual bool IsActiveDataSetReady() = 0;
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
    /// Imports the XML sources again into a new data set; false while an import runs or when
    /// it fails.
    virtual bool ReloadXML() = 0;
    /// Drops the data sets read from XML sources except the active one; whether one went.
    virtual bool RemoveXMLDataSets() = 0;
    /// Writes power, weight and item status from the article file into the function blocks
    /// of the article numbers; false when the file does not exist.
    virtual bool ImportArticleData(const Platform::UString& fileName) = 0;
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

/// A block object linked to a hardware database, such as the context the hardware-parts
/// tree shows the parts of.
class IHWInfoDBLinkBO
{
public:
    virtual ~IHWInfoDBLinkBO() = default;

    /// The linked database; null without a link.
    virtual IHWInfoDB* GetHWInfoDB() = 0;
    /// Links the database (null unlinks); true when the link changed.
    virtual bool SetHWInfoDB(IHWInfoDB* database) = 0;
    virtual IBlockObject* AsBO() = 0;
};

}  // namespace Bo_ns
