#pragma once

#include "HWDBObjectVector.h"
#include "HWInfoObject.h"
#include "HWPartInfoIntf.h"
#include "UnitPortManager.h"

#include <Platform/Text/UString.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace Bo_ns {
class TListObject;
class TObjectsList;
}  // namespace Bo_ns

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class THWChangeMessage;
class THWDisplay;
class THWEncoder;
class THWFctBlock;
class THWInterface;
class THWKeyInfo;
class THWLogic;
class THWPartCombi;
class THWPartMode;
class THWResource;
class THWRouting;
class THWSignal;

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
    /// The interface of the port among the unique interfaces of the blocks the low 24 bits of
    /// the mask select; null when there is none.
    IHWInterface* GetInterface(std::uint32_t port, std::uint32_t mask) override;

    /// The function block of the id; block 0 is made, named "(default)", when it is missing.
    /// Null for another missing id.
    THWFctBlock* GetDefaultFctBlock(std::uint32_t id);
    /// The function block of the id, or null.
    THWFctBlock* GetFctBlock(std::uint32_t id) const;
    /// A FUNCTIONBLOCK element: the block of its "ID" (0 when missing), made when missing,
    /// named by "NAME".
    THWFctBlock* AddPartFctBlock(const Platform::Xml::TXmlNode& element);

    // The elements written directly in a part go to the default function block.
    THWPartCombi* AddSubPart(const Platform::Xml::TXmlNode& element);
    THWPartCombi* AddComponent(const Platform::Xml::TXmlNode& element);
    THWPartCombi* AddRelatedPart(const Platform::Xml::TXmlNode& element);
    THWKeyInfo* AddKey(const Platform::Xml::TXmlNode& element);
    THWDisplay* AddDisplay(const Platform::Xml::TXmlNode& element);
    THWEncoder* AddEncoder(const Platform::Xml::TXmlNode& element);
    void AddAutoConnect(const Platform::Xml::TXmlNode& element);
    THWInterface* AddInterface(const Platform::Xml::TXmlNode& element);
    THWResource* AddRule(const Platform::Xml::TXmlNode& element);
    THWResource* AddConst(const Platform::Xml::TXmlNode& element);
    THWResource* AddResource(const Platform::Xml::TXmlNode& element);
    THWSignal* AddSignal(const Platform::Xml::TXmlNode& element);
    THWLogic* AddLogic(const Platform::Xml::TXmlNode& element);
    void AddKeyValue(const Platform::Xml::TXmlNode& element);
    THWRouting* AddRouting(const Platform::Xml::TXmlNode& element);
    THWChangeMessage* AddMessage(const Platform::Xml::TXmlNode& element);

    /// The elements of the kind (a function block's vector id) over the function blocks whose
    /// bit (id mod 32) the mask sets, in block order, each id once: a repeated id is left out
    /// and logged. With wantList the result is the list, cached per (kind, low 24 mask bits);
    /// without, only count is set and nothing is cached. Answers true.
    bool GetUniqueElems(std::uint32_t kind,
                        std::uint32_t mask,
                        Bo_ns::TObjectsList& result,
                        bool wantList,
                        std::uint32_t& count);
    /// GetUniqueElems; the list, when given, is replaced by the result. Answers the count.
    std::uint32_t
    GetUniqueElemsList(std::uint32_t kind, std::uint32_t mask, Bo_ns::TObjectsList* list);
    /// The entry of the id among the unique elements; false when there is none.
    bool GetUniqueElement(std::uint32_t kind,
                          std::uint32_t mask,
                          std::uint32_t id,
                          Bo_ns::TListObject& entry);
    /// The terms of the upper-cased key in the relation collections of the kind (9 or 18) of
    /// the selected blocks, appended to the list; cached. Answers the list's size.
    std::uint32_t GetUniqueElems(std::uint32_t kind,
                                 Platform::UStringView key,
                                 std::uint32_t mask,
                                 Bo_ns::TObjectsList& list);
    /// The constant of the upper-cased name from the first selected block that has it; the
    /// not-found record otherwise.
    Bo_ns::THWConstValue GetConst(Platform::UStringView name, std::uint32_t mask);

    /// The mode of the element's "ID" (0 without element or attribute); a missing one is
    /// appended with "Name" "(default)" and "BitFilter" 0xFFFFFFFF. With an element, its
    /// name, active blocks, bit filter and condition are read. Answers the mode; null when
    /// modes cannot be made.
    THWPartMode* AddPartMode(const Platform::Xml::TXmlNode* element = nullptr);
    /// A CONFIG element: the strip count and width. Answers the part.
    THWPartInfo* AddConfig(const Platform::Xml::TXmlNode& element);
    /// A PATCH element: a new patch with the id of its "ID".
    Bo_ns::IBlockObject* AddPatch(const Platform::Xml::TXmlNode& element);
    /// A PROPERTY element: a new property numbered in element order from 0.
    Bo_ns::IBlockObject* AddProperty(const Platform::Xml::TXmlNode& element);
    /// Completes the part once the whole import ran: its meta counts and sub-part offsets.
    void FinishImport();
    /// The keys, displays and encoders per strip, with those of the sub-part types, and the
    /// offsets of each sub part's elements among them.
    void ComputeMetaCounts();

    void SetTypeID(std::uint32_t typeID) { FTypeID = typeID; }
    void SetClass(std::uint32_t unitClass) { FClass = unitClass; }
    void SetName(Platform::UStringView name) { (void)FName.SetText(name); }
    void SetDefaultLabel(Platform::UStringView label) { (void)FDefaultLabel.SetText(label); }
    void SetDefaultMode(std::uint32_t mode) { FDefaultMode = mode; }
    void SetStripCount(std::uint32_t count) { FStripCount = count; }
    /// The keys, displays and encoders per unit.
    void SetMetaCounts(std::uint32_t keys, std::uint32_t displays, std::uint32_t encoders)
    {
        FMetaKeyCount = keys;
        FMetaDisplayCount = displays;
        FMetaEncCount = encoders;
    }

    const Platform::UString& GetDefaultLabel() const { return FDefaultLabel.GetText(); }
    std::uint32_t GetStripCount() const { return FStripCount; }
    std::uint32_t GetStripWidth() const { return FStripWidth; }
    std::uint32_t GetMetaKeyCount() const { return FMetaKeyCount; }
    std::uint32_t GetMetaDisplayCount() const { return FMetaDisplayCount; }
    std::uint32_t GetMetaEncCount() const { return FMetaEncCount; }
    std::uint32_t GetDefaultMode() const { return FDefaultMode; }
    std::uint32_t GetMaxDataDWords() const { return FMaxDataDWords; }
    /// The function blocks of the default mode ("ActiveFctBlockBits"); block 0 without it.
    std::uint32_t GetDefaultFctBlockMask() const;

    THWDBObjectVector& GetFctBlocks() { return FFctBlocks; }
    THWDBObjectVector& GetViews() { return FViews; }
    THWDBObjectVector& GetProperties() { return FProperties; }
    THWDBObjectVector& GetPartModes() { return FPartModes; }
    THWDBObjectVector& GetPatches() { return FPatches; }

private:
    // The sub-part types being counted: a type that contains itself is counted once.
    void ComputeMetaCounts(std::set<const THWPartInfo*>& counting);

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
    // The unique-element lists by query id; an entry never changes once made.
    std::map<std::uint64_t, std::unique_ptr<Bo_ns::TObjectsList>> FElemCache;
};

}  // namespace Hwinfo_ns
