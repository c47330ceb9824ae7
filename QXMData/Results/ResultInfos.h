#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Results/ResultInfo.h>

#include <cstdint>

namespace Bo_ns {

class IValidateData;

/// A list of result infos, as the validating and fixing filters and the project keep them.
class IQXMResultInfos
{
public:
    virtual ~IQXMResultInfos() = default;

    virtual IBaseObjectVector* GetObjectVector() = 0;
    virtual const IBaseObjectVector* GetObjectVector() const = 0;
    /// "\n<path>/<property name> - <message>" for every result, in list order; empty for an
    /// empty list.
    virtual Platform::UString GetText() const = 0;
    /// The number of results whose severity lies between lowest and highest, both included.
    virtual std::uint32_t CountBySeverity(std::uint8_t lowest, std::uint8_t highest) const = 0;
};

/// The object vector of result infos: its elements are made through the class broker with
/// the class id of TQXMResultInfo. An element that the broker made of another class stays in
/// the list but is no result: the listing and the counts pass over it.
class TQXMResultInfos : public TBaseObjectVector<IQXMResultInfo>, public IQXMResultInfos
{
public:
    QXM_BLOCK_CLASS_NAME("Bo_ns::TQXMResultInfos")

    TQXMResultInfos(IBlockObject* parent,
                    std::uint32_t id,
                    const char16_t* elemName,
                    std::uint8_t options);
    ~TQXMResultInfos() override;

    /// Appends a new result to the list. A result info takes the path of the source's object
    /// (none without source or object), unresolved, and data operation type 0. Null when the
    /// list makes no element or the element is no result info.
    static IQXMResultInfo* Add(IQXMResultInfos* list, IValidateData* source);

    IBaseObjectVector* GetObjectVector() override { return this; }
    const IBaseObjectVector* GetObjectVector() const override { return this; }
    Platform::UString GetText() const override;
    std::uint32_t CountBySeverity(std::uint8_t lowest, std::uint8_t highest) const override;
    /// Results are kept in the order they were found, never numbered.
    bool NumbersElements() const override { return false; }
};

}  // namespace Bo_ns
