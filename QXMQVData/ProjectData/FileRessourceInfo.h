#pragma once

#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/ProjectData/FileDBManager.h>

#include <cstdint>
#include <memory>

namespace Platform {
class TMemoryStream;
class TStream;
}  // namespace Platform

namespace Qvd_ns {

class TQVFileManager;

/// One file of a project's file database: its label and the "Hash" of its bytes. The bytes
/// live in the resource container of the file manager above it, as the content of file set
/// 0 with the item's block id.
class TQVFileRessourceInfo : public TQVObject, public Filedb::IQXMFileDBItem
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVFileRessourceInfo")

    explicit TQVFileRessourceInfo(Bo_ns::IBlockObject* parent);
    ~TQVFileRessourceInfo() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with "Label" and "Hash".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IBlockObject* GetBlockObject() override { return this; }
    /// The content; null while the item has no content or no file manager above it.
    Bo_ns::TBlockStream* GetStream() override;

    /// The file manager whose file database holds the item; null outside one.
    TQVFileManager* GetFileManager() const;
    /// The whole file becomes the content and "Hash" its CRC-32. A path that is no regular
    /// file or cannot be read throws EStreamError and changes nothing; false without file
    /// manager.
    bool LoadFromFile(const Platform::UString& path);
    /// The whole stream, from its start, becomes the content; false, with nothing changed,
    /// when the stream cannot be read or there is no file manager.
    bool LoadFromStream(Platform::TStream& stream);

    std::uint32_t GetHash() const { return FHash; }

private:
    bool TakeContent(Platform::TMemoryStream& content);

    std::uint32_t FHash = 0;
};

/// The CRC-32 of the stream from its position to its end; the position ends there.
std::uint32_t StreamCrc32(Platform::TStream& stream);

}  // namespace Qvd_ns
