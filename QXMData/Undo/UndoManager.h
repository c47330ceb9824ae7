#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Undo/BoundCallback.h>
#include <QXMData/Undo/UndoStep.h>

#include <cstdint>
#include <ctime>
#include <deque>
#include <memory>

namespace Platform {
class TStringList;
}  // namespace Platform

namespace Bo_ns {

class IBlockObject;
class IDataID;
class IUndoManager;

// Notification kinds of the undo manager.
constexpr std::uint16_t unStepCompleted = 1;  // an operation ended; its step stays
constexpr std::uint16_t unStepDiscarded = 2;  // an operation ended without records
constexpr std::uint16_t unUndoBegins = 3;
constexpr std::uint16_t unRollbackBegins = 4;
constexpr std::uint16_t unUndoFinished = 5;
constexpr std::uint16_t unUndoFailed = 6;
constexpr std::uint16_t unClearing = 7;
constexpr std::uint16_t unCleared = 8;

/// A function bound to its receiver, called with (manager, text, kind).
using TUndoNotify =
    TBoundCallback<void(IUndoManager* manager, Platform::UStringView text, std::uint16_t kind)>;

/// The undo history of one data tree: nested edit operations, each a step of the objects it
/// touched with their images, undone newest first.
class IUndoManager
{
public:
    virtual ~IUndoManager() = default;
    virtual void ClearHistory() = 0;
    virtual void BeginEditOperation() = 0;
    /// Records the object in the open operation: "<text> '<label>'.'<property>'='<value>'".
    virtual void SaveObject(IBlockObject* object,
                            Platform::UStringView text,
                            Platform::UStringView propertyName,
                            Platform::UStringView value) = 0;
    virtual void DiscardLastSavedObject() = 0;
    /// Takes the open operation back; true when it was restored.
    virtual bool RollbackEditOperation(Platform::UStringView text) = 0;
    virtual void EndEditOperation(Platform::UStringView text) = 0;
    /// Takes the newest step back; the outcome is notified.
    virtual void Undo() = 0;
    /// Lists the steps created at or after the time, each line with its step.
    virtual void FillHistoryList(Platform::TStringList& list, std::time_t time) = 0;
    virtual void GetHistoryText(Platform::UString& text, std::time_t time) = 0;
    virtual IUndoStep* GetLastStep() = 0;
    virtual Platform::UString GetStatisticsText() const = 0;
    virtual void SetCallback(TUndoNotify notify) = 0;
    virtual void SetUndoneCallback(TUndoNotify notify) = 0;
    /// The open step's records of the object; 0 when no operation is open.
    virtual std::int32_t IsObjectSaved(const IDataID* object) const = 0;
    /// The open step's records, or with all those of every step.
    virtual std::int32_t GetSavedCount(bool all) const = 0;
    virtual bool IsIdle() const = 0;
    virtual Platform::UString GetLastError() const = 0;
};

class TUndoManager final : public IUndoManager
{
public:
    /// The owner is the root below which the records' objects are found again.
    explicit TUndoManager(IBlockObject* owner);
    ~TUndoManager() override;
    TUndoManager(const TUndoManager&) = delete;
    TUndoManager& operator=(const TUndoManager&) = delete;

    void ClearHistory() override;
    void BeginEditOperation() override;
    void SaveObject(IBlockObject* object,
                    Platform::UStringView text,
                    Platform::UStringView propertyName,
                    Platform::UStringView value) override;
    void DiscardLastSavedObject() override;
    bool RollbackEditOperation(Platform::UStringView text) override;
    void EndEditOperation(Platform::UStringView text) override;
    void Undo() override;
    void FillHistoryList(Platform::TStringList& list, std::time_t time) override;
    void GetHistoryText(Platform::UString& text, std::time_t time) override;
    IUndoStep* GetLastStep() override;
    Platform::UString GetStatisticsText() const override;
    void SetCallback(TUndoNotify notify) override { FNotify = notify; }
    void SetUndoneCallback(TUndoNotify notify) override { FUndone = notify; }
    std::int32_t IsObjectSaved(const IDataID* object) const override;
    std::int32_t GetSavedCount(bool all) const override;
    bool IsIdle() const override { return FOpen == nullptr; }
    Platform::UString GetLastError() const override { return FError; }

    TUndoNotify GetCallback() const { return FNotify; }
    TUndoNotify GetUndoneCallback() const { return FUndone; }
    std::int32_t GetTotalBytes() const { return FTotalBytes; }

    static constexpr const char16_t* RestoreFailedText = u"UNDO: Restore FAILED!";

private:
    /// counted: the step's bytes are in the total (the step was ended).
    bool ExecuteUndo(TUndoStep* step, Platform::UStringView text, std::uint16_t kind, bool counted);
    void Notify(Platform::UStringView text, std::uint16_t kind);

    IBlockObject* FOwner;
    std::deque<std::unique_ptr<TUndoStep>> FHistory;
    TUndoStep* FOpen = nullptr;
    std::uint64_t FClock = 0;
    std::int32_t FTotalBytes = 0;
    Platform::UString FError;
    TUndoNotify FNotify;
    TUndoNotify FUndone;
};

}  // namespace Bo_ns
