#pragma once

#include <QXMData/Properties/PropertyData.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {

/// A short list of up to 255 property values: the parameters of a class, a type or a
/// presentation.
class TQXMVarParam
{
public:
    static constexpr std::size_t MaxCount = 255;

    TQXMVarParam() = default;
    TQXMVarParam(TQXMPropertyData first);
    TQXMVarParam(TQXMPropertyData first, TQXMPropertyData second);
    TQXMVarParam(TQXMPropertyData first, TQXMPropertyData second, TQXMPropertyData third);
    TQXMVarParam(TQXMPropertyData first,
                 TQXMPropertyData second,
                 TQXMPropertyData third,
                 TQXMPropertyData fourth);
    /// Copies every value; object references are shared, never cloned.
    TQXMVarParam(const TQXMVarParam& other);
    /// Takes the other list's values over; the other list is left empty.
    TQXMVarParam(TQXMVarParam&& other) noexcept;
    virtual ~TQXMVarParam();

    TQXMVarParam& operator=(const TQXMVarParam& other);
    TQXMVarParam& operator=(TQXMVarParam&& other) noexcept;

    /// Takes the other list's values over; the other list is left empty.
    void Take(TQXMVarParam& other);
    void Clear();
    /// Appends a value; false, leaving the list as it is, when it holds MaxCount already.
    bool Add(TQXMPropertyData value);

    /// The value at the index; beyond the end the shared empty value, only to be read.
    const TQXMPropertyData& GetItem(std::size_t index) const;
    const TQXMPropertyData& operator[](std::size_t index) const { return GetItem(index); }

    std::uint8_t Count() const { return static_cast<std::uint8_t>(FItems.size()); }

private:
    std::vector<TQXMPropertyData> FItems;
};

/// The empty value answered for an index beyond a parameter list's end.
const TQXMPropertyData& EmptyPropertyData();

}  // namespace Bo_ns
