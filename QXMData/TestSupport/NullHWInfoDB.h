#pragma once

#include <QXMData/Expressions/HWInfoDB.h>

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
    bool HasDefine(Platform::UStringView name) override;
    Bo_ns::THWConstValue GetConstByName(Platform::UStringView name) override;
    Platform::UString GetDefineText(Platform::UStringView nameSpace, std::uint32_t value) override;
    bool HasString(std::uint32_t hash) override;
    Platform::UString GetStringByID(std::uint32_t hash) override;
    Platform::UString Translate(Platform::UStringView text) override;
    std::int32_t RunFitter(Platform::UStringView name) override;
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
