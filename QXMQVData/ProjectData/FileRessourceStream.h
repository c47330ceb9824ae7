#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockStream.h>

#include <cstdint>
#include <memory>

namespace Platform {
class TStream;
}

namespace Qvd_ns {

class TFileContentAdapter;

class IQVFileRessourceStream
{
public:
    QXM_CLASS_NAME("Qvd_ns::IQVFileRessourceStream")

    virtual ~IQVFileRessourceStream() = default;

    virtual Bo_ns::TBlockStream* GetBlockStream() = 0;
    virtual Bo_ns::IBlockObject* AsBO() = 0;
    virtual std::uint32_t GetHash() = 0;
    virtual bool LoadFromFile(const Platform::UString& path) = 0;
    virtual bool LoadFromStream(Platform::TStream& stream) = 0;
};

/// The content of one resource file: its bytes, and the CRC-32 of them once it was asked for.
class TQVFileRessourceStream : public Bo_ns::IQXMClass,
                               public Bo_ns::TBlockObject,
                               public IQVFileRessourceStream
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVFileRessourceStream")

    static constexpr std::uint32_t BlockStreamID = 2;

    explicit TQVFileRessourceStream(Bo_ns::IBlockObject* parent);
    /// Detaches the adapter handed out over the bytes.
    ~TQVFileRessourceStream() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// An empty "Values", then the bytes as "FileStream" unless the filter writes values
    /// only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::TBlockStream* GetBlockStream() override { return &FBlockStream; }
    Bo_ns::IBlockObject* AsBO() override { return this; }
    /// The remembered hash; while none is (0), the CRC-32 of the bytes from the read position
    /// to the end, which is then remembered.
    std::uint32_t GetHash() override;
    /// The whole file replaces the bytes, read from the start; the hash is forgotten. A file
    /// that cannot be opened or read throws EStreamError and leaves the bytes as they were.
    bool LoadFromFile(const Platform::UString& path) override;
    /// The whole stream from its position replaces the bytes; a stream that fails on the way
    /// answers false and leaves the bytes as they were.
    bool LoadFromStream(Platform::TStream& stream) override;

    /// Empties the bytes, keeping the remembered hash.
    void ClearBytes();
    /// The adapter over the bytes, made on the first request; it is detached when the bytes
    /// are replaced or emptied or the content goes.
    std::shared_ptr<TFileContentAdapter> GetAdapter();

private:
    void DetachAdapter();

    Bo_ns::TBlockStream FBlockStream;
    std::uint32_t FHash = 0;
    std::shared_ptr<TFileContentAdapter> FAdapter;
};

}  // namespace Qvd_ns
