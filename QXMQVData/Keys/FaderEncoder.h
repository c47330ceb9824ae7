#pragma once

#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVObject;

/// The rotary encoder of a fader strip, in the device's "FaderEncoder" vector or, as an
/// independent encoder, in a unit's.
class IFaderEncoder
{
public:
    virtual ~IFaderEncoder() = default;

    virtual IQVObject* AsQVO() = 0;
    /// What the encoder controls: the item id of its "Function".
    virtual std::uint32_t GetFunction() = 0;
    virtual std::uint16_t GetHiddenLayer() = 0;
    virtual std::uint16_t GetNumber() = 0;
    virtual Bo_ns::IBlockObject* AsBO() = 0;
};

/// A fader encoder whose settings are the properties of the database class
/// "ENCODERTYPE.ETFADERENCODER". Whether it is a unit's independent encoder follows from
/// where it lies, so it is computed, never stored.
class TFaderEncoder : public TQVXMLObject, public IFaderEncoder
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TFaderEncoder")

    explicit TFaderEncoder(Bo_ns::IBlockObject* parent);
    ~TFaderEncoder() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// The XML-defined properties only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override { TQVXMLObject::DoIOObject(filter); }
    Platform::UString GetTypeText() const override { return u"FaderEncoder"; }
    /// "FaderEncoder<id>", whatever the object's label says.
    Platform::UString GetLabel() const override;
    /// Takes the property values of another fader encoder; anything else changes nothing.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// Nothing: a new encoder keeps the defaults of its class.
    void SetDefaults() override {}

    bool GetPropertyValue(Platform::UStringView name, Bo_ns::TQXMPropertyData& value) override;

    IQVObject* AsQVO() override { return this; }
    std::uint32_t GetFunction() override;
    std::uint16_t GetHiddenLayer() override;
    std::uint16_t GetNumber() override;
    using TQVObject::AsBO;
    Bo_ns::IBlockObject* AsBO() override { return this; }

    /// Whether the vector that holds the encoder belongs to an I/O unit.
    bool IsIndependent() const;

private:
    void AddFixedProperties();
};

}  // namespace Qvd_ns
