#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Parts/HWRelations.h>
#include <Platform/Text/UString.h>
#include <QXMData/HWInfo/HWDBMessageProviderIntf.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class IHWPartCombi;
class THWChangeMessage;
class THWDisplay;
class THWEncoder;
class THWInterface;
class THWKeyInfo;
class THWLogic;
class THWPartCombi;
class THWResource;
class THWRouting;
class THWSignal;

class IHWFctBlock
{
public:
    virtual ~IHWFctBlock() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    virtual Bo_ns::IHWDBMessageProvider* AsMessageProvider() = 0;
    /// The sub-part combination with the id, or null.
    virtual IHWPartCombi* GetSubPart(std::uint32_t id) = 0;
    /// The component combination with the id, or null.
    virtual IHWPartCombi* GetComponent(std::uint32_t id) = 0;
};

/// One function block of a part: what a part offers in the modes that enable it. Its id is
/// the function-block number (bit id mod 32 of a mode's mask); block 0 holds the elements
/// written directly in a part. The block ids of its vectors are the element kinds the part
/// and the database's queries name.
///
/// Stored form: "Values" (block id 1) with "Name", "Excludes", "Options" and the property
/// "altdescription"; then, unless the filter carries bffValuesOnly, "&SubParts" (4),
/// "&KeyInfos" (5), "&DisplayInfos" (6), "&EncoderInfos" (7), "&AutoConnects" (9),
/// "&Components" (10), "&Interfaces" (12), "&Resources" (13), "&Rules" (14), "&Consts" (15),
/// "&Signals" (16), "&Logics" (17), "&KeyValues" (18), "&RelatedParts" (19), "&Routings"
/// (20) and "&Messages" (23).
class THWFctBlock : public THWInfo, public IHWFctBlock, public Bo_ns::IHWDBMessageProvider
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWFctBlock")

    // The element kinds: the block ids of the vectors.
    static constexpr std::uint32_t SubPartKind = 4;
    static constexpr std::uint32_t KeyKind = 5;
    static constexpr std::uint32_t DisplayKind = 6;
    static constexpr std::uint32_t EncoderKind = 7;
    static constexpr std::uint32_t AutoConnectKind = 9;
    static constexpr std::uint32_t ComponentKind = 10;
    static constexpr std::uint32_t InterfaceKind = 12;
    static constexpr std::uint32_t ResourceKind = 13;
    static constexpr std::uint32_t RuleKind = 14;
    static constexpr std::uint32_t ConstKind = 15;
    static constexpr std::uint32_t SignalKind = 16;
    static constexpr std::uint32_t LogicKind = 17;
    static constexpr std::uint32_t KeyValueKind = 18;
    static constexpr std::uint32_t RelatedPartKind = 19;
    static constexpr std::uint32_t RoutingKind = 20;
    static constexpr std::uint32_t MessageKind = 23;

    explicit THWFctBlock(Bo_ns::IBlockObject* parent);
    ~THWFctBlock() override;

    /// The Name text.
    Platform::UString GetName() const override;
    /// The block's own constants only: the first of the name, compared exactly; the
    /// not-found record without one. The data set is not asked.
    Bo_ns::TResourceValue GetConstByName(Platform::UStringView name) override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Sorts the change messages by id.
    void UpgradeData(Bo_ns::TBlockFilter& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    Bo_ns::IHWDBMessageProvider* AsMessageProvider() override { return this; }
    IHWPartCombi* GetSubPart(std::uint32_t id) override;
    IHWPartCombi* GetComponent(std::uint32_t id) override;
    /// The messages of the action whose ids lie above lower and at most at upper, unsigned;
    /// with a list each as (id, Message, Severity).
    std::uint32_t GetChangeMessages(std::uint32_t upper,
                                    std::uint32_t lower,
                                    std::int32_t action,
                                    Bo_ns::TObjectsList* list) override;

    void SetName(Platform::UStringView name) { (void)FName.SetText(name); }

    // The imports of the elements of a block, each answering the new element (null when its
    // class is not registered). Problems go to the database's import messages.
    /// A SUBPART, COMPONENT or RELATEDPART element into the vector given.
    THWPartCombi* AddPartCombi(const Platform::Xml::TXmlNode& element, THWDBObjectVector& target);
    THWKeyInfo* AddKey(const Platform::Xml::TXmlNode& element);
    THWDisplay* AddDisplay(const Platform::Xml::TXmlNode& element);
    THWEncoder* AddEncoder(const Platform::Xml::TXmlNode& element);
    THWInterface* AddInterface(const Platform::Xml::TXmlNode& element);
    /// A RESOURCE under PROVIDES (the amount) or REQUIRES (the amount negated).
    THWResource* AddResource(const Platform::Xml::TXmlNode& element);
    /// A RESOURCE under CONFLICTS.
    THWResource* AddRule(const Platform::Xml::TXmlNode& element);
    /// A RESOURCE under DEFINES; a name the block has already keeps the first constant,
    /// which is answered, and is reported.
    THWResource* AddConst(const Platform::Xml::TXmlNode& element);
    THWSignal* AddSignal(const Platform::Xml::TXmlNode& element);
    THWLogic* AddLogic(const Platform::Xml::TXmlNode& element);
    THWRouting* AddRouting(const Platform::Xml::TXmlNode& element);
    void AddAutoConnect(const Platform::Xml::TXmlNode& element);
    void AddKeyValue(const Platform::Xml::TXmlNode& element);
    THWChangeMessage* AddMessage(const Platform::Xml::TXmlNode& element);

    /// A resource of the upper-cased name and the value, with the next resource id.
    THWResource* AddResourceValue(Platform::UStringView name, std::int32_t value);
    /// Sets the value of the first resource of the upper-cased name, appended with
    /// AddResourceValue when missing: a value given again replaces the one before.
    THWResource* SetResourceValue(Platform::UStringView name, std::int32_t value);
    /// Sets the value of the constant of the upper-cased name, made first when missing.
    THWResource* SetConstValue(Platform::UStringView name, std::int32_t value);
    /// The first constant whose Name is the text exactly, or null.
    THWResource* FindConst(Platform::UStringView name) const;
    /// The first resource whose Name is the text exactly, or null.
    THWResource* FindResource(Platform::UStringView name) const;

    /// The vector or relation collection of the element kind; null for a kind the block has
    /// none of.
    THWDBObjectVector* GetElements(std::uint32_t kind);

    THWDBObjectVector& GetResourceVector() { return FResources; }
    THWDBObjectVector& GetRules() { return FRules; }
    THWDBObjectVector& GetConsts() { return FConsts; }
    THWDBObjectVector& GetInterfaces() { return FInterfaces; }
    THWDBObjectVector& GetSubParts() { return FSubParts; }
    THWDBObjectVector& GetComponents() { return FComponents; }
    THWDBObjectVector& GetRelatedParts() { return FRelatedParts; }
    THWDBObjectVector& GetSignals() { return FSignals; }
    THWDBObjectVector& GetLogics() { return FLogics; }
    THWDBObjectVector& GetEncoders() { return FEncoders; }
    THWDBObjectVector& GetDisplays() { return FDisplays; }
    THWDBObjectVector& GetKeys() { return FKeys; }
    THWRelations& GetAutoConnects() { return FAutoConnects; }
    THWRelations& GetKeyValues() { return FKeyValues; }
    THWDBObjectVector& GetRoutings() { return FRoutings; }
    THWDBObjectVector& GetMessages() { return FMessages; }

private:
    /// Appends a resource to the vector with the vector's next resource id.
    THWResource* AppendResource(THWDBObjectVector& target);
    /// Sets the value of the vector's first resource of the upper-cased name, appended with
    /// that name first when missing.
    THWResource*
    SetNamedValue(THWDBObjectVector& target, Platform::UStringView name, std::int32_t value);
    /// Reports an element whose id is still not given.
    void CheckID(const Bo_ns::IBlockObject& created,
                 const Platform::Xml::TXmlNode& element,
                 const char16_t* word);

    THWDBObjectVector FResources;
    THWDBObjectVector FRules;
    THWDBObjectVector FConsts;
    THWDBObjectVector FInterfaces;
    THWDBObjectVector FSubParts;
    THWDBObjectVector FComponents;
    THWDBObjectVector FRelatedParts;
    THWDBObjectVector FSignals;
    THWDBObjectVector FLogics;
    THWDBObjectVector FEncoders;
    THWDBObjectVector FDisplays;
    THWDBObjectVector FKeys;
    THWRelations FAutoConnects;
    THWRelations FKeyValues;
    THWDBObjectVector FRoutings;
    THWDBObjectVector FMessages;
    Bo_ns::TBVarString2 FName;
    std::uint32_t FExcludes = 0;
    std::uint32_t FOptions = 0;
};

}  // namespace Hwinfo_ns
