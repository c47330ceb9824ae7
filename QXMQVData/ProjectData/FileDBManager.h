#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/FileDBItemIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>

#include <cstdint>

namespace Bo_ns {
class IItemRegister;
class TBlockStream;
}  // namespace Bo_ns

namespace Filedb {

extern const Bo_ns::TQXMClassID ClassID_TQXMFileDBManager;

/// Hands out the id provider of a file database.
class IQXMIDProviderOwner
{
public:
    virtual ~IQXMIDProviderOwner() = default;

    virtual Bo_ns::IItemIDProvider* GetIDProvider() = 0;
};

class IQXMFileDBManager
{
public:
    virtual ~IQXMFileDBManager() = default;

    virtual Bo_ns::IBlockObject* GetBlockObject() = 0;
    virtual IQXMIDProviderOwner* GetIDProviderOwner() = 0;
    /// The register given at construction; null for a manager made by class id.
    virtual Bo_ns::IItemRegister* GetItemRegister() = 0;
    virtual Bo_ns::TBaseObjectVector<IQXMFileDBItem>& GetFiles() = 0;
    virtual const Bo_ns::TBaseObjectVector<IQXMFileDBItem>& GetFilesConst() const = 0;
    /// The bytes the manager's binary form takes, the 20 bytes of the stream header included.
    virtual std::uint64_t GetEstimatedSize() = 0;
    /// A new element of the files vector under the next free id; null when the vector makes
    /// none. The name is not used.
    virtual IQXMFileDBItem* AddFile(Platform::UStringView name) = 0;
    /// Removes the element of the id; false when there is none.
    virtual bool RemoveFile(std::uint32_t id) = 0;
};

/// A generic store of file items of one class under ids of their own, with an id provider of
/// the schema "FileDB" and a last-change stamp that its users keep.
class TQXMFileDBManager : public Bo_ns::IQXMClass,
                          public Bo_ns::TBlockObject,
                          public IQXMIDProviderOwner,
                          public IQXMFileDBManager
{
public:
    QXM_BLOCK_CLASS_NAME("Filedb::TQXMFileDBManager")

    /// The register is not owned; the provider option is the class id the provider is
    /// created with (only kept).
    TQXMFileDBManager(Bo_ns::IBlockObject* parent,
                      std::uint32_t id,
                      Bo_ns::IItemRegister* itemRegister,
                      const Bo_ns::TQXMClassID* elementClassID,
                      const Bo_ns::TQXMClassID* providerOption);
    ~TQXMFileDBManager() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with "LastChange", then "&Files" unless the filter writes values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IBlockObject* GetBlockObject() override { return this; }
    IQXMIDProviderOwner* GetIDProviderOwner() override { return this; }
    Bo_ns::IItemRegister* GetItemRegister() override { return FItemRegister; }
    Bo_ns::TBaseObjectVector<IQXMFileDBItem>& GetFiles() override { return FFiles; }
    const Bo_ns::TBaseObjectVector<IQXMFileDBItem>& GetFilesConst() const override
    {
        return FFiles;
    }
    std::uint64_t GetEstimatedSize() override;
    IQXMFileDBItem* AddFile(Platform::UStringView name) override;
    bool RemoveFile(std::uint32_t id) override;

    Bo_ns::IItemIDProvider* GetIDProvider() override { return &FProvider; }
    /// The provider takes a new id by its schema's kind.
    void AllocateID() { FProvider.AllocateID(); }
    /// The registered references that point into the provider are brought up to date.
    void UpdateReferences();

    std::uint32_t GetLastChange() const { return FLastChange; }
    void SetLastChange(std::uint32_t stamp) { FLastChange = stamp; }
    const Bo_ns::TQXMClassID* GetProviderOption() const { return FProviderOption; }

private:
    Bo_ns::IItemRegister* FItemRegister;
    Bo_ns::TItemIDProvider FProvider;
    Bo_ns::TBaseObjectVector<IQXMFileDBItem> FFiles;
    std::uint32_t FLastChange = 0;
    const Bo_ns::TQXMClassID* FProviderOption;
};

/// Enters the manager's class with the class broker.
void RegisterFileDBManagerClass();
void UnregisterFileDBManagerClass();

}  // namespace Filedb
