#pragma once

#include "../Parts/HWElementTest.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Fitting/HWFitConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitPart.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <HWDB/XMLParser/Parts/UnitPortManager.h>
#include <Platform/Text/UString.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Hwinfo_ns {
class THWFctBlock;
class THWInterface;
class THWPartInfo;
class THWResource;
}  // namespace Hwinfo_ns

namespace FitTesting {

/// A fitter that answers what parts and connections ask of it from its tables.
class TFakeFitter : public Hwinfo_ns::THWFitter
{
public:
    TFakeFitter();

    bool IsResourceIgnored(std::uint32_t resourceID) override;
    bool IsPartTraced(std::uint32_t partID) override;
    std::int32_t GetCategoryRank(std::int32_t category) override;
    Bo_ns::TResourceValue GetDefine(std::uint32_t resourceID) override;
    Hwinfo_ns::IHWFitPart* FindFitPart(Bo_ns::IHWConfigPart* part) override;

    std::set<std::uint32_t> Ignored;
    std::set<std::uint32_t> Traced;
    std::map<std::int32_t, std::int32_t> Ranks;
    std::map<std::uint32_t, Bo_ns::TResourceValue> Defines;
    std::map<const Bo_ns::IHWConfigPart*, Hwinfo_ns::IHWFitPart*> Parts;
};

/// A hardware unit as the fitter reads it: its name, type, mode, channel counts, core
/// distance and host, and the property "LOAD".
class TFakeUnit : public Hwinfo_ns::THWInfo,
                  public Bo_ns::IHWConfigPart,
                  public Hwinfo_ns::IUnitPortManager
{
public:
    TFakeUnit(std::uint32_t id, std::uint32_t type, Platform::UStringView name);

    std::uint32_t GetID() const override { return THWInfo::GetID(); }
    using THWInfo::AsBlockObject;
    Bo_ns::IBlockObject* AsBlockObject() override { return this; }
    std::int32_t GetConstValue(Platform::UStringView name) override
    {
        return THWInfo::GetConstValue(name);
    }

    // The configuration part.
    std::int32_t
    GetConst(Platform::UStringView name, Bo_ns::IQXMClass* object, std::uint32_t options) override;
    Platform::UString GetUnitName(bool qualified) const override;
    std::int32_t GetAudioChannelCount(bool outputs) override { return outputs ? Outputs : Inputs; }
    std::uint32_t GetCoreDistance() const override { return Distance; }
    std::uint32_t GetHostUnitID() const override { return Host; }
    /// "Port" and the number.
    Platform::UString GetInterfaceText(std::int32_t number) override;

    // The port manager.
    Platform::UString GetPortLabel(std::uint32_t port) override;
    Platform::UString GetConnectedPortLabel(std::uint32_t port) override;
    bool HasGaps() override { return false; }
    std::uint32_t GetTypeID() const override { return Type; }
    std::uint32_t GetModeBits() const override { return Mode; }
    std::uint32_t GetModeID() const override { return 0; }
    std::int32_t GetTextValue(Platform::UStringView text) override;
    Hwinfo_ns::IHWInterface* SubstituteInterface(Hwinfo_ns::IHWInterface* interfaceInfo) override
    {
        return interfaceInfo;
    }
    Hwinfo_ns::IUnitPortManager* GetConnectedPortManager(std::uint32_t port) override;
    std::uint32_t ListInterfacesOfType(Platform::UStringView pattern,
                                       Bo_ns::TObjectsList& list) override;
    std::int32_t GetDeviceValue(Platform::UStringView name) override;

    std::uint32_t Type;
    Platform::UString Name;
    std::uint32_t Mode = 1;
    std::int32_t Inputs = 0;
    std::int32_t Outputs = 0;
    std::uint32_t Distance = 0;
    std::uint32_t Host = 0;
};

/// "<value> <kind>", the sentinels by name: how the tables write a resource value.
std::string Show(const Bo_ns::TResourceValue& value);

/// A database with an active data set whose parts the tests build or read; a fake fitter
/// over which fit parts and connections are made for fake units.
class THWFitTest : public HWDBTesting::THWElementTest
{
protected:
    /// Without sources a database of its own with an empty active data set; else the
    /// database of the sources (bits of the source kinds).
    explicit THWFitTest(std::uint32_t sources = 0);
    ~THWFitTest() override;

    /// The database's id of the resource name.
    std::uint32_t Id(Platform::UStringView name);

    Hwinfo_ns::THWPartInfo& AddPart(std::uint32_t type, std::uint32_t unitClass = 0);
    /// The block of the id, made when missing.
    static Hwinfo_ns::THWFctBlock& Block(Hwinfo_ns::THWPartInfo& part, std::uint32_t id = 0);
    /// A resource of the name, value and condition appended to the vector.
    static Hwinfo_ns::THWResource& AddResource(Hwinfo_ns::THWDBObjectVector& vector,
                                               Platform::UStringView name,
                                               std::int32_t value,
                                               Platform::UStringView condition = u"");
    static Hwinfo_ns::THWInterface&
    AddPort(Hwinfo_ns::THWFctBlock& block, std::uint32_t id, Platform::UStringView name);

    TFakeUnit& AddUnit(std::uint32_t id, std::uint32_t type, Platform::UStringView name);
    /// A fit part under the fitter, assigned to the unit and known to the fitter.
    Hwinfo_ns::THWFitPart& FitPart(TFakeUnit& unit);
    /// A fit connection under the fitter, initialised from the record of the two sides; its
    /// id is its number. Init's answer in initialised.
    Hwinfo_ns::THWFitConnect& Connect(TFakeUnit* a,
                                      std::uint32_t interfaceA,
                                      TFakeUnit* b,
                                      std::uint32_t interfaceB,
                                      bool* initialised = nullptr);
    /// One fit round as the fitter runs it: the connections reset, then the parts, then steps
    /// over all parts in their order until a step changes nothing. Answers the steps.
    std::int32_t Round();
    /// Every part's and connection's check, in that order.
    std::deque<Hwinfo_ns::TIOUnitFitResult> CheckAll();

    std::unique_ptr<Hwinfo_ns::THWInfoDBImpl> Database;
    Hwinfo_ns::THWInfoRoot* DataSet = nullptr;
    TFakeFitter Fitter;
    std::vector<std::unique_ptr<TFakeUnit>> Units;
    // The connections outlive the parts that refer to them.
    std::vector<std::unique_ptr<Hwinfo_ns::THWFitConnect>> Connections;
    std::vector<std::unique_ptr<Hwinfo_ns::THWFitPart>> Parts;
};

}  // namespace FitTesting
