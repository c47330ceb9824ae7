#pragma once

#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A pot of a unit: the owner whose pot ids older data stored in two bytes.
class IPot
{
public:
    virtual ~IPot() = default;
};

/// A pot of a device's audio system, an element of its "Pot" list. Its id is the pot id that
/// one of the device's pot ranges hands out.
class TPot : public TQVObject, public IEncoder, public IPot
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TPot")

    TPot(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TPot() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// The label, or the default label when it is empty.
    Platform::UString GetText(std::uint32_t /*flag*/) const override { return GetLabel(); }
    bool SetLabel(Platform::UStringView label) override { return TQVObject::SetLabel(label); }
    std::uint32_t GetElementID() const override { return GetID(); }
    IQVObject* GetObject() override { return this; }
    /// The range of the pot's own device whose first pot id is the pot's id; null when
    /// there is none, also when the id names a range of another device.
    IPotProviderID* GetPotProvider() override;
    /// Not known before the pot carries its settings.
    std::uint32_t GetPotType() const override { return 0; }
};

}  // namespace Qvd_ns
