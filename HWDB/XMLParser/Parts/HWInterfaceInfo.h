#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Parts/HWRelations.h>
#include <Platform/Text/UString.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <array>
#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class IUnitPortManager;
class THWInterfaceRule;
class THWPartInfo;
class THWResource;

/// One port of a part, as the fitter, the queries and the project's units ask it.
class IHWInterface
{
public:
    virtual ~IHWInterface() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    /// Whether the two ports may be connected: the data set relates either type to the
    /// other. unit holds this port, other the partner; either may be null.
    virtual bool
    IsCompatible(IHWInterface* partner, IUnitPortManager* unit, IUnitPortManager* other) = 0;
    /// Whether the data set relates this port's type to the type name, in that direction.
    virtual bool IsTypeCompatible(Platform::UStringView typeName, IUnitPortManager* unit) = 0;
    /// The port of a sub-part this port stands for; the port itself without mapping, null
    /// when the mapping leads nowhere. Computed once.
    virtual IHWInterface* GetMappedInterface() = 0;
    /// The type that counts for the port in the unit, with the partner's unit.
    virtual Platform::UString GetTypeName(IUnitPortManager* unit, IUnitPortManager* other) = 0;
    /// The name must be the stored form ("RESOURCE." included).
    virtual bool HasResource(Platform::UStringView name) = 0;
    virtual bool HasResourceID(std::uint32_t id) = 0;
    /// "<part name>.<port name>"; empty outside a part.
    virtual Platform::UString GetFullName() = 0;
    virtual std::uint32_t GetParamCount() = 0;
    /// 0 when the index is not below the count.
    virtual std::uint32_t GetParam(std::uint32_t index) = 0;
    virtual Bo_ns::IBOBaseVector* GetResources() = 0;
};

/// A port of a part: number (its id), name, type, group, an optional mapping onto a port of
/// a sub-part, its parameters, the resources it provides or requires and its key values.
///
/// Stored form: "Values" (block id 1) with the properties "Name", "IFType", "MapUnit",
/// "MapPort" and "Group"; then, unless the filter carries bffValuesOnly, "&Resources" (2),
/// "&Params" (3) and "&KeyValues" (4). The rule, the part and the mapped port are found
/// again after a read.
class THWInterface : public THWInfo, public IHWInterface
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWInterface")

    explicit THWInterface(Bo_ns::IBlockObject* parent);
    ~THWInterface() override;

    /// The "Name" property; empty when unset.
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Finds the rule of the type read.
    void UpgradeData(Bo_ns::TBlockFilter& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    bool
    IsCompatible(IHWInterface* partner, IUnitPortManager* unit, IUnitPortManager* other) override;
    bool IsTypeCompatible(Platform::UStringView typeName, IUnitPortManager* unit) override;
    IHWInterface* GetMappedInterface() override;
    Platform::UString GetTypeName(IUnitPortManager* unit, IUnitPortManager* other) override;
    bool HasResource(Platform::UStringView name) override;
    bool HasResourceID(std::uint32_t id) override;
    Platform::UString GetFullName() override;
    std::uint32_t GetParamCount() override;
    std::uint32_t GetParam(std::uint32_t index) override;
    Bo_ns::IBOBaseVector* GetResources() override;

    /// "IFType" as given, and the rule of that type.
    void SetType(Platform::UStringView typeName);
    THWInterfaceRule* GetRule() const { return FRule; }
    /// The part that holds the port's function block; null outside one. Found once.
    THWPartInfo* GetPartInfo();
    /// A RESOURCE element inside the INTERFACE element. A name the port already has keeps
    /// the first resource, which is answered.
    THWResource* AddResource(const Platform::Xml::TXmlNode& element);
    /// A RELATION element inside the INTERFACE element.
    void AddKeyValue(const Platform::Xml::TXmlNode& element);

    Platform::UString GetIFType() const;
    std::uint16_t GetMapUnit() const;
    std::uint16_t GetMapPort() const;
    THWDBObjectVector& GetResourceVector() { return FResources; }
    Bo_ns::TBVVector<std::uint32_t>& GetParams() { return FParams; }
    THWRelations& GetKeyValues() { return FKeyValues; }

private:
    // The numbers and texts this element holds itself until their property objects are made,
    // and the storages of the fixed properties that wait in them. First, so that they outlive
    // the member vectors, whose ends may still read the element's values by name.
    std::array<Bo_ns::tstor, 5> FStorages{};
    std::array<std::uint64_t, 3> FValues{};
    std::array<Bo_ns::TFieldText, 2> FTexts{};
    THWInterfaceRule* FRule = nullptr;
    THWPartInfo* FPart = nullptr;
    bool FMappedKnown = false;
    IHWInterface* FMapped = nullptr;
    THWDBObjectVector FResources;
    Bo_ns::TBVVector<std::uint32_t> FParams;
    THWRelations FKeyValues;
};

}  // namespace Hwinfo_ns
