#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Database/StringHashes.h>
#include <HWDB/XMLParser/Fitting/HWFittingProvider.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Bo_ns {
class TItemIDProvider;
}  // namespace Bo_ns

namespace Qxminfo_ns {
class TOPMRunable;
}  // namespace Qxminfo_ns

namespace Hwinfo_ns {

class IHWChannel;
class IHWDisplay;
class IHWDisplayLine;
class IHWEncoder;
class IHWInterface;
class IHWKey;
class IHWLogic;
class IHWPartView;
class IHWPartCombi;
class IHWPartMode;
class IHWPortContext;
class IHWPortFilter;
class IHWRouting;
class IHWSignal;
class IQXMConfigurableControl;
class THWInfoRoot;
class THWPartInfo;
class THWQChannels;
class THWStringList;
class TXMLClass;

// Members of the source set: bit n of the byte stands for member n.
constexpr std::uint8_t hsrcCompiledIn = 1;
constexpr std::uint8_t hsrcExternalFile = 2;
constexpr std::uint8_t hsrcXML = 3;

/// Whether the member is in the source set; a member outside 0 to 4 never is.
constexpr bool HasSource(std::uint8_t sources, std::uint8_t member)
{
    return member <= 4 && (sources & (1u << member)) != 0;
}

/// The hardware database: one per process, reached through GlobalHWInfoDB(). It holds up to
/// 32 data sets by version, of which one is active, the language string lists and the
/// running fitters, and is itself a database object, so that the whole database is one tree
/// for the filters.
///
/// Stored form: "Values" (block id 1) with "FActiveRoot", then, unless the filter carries
/// bffValuesOnly, the optional members "&DBRoots" (the data sets, 2) and "&StringList" (5).
/// The fitters are never stored.
class THWInfoDBImpl : public THWInfo,
                      public Bo_ns::IHWInfoDB,
                      public IHWFittingProvider,
                      public Bo_ns::IQXMLanguageProvider,
                      public Bo_ns::IQXMXMLDefinitionProvider
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWInfoDBImpl")

    /// The most data sets that exist at a time.
    static constexpr std::uint32_t MaxDataSets = 32;

    /// Becomes the global database before anything else happens, enters the program's
    /// port-type rules, sets the database's filter version record and loads from the first
    /// source of the set that loads. sources is the set of sources to try, externalFile the
    /// name of the database file. A database none of whose sources loaded exists all the
    /// same, without data sets.
    THWInfoDBImpl(std::uint8_t sources, Platform::UStringView externalFile);
    /// Tells the fitting callback that the database goes, empties the rule table and clears
    /// the data sets, the fitters and the string lists, in this order.
    ~THWInfoDBImpl() override;

    // The database object.
    /// "HW Info database".
    Platform::UString GetName() const override;
    /// The active data set.
    IHWInfoRoot* GetDSRoot() override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// Whether the active data set has an action for the control's link name.
    bool HasConfigControlAction(IQXMConfigurableControl* control);
    /// Links the control to the active data set's action of its link name; false without
    /// active data set or action.
    bool LinkConfigControl(IQXMConfigurableControl* control, Bo_ns::IQXMClass* context);

    // Bo_ns::IHWInfoDB
    std::uint32_t GetChangeMessages(std::uint32_t upper,
                                    std::uint32_t lower,
                                    std::int32_t ignored,
                                    Bo_ns::TObjectsList* list) override;
    IHWInfoRoot* AddDataSet() override;
    bool DeleteDataSet(std::uint32_t id) override;
    IHWInfoRoot* GetDataSet(std::uint32_t id) override;
    IHWInfoRoot* GetNewestDataSetOfSource(std::uint32_t kind) override;
    bool HasDataSet(std::uint32_t id, std::uint32_t* nextID) override;
    std::uint32_t ListDataSets(Bo_ns::TObjectsList& list) override;
    bool SelectDataSet(std::uint32_t id) override;
    std::uint32_t GetActiveDataSetID() override { return FActiveRoot; }
    std::uint32_t GetNewestDataSet() override;
    IHWInfoRoot* GetActiveDataSet() override;
    std::uint32_t ListParts(Bo_ns::TObjectsList& list) override;
    std::uint32_t GetWizardPartTypes(std::uint32_t mode, Bo_ns::TObjectsList& list) override;
    IHWPartInfo* GetPart(std::uint32_t typeID) override;
    std::uint32_t GetPartOptions(IHWPartInfo* part,
                                 std::uint32_t mask,
                                 Platform::UStringView option,
                                 Bo_ns::TObjectsList& list) override;
    std::uint32_t GetInterfaceOptions(IHWInterface* interfaceInfo,
                                      Platform::UStringView option,
                                      Bo_ns::TObjectsList& list) override;
    std::uint32_t ListPatches(IHWPartInfo* part, Bo_ns::TObjectsList& list) override;
    using THWInfo::ListProperties;
    std::uint32_t
    ListProperties(IHWPartInfo* part, std::int32_t ignored, Bo_ns::TObjectsList& list) override;
    Bo_ns::IHWInfo* GetProperty(IHWPartInfo* part, std::uint32_t id) override;
    std::uint32_t ListPartModes(IHWPartInfo* part, Bo_ns::TObjectsList& list) override;
    IHWPartMode* GetPartMode(IHWPartInfo* part, std::uint32_t id) override;
    std::uint32_t ListInterfaces(IHWPartInfo* part,
                                 std::uint32_t mask,
                                 Bo_ns::TObjectsList& list,
                                 IHWPortFilter* filter) override;
    std::uint32_t ListInterfaces(IHWPartInfo* part,
                                 std::uint32_t mask,
                                 Platform::UStringView resource,
                                 Bo_ns::TObjectsList& list,
                                 IHWPortContext* context) override;
    std::uint32_t ListInterfacesOfType(IHWPartInfo* part,
                                       std::uint32_t mask,
                                       Platform::UStringView pattern,
                                       Bo_ns::TObjectsList& list) override;
    bool SignalCoversOffset(IHWSignal* signal, std::uint32_t offset, std::int32_t ignored) override;
    std::uint32_t ListSignals(IHWPartInfo* part,
                              std::uint32_t mask,
                              Bo_ns::TObjectsList& list,
                              std::uint32_t directions) override;
    IHWSignal* GetSignal(IHWPartInfo* part, std::uint32_t id, std::uint32_t mask) override;
    std::uint32_t
    ListLogics(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list) override;
    IHWLogic* GetLogic(IHWPartInfo* part, std::uint32_t id, std::uint32_t mask) override;
    IHWChannel* GetChannel(IHWSignal* signal, std::uint32_t id) override;
    std::uint32_t ListSignalChannels(IHWSignal* signal,
                                     Bo_ns::TObjectsList& list,
                                     const THWQChannels* query) override;
    std::uint32_t GetChannelVector(IHWSignal* signal, THWDBObjectVector*& channels) override;
    std::uint32_t ListPartChannels(IHWPartInfo* part,
                                   std::uint32_t mask,
                                   Bo_ns::TObjectsList& list,
                                   const THWQChannels* query) override;
    Bo_ns::IHWInfo* GetPartView(IHWPartInfo* part, std::uint32_t id) override;
    std::uint32_t ListPartViews(IHWPartInfo* part, Bo_ns::TObjectsList& list) override;
    std::uint32_t ListViewPaintCommands(IHWPartView* view,
                                        Bo_ns::TObjectsList& list,
                                        IHWPortFilter* filter) override;
    bool IsActiveDataSetReady() override;
    std::uint32_t
    ListSubParts(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list) override;
    std::uint32_t
    ListComponents(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list) override;
    std::uint32_t
    ListRelatedParts(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list) override;
    IHWPartCombi* GetSubPart(IHWPartInfo* part, std::uint32_t id, std::uint32_t mask) override;
    IHWPartCombi*
    GetSubPartByPort(IHWPartInfo* part, std::uint32_t port, std::uint32_t mask) override;
    /// Null for a part without units or with fewer keys than units.
    IHWKey* GetKey(IHWPartInfo* part, std::uint32_t number, std::uint32_t mask) override;
    std::uint32_t
    ListKeys(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list) override;
    IHWDisplay* GetDisplay(IHWPartInfo* part, std::uint32_t index, std::uint32_t mask) override;
    std::uint32_t
    ListDisplays(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list) override;
    IHWEncoder* GetEncoder(IHWPartInfo* part, std::uint32_t index, std::uint32_t mask) override;
    std::uint32_t
    ListEncoders(IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list) override;
    std::uint32_t ListDisplayLines(IHWDisplay* display, Bo_ns::TObjectsList& list) override;
    IHWDisplayLine*
    GetDisplayLine(IHWPartInfo* part, std::uint32_t display, std::uint32_t lineID) override;
    IHWRouting* GetRouting(IHWPartInfo* part, std::uint32_t id, std::uint32_t mask) override;
    std::uint32_t ListDefines(Platform::UStringView name, Bo_ns::TObjectsList& list) override;
    bool HasKeyTerm(Platform::UStringView keyword, Platform::UStringView term) override;
    void PrintKnownConstants() override;
    std::uint32_t GetAutoConnects(IHWPartInfo* part,
                                  std::uint32_t mask,
                                  std::int32_t interfaceNumber,
                                  Bo_ns::TObjectsList& list) override;
    Bo_ns::TResourceValue
    GetPartValue(std::uint32_t typeID, std::uint32_t mask, Platform::UStringView name) override;
    std::uint32_t GetPartElementCount(IHWPartInfo* part) override;
    std::uint32_t GetKeyTerms(Platform::UStringView keyword,
                              Bo_ns::TObjectsList& list,
                              IHWInfoRoot* dataSet) override;
    Platform::UString GetFirstKeyTerm(Platform::UStringView keyword) override;
    std::uint32_t GetWizardAudioTypes(std::uint32_t mode,
                                      std::vector<std::int32_t>& types) override;
    std::int32_t GetRelatedConstValue(Platform::UStringView keyword) override;
    std::int32_t GetConstID(Platform::UStringView name, Platform::UStringView prefix) override;
    std::int32_t GetConstPort(Platform::UStringView name, Platform::UStringView prefix) override;
    std::int32_t GetConstMaxNumber(Platform::UStringView name,
                                   Platform::UStringView prefix) override;
    std::uint32_t FilterPartByState(Bo_ns::TObjectsList& types, std::uint32_t states) override;
    bool HasDefine(Platform::UStringView name) override;
    Bo_ns::TResourceValue GetConstByName(Platform::UStringView name) override;
    Platform::UString GetDefineText(Platform::UStringView nameSpace, std::uint32_t value) override;
    bool HasString(std::uint32_t hash) override;
    Platform::UString GetStringByID(std::uint32_t hash) override;
    Platform::UString Translate(Platform::UStringView text) override;
    Bo_ns::IItemIDProvider* CreateFitter(Platform::UStringView name) override;
    bool DeleteFitter(std::uint32_t id) override;
    std::uint32_t CountDataSetsOfSource(std::uint32_t kind) override;
    std::uint32_t ListFctBlocks(IHWPartInfo* part, Bo_ns::TObjectsList& list) override;
    IHWFctBlock* GetFctBlock(IHWPartInfo* part, std::uint32_t id) override;
    void AddImportMessage(Platform::UStringView text, const Platform::Xml::TXmlNode& node) override;
    std::uint32_t GetStringHash(Platform::UStringView name) override;
    Platform::UString GetStringByHash(std::uint32_t hash) override;
    void RegisterStringHash(std::uint32_t hash, Platform::UStringView name) override;
    bool SetLanguage(Platform::UStringView language) override;
    std::uint16_t ReadDataSetFromStream(Platform::TStream* stream,
                                        IHWInfoRoot* dataSet,
                                        Bo_ns::TBlockFilter* parentFilter) override;
    /// Bit 0x02 of the database's block option follows compressed; the file is replaced only
    /// when everything was written.
    bool WriteBinary(const Platform::UString& fileName, bool compressed) override;
    bool LoadExternalFile(const Platform::UString& fileName) override;
    /// One import at a time: a call while one runs answers false at once.
    bool ReloadXML() override;
    /// Empties the fitters first: they may point into the data sets that go.
    bool RemoveXMLDataSets() override;
    /// The power is given in watts, the weight in kilograms, either with "." or "," as the
    /// decimal separator, whatever the locale. A second import replaces the power resource.
    bool ImportArticleData(const Platform::UString& fileName) override;
    Bo_ns::IQXMLanguageProvider* AsLanguageProvider() override { return this; }
    Bo_ns::IQXMXMLDefinitionProvider* AsXMLDefinitionProvider() override { return this; }
    bool GetImportMessages(Bo_ns::TObjectsList& list) override;
    /// The text is written in the 8-bit code page and replaces the file atomically.
    bool SaveImportMessages(const Platform::UString& fileName) override;
    Bo_ns::IItemRegister* GetItemRegister() override { return &FItemRegister; }
    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    IHWFittingProvider* AsFittingProvider() override { return this; }
    /// The database object written by the XML filter with the CRC flag and the database's
    /// version record; the file is replaced atomically, so a failed write leaves it as it was.
    bool WriteXML(const Platform::UString& fileName) override;

    // Bo_ns::IQXMLanguageProvider
    Platform::UString TranslateWithWildcard(Platform::UStringView text,
                                            Platform::UStringView part) override;

    // Bo_ns::IQXMXMLDefinitionProvider, on the active data set
    Bo_ns::IQXMClass* GetXMLClass(Platform::UStringView className) override;
    const Bo_ns::TGlobalDefBuffer* GetXMLClasses() override;
    std::uint32_t ListXMLClassFrameControls(Platform::UStringView className,
                                            Platform::UStringView frameName,
                                            Bo_ns::TObjectsList& list) override;
    std::uint32_t GetXMLClassFrameHash(Platform::UStringView className,
                                       Platform::UStringView frameName) override;
    Platform::UString GetXMLClassFrameLabel(Platform::UStringView className,
                                            Platform::UStringView frameName) override;

    // IHWFittingProvider
    std::int32_t SetFittingCallback(THWFittingFunction function, void* data) override;
    THWFittingCallback GetFittingCallback() const override { return FFittingCallback; }

    /// A STRINGLIST element: the list of its language, made with the next free id (1 to
    /// 255) when there is none; null when no id is left.
    THWStringList* AddStringList(const Platform::Xml::TXmlNode& element);

    THWDBObjectVector& GetDataSets() { return FDataSets; }
    THWDBObjectVector& GetFitters() { return FFitters; }
    THWDBObjectVector& GetStringLists() { return FStringLists; }

protected:
    /// While the XML sources are read again, HasDataSet proposes the id of a new data set.
    void SetXMLReloading(bool reloading) { FXMLReloading = reloading; }

private:
    /// Tries the sources of the set in the order XML sources, external file, compiled-in
    /// stream until one loads, then selects the newest data set; true when one loaded.
    bool Init(std::uint8_t sources);
    /// Imports the XML sources into a new data set; a failed import leaves no data set.
    bool InitXML();
    bool InitExternal();
    /// The "HWDB" resource "HWInfo" of the program.
    bool InitInternal();
    /// Reads a database stream with the 32-bit filter into a holder of the stored form and
    /// takes its data sets and string lists only when the read had no message; logs the
    /// failure line otherwise. dataSource is the kind the data sets are given.
    bool LoadDatabaseStream(Platform::TStream& stream,
                            const char16_t* failureText,
                            std::uint32_t dataSource,
                            Qxminfo_ns::TOPMRunable& task);
    /// The current string list; the default language is switched to first when none is.
    THWStringList* CurrentStringList();
    THWStringList* StringListAt(std::uint32_t index) const;
    /// The first string list of the language, whatever the case; null when there is none.
    THWStringList* StringListOf(Platform::UStringView language) const;
    /// The active data set's class of the name; null without one.
    TXMLClass* FindXMLClass(Platform::UStringView className);

    /// The data set's version: its id.
    static std::uint32_t VersionOf(THWInfoRoot& dataSet);
    THWInfoRoot* DataSetAt(std::uint32_t index) const;
    /// The first data set of the highest version among those the test accepts; null when
    /// there is none.
    THWInfoRoot* Newest(bool (*accepts)(THWInfoRoot&, std::uint32_t), std::uint32_t kind) const;

    THWStringHashes FStringHashes;
    bool FXMLReloading = false;
    THWFittingCallback FFittingCallback;
    THWDBObjectVector FStringLists;
    THWDBObjectVector FDataSets;
    THWDBObjectVector FFitters;
    // Devices keep their fitter by its id after the fitters are dropped with a data set, so
    // an id is never given twice in the database's life.
    std::uint32_t FLastFitterID = 0;
    Bo_ns::TObjectsList FImportMessages;
    Platform::UString FExternalFile;
    std::uint32_t FActiveRoot = 0;
    THWStringList* FCurrentStringList = nullptr;
    Bo_ns::TItemRegister FItemRegister;
    std::unique_ptr<Bo_ns::TItemIDProvider> FFitterProvider;
};

/// Lists the stored form of the database to the filter: the active id, the data sets and the
/// string lists. The database and the holder a database file is read into share it.
void DoIOHWInfoDBForm(Bo_ns::IBlockObject& object,
                      Bo_ns::TBlockFilter*& filter,
                      std::uint32_t& activeRoot,
                      THWDBObjectVector& dataSets,
                      THWDBObjectVector& stringLists);

/// Enters the database classes in the class registry and builds the database; answers the
/// global database. While one exists it is answered and no second is built.
Bo_ns::IHWInfoDB* CreateHWDB(std::uint8_t sources, Platform::UStringView externalFile);
/// Destroys the global database; false when there is none. Removes the database classes
/// from the class registry in either case.
bool ReleaseHWDB();

}  // namespace Hwinfo_ns
