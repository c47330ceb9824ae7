#pragma once

#include <QXMData/Containers/BVVector.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/ProjectData/Clipboard.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class THexUintIDs;
}

namespace Qvd_ns {

class IQVFileManager;
class TQVFileManager;

extern const Bo_ns::TQXMClassID ClassID_TExtraData;

class IExtraData
{
public:
    virtual ~IExtraData() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual IClipboard* GetClipboard() = 0;
    virtual Bo_ns::IQXMResultInfos* GetResultInfos() = 0;
    virtual Bo_ns::TBVVector<Bo_ns::THexUint>*
    GetObjectIndex(std::uint32_t kind, std::uint32_t deviceNumber, std::uint32_t subKey) = 0;
    virtual std::uint32_t UpdateObjectIndex(std::uint32_t kind,
                                            std::uint32_t deviceNumber,
                                            std::uint32_t id,
                                            std::int32_t mode) = 0;
    virtual IQVFileManager* GetFileManager() = 0;
    virtual std::uint32_t SyncObjectIndex(std::uint32_t kind, std::uint32_t deviceNumber) = 0;
};

/// The project's data that belongs to no device: the id clipboard, the result list, the
/// object index (ordered id lists of a device's objects) and the file manager.
class TExtraData : public TQVObject, public IExtraData
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TExtraData")

    TExtraData(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TExtraData() override;

    /// An empty "Values", then clipboard, result list, object index and file manager unless
    /// the filter writes values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    IQVObject* AsQVO() override { return this; }
    IClipboard* GetClipboard() override { return &FClipboard; }
    TClipboard& Clipboard() { return FClipboard; }
    Bo_ns::IQXMResultInfos* GetResultInfos() override { return &FData->FResultInfos; }
    /// The ids of the entry (device number × 256 + sub-key); made from the device's child
    /// vector of the kind when there is none yet. Null, with nothing made, when the device or
    /// its vector is missing.
    Bo_ns::TBVVector<Bo_ns::THexUint>*
    GetObjectIndex(std::uint32_t kind, std::uint32_t deviceNumber, std::uint32_t subKey) override;
    /// Mode 1 appends the id to every entry of the kind and device, mode 2 removes its first
    /// occurrence; the number of entries.
    std::uint32_t UpdateObjectIndex(std::uint32_t kind,
                                    std::uint32_t deviceNumber,
                                    std::uint32_t id,
                                    std::int32_t mode) override;
    IQVFileManager* GetFileManager() override;
    TQVFileManager& FileManager() { return *FFileManager; }
    /// Every entry of the kind and device holds each id of the device's vector once: ids it
    /// held keep their order (duplicates their last place), new ids follow ascending, ids of
    /// deleted objects go. The number of entries.
    std::uint32_t SyncObjectIndex(std::uint32_t kind, std::uint32_t deviceNumber) override;

    TQVObjectVec& GetObjectIndices() { return FObjectIndex; }

private:
    struct TData
    {
        explicit TData(TExtraData& owner);

        Bo_ns::TQXMResultInfos FResultInfos;
    };

    /// The device's child vector of the kind; null when either is missing.
    Bo_ns::TBOBaseVector* FindDeviceVector(std::uint32_t kind, std::uint32_t deviceNumber);

    // Destroyed in the order file manager, result list, object index, clipboard.
    TClipboard FClipboard;
    TQVObjectVec FObjectIndex;
    std::unique_ptr<TData> FData;
    std::unique_ptr<TQVFileManager> FFileManager;
};

}  // namespace Qvd_ns
