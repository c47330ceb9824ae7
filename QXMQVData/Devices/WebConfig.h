#pragma once

#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IIOUnit;

/// The web access settings of one hardware unit of a device.
class IWebUnitConfig
{
public:
    virtual ~IWebUnitConfig() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The device's unit whose id is the configuration's block id; null when there is none.
    virtual IIOUnit* GetIOUnit() const = 0;
};

/// The web access settings of a device: whether the web interface is enabled, its password
/// and the units it shows.
class IWebConfig
{
public:
    virtual ~IWebConfig() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The configuration of the unit; made when the device has the unit and there is none
    /// yet. Null when there is none and the device has no such unit.
    virtual IWebUnitConfig* AddWebUnit(std::uint32_t unitID) = 0;
    /// False when the unit has no configuration.
    virtual bool DeleteWebUnit(std::uint32_t unitID) = 0;
    virtual TQVObjectVec& GetWebUnitConfigs() = 0;
};

/// What the web interface shows of one unit. Its block id is the id of the unit it
/// configures, and it counts as belonging to that unit. The hardware database's class
/// "TWebUnitConfig" adds properties.
class TWebUnitConfig : public TQVXMLObject, public IWebUnitConfig
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TWebUnitConfig")

    static constexpr char16_t XMLClassName[] = u"TWebUnitConfig";

    explicit TWebUnitConfig(Bo_ns::IBlockObject* parent);
    ~TWebUnitConfig() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    IQVObject* AsQVO() override { return this; }
    IIOUnit* GetIOUnit() const override;

    /// "Values" with every property.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

private:
    void AddFixedProperties();

    /// Bit 31 "Enabled", bit 30 "ViewOnly".
    std::uint32_t FOptions = 0;
};

/// The web configuration of a family device, its child 32. The password is held only as
/// the fold the device compares; the hardware database's class "TDeviceWebConfig" adds
/// properties.
class TWebConfig : public TQVXMLObject, public IWebConfig
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TWebConfig")

    static constexpr char16_t XMLClassName[] = u"TDeviceWebConfig";
    static constexpr std::uint32_t UnitConfigsID = 2;
    /// The view size of a unit whose part names none.
    static constexpr std::int32_t DefaultViewWidth = 213;
    static constexpr std::int32_t DefaultViewHeight = 135;

    TWebConfig(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TWebConfig() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    IQVObject* AsQVO() override { return this; }
    IWebUnitConfig* AddWebUnit(std::uint32_t unitID) override;
    bool DeleteWebUnit(std::uint32_t unitID) override;
    TQVObjectVec& GetWebUnitConfigs() override { return FUnitConfigs; }

    /// "Values" with every property, then the unit configurations unless the filter writes
    /// values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

private:
    void AddFixedProperties();

    /// Bit 31 "Enabled".
    std::uint32_t FOptions = 0;
    TQVObjectVec FUnitConfigs;
};

}  // namespace Qvd_ns
