#pragma once

#include <QXMData/HWInfo/HWInfoDBIntf.h>

namespace Testing {

/// A hardware database without data sets, strings or fitters: every question gets the
/// answer of an empty database. Test fakes derive from it and answer what their test needs.
class TNullHWInfoDB : public Bo_ns::IHWInfoDB
{
public:
    std::uint32_t GetChangeMessages(std::uint32_t upper,
                                    std::uint32_t lower,
                                    std::int32_t ignored,
                                    Bo_ns::TObjectsList* list) override;
    Hwinfo_ns::IHWInfoRoot* AddDataSet() override;
    bool DeleteDataSet(std::uint32_t id) override;
    Hwinfo_ns::IHWInfoRoot* GetDataSet(std::uint32_t id) override;
    Hwinfo_ns::IHWInfoRoot* GetNewestDataSetOfSource(std::uint32_t kind) override;
    bool HasDataSet(std::uint32_t id, std::uint32_t* nextID) override;
    std::uint32_t ListDataSets(Bo_ns::TObjectsList& list) override;
    bool SelectDataSet(std::uint32_t id) override;
    std::uint32_t GetActiveDataSetID() override;
    std::uint32_t GetNewestDataSet() override;
    Hwinfo_ns::IHWInfoRoot* GetActiveDataSet() override;
    std::uint32_t ListParts(Bo_ns::TObjectsList& list) override;
    std::uint32_t GetWizardPartTypes(std::uint32_t mode, Bo_ns::TObjectsList& list) override;
    Hwinfo_ns::IHWPartInfo* GetPart(std::uint32_t typeID) override;
    std::uint32_t GetPartOptions(Hwinfo_ns::IHWPartInfo* part,
                                 std::uint32_t mask,
                                 Platform::UStringView option,
                                 Bo_ns::TObjectsList& list) override;
    std::uint32_t GetInterfaceOptions(Hwinfo_ns::IHWInterface* interfaceInfo,
                                      Platform::UStringView option,
                                      Bo_ns::TObjectsList& list) override;
    std::uint32_t ListPatches(Hwinfo_ns::IHWPartInfo* part, Bo_ns::TObjectsList& list) override;
    std::uint32_t ListProperties(Hwinfo_ns::IHWPartInfo* part,
                                 std::int32_t ignored,
                                 Bo_ns::TObjectsList& list) override;
    Bo_ns::IHWInfo* GetProperty(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id) override;
    std::uint32_t ListPartModes(Hwinfo_ns::IHWPartInfo* part, Bo_ns::TObjectsList& list) override;
    Hwinfo_ns::IHWPartMode* GetPartMode(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id) override;
    std::uint32_t ListInterfaces(Hwinfo_ns::IHWPartInfo* part,
                                 std::uint32_t mask,
                                 Bo_ns::TObjectsList& list,
                                 Hwinfo_ns::IHWPortFilter* filter) override;
    std::uint32_t ListInterfaces(Hwinfo_ns::IHWPartInfo* part,
                                 std::uint32_t mask,
                                 Platform::UStringView resource,
                                 Bo_ns::TObjectsList& list,
                                 Hwinfo_ns::IHWPortContext* context) override;
    std::uint32_t ListInterfacesOfType(Hwinfo_ns::IHWPartInfo* part,
                                       std::uint32_t mask,
                                       Platform::UStringView pattern,
                                       Bo_ns::TObjectsList& list) override;
    bool SignalCoversOffset(Hwinfo_ns::IHWSignal* signal,
                            std::uint32_t offset,
                            std::int32_t ignored) override;
    std::uint32_t ListSignals(Hwinfo_ns::IHWPartInfo* part,
                              std::uint32_t mask,
                              Bo_ns::TObjectsList& list,
                              std::uint32_t directions) override;
    Hwinfo_ns::IHWSignal*
    GetSignal(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id, std::uint32_t mask) override;
    std::uint32_t ListLogics(Hwinfo_ns::IHWPartInfo* part,
                             std::uint32_t mask,
                             Bo_ns::TObjectsList& list) override;
    Hwinfo_ns::IHWLogic*
    GetLogic(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id, std::uint32_t mask) override;
    Hwinfo_ns::IHWChannel* GetChannel(Hwinfo_ns::IHWSignal* signal, std::uint32_t id) override;
    std::uint32_t ListSignalChannels(Hwinfo_ns::IHWSignal* signal,
                                     Bo_ns::TObjectsList& list,
                                     const Hwinfo_ns::THWQChannels* query) override;
    std::uint32_t GetChannelVector(Hwinfo_ns::IHWSignal* signal,
                                   Hwinfo_ns::THWDBObjectVector*& channels) override;
    std::uint32_t ListPartChannels(Hwinfo_ns::IHWPartInfo* part,
                                   std::uint32_t mask,
                                   Bo_ns::TObjectsList& list,
                                   const Hwinfo_ns::THWQChannels* query) override;
    Bo_ns::IHWInfo* GetPartView(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id) override;
    std::uint32_t ListPartViews(Hwinfo_ns::IHWPartInfo* part, Bo_ns::TObjectsList& list) override;
    std::uint32_t ListViewPaintCommands(Hwinfo_ns::IHWPartView* view,
                                        Bo_ns::TObjectsList& list,
                                        Hwinfo_ns::IHWPortFilter* filter) override;
    bool IsActiveDataSetReady() override;
    std::uint32_t ListSubParts(Hwinfo_ns::IHWPartInfo* part,
                               std::uint32_t mask,
                               Bo_ns::TObjectsList& list) override;
    std::uint32_t ListComponents(Hwinfo_ns::IHWPartInfo* part,
                                 std::uint32_t mask,
                                 Bo_ns::TObjectsList& list) override;
    std::uint32_t ListRelatedParts(Hwinfo_ns::IHWPartInfo* part,
                                   std::uint32_t mask,
                                   Bo_ns::TObjectsList& list) override;
    Hwinfo_ns::IHWPartCombi*
    GetSubPart(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id, std::uint32_t mask) override;
    Hwinfo_ns::IHWPartCombi*
    GetSubPartByPort(Hwinfo_ns::IHWPartInfo* part, std::uint32_t port, std::uint32_t mask) override;
    Hwinfo_ns::IHWKey*
    GetKey(Hwinfo_ns::IHWPartInfo* part, std::uint32_t number, std::uint32_t mask) override;
    std::uint32_t
    ListKeys(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mask, Bo_ns::TObjectsList& list) override;
    Hwinfo_ns::IHWDisplay*
    GetDisplay(Hwinfo_ns::IHWPartInfo* part, std::uint32_t index, std::uint32_t mask) override;
    std::uint32_t ListDisplays(Hwinfo_ns::IHWPartInfo* part,
                               std::uint32_t mask,
                               Bo_ns::TObjectsList& list) override;
    Hwinfo_ns::IHWEncoder*
    GetEncoder(Hwinfo_ns::IHWPartInfo* part, std::uint32_t index, std::uint32_t mask) override;
    std::uint32_t ListEncoders(Hwinfo_ns::IHWPartInfo* part,
                               std::uint32_t mask,
                               Bo_ns::TObjectsList& list) override;
    std::uint32_t ListDisplayLines(Hwinfo_ns::IHWDisplay* display,
                                   Bo_ns::TObjectsList& list) override;
    Hwinfo_ns::IHWDisplayLine* GetDisplayLine(Hwinfo_ns::IHWPartInfo* part,
                                              std::uint32_t display,
                                              std::uint32_t lineID) override;
    Hwinfo_ns::IHWRouting*
    GetRouting(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id, std::uint32_t mask) override;
    bool HasKeyTerm(Platform::UStringView keyword, Platform::UStringView term) override;
    void PrintKnownConstants() override;
    std::uint32_t GetAutoConnects(Hwinfo_ns::IHWPartInfo* part,
                                  std::uint32_t mask,
                                  std::int32_t interfaceNumber,
                                  Bo_ns::TObjectsList& list) override;
    Bo_ns::TResourceValue
    GetPartValue(std::uint32_t typeID, std::uint32_t mask, Platform::UStringView name) override;
    std::uint32_t GetPartElementCount(Hwinfo_ns::IHWPartInfo* part) override;
    std::uint32_t GetKeyTerms(Platform::UStringView keyword,
                              Bo_ns::TObjectsList& list,
                              Hwinfo_ns::IHWInfoRoot* dataSet) override;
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
    /// No defines.
    std::uint32_t ListDefines(Platform::UStringView name, Bo_ns::TObjectsList& list) override;
    bool HasString(std::uint32_t hash) override;
    Platform::UString GetStringByID(std::uint32_t hash) override;
    Platform::UString Translate(Platform::UStringView text) override;
    Bo_ns::IItemIDProvider* CreateFitter(Platform::UStringView name) override;
    bool DeleteFitter(std::uint32_t id) override;
    std::uint32_t CountDataSetsOfSource(std::uint32_t kind) override;
    /// No blocks.
    std::uint32_t ListFctBlocks(Hwinfo_ns::IHWPartInfo* part, Bo_ns::TObjectsList& list) override;
    Hwinfo_ns::IHWFctBlock* GetFctBlock(Hwinfo_ns::IHWPartInfo* part, std::uint32_t id) override;
    /// Keeps no message.
    void AddImportMessage(Platform::UStringView text, const Platform::Xml::TXmlNode& node) override;
    /// The hash of the name key, remembered with nothing.
    std::uint32_t GetStringHash(Platform::UStringView name) override;
    Platform::UString GetStringByHash(std::uint32_t hash) override;
    void RegisterStringHash(std::uint32_t hash, Platform::UStringView name) override;
    bool SetLanguage(Platform::UStringView language) override;
    std::uint16_t ReadDataSetFromStream(Platform::TStream* stream,
                                        Hwinfo_ns::IHWInfoRoot* dataSet,
                                        Bo_ns::TBlockFilter* parentFilter) override;
    bool WriteBinary(const Platform::UString& fileName, bool compressed) override;
    bool LoadExternalFile(const Platform::UString& fileName) override;
    bool ReloadXML() override { return false; }
    bool RemoveXMLDataSets() override { return false; }
    bool ImportArticleData(const Platform::UString& fileName) override;
    Bo_ns::IQXMLanguageProvider* AsLanguageProvider() override;
    Bo_ns::IQXMXMLDefinitionProvider* AsXMLDefinitionProvider() override;
    bool GetImportMessages(Bo_ns::TObjectsList& list) override;
    bool SaveImportMessages(const Platform::UString& fileName) override;
    Bo_ns::IItemRegister* GetItemRegister() override;
    Bo_ns::IHWInfo* AsHWInfo() override;
    Hwinfo_ns::IHWFittingProvider* AsFittingProvider() override;
    bool WriteXML(const Platform::UString& fileName) override;
};

}  // namespace Testing
