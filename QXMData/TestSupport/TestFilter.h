#pragma once

#include <Platform/Base/VarType.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterFactory.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Testing {

/// A small filter for the tests of the block-object core: every block is a big-endian
/// header {u32 id, u32 option, u32 body size} and its body; values are big-endian numbers of
/// their own width. It keeps to the contract the real filters keep: optional members, list
/// ends with results 2 and 3, warnings 100 and 101, errors from 999 up.
class TTestFilter : public Bo_ns::TBlockFilter
{
public:
    /// A top-level filter on a stream: it reads and writes at position 0, or with flag 0x20
    /// at the stream's position. Read and Write answer the highest code above 98 met
    /// anywhere in the walk, else 0; Read finishes a successful read with DoAfterLoading.
    TTestFilter(Platform::TStream& stream, std::uint16_t flags);
    ~TTestFilter() override;

    Platform::UString GetFilterName() const override { return u"TTestFilter"; }
    std::int32_t GetFilterKind() const override { return Bo_ns::fkBlockFilterBase; }

    Bo_ns::TFilterResult Read(Platform::UStringView name, Bo_ns::IBlockObject* object) override;
    Bo_ns::TFilterResult Write(Platform::UStringView name, Bo_ns::IBlockObject* object) override;

    int GetIOState() const override { return FIOState; }
    Bo_ns::TFilterResult GetResult() const override { return FResult; }
    void SetResult(Bo_ns::TFilterResult code) override;
    Bo_ns::TBOVector<Bo_ns::TBlockMsg, 0, 0>& GetMessages() override;
    std::uint16_t GetFlags() const override { return FFlags; }
    Bo_ns::TBlockFilter* GetParentFilter() const override { return FParent; }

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
    bool SeekToBlock(std::uint32_t id) override;
    /// Numbers of types 2-5 and 16-19 held by the property at their own width (floats as
    /// doubles), an object value through DoIO or DoIONamedBO; bit fields are not streamed.
    Bo_ns::TFilterResult DoIOProperty(Bo_ns::IQXMProperty& property) override;
    /// Every header is 12 bytes: fixed block sizes are not used.
    std::int32_t GetBlockHeaderSize(std::int32_t /*fixedSize*/) const override
    {
        return static_cast<std::int32_t>(HeaderSize);
    }
    void BeginCompressedBlock(Bo_ns::TBlockFilter*& /*current*/) override {}
    void EndCompressedBlock(Bo_ns::TBlockFilter*& /*current*/) override {}
    void BeginList() override;

    Platform::UString GetContextText() const override;
    void ReportProgress() override {}
    bool GetShowProgress() const override { return FShowProgress; }
    void SetShowProgress(bool show) override { FShowProgress = show; }

    void AddProcessedCount(std::uint32_t count) override { FProcessed += count; }
    std::uint32_t GetProcessedCount() const override { return FProcessed; }
    std::uint32_t GetDepth() const override { return FDepth; }
    Bo_ns::IBlockObject* GetCurrentObject() const override { return FCurrent; }
    void SetCurrentObject(Bo_ns::IBlockObject* object) override { FCurrent = object; }

    bool IsFileVersionLess(std::int64_t /*version*/) const override { return false; }
    bool IsFileVersionGreater(std::int64_t /*version*/) const override { return false; }
    bool IsFileVersionEqual(std::int64_t /*version*/) const override { return false; }
    bool IsFileVersionAtLeast(std::int64_t /*version*/) const override { return false; }

private:
    static constexpr std::size_t HeaderSize = 12;

    TTestFilter(TTestFilter* parent, const char16_t* name);

    template <class T>
    Bo_ns::TFilterResult Number(T& value);
    template <class T>
    Bo_ns::TFilterResult PropertyNumber(Bo_ns::IQXMProperty& property, Platform::VARTYPE type);
    Bo_ns::TFilterResult Walk(Platform::UStringView name, Bo_ns::IBlockObject* object, int state);

    std::vector<std::uint8_t> FData;  // top-level filter: the bytes of the walk
    std::vector<std::uint8_t>& FBytes;
    Platform::TStream* FStream = nullptr;
    std::uint16_t FFlags = 0;
    bool FShowProgress = false;
    TTestFilter* FParent = nullptr;
    const char16_t* FBlockName = nullptr;
    Bo_ns::IBlockObject* FCurrent = nullptr;
    int FIOState = 0;
    Bo_ns::TFilterResult FResult = Bo_ns::frOk;
    bool FListPending = false;
    std::uint32_t FDepth = 0;
    std::uint32_t FProcessed = 0;
    // Reading: the body of this filter's block within FBytes. Writing: the body so far.
    std::size_t FPos = 0;
    std::size_t FEnd = 0;
    std::size_t FStart = 0;
    bool FHeaderRead = false;
    Bo_ns::TFilterResult FWorstMessage = Bo_ns::frOk;                     // top-level filter only
    std::unique_ptr<Bo_ns::TBOVector<Bo_ns::TBlockMsg, 0, 0>> FMessages;  // top-level only
    std::vector<std::uint8_t> FBody;
    std::uint32_t FBlockID = 0;
    // The filter of the block open below this one: freed with this filter when an exception
    // leaves the block unended.
    std::unique_ptr<TTestFilter> FOpenChild;
};

/// A factory that answers a test filter for every type, for SetBlockFilterFactory.
Bo_ns::TBlockFilterFactory TestFilterFactory();

}  // namespace Testing
