#pragma once

#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IQVObject;

/// One position of a selector: a left and a right signal, a label and a page break.
class ISelSource
{
public:
    virtual ~ISelSource() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// An entry of a selector source list. Setting its left signal for the first time completes
/// the right one and the label.
class TSelSource : public TQVXMLObject, public ISelSource
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TSelSource")

    /// Data from this version on keep the values in a "Values" block with "Pagebreak".
    static constexpr std::uint32_t ValuesBlockVersion = 0x08000042;
    static constexpr std::uint8_t PagebreakBit = 0x01;

    explicit TSelSource(Bo_ns::IBlockObject* parent);
    ~TSelSource() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"RI"; }
    std::uint32_t GetEditFlags() const override { return 1; }
    /// The label and both signals; the page break stays.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    /// The list's info text, ".", the label.
    Platform::UString GetInfoText() const override;

    IQVObject* AsQVO() override { return this; }

    /// The signal of "SourceLeft" or "SourceRight"; 0 when none.
    std::uint32_t GetSignal(const char16_t* name);
    std::uint8_t GetFlags() const { return FFlags; }

private:
    void AddFixedProperties();
    static void OnSourceLeftChanged(std::uintptr_t self,
                                    Bo_ns::IQXMProperty* property,
                                    const Bo_ns::TQXMPropertyData& oldValue,
                                    const Bo_ns::TQXMPropertyData& newValue,
                                    std::int32_t phase);
    void SourceLeftChanged(const Bo_ns::TQXMPropertyData& oldValue,
                           const Bo_ns::TQXMPropertyData& newValue);

    std::uint8_t FFlags = 0;
};

}  // namespace Qvd_ns
