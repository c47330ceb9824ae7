#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Objects/QVXMLObject.h>
#include <QXMQVData/ProjectData/FileDBManager.h>
#include <QXMQVData/ProjectData/FileRessourceContainer.h>

#include <cstdint>
#include <memory>

namespace Platform {
class TStream;
}

namespace Bo_ns {
class TObjectsList;
}

namespace Qvd_ns {

class ITFTImportExportControl;
class TQVFileRessourceInfo;

// Results of the file checks.
constexpr std::int32_t rfsNone = 0;
constexpr std::int32_t rfsOK = 1;
constexpr std::int32_t rfsUnsupportedFile = -1000;
constexpr std::int32_t rfsCannotAnalyze = -999;
constexpr std::int32_t rfsFileTooBig = -998;
constexpr std::int32_t rfsExceedsContainerMaxSize = -997;
constexpr std::int32_t rfsExceedsContainerMaxItems = -996;
constexpr std::int32_t rfsExceedsMaxImageDimensionsPNG = -995;
constexpr std::int32_t rfsInvalidEncoding = -994;

/// The text key of a file-check result; "(unknown)" for any other code.
const char16_t* FileResultText(std::int32_t code);

/// What the caller of TQVFileManager::MergeFiles decides and learns per file.
class IQVFileMergeCallback
{
public:
    virtual ~IQVFileMergeCallback() = default;

    /// Asked (kind 2) before an item is taken; it may change the decision (3 reuse an equal
    /// file, 2 copy); false skips the item without a report.
    virtual bool AskItem(std::int32_t kind, TQVFileRessourceInfo& item, std::int32_t& decision) = 0;
    /// 1 allows copying.
    virtual std::int32_t GetMode() const = 0;
    /// The outcome: the final decision and the own item that stands for the imported one
    /// (null when there is none).
    virtual void
    ItemMerged(TQVFileRessourceInfo& item, std::int32_t decision, IQVObject* result) = 0;
};

class IQVFileManager
{
public:
    virtual ~IQVFileManager() = default;

    virtual Filedb::IQXMFileDBManager* GetFileDBManager() = 0;
    virtual IQVObject* AsQVO() = 0;
    virtual std::uint64_t GetContentSize() = 0;
    virtual bool AddFile(const Platform::UString& path, TQVFileRessourceInfo*& item) = 0;
    virtual bool DeleteFile(std::uint32_t id) = 0;
    virtual void TouchContainerVersion() = 0;
    virtual std::uint32_t ListFileSets(Bo_ns::TObjectsList* list) const = 0;
    virtual TQVFileSet* GetFileSet(std::uint32_t index) = 0;
    virtual std::int32_t AnalyzeFile(const Platform::UString& path) = 0;
    virtual std::uint32_t GetFileTypeOfFile(const Platform::UString& path) = 0;
    virtual std::uint32_t GetFileType(Platform::TStream& stream) = 0;
    virtual Platform::UString GetFileExtension(std::uint32_t fileType) = 0;
    virtual bool WriteContainer(TQVFileRessourceContainer* container,
                                Platform::TStream* stream) = 0;
    virtual std::int32_t ReadContainer(TQVFileRessourceContainer& container,
                                       Platform::TStream* stream) = 0;
    virtual std::int32_t MergeFiles(IQVFileManager& other, IQVFileMergeCallback& callback) = 0;
    /// The number of files it holds.
    virtual std::uint32_t GetFileCount() = 0;
    /// Takes the files of an exported file manager under the decisions of a TFT import run.
    /// No file is copied yet: each exported file without a decision yet is recorded "Merge" and,
    /// once the run imports, stands for an equal file of this manager (none when it holds no such
    /// file). Always true.
    virtual bool ImportFiles(IQVFileManager& exported, ITFTImportExportControl& control) = 0;
};

/// The owner of a project's embedded files: the file database of their items, the resource
/// container of their bytes, the type and image checks and the import from another project.
class TQVFileManager : public TQVXMLObject, public IQVFileManager
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVFileManager")

    static constexpr std::uint32_t MaxFiles = 50;
    /// The file store's size limit: 50 MiB.
    static constexpr std::uint64_t MaxContentBytes = 50u * 1024 * 1024;
    static constexpr std::uint32_t FileDBID = 2;
    static constexpr std::uint32_t ContainerID = 3;

    TQVFileManager(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TQVFileManager() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with "RessourcePath" and "ContainerVersion", then "FileDB" and "FContainer"
    /// unless the filter writes values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "RessourceInfo" is filled afresh whenever it is looked up.
    Bo_ns::IQXMProperty* FindProperty(Platform::UStringView name, bool searchParents) override;

    Filedb::IQXMFileDBManager* GetFileDBManager() override { return &FFileDB; }
    Filedb::TQXMFileDBManager& GetFileDB() { return FFileDB; }
    IQVObject* AsQVO() override { return this; }
    TQVFileRessourceContainer& GetContainer() { return FContainer; }

    /// The analysis filter's estimate of the resource container's written size.
    std::uint64_t GetContentSize() override;
    /// A new item labelled with the file name, holding the file; an add that fails leaves
    /// no item, "ContainerVersion" as it was and the out item null. Errors of opening and
    /// reading the file pass to the caller.
    bool AddFile(const Platform::UString& path, TQVFileRessourceInfo*& item) override;
    /// The same with the label given and the content from the stream.
    bool AddFileFromStream(Platform::TStream& stream,
                           Platform::UStringView label,
                           TQVFileRessourceInfo*& item);
    bool DeleteFile(std::uint32_t id) override;
    /// "ContainerVersion" becomes the current time in UTC seconds.
    void TouchContainerVersion() override;
    std::uint32_t ListFileSets(Bo_ns::TObjectsList* list) const override;
    TQVFileSet* GetFileSet(std::uint32_t index) override;
    std::int32_t AnalyzeFile(const Platform::UString& path) override;
    std::uint32_t GetFileTypeOfFile(const Platform::UString& path) override;
    /// The id of the first file type whose "FileHeaderID" begins the hex text of the
    /// stream's first 16 bytes; the schema's default id without match. A stream of fewer
    /// than 16 bytes throws EStreamError. The position is restored in every case.
    std::uint32_t GetFileType(Platform::TStream& stream) override;
    Platform::UString GetFileExtension(std::uint32_t fileType) override;
    bool WriteContainer(TQVFileRessourceContainer* container, Platform::TStream* stream) override;
    std::int32_t ReadContainer(TQVFileRessourceContainer& container,
                               Platform::TStream* stream) override;
    std::int32_t MergeFiles(IQVFileManager& other, IQVFileMergeCallback& callback) override;
    std::uint32_t GetFileCount() override;
    bool ImportFiles(IQVFileManager& exported, ITFTImportExportControl& control) override;
    /// The PNG check of type 1: the "IHDR" header within the first 256 bytes against the
    /// type's size limits and the encodings allowed.
    std::int32_t AnalyzeImage(Platform::TStream& stream, std::uint32_t fileType);

    /// The CRC-32 of the whole file; 0 when nothing is at the path. A file that cannot be
    /// opened throws EStreamError.
    static std::uint32_t CalcFileHash(const Platform::UString& path);
    /// The CRC-32 from the stream's position to its end.
    static std::uint32_t CalcStreamHash(Platform::TStream& stream);

    std::uint32_t GetContainerVersion() const { return FContainerVersion; }
    /// The text of "RessourceInfo" for the current items and content.
    Platform::UString GetRessourceInfo();

private:
    /// The type item of the id in the schema "RessourceFileType"; null when there is none.
    Bo_ns::IQXMPropertyManager* FindFileType(std::uint32_t fileType);
    /// Drops the item of the id and its content.
    void DropItem(std::uint32_t id);

    Filedb::TQXMFileDBManager FFileDB;
    TQVFileRessourceContainer FContainer;
    Bo_ns::TBVarString2 FRessourcePath;
    Bo_ns::TBVarString2 FRessourceInfo;
    std::uint8_t FWithContent = 0;
    std::uint32_t FContainerVersion = 0;
};

}  // namespace Qvd_ns
