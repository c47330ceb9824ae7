#pragma once

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Objects/QVXMLObject.h>
#include <QXMQVData/ProjectData/FileDBManager.h>
#include <QXMQVData/ProjectData/FileManager.h>

#include <cstdint>
#include <memory>

namespace Platform {
class TStream;
}  // namespace Platform

namespace Qvd_ns {

/// The number of the id scheme of the file types that file items refer to.
inline constexpr std::uint32_t FileTypeSchemeNumber = 110;

class TFileContentAdapter;
class TQVFileRessourceStream;

class IQVFileRessourceInfo
{
public:
    virtual ~IQVFileRessourceInfo() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual IQVFileManager* GetFileManager() const = 0;
    virtual Platform::UString GetFilePath() = 0;
    virtual bool SetContentFromFile(const Platform::UString& path) = 0;
    virtual bool SetContentFromStream(Platform::TStream& stream) = 0;
    virtual bool UpdateTypeAndHash() = 0;
    virtual bool ImportFile(const Platform::UString& path) = 0;
    virtual bool ImportStream(Platform::TStream& stream) = 0;
    virtual bool LoadContentFromDisk() = 0;
    virtual bool ExportContentToDisk(bool check) = 0;
    virtual Bo_ns::TBlockStream* GetContentStream() = 0;
    virtual std::shared_ptr<Platform::TStream> GetStreamAdapter() = 0;
};

/// One file of a project's file database: its "Label", the "Hash" of its bytes and its
/// "FileType", whose database class gives the item its properties. The bytes live in the
/// resource container of the file manager above it, as the content of file set 0 with the
/// item's block id; the file's copy on disk is the label in the manager's "RessourcePath".
class TQVFileRessourceInfo : public TQVXMLObject,
                             public IQVFileRessourceInfo,
                             public Bo_ns::IItemIDProviding,
                             public Filedb::IQXMFileDBItem
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVFileRessourceInfo")

    static constexpr std::uint32_t SchemeNumber = 109;
    static constexpr char16_t GenericClassName[] = u"FILEITEM_TYPE.GENERIC";
    static constexpr char16_t FileTypeGroup[] = u"FILEITEM_TYPE";

    /// The parent is the files vector of a file database.
    explicit TQVFileRessourceInfo(Bo_ns::IBlockObject* parent);
    ~TQVFileRessourceInfo() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    // Labels.
    /// The value of "Label"; the object's own label while the class has none.
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;
    /// The text of "Label", else the default label.
    Platform::UString GetLabelOrDefault() const;
    /// "(File <block id>)".
    Platform::UString GetDefaultLabel() const;
    Platform::UString GetLabel() const override { return GetLabelOrDefault(); }
    Platform::UString GetName() const override { return GetDefaultLabel(); }
    Platform::UString GetTypeText() const override { return u"File"; }

    // The block object.
    /// The values of the database class: "Label", "Hash", "FileType".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// The property that selects the database class.
    Platform::UString GetTypePropertyName() const { return u"FileType"; }
    /// A write with the file manager's "WithContent" set takes the file on disk first.
    void BeforeIO(Bo_ns::TBlockFilter& filter) override;
    /// A new item takes a new id.
    void SetDefaults() override;
    /// The id is given back and the content leaves file set 0.
    void Reset() override;
    Bo_ns::IItemIDProviding* GetItemIDProviding() { return this; }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return FItemIDProvider.get(); }
    /// The class of the "FileType" value's define in "FILEITEM_TYPE", else
    /// "FILEITEM_TYPE.GENERIC".
    void SelectFileTypeClass();
    void ReapplyClass() override { SelectFileTypeClass(); }
    /// The file database's view of GetContentStream.
    Bo_ns::TBlockStream* GetStream() override { return GetContentStream(); }
    Bo_ns::IBlockObject* GetBlockObject() override { return this; }
    IQVObject* AsQVO() override { return this; }

    // The file.
    /// The file manager whose file database holds the item; null outside one.
    TQVFileManager* GetFileManager() const override;
    using TQVXMLObject::GetHash;
    /// The text of "Hash".
    std::uint32_t GetHash() const;
    /// Content from the file: type and hash follow, and a change touches the container. A
    /// special file, or one above the file store's limit, answers false and changes nothing;
    /// one that cannot be opened or read throws EStreamError. False without file manager.
    bool ImportFile(const Platform::UString& path) override;
    /// Content from the whole stream; false when it cannot be read or there is no file
    /// manager.
    bool ImportStream(Platform::TStream& stream) override;
    /// The file at the path replaces the existing content; the hash stays. False, with
    /// nothing changed, without file path, file or content.
    bool LoadContentFromDisk() override;
    /// Writes the content to the file path (atomically) and empties it: when no file is there,
    /// or, with check, when the file's hash differs from "Hash". Without check an existing
    /// file stays and the answer is whether "Hash" is 0. False without file path or content,
    /// or when the write failed.
    bool ExportContentToDisk(bool check) override;
    /// "FileType" from the content's header and "Hash" from its bytes; true when either
    /// changed.
    bool UpdateTypeAndHash() override;
    bool SetContentFromFile(const Platform::UString& path) override;
    bool SetContentFromStream(Platform::TStream& stream) override;
    /// "RessourcePath", "/", the label and the type's extension; empty without file manager
    /// or when the label is no plain file name.
    Platform::UString GetFilePath() override;
    /// The block stream of the content; made in file set 0 when there is none. Null without
    /// file manager.
    Bo_ns::TBlockStream* GetContentStream() override;
    /// A read-only stream over the content, the same while the content lives; null without
    /// content.
    std::shared_ptr<Platform::TStream> GetStreamAdapter() override;

private:
    /// The content and, in the path, the file path of its copy on disk; null without either,
    /// a label that is no plain file name being logged.
    TQVFileRessourceStream* DiskCopy(Platform::UString& path);
    /// The content object in file set 0, made when asked and missing.
    TQVFileRessourceStream* FindContent(bool create) const;
    void AddFixedProperties();
    static bool ReadStream(std::uintptr_t self,
                           Bo_ns::TQXMPropertyData& value,
                           const Bo_ns::TQXMVarParam& params);

    std::unique_ptr<Bo_ns::TItemIDProvider> FItemIDProvider;
    std::shared_ptr<TFileContentAdapter> FStreamAdapter;
};

/// The CRC-32 of the stream from its position to its end; the position ends there.
std::uint32_t StreamCrc32(Platform::TStream& stream);

/// Whether the text can name a file inside a folder: not empty, not "." or "..", without
/// "/", "\" or NUL.
bool IsPlainFileName(Platform::UStringView name);

}  // namespace Qvd_ns
