#pragma once

#include <QXMData/Filters/Walks/TreeWalkFilter.h>

#include <cstdint>

namespace Bo_ns {

class IQXMPropertyManager;

/// What an analysing walk met. A new record is all zeros.
struct TResultAnaFilter
{
    std::uint32_t SubBlocks = 0;  // calls of BeginBlock
    std::uint32_t BlockObjects = 0;
    std::uint32_t NullReferences = 0;
    std::uint32_t FilledContainers = 0;
    std::uint32_t EmptyContainersWalked = 0;   // named with id 0
    std::uint32_t EmptyContainersSkipped = 0;  // named with another id
    std::uint32_t StringValues = 0;
    std::uint32_t OtherValues = 0;  // block values that are no strings
    std::uint32_t Values8 = 0;      // unsigned char, char, bool
    std::uint32_t Values16 = 0;     // unsigned short, wide char, short
    std::uint32_t Values32 = 0;     // unsigned int, int
    std::uint32_t Values64 = 0;
    std::uint32_t DoubleValues = 0;
    std::uint32_t Streams = 0;
    std::uint32_t StreamBytes = 0;
    std::uint32_t StringLength = 0;
    std::uint32_t OtherValuesSize = 0;
    std::uint32_t Properties = 0;
    std::int64_t ElapsedMs = 0;  // of the last walk

    /// The objects a save's progress counts: block objects, containers with elements and
    /// empty containers walked.
    std::uint32_t GetObjectTotal() const;
};

/// The bytes a binary stream of the walked content takes, as the file database estimates
/// them: 6 per sub-block, 1 per 8-bit value, 4 per 32-bit value, the stream bytes, the string
/// lengths, and 20.
std::uint64_t EstimateStreamSize(const TResultAnaFilter& analysis);

/// Walks a tree as if it wrote it, writing nothing, and counts what it meets; it neither
/// checks nor reports anything. Counts are taken only in ioWrite.
class TAnalyseFilter : public TTreeWalkFilter
{
public:
    /// Without stream, flags 0x10 | 0x400; the users walk in ioWrite.
    explicit TAnalyseFilter(int ioState);
    ~TAnalyseFilter() override;

    Platform::UString GetFilterName() const override { return u"TAnalyseFilter"; }

    /// Counts the walk of the object afresh and times it; the name is not used.
    TFilterResult Write(Platform::UStringView name, IBlockObject* object) override;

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
    /// A null reference is counted; an object is walked under its lock and counted by its
    /// kind. An empty container named with an id other than 0 is optional and not walked.
    TFilterResult
    DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id) override;
    /// Counts the property; nothing is walked.
    TFilterResult DoIOProperty(IQXMProperty& property) override;
    /// Counts the manager's described properties; nothing is walked.
    TFilterResult DoIOPropertyList(IQXMPropertyManager& manager) override;

    /// Counts the sub-block while writing; the child is the filter itself.
    void BeginBlock(TBlockFilter*& current,
                    const char16_t* name,
                    std::uint32_t& id,
                    std::uint32_t& option,
                    bool checkID,
                    std::int32_t fixedSize,
                    bool big) override;

    /// Zeroes the processed-object count and every count.
    void Reset();
    /// The counts of the last walk, with the processed objects as its block objects.
    void GetAnalysis(TResultAnaFilter& analysis) const;

private:
    bool IsCounting() const { return GetIOState() == ioWrite; }
    TFilterResult Count(std::uint32_t& counter);

    TResultAnaFilter FCounts;
    std::int64_t FStartMs = 0;
};

}  // namespace Bo_ns
