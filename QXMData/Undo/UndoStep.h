#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

namespace Platform {
class TMemoryStream;
}  // namespace Platform

namespace Bo_ns {

class IBlockObject;
class IDataID;
class TUID;

/// An object whose state holds more than it stores in a file: its undo record keeps the
/// image this writes, and an undo reads it back here. Other objects are imaged as stored.
class IUndoImage
{
public:
    virtual ~IUndoImage() = default;
    [[nodiscard]] virtual bool WriteUndoImage(Platform::TMemoryStream& image) = 0;
    [[nodiscard]] virtual bool ReadUndoImage(Platform::TMemoryStream& image) = 0;
};

/// The record of one touched object: its name, the label of what was done, its path and the
/// image of its state before, from which an undo restores it.
struct TUndoObject
{
    TUndoObject();
    ~TUndoObject();
    TUndoObject(const TUndoObject&) = delete;
    TUndoObject& operator=(const TUndoObject&) = delete;

    Platform::UString ObjectName;
    Platform::UString Label;
    std::unique_ptr<TUID> UID;
    /// Null when the image could not be made.
    std::unique_ptr<Platform::TMemoryStream> Image;
    std::int32_t Level = 0;
};

/// One edit operation of the history.
class IUndoStep
{
public:
    virtual ~IUndoStep() = default;
    /// The records of the object itself; 0 for null.
    virtual std::int32_t CountSaved(const IDataID* object) const = 0;
    /// The records of the object and of the objects below it; 0 for null.
    virtual std::int32_t CountSavedBelow(const IDataID* object) const = 0;
};

class TUndoStep final : public IUndoStep
{
public:
    TUndoStep();
    ~TUndoStep() override;

    std::int32_t CountSaved(const IDataID* object) const override;
    std::int32_t CountSavedBelow(const IDataID* object) const override;

    /// Restores the records' objects below owner, newest first, each record deleted after its
    /// object was restored. Stops at the first record that cannot be restored, or whose
    /// restore throws, and keeps it and the older ones; answers whether every record was
    /// restored, and the number that were. A record below the object of an older record of the
    /// step is restored as well (that record's image need not hold it); only when it cannot
    /// be is it dropped unrestored, and the older record brings the object back.
    bool Rollback(IBlockObject* owner, std::int32_t& restored);

    /// In the order they were saved.
    std::vector<std::unique_ptr<TUndoObject>> Records;
    Platform::UString Text;
    std::int32_t ByteCount = 0;
    std::time_t Time = 0;
    std::int32_t Level = 0;

private:
    static bool Restore(IBlockObject* owner, TUndoObject& record);
    bool IsCoveredByOlderRecord(std::size_t index) const;
};

}  // namespace Bo_ns
