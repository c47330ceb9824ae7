#pragma once

#include <QXMData/Filters/Binary/BinaryFilter.h>

namespace Bo_ns {

/// The binary form of the older project file kinds: a 16-bit block ID, then one 32-bit field
/// with the BlockOption in its top byte and a 24-bit body size (a fixed size keeps only the
/// option byte). Child filters come from a process-wide cache.
class TBigBinaryFilter : public TBinaryFilter
{
public:
    TBigBinaryFilter(Platform::TStream* stream,
                     std::uint16_t flags,
                     const TBlockFilterVersion* version)
        : TBinaryFilter(stream, flags, version, fkBigBinaryFilter)
    {}
    TBigBinaryFilter(const Platform::UString& fileName,
                     std::uint16_t flags,
                     const TBlockFilterVersion* version)
        : TBinaryFilter(fileName, flags, version, fkBigBinaryFilter)
    {}
    /// The filter of one block of the parent (the cache makes it), and of a compressed body.
    using TBinaryFilter::TBinaryFilter;

    Platform::UString GetFilterName() const override { return u"TBigBinaryFilter"; }

    TFilterResult
    DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id) override;
    /// A "Values" block adds nothing to the parent's processed count.
    void BeginBlock(TBlockFilter*& current,
                    const char16_t* name,
                    std::uint32_t& id,
                    std::uint32_t& option,
                    bool checkID,
                    std::int32_t fixedSize,
                    bool big) override;
    /// The next block's 16-bit ID; 0 at the data end.
    std::uint32_t PeekBlockID() override;
    /// Moves past the next block, or only past one of the given ID.
    void SkipBlock(std::uint32_t id, bool onlyThatID) override;
    std::int32_t GetBlockHeaderSize(std::int32_t fixedSize) const override
    {
        return fixedSize == -1 ? 6 : 3;
    }

    void DoBlockHeader(const char16_t* name,
                       std::uint32_t& id,
                       std::uint32_t& option,
                       bool testID,
                       std::int32_t fixedSize,
                       bool big) override;
    void DoBlockFooter(std::uint32_t option) override;

protected:
    std::int64_t GetBodySizeLimit() const override;
    void WriteSizeField(std::int64_t length) override;
    const char16_t* GetFooterTooShortLine() const override;
    TChildFilter NewChildFilter() override;
    std::unique_ptr<TBinaryFilter> NewBodyFilter(Platform::TStream& stream,
                                                 std::uint16_t flags) override;

private:
    TFilterResult DoIOBO_ST(const char16_t* name, IBlockObject*& object, std::uint32_t id);
};

}  // namespace Bo_ns
