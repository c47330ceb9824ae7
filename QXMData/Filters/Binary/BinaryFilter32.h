#pragma once

#include <QXMData/Filters/Binary/BinaryFilter.h>

namespace Bo_ns {

/// The binary form of the current file kinds: a block header of three 32-bit big-endian
/// fields (ID, BlockOption, Size; Size left out for a fixed size), so that neither IDs nor
/// sizes are limited. Child filters come from a process-wide cache, and the raw bytes of the
/// block being read can be handed out.
class TBinaryFilter32 : public TBinaryFilter
{
public:
    TBinaryFilter32(Platform::TStream* stream,
                    std::uint16_t flags,
                    const TBlockFilterVersion* version)
        : TBinaryFilter(stream, flags, version, fkBinaryFilter32)
    {}
    TBinaryFilter32(const Platform::UString& fileName,
                    std::uint16_t flags,
                    const TBlockFilterVersion* version)
        : TBinaryFilter(fileName, flags, version, fkBinaryFilter32)
    {}
    /// The filter of one block of the parent (the cache makes it), and of a compressed body.
    using TBinaryFilter::TBinaryFilter;
    ~TBinaryFilter32() override;

    Platform::UString GetFilterName() const override { return u"TBinaryFilter32"; }

    TFilterResult
    DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id) override;
    std::int32_t EndBlock(TBlockFilter*& current, std::uint32_t option) override;
    /// The next block's ID; 0 at the data end.
    std::uint32_t PeekBlockID() override;
    /// Moves past the next block when its ID is the given one; the second argument plays no
    /// part.
    void SkipBlock(std::uint32_t id, bool onlyThatID) override;
    std::int32_t GetBlockHeaderSize(std::int32_t fixedSize) const override
    {
        return fixedSize == -1 ? 12 : 8;
    }
    /// Copies the body of the block being read, with its header when asked, into the stream;
    /// only for filter kind 4. False when the filter failed or not every byte was there.
    bool GetCurrentBOStream(Platform::TStream& stream,
                            std::int32_t filterKind,
                            bool withHeader) override;
    /// A top-level writer of several objects with a CRC appends it, once.
    void FinishStream() override;

    void DoBlockHeader(const char16_t* name,
                       std::uint32_t& id,
                       std::uint32_t& option,
                       bool testID,
                       std::int32_t fixedSize,
                       bool big) override;

protected:
    std::int64_t GetBodySizeLimit() const override;
    void WriteSizeField(std::int64_t length) override;
    const char16_t* GetFooterTooShortLine() const override;
    TChildFilter NewChildFilter() override;
    std::unique_ptr<TBinaryFilter> NewBodyFilter(Platform::TStream& stream,
                                                 std::uint16_t flags) override;
};

}  // namespace Bo_ns
