#pragma once

#include "HWDBObjectVector.h"
#include "HWInfoObject.h"
#include "HWPartInfoIntf.h"
#include "UnitPortManager.h"

#include <Platform/Text/UString.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>

namespace Hwinfo_ns {

class THWPartMode;

/// The definition of one part type of a data set: its identity, its strip layout, its modes,
/// function blocks, drawing views, bit-field properties and patches. Its block id is its
/// type id. A new part holds the default mode 0 "(default)".
///
/// Stored form: "Values" (block id 1) with "TypeID", "Name", the property "Description",
/// "Class", "StripCount", "StripWidth", "MetaKeyCount", "MetaDisplayCount", "MetaEncCount",
/// "MaxDataDWords", "DefaultMode" and "DefaultLabel"; then, unless the filter carries
/// bffValuesOnly, "&Views" (3), "&FctBlocks" (5), "&Properties" (4), "&PartModes" (6) and
/// "&Patches" (7).
class THWPartInfo : public THWInfo, public IHWPartInfo, public IUnitPortManager
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWPartInfo")

    /// The name of the mode made when a part has none of id 0.
    static constexpr char16_t DefaultModeName[] = u"(default)";

    explicit THWPartInfo(Bo_ns::IBlockObject* parent);
    ~THWPartInfo() override;

    /// The Name text.
    Platform::UString GetName() const override;
    void SetDefaults() override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    IUnitPortManager* AsUnitPortManager() override { return this; }
    std::uint32_t GetClass() const override { return FClass; }
    std::uint32_t GetTypeID() const override { return FTypeID; }
    const char16_t* GetPartName() const override { return FName.GetText().c_str(); }
    IHWInterface* SubstituteInterface(IHWInterface* interfaceInfo) override
    {
        return interfaceInfo;
    }
    Bo_ns::IBlockObject* AsBlockObject() override { return this; }
    const Bo_ns::IBlockObject* AsBlockObject() const override { return this; }

    /// Makes sure the mode 0 exists: a missing one is appended with "Name" "(default)" and
    /// "BitFilter" 0xFFFFFFFF. Answers the mode; null when modes cannot be made.
    THWPartMode* AddPartMode();

    void SetTypeID(std::uint32_t typeID) { FTypeID = typeID; }
    void SetClass(std::uint32_t unitClass) { FClass = unitClass; }
    void SetName(Platform::UStringView name) { (void)FName.SetText(name); }
    void SetDefaultLabel(Platform::UStringView label) { (void)FDefaultLabel.SetText(label); }
    void SetDefaultMode(std::uint32_t mode) { FDefaultMode = mode; }

    const Platform::UString& GetDefaultLabel() const { return FDefaultLabel.GetText(); }
    std::uint32_t GetStripCount() const { return FStripCount; }
    std::uint32_t GetStripWidth() const { return FStripWidth; }
    std::uint32_t GetMetaKeyCount() const { return FMetaKeyCount; }
    std::uint32_t GetMetaDisplayCount() const { return FMetaDisplayCount; }
    std::uint32_t GetMetaEncCount() const { return FMetaEncCount; }
    std::uint32_t GetDefaultMode() const { return FDefaultMode; }
    std::uint32_t GetMaxDataDWords() const { return FMaxDataDWords; }

    THWDBObjectVector& GetFctBlocks() { return FFctBlocks; }
    THWDBObjectVector& GetViews() { return FViews; }
    THWDBObjectVector& GetProperties() { return FProperties; }
    THWDBObjectVector& GetPartModes() { return FPartModes; }
    THWDBObjectVector& GetPatches() { return FPatches; }

private:
    THWDBObjectVector FFctBlocks;
    THWDBObjectVector FViews;
    THWDBObjectVector FProperties;
    THWDBObjectVector FPartModes;
    THWDBObjectVector FPatches;
    Bo_ns::TBVarString2 FName;
    Bo_ns::TBVarString2 FDefaultLabel;
    std::uint32_t FClass = 0;
    std::uint32_t FStripCount = 1;
    std::uint32_t FTypeID = 0;
    std::uint32_t FStripWidth = 400;
    std::uint32_t FMetaKeyCount = 0;
    std::uint32_t FMetaDisplayCount = 0;
    std::uint32_t FMetaEncCount = 0;
    std::uint32_t FDefaultMode = 0;
    std::uint32_t FMaxDataDWords = 0;
};

}  // namespace Hwinfo_ns
