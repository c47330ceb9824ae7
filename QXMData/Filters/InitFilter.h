#pragma once

#include <QXMData/Filters/BlockFilter.h>

#include <memory>

namespace Bo_ns {

/// Walks a tree without a stream: in ioClearValues every value becomes 0 and optional
/// sub-objects are dropped (not destroyed); in ioResetChildren every sub-object is reset and
/// values stay. Blocks are the filter itself; no operation changes its result.
class TInitFilter : public TBlockFilter
{
public:
    explicit TInitFilter(int ioState);
    ~TInitFilter() override;

    Platform::UString GetFilterName() const override { return u"InitFilter"; }
    std::int32_t GetFilterKind() const override { return fkInitFilter; }

    /// Walks the object under its lock.
    TFilterResult Read(Platform::UStringView name, IBlockObject* object) override;
    TFilterResult Write(Platform::UStringView name, IBlockObject* object) override;

    int GetIOState() const override { return FIOState; }
    TFilterResult GetResult() const override { return FResult; }
    void SetResult(TFilterResult code) override;
    TBOVector<TBlockMsg, 0, 0>& GetMessages() override;
    std::uint16_t GetFlags() const override { return 0x10; }
    TBlockFilter* GetParentFilter() const override { return nullptr; }

    TFilterResult DoIO(const char16_t* name, IBlockValue& value, const void* key) override;
    TFilterResult DoIO(const char16_t* name, unsigned char& value) override;
    TFilterResult DoIO(const char16_t* name, unsigned short& value) override;
    TFilterResult DoIO(const char16_t* name, unsigned int& value) override;
    TFilterResult DoIO(const char16_t* name, char& value) override;
    TFilterResult DoIO(const char16_t* name, char16_t& value) override;
    TFilterResult DoIO(const char16_t* name, short& value) override;
    TFilterResult DoIO(const char16_t* name, int& value) override;
    TFilterResult DoIO(const char16_t* name, std::int64_t& value) override;
    TFilterResult DoIO(const char16_t* name, double& value) override;
    TFilterResult DoIO(const char16_t* name, bool& value) override;
    TFilterResult DoIO(const char16_t* name, Platform::TStream& stream) override;
    TFilterResult
    DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id) override;

    void BeginBlock(TBlockFilter*& current,
                    const char16_t* name,
                    std::uint32_t& id,
                    std::uint32_t& option,
                    bool checkID,
                    std::int32_t fixedSize,
                    bool big) override;
    std::int32_t EndBlock(TBlockFilter*& current, std::uint32_t option) override;
    std::int32_t GetBlockSize() const override { return -1; }
    std::uint32_t PeekBlockID() override { return 0; }
    void SkipBlock(std::uint32_t /*id*/, bool /*onlyThatID*/) override {}
    bool SeekToBlock(std::uint32_t /*id*/) override { return false; }
    /// The property is left as it is.
    TFilterResult DoIOProperty(IQXMProperty& /*property*/) override { return FResult; }
    void BeginCompressedBlock(TBlockFilter*& /*current*/) override {}
    void EndCompressedBlock(TBlockFilter*& /*current*/) override {}
    void BeginList() override {}

    Platform::UString GetContextText() const override { return u":"; }
    void ReportProgress() override {}
    bool GetShowProgress() const override { return false; }
    void SetShowProgress(bool /*show*/) override {}

    void AddProcessedCount(std::uint32_t count) override { FProcessed += count; }
    std::uint32_t GetProcessedCount() const override { return FProcessed; }
    std::uint32_t GetDepth() const override { return 0; }
    IBlockObject* GetCurrentObject() const override { return FCurrent; }
    void SetCurrentObject(IBlockObject* object) override { FCurrent = object; }

    bool IsFileVersionLess(std::int64_t /*version*/) const override { return false; }
    bool IsFileVersionGreater(std::int64_t /*version*/) const override { return false; }
    bool IsFileVersionEqual(std::int64_t /*version*/) const override { return false; }
    bool IsFileVersionAtLeast(std::int64_t /*version*/) const override { return false; }

private:
    template <class T>
    TFilterResult Zero(T& value);

    int FIOState;
    TFilterResult FResult = frOk;
    std::uint32_t FProcessed = 0;
    IBlockObject* FCurrent = nullptr;
    std::unique_ptr<TBOVector<TBlockMsg, 0, 0>> FMessages;
};

}  // namespace Bo_ns
