#pragma once

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>

#include <memory>

namespace Bo_ns {

extern const TQXMClassID ClassID_TBlockStream;

/// Hears of every reallocation of a memory stream after its first allocation, once the new
/// memory holds the stream's bytes.
class IQXMMemoryStreamCB
{
public:
    virtual ~IQXMMemoryStreamCB() = default;
    virtual void OnRealloc(std::int32_t newCapacity, std::int32_t oldCapacity) = 0;
};

/// A memory stream that grows in steps of its own (a power of two): a request equal to the
/// current size is taken exactly, any other is rounded up to the step.
class TQXMMemoryStream : public Platform::TMemoryStream
{
public:
    TQXMMemoryStream(std::int32_t growthStep, IQXMMemoryStreamCB* callback);

protected:
    std::int64_t NewCapacity(std::int64_t wanted) override;
    void Reallocated(std::int64_t newCapacity, std::int64_t oldCapacity) override;

private:
    std::int32_t FGrowthStep;
    IQXMMemoryStreamCB* FCallback;
};

/// A run of opaque bytes in the tree, written and read as one raw stream value "*Stream".
/// Always a big block, so its content may exceed 64 KiB in the 16-bit binary format.
class TBlockStream : public IQXMClass, public TBlockObject
{
public:
    /// The parent's options are added to the given ones.
    TBlockStream(IBlockObject* parent, std::uint32_t id, std::uint8_t options);
    ~TBlockStream() override;

    const char* GetQualifiedClassName() const override { return "Bo_ns::TBlockStream"; }
    void DoIOObject(TBlockFilter*& filter) override;
    /// Empties the stream and frees its memory.
    void ClearWithoutNotify() override;

    TQXMMemoryStream& GetStream() { return *FStream; }

private:
    std::unique_ptr<TQXMMemoryStream> FStream;
};

}  // namespace Bo_ns
