#pragma once

#include <Platform/Base/VarType.h>
#include <QXMData/Filters/BlockFilterBase.h>
#include <QXMData/Filters/FilterFactory.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Testing {

/// A small filter for the tests of the block-object core: every block is a big-endian
/// header {u32 id, u32 option, u32 body size} and its body; values are big-endian numbers of
/// their own width. Given a version record and no bffNoHeader, the five file-header values
/// come before the top block; without a record there is no header, so that byte images stay
/// those of the object alone. Messages name the blocks, not the values. It keeps to the
/// contract the real filters keep: optional members, list ends with results 2 and 3,
/// warnings 100 and 101, errors from 999 up. Its code is its own, so that a real filter's
/// misreading of the contract cannot pass through a shared one.
class TTestFilter : public Bo_ns::TBlockFilterBase
{
public:
    /// A top-level filter on a stream: it reads and writes at position 0, or with flag 0x20
    /// at the stream's position. Read and Write answer the highest code above 98 met
    /// anywhere in the walk, else 0; Read finishes a successful read with DoAfterLoading.
    TTestFilter(Platform::TStream& stream,
                std::uint16_t flags,
                const Bo_ns::TBlockFilterVersion* version = nullptr);
    /// The same on a file it opens for each Read and Write.
    TTestFilter(const Platform::UString& fileName,
                std::uint16_t flags,
                const Bo_ns::TBlockFilterVersion* version = nullptr);
    ~TTestFilter() override;

    Platform::UString GetFilterName() const override { return u"TTestFilter"; }

    /// Contexts as the real filters give them: the top block named by the name given to Read
    /// or Write, and the value in work. Off, the top block has no name and no value is named.
    void SetFullContexts(bool full) { FFullContexts = full; }
    /// On, the filters of the blocks read hand out their block as the 32-bit filter does:
    /// for filter kind 4, the body and, when wanted, the header before it. Off, no filter
    /// hands anything out, as every filter but the 32-bit one.
    void SetBlockCopies(bool copies) { FBlockCopies = copies; }

    Bo_ns::TFilterResult Read(Platform::UStringView name, Bo_ns::IBlockObject* object) override;
    Bo_ns::TFilterResult Write(Platform::UStringView name, Bo_ns::IBlockObject* object) override;

    Bo_ns::TFilterResult
    DoIO(const char16_t* name, Bo_ns::IBlockValue& value, const void* key) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, unsigned char& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, unsigned short& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, unsigned int& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, char& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, char16_t& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, short& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, int& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, std::int64_t& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, double& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, bool& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, Platform::TStream& stream) override;
    Bo_ns::TFilterResult
    DoIONamedBO(const char16_t* name, Bo_ns::IBlockObject*& object, std::uint32_t id) override;

    void BeginBlock(Bo_ns::TBlockFilter*& current,
                    const char16_t* name,
                    std::uint32_t& id,
                    std::uint32_t& option,
                    bool checkID,
                    std::int32_t fixedSize,
                    bool big) override;
    std::int32_t EndBlock(Bo_ns::TBlockFilter*& current, std::uint32_t option) override;
    std::int32_t GetBlockSize() const override;
    std::int64_t GetBlockBytesLeft() const override;
    std::uint32_t PeekBlockID() override;
    void SkipBlock(std::uint32_t id, bool onlyThatID) override;
    /// Numbers of types 2-5 and 16-19 held by the property at their own width (floats as
    /// doubles), an object value through DoIO or DoIONamedBO; bit fields are not streamed.
    Bo_ns::TFilterResult DoIOProperty(Bo_ns::IQXMProperty& property) override;
    /// A number waiting in a value word as its property's own number; bit fields are not
    /// streamed.
    Bo_ns::TFilterResult DoIOField(const Bo_ns::TQXMPropertyInfoTypesEx& shape,
                                   const Bo_ns::tstor& storage) override;
    /// Every header is 12 bytes: fixed block sizes are not used.
    std::int32_t GetBlockHeaderSize(std::int32_t /*fixedSize*/) const override
    {
        return static_cast<std::int32_t>(HeaderSize);
    }
    void BeginCompressedBlock(Bo_ns::TBlockFilter*& /*current*/) override {}
    void EndCompressedBlock(Bo_ns::TBlockFilter*& /*current*/) override {}
    bool GetCurrentBOStream(Platform::TStream& stream,
                            std::int32_t filterKind,
                            bool withHeader) override;

private:
    static constexpr std::size_t HeaderSize = 12;

    TTestFilter(TTestFilter* parent, const char16_t* name);

    TTestFilter* Parent() const { return static_cast<TTestFilter*>(GetParentFilter()); }
    // Reading: the stream position as an offset into FBytes.
    std::size_t Pos() const;
    void SetPos(std::size_t pos);
    template <class T>
    Bo_ns::TFilterResult Number(T& value);
    template <class T>
    Bo_ns::TFilterResult PropertyNumber(Bo_ns::TQXMPropertyData& value, Platform::VARTYPE type);
    /// A number of the type held in the value; not a number: nothing.
    Bo_ns::TFilterResult OwnNumber(Bo_ns::TQXMPropertyData& value, Platform::VARTYPE type);
    Bo_ns::TFilterResult Walk(Platform::UStringView name, Bo_ns::IBlockObject* object);

    std::vector<std::uint8_t> FData;  // top-level filter: the bytes of the walk
    std::vector<std::uint8_t>& FBytes;
    std::int64_t FOrigin = 0;  // the stream position of FBytes[0]
    bool FWithHeader = false;
    bool FFullContexts = false;
    bool FBlockCopies = false;
    Platform::UString FTopName;
    // Reading: the body of this filter's block within FBytes. Writing: the body so far.
    std::size_t FEnd = 0;
    std::size_t FStart = 0;
    bool FHeaderRead = false;
    // Writing: the bytes of the whole walk, held by the top-level filter, which every filter
    // below appends to; a block's header is written in its place when the block ends, so no
    // body is copied into its parent's.
    std::vector<std::uint8_t> FWritten;
    std::vector<std::uint8_t>& FOut;
    std::size_t FHeaderAt = 0;   // writing: where this filter's block header stands in FOut
    std::size_t FBodyStart = 0;  // writing: where its body starts
    std::uint32_t FBlockID = 0;
    // The filter of the block open below this one, or of the last block ended below it, which
    // the next block there is made in: freed with this filter, also when an exception leaves
    // the block unended.
    std::unique_ptr<TTestFilter> FOpenChild;
};

/// A factory that answers a test filter for every type, for SetBlockFilterFactory.
Bo_ns::TBlockFilterFactory TestFilterFactory();

}  // namespace Testing
