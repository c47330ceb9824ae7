#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/UnitPortManager.h>
#include <Platform/Text/UString.h>
#include <QXMData/Values/VarString2.h>

#include <atomic>
#include <compare>
#include <cstddef>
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
class THWPartView;
class THWPatch;
class THWProperty;
class THWResource;
class THWRouting;
class THWSignal;

/// The definition of one part type of a data set: its identity, its strip layout, its modes,
/// function blocks, drawing views, bit-field properties and patches. Its block id is its
/// type id. A new part holds the default mode 0 "(default)". Its elements are always taken
/// over the function blocks a mask enables, the first element of each id winning; those
/// queries are cached in the part, under its lock, and never change once made.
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

    // IHWPartInfo
    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    IUnitPortManager* AsUnitPortManager() override { return this; }
    std::uint32_t GetClass() const override { return FClass; }
    std::uint32_t GetTypeID() const override { return FTypeID; }
    std::uint32_t GetModeBits() const override { return 0; }
    std::uint32_t GetAllFctBlockBits() override;
    std::uint32_t GetKeyCount() const override { return FMetaKeyCount * FStripCount; }
    std::uint32_t GetDisplayCount() const override { return FMetaDisplayCount * FStripCount; }
    std::uint32_t GetEncoderCount() const override { return FMetaEncCount * FStripCount; }
    std::uint32_t GetMetaKeyCount() const override { return FMetaKeyCount; }
    std::uint32_t GetMetaDisplayCount() const override { return FMetaDisplayCount; }
    std::uint32_t GetMetaEncCount() const override { return FMetaEncCount; }
    std::uint32_t GetStripCount() const override { return FStripCount; }
    std::uint32_t GetStripWidth() const override { return FStripWidth; }
    const char16_t* GetPartName() const override { return FName.GetText().c_str(); }
    Platform::UString GetLabel() const override;
    Platform::UString GetDescription(const std::uint32_t* modeID) override;
    std::uint32_t GetMaxDataDWords() const override { return FMaxDataDWords; }
    std::uint32_t GetDefaultMode() const override { return FDefaultMode; }
    std::uint32_t GetDefaultFctBlockBits() const override;
    IHWPartMode* FindModeByFctBlockBits(std::uint32_t bits) override;
    /// The interface of the port among the unique interfaces of the blocks of the mask; null
    /// when there is none.
    IHWInterface* GetInterface(std::uint32_t port, std::uint32_t mask) override;
    /// The view element of the id (the views' own interface comes with their class).
    Bo_ns::IHWInfo* GetView(std::uint32_t id) override;
    /// The constant of the upper-cased name from the first block of the mask, in vector
    /// order, whose constant of that name is defined; the not-found record otherwise.
    Bo_ns::TResourceValue GetConst(Platform::UStringView name, std::uint32_t mask) override;
    bool HasNoInsertConnectInterface() override;
    bool IsStandAlone() override;
    IHWInterface* SubstituteInterface(IHWInterface* interfaceInfo) override
    {
        return interfaceInfo;
    }

    // IUnitPortManager: a definition has no placed ports.
    Platform::UString GetPortLabel(std::uint32_t /*port*/) override { return {}; }
    Platform::UString GetConnectedPortLabel(std::uint32_t /*port*/) override { return {}; }
    bool HasGaps() override { return false; }
    /// GetConst of the name over the default mode's blocks; 0x7FFFFFFF when none defines it.
    /// The one operation serves the IHWInfo view too: a part's constants are its own.
    std::int32_t GetConstValue(Platform::UStringView name) override;
    std::uint32_t GetModeID() const override { return 0; }
    std::int32_t GetTextValue(Platform::UStringView /*text*/) override { return 0; }
    Bo_ns::IBlockObject* AsBlockObject() override { return this; }
    const Bo_ns::IBlockObject* AsBlockObject() const override { return this; }
    IUnitPortManager* GetConnectedPortManager(std::uint32_t /*port*/) override { return nullptr; }
    /// The database's listing for the default mode's blocks; an empty list without database.
    std::uint32_t ListInterfacesOfType(Platform::UStringView pattern,
                                       Bo_ns::TObjectsList& list) override;
    /// A definition is placed in no device.
    std::int32_t GetDeviceValue(Platform::UStringView /*name*/) override { return 0; }

    /// The function block of the id; block 0 is made, named "(default)", when it is missing.
    /// Null for another missing id.
    THWFctBlock* GetDefaultFctBlock(std::uint32_t id);
    /// The function block of the id, or null.
    THWFctBlock* GetFctBlock(std::uint32_t id) const;
    /// The part's own resource (one of its default block) of the name, with or without its
    /// "RESOURCE." prefix, ignoring case; null when it has none.
    THWResource* GetResourceByName(Platform::UStringView name) const;
    /// A FUNCTIONBLOCK element: the block of its "ID" (0 when missing), made when missing,
    /// named by "NAME".
    THWFctBlock* AddPartFctBlock(const Platform::Xml::TXmlNode& element);
    /// A VIEW element: a new view of its "ID" with "NAME" ("(default view)" without one),
    /// "Options", "Scale" in hundredths, "remoteElemType" and "boundingbox"; a missing box
    /// or id is reported.
    THWPartView* AddView(const Platform::Xml::TXmlNode& element);
    /// Moves the paint commands of every view into the data set's pool.
    void PoolViews();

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

    using THWInfo::AddProperty;
    /// A PROPERTY element: a new property of the next id (0, 1, 2 ...) with its attributes,
    /// its function blocks and MaxDataDWords raised to its last data word, at most 16. A
    /// value that its 5-bit field cuts and the limit are reported.
    THWProperty* AddProperty(const Platform::Xml::TXmlNode& element);
    /// A PATCH element: a new patch of the id "ID" (0x7FFFFFFA when missing) that reads the
    /// rest itself.
    THWPatch* AddPatch(const Platform::Xml::TXmlNode& element);

    /// The elements of the kind (a function block's vector id) over the function blocks whose
    /// bit (id mod 32) the mask sets, in block order, each id once: a repeated id is left out
    /// and logged. With wantList the result is the list, cached per kind and mask; without,
    /// only count is set and nothing is cached. The cache's lock is not held during the walk,
    /// so two threads may walk; the first to insert wins. Answers true.
    bool GetUniqueElems(std::uint32_t kind,
                        std::uint32_t mask,
                        Bo_ns::TObjectsList& result,
                        bool wantList,
                        std::uint32_t& count);
    /// GetUniqueElems; the list, when given, is replaced by the result. Answers the count.
    std::uint32_t
    GetUniqueElemsList(std::uint32_t kind, std::uint32_t mask, Bo_ns::TObjectsList* list);
    /// The entry of the id among the unique elements; false when there is none. Holds the
    /// cache's lock throughout.
    bool GetUniqueElement(std::uint32_t kind,
                          std::uint32_t mask,
                          std::uint32_t id,
                          Bo_ns::TListObject& entry);
    /// The terms of the key (upper-cased in ASCII) in the relation collections of the kind (9
    /// or 18) of the selected blocks, appended to the list; cached per kind, mask and key. An
    /// empty key has no terms. Answers the list's size.
    std::uint32_t GetUniqueElems(std::uint32_t kind,
                                 Platform::UStringView key,
                                 std::uint32_t mask,
                                 Bo_ns::TObjectsList& list);
    /// The number of cached element lists.
    std::size_t GetElemCacheSize();
    /// How many element queries walked the function blocks rather than the cache.
    std::uint32_t GetElemWalkCount() const { return FElemWalks.load(); }

    /// The mode of the element's "ID" (0 without element or attribute); a missing one is
    /// appended with "Name" "(default)" and "BitFilter" 0xFFFFFFFF. With an element, its
    /// name, active blocks, bit filter and condition are read. Answers the mode; null when
    /// modes cannot be made.
    THWPartMode* AddPartMode(const Platform::Xml::TXmlNode* element = nullptr);
    /// A CONFIG element: the strip count and width. Answers the part.
    THWPartInfo* AddConfig(const Platform::Xml::TXmlNode& element);
    /// Completes the part once the whole import ran: the checks, its meta counts and
    /// sub-part offsets, the configuration rules, and its views' paint commands pooled in the
    /// data set. Findings go to the import messages; none stops the import.
    void FinishImport();
    /// The default mode must exist, every active function block of a mode too; a block that
    /// no mode uses is reported once per mode whose filter keeps it.
    void CheckModes();
    /// More than two signal lists in one function block, or in the blocks of one mode.
    void CheckSignalLists();
    /// Per mode, in vector order: the sub parts and then the components name known types
    /// and ports, use no connection twice, the part's interfaces map onto known ports
    /// without collision and carry the auto-connections their type requires. The first
    /// finding ends the validation, later modes included.
    void ValidateSubParts();
    /// Per mode, in vector order: every auto-connection's keyword is a decimal interface id
    /// of the mode, and so are its terms. The first finding ends the validation.
    void ValidateAutoConnects();
    /// The keys, displays and encoders per strip, with those of the sub-part types, and the
    /// offsets of each sub part's elements among them. A sub-part type that contains itself
    /// is reported and counts nothing; a strip count of 0 is reported and becomes 1.
    void ComputeMetaCounts();
    /// A hook of the import's completion for configuration rules; it has none to add.
    void AddConfigRules();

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

    THWDBObjectVector& GetFctBlocks() { return FFctBlocks; }
    THWDBObjectVector& GetViews() { return FViews; }
    THWDBObjectVector& GetProperties() { return FProperties; }
    THWDBObjectVector& GetPartModes() { return FPartModes; }
    THWDBObjectVector& GetPatches() { return FPatches; }

private:
    // The sub-part types being computed: a type met again inside its own computation forms
    // a cycle.
    void ComputeMetaCounts(std::set<const THWPartInfo*>& computing);
    /// The part of the type id in the part's data set, or null.
    THWPartInfo* FindPartType(std::uint32_t typeID) const;
    /// An import message without element.
    void ReportFinding(const Platform::UString& text);
    // The database keywords that say which interfaces need an auto-connection.
    struct TAutoConnectRules;
    /// The mode's part of ValidateSubParts; false at its first finding.
    bool ValidateSubParts(THWPartMode& mode, const TAutoConnectRules& rules);
    /// The mode's part of ValidateAutoConnects; false at its first finding.
    bool ValidateAutoConnects(THWPartMode& mode);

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
    // Set once the meta counts are computed, so a sub-part type is computed once per import.
    bool FMetaCountsDone = false;
    // An element query: all 32 mask bits count, and a query by key carries the key's hash.
    struct TElemQuery
    {
        std::uint32_t Kind = 0;
        std::uint32_t Mask = 0;
        bool ByKey = false;
        std::uint32_t KeyHash = 0;

        friend auto operator<=>(const TElemQuery&, const TElemQuery&) = default;
    };

    /// The cached list of the query, or null; the caller holds the lock.
    const Bo_ns::TObjectsList* FindCached(const TElemQuery& query) const;
    /// Caches the list unless another thread cached the query first; answers the cached list
    /// and whether it is the given one. The caller holds the lock.
    const Bo_ns::TObjectsList* InsertCached(const TElemQuery& query,
                                            std::unique_ptr<Bo_ns::TObjectsList> list,
                                            bool& inserted);
    /// Reports an attribute value that its 5-bit field does not hold.
    void CheckFieldValue(const Platform::Xml::TXmlNode& element,
                         const Platform::UString& propText,
                         const char16_t* attribute,
                         std::int32_t value);

    // The unique-element lists; an entry never changes once made.
    std::map<TElemQuery, std::unique_ptr<Bo_ns::TObjectsList>> FElemCache;
    std::atomic<std::uint32_t> FElemWalks{0};
};

}  // namespace Hwinfo_ns
