#pragma once

#include <QXMData/Containers/BOVector.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <cstdint>
#include <memory>

namespace Platform {
class TStream;
}

namespace Bo_ns {
class TBlockStream;
class TObjectsList;
}  // namespace Bo_ns

namespace Qvd_ns {

/// The contents of a file set: the bytes of each file under the block id of its file item.
class TQVFileContents : public Bo_ns::TBOSortedBaseVector<0>
{
public:
    using Bo_ns::TBOSortedBaseVector<0>::TBOSortedBaseVector;

    /// A new empty block stream.
    Bo_ns::IBlockObject* CreateElement() override;
};

/// A set of files of the resource container.
class TQVFileSet : public TQVObject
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

    TQVFileContents& GetContent() { return FContent; }
    const TQVFileContents& GetContent() const { return FContent; }
    /// The content of the file item's id; null when there is none.
    Bo_ns::TBlockStream* FindContent(std::uint32_t itemID) const;
    /// The content of the id, appended empty when there is none; null when none was made.
    Bo_ns::TBlockStream* FindOrAddContent(std::uint32_t itemID);
    /// Deletes the content of the id; false when there is none.
    bool RemoveContent(std::uint32_t itemID);

private:
    TQVFileContents FContent;
};

/// The container of a project's files: exactly one file set, written inside the project and
/// as a stream of its own kind ("QRC8").
class TQVFileRessourceContainer : public TQVObject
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

    IQVObject* AsQVO() { return this; }
    const IQVObject* AsQVO() const { return this; }
    /// Writes the container in the "QRC8" form with the write time; true when the filter
    /// answered 0.
    bool SaveToStream(Platform::TStream& stream, std::uint32_t writeTime);
    /// Reads a "QRC8" stream into the container; true when the filter answered 0.
    bool LoadFromStream(Platform::TStream& stream);
    /// The CRC-32 of the block ids of the first file set's contents written one after
    /// another as decimal texts (UTF-16); 0 for an empty set.
    std::uint32_t ComputeContainerID() const;
    /// The number of file sets; the list, when given, receives them.
    std::uint32_t ListFileSets(Bo_ns::TObjectsList* list) const;
    /// The file set of the index; null outside the vector.
    TQVFileSet* GetFileSet(std::uint32_t index);
    const TQVFileSet* GetFileSet(std::uint32_t index) const;

    std::uint32_t GetContainerID() const { return FContainerID; }

private:
    TQVObjectVec FFileSets;
    std::uint32_t FContainerID = 0;
};

}  // namespace Qvd_ns
