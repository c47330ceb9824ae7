#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IQXMProperty;
class TQXMPropertyData;
}  // namespace Bo_ns

namespace Qvd_ns {

/// A colour reference: the colour an object holds as a value of its own.
class IColorRef
{
public:
    virtual ~IColorRef() = default;

    virtual IQVObject* AsQVO() = 0;
};

/// The nearest project object above a colour reference: the object whose colour it is; null
/// when it belongs to none.
IQVObject* ColorRefOwner(IColorRef& reference);

/// The one-byte colour of keys, displays and other objects: a colour-code id in bits 0 to 6
/// and the flash bit 7. Its block holds that byte alone.
class TColorRef : public TQVObject, public IColorRef
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TColorRef")

    /// Colour 15, not flashing.
    static constexpr std::uint8_t DefaultData = 15;
    static constexpr std::uint8_t FlashBit = 0x80;

    /// Class parameter 1, when it is a text, sets the colour: a text with ":" as property
    /// assignments, any other as an expression for the whole byte.
    TColorRef(Bo_ns::IBlockObject* parent, Bo_ns::TQXMClassInfo* classInfo);
    ~TColorRef() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    IQVObject* AsQVO() override { return this; }
    std::uint8_t GetData() const { return FData; }

    /// A new reference of the same class parameters beside this one, with its colour.
    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }
    /// Takes the colour of another colour reference; true.
    bool Assign(const Bo_ns::IQXMClass& source) override;
    virtual bool AssignFrom(const Bo_ns::IQXMClass& source);
    std::int32_t GetFixedBlockSize() const override { return 1; }
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    /// After an index change the owner whose property set asks for it refreshes the
    /// property.
    virtual void OnColorIndexChange(Bo_ns::IQXMProperty* property, std::int32_t phase);

private:
    static void IndexChanged(std::uintptr_t self,
                             Bo_ns::IQXMProperty* property,
                             const Bo_ns::TQXMPropertyData& oldValue,
                             const Bo_ns::TQXMPropertyData& newValue,
                             std::int32_t phase);
    void AddFixedProperties();
    void ApplyClassParameter(const Platform::UString& text);

    std::uint8_t FData = DefaultData;
};

}  // namespace Qvd_ns
