#pragma once

#include <QXMData/Containers/BOVector.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/ProjectData/FileRessourceStream.h>

#include <cstdint>
#include <memory>

namespace Platform {
class TStream;
}

namespace Bo_ns {
class IBOBaseVector;
class TObjectsList;
}  // namespace Bo_ns

namespace Qvd_ns {

class IQVFileSet
{
public:
    virtual ~IQVFileSet() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual const IQVObject* AsQVO() const = 0;
    virtual Bo_ns::IBOBaseVector* GetContent() = 0;
    virtual const Bo_ns::IBOBaseVector* GetContent() const = 0;
    virtual IQVFileRessourceStream* FindContentByHash(std::uint32_t hash) = 0;
};

/// The contents of a file set: the bytes of each file under the block id of its file item.
using TQVFileContents = Bo_ns::TBaseObjectVector<IQVFileRessourceStream>;

/// A set of files of the resource container.
class TQVFileSet : public TQVObject, public IQVFileSet
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVFileSet")

    explicit TQVFileSet(Bo_ns::IBlockObject* parent);
    ~TQVFileSet() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// An empty "Values", then the contents as "&Content" unless the filter writes values
    /// only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    IQVObject* AsQVO() override { return this; }
    const IQVObject* AsQVO() const override { return this; }
    Bo_ns::IBOBaseVector* GetContent() override { return &FContent; }
    const Bo_ns::IBOBaseVector* GetContent() const override { return &FContent; }
    /// The first content whose hash is the given one; null when none is.
    IQVFileRessourceStream* FindContentByHash(std::uint32_t hash) override;

    TQVFileContents& GetContents() { return FContent; }
    const TQVFileContents& GetContents() const { return FContent; }
    /// The content of the file item's id; null when there is none.
    TQVFileRessourceStream* FindContent(std::uint32_t itemID) const;
    /// The content of the id, appended empty when there is none; null when none was made.
    TQVFileRessourceStream* FindOrAddContent(std::uint32_t itemID);
    /// Deletes the content of the id; false when there is none.
    bool RemoveContent(std::uint32_t itemID);

private:
    TQVFileContents FContent;
};

class IQVFileRessourceContainer
{
public:
    virtual ~IQVFileRessourceContainer() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual const IQVObject* AsQVO() const = 0;
    virtual bool SaveToStream(Platform::TStream& stream, std::uint32_t writeTime) = 0;
    virtual bool LoadFromStream(Platform::TStream& stream) = 0;
    virtual std::uint32_t ComputeContainerID() const = 0;
    virtual IQVFileSet* AddFileSet(IQVFileSet* set) = 0;
    virtual TQVFileSet* GetFileSet(std::uint32_t index) = 0;
    virtual const TQVFileSet* GetFileSet(std::uint32_t index) const = 0;
};

/// The container of a project's files: exactly one file set, written inside the project and
/// as a stream of its own kind ("QRC8").
class TQVFileRessourceContainer : public TQVObject, public IQVFileRessourceContainer
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVFileRessourceContainer")

    static constexpr std::uint16_t StreamFlags = 0x2006;
    static constexpr char16_t StreamKind[] = u"QRC8";

    TQVFileRessourceContainer(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TQVFileRessourceContainer() override;

    /// "Values" with "ContainerID" (computed afresh when written), then the file sets as
    /// "&FileSets" unless the filter writes values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// A read leaves exactly one file set.
    void AfterUpgradeData(Bo_ns::TBlockFilter& filter) override;

    /// When the filter writes, "ContainerID" is computed afresh.
    void BeforeIO(Bo_ns::TBlockFilter& filter) override;

    IQVObject* AsQVO() override { return this; }
    const IQVObject* AsQVO() const override { return this; }
    /// Writes the container in the "QRC8" form with the write time; true when the filter
    /// answered 0.
    bool SaveToStream(Platform::TStream& stream, std::uint32_t writeTime) override;
    /// Reads a "QRC8" stream into the container; true when the filter answered 0. A stream
    /// that is refused (another kind, versions out of reach, a bad CRC-32) leaves the
    /// container as it was.
    bool LoadFromStream(Platform::TStream& stream) override;
    /// The CRC-32 of the block ids of the first file set's contents written one after
    /// another as decimal texts (UTF-16); 0 for an empty set.
    std::uint32_t ComputeContainerID() const override;
    /// The set appended to the file sets, or a new one when none is given; null when the
    /// vector took none.
    IQVFileSet* AddFileSet(IQVFileSet* set) override;
    /// The number of file sets; the list, when given, receives them.
    std::uint32_t ListFileSets(Bo_ns::TObjectsList* list) const;
    /// The file set of the index; null outside the vector.
    TQVFileSet* GetFileSet(std::uint32_t index) override;
    const TQVFileSet* GetFileSet(std::uint32_t index) const override;
    /// The code of the last LoadFromStream's filter.
    std::int32_t GetLastLoadResult() const { return FLastLoadResult; }

    std::uint32_t GetContainerID() const { return FContainerID; }

private:
    TQVObjectVec FFileSets;
    std::uint32_t FContainerID = 0;
    std::int32_t FLastLoadResult = 0;
};

}  // namespace Qvd_ns
