#pragma once

#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>

namespace Qvd_ns {

/// The project's table of font types, which displays and TFT elements refer to.
class IFontList
{
public:
    virtual ~IFontList() = default;

    /// The fonts as the vector that holds them, in their order.
    virtual Bo_ns::IBOBaseVector* AsBOBaseVector() = 0;
    virtual std::uint32_t GetFontCount() const = 0;
};

/// The font vector of the global data (elements "Font") and of a TFT export.
class TFontList : public TQVObjectVec, public IFontList
{
public:
    static constexpr std::uint32_t ChildID = 15;

    explicit TFontList(Bo_ns::IBlockObject* parent, std::uint32_t id = ChildID);
    ~TFontList() override;

    Bo_ns::IBOBaseVector* AsBOBaseVector() override { return this; }
    std::uint32_t GetFontCount() const override { return Size(); }
};

}  // namespace Qvd_ns
