#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IDisplay;

/// One line of a panel display: what it shows ("LineMode"), for the encoder modes which
/// encoder of the strip ("LineParm"), and the layer it follows ("LineLayer").
class IDisplayLine
{
public:
    virtual ~IDisplayLine() = default;

    /// The display that holds the line; null outside a display.
    virtual IDisplay* GetDisplay() = 0;
    virtual IQVObject* AsQVO() = 0;
};

class TDisplayLine : public TQVObject, public IDisplayLine
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TDisplayLine")

    /// The option bit that makes the line follow the hidden layer.
    static constexpr std::uint32_t LayerBit = 0x01;

    TDisplayLine(Bo_ns::IBlockObject* parent, std::uint32_t childIndex);
    ~TDisplayLine() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with the line's properties.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Takes the property values of another line; anything else changes nothing.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// A pasted line takes the values as Assign does.
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    bool GetSearchProperties(Bo_ns::TObjectsList& /*list*/) override { return false; }

    IQVObject* AsQVO() override { return this; }
    IDisplay* GetDisplay() override;

private:
    void AddFixedProperties();
    /// Setting the mode clears the parameter, which belongs to the mode.
    static void ModeChanged(std::uintptr_t self,
                            Bo_ns::IQXMProperty* property,
                            const Bo_ns::TQXMPropertyData& oldValue,
                            const Bo_ns::TQXMPropertyData& newValue,
                            std::int32_t phase);

    std::uint32_t FOptions = 0;
};

}  // namespace Qvd_ns
