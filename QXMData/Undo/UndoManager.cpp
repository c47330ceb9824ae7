/*
 * Groups changes into steps: the outermost begin opens a step, SaveObject adds records with a path
 * and a state image, and the matching end closes it. Callers must save an object before changing
 * it, since undo restores the state held in the image. The history owns the steps, newest at the
 * back, and FOpen is a plain pointer to that last element while an operation runs. Undo and
 * rollback both go through ExecuteUndo, which restores below the owner and reports the outcome
 * through the callbacks.
 */
#include "UndoManager.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/UID.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <exception>

namespace Bo_ns {

using Platform::UString;
using Platform::UStringView;
using Qxminfo_ns::LogMessage;

namespace {

constexpr std::uint32_t LogInfo = Qxminfo_ns::LogUndo | Qxminfo_ns::LogLevelInfo;
constexpr std::uint32_t LogDebug = Qxminfo_ns::LogUndo | Qxminfo_ns::LogLevelDebug;
constexpr std::uint32_t LogCritical = Qxminfo_ns::LogUndo | Qxminfo_ns::LogLevelCritical;
constexpr std::uint32_t LogError = Qxminfo_ns::LogUndo | Qxminfo_ns::LogLevelError;

constexpr char16_t StepCompletedText[] = u"Undo Step completed";
constexpr char16_t ClearText[] = u"Delete Undo History";

// Used for differences, so the starting point of the clock does not matter, but both readings of
// an operation must come from the same source.
std::uint64_t NowMs()
{
    if (Qxminfo_ns::InfoFormatter)
        return static_cast<std::uint64_t>(Qxminfo_ns::InfoFormatter->GetTimeMs());
    return Platform::GetTickCount64();
}

std::time_t NowSeconds()
{
    return static_cast<std::time_t>(Platform::WallClockUs() / 1000000);
}

// A history keeps its images for long: each holds its bytes and no room to grow, which a
// written stream, grown in steps of 8 KiB and doublings, would keep as well.
class TKeptImage final : public Platform::TMemoryStream
{
protected:
    std::int64_t NewCapacity(std::int64_t wanted) override { return wanted; }
};

std::unique_ptr<Platform::TMemoryStream> KeptImage(const Platform::TMemoryStream& written)
{
    auto kept = std::make_unique<TKeptImage>();
    const auto bytes = written.Bytes();
    if (!bytes.empty())
        kept->WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return kept;
}

UString CTimeOf(std::time_t time)
{
    return Platform::CTimeText(
        Platform::LocalTimeFromUs(static_cast<std::int64_t>(time) * 1000000));
}

}  // namespace

TUndoManager::TUndoManager(IBlockObject* owner)
    : FOwner(owner)
{}

TUndoManager::~TUndoManager()
{
    // If steps remain, this still calls the notify callback, so its receiver must be alive or
    // unset by then.
    ClearHistory();
}

void TUndoManager::Notify(UStringView text, std::uint16_t kind)
{
    if (FNotify)
        FNotify(this, text, kind);
}

void TUndoManager::BeginEditOperation()
{
    // A nested begin reuses the open step and just raises its level. FClock holds the start time
    // until the outermost end turns it into a duration.
    if (!FOpen) {
        FClock = NowMs();
        auto step = std::make_unique<TUndoStep>();
        step->Time = NowSeconds();
        FOpen = step.get();
        FHistory.push_back(std::move(step));
    }
    ++FOpen->Level;
    LogMessage(LogInfo, u"Starting new edit operation (Recursion: %d)", FOpen->Level);
}

void TUndoManager::SaveObject(IBlockObject* object,
                              UStringView text,
                              UStringView propertyName,
                              UStringView value)
{
    // Outside an operation nothing is recorded, and the caller is not told.
    if (!object || !FOpen)
        return;
    UString label(text);
    if (const auto* edit = dynamic_cast<const IQXMEditObject*>(object))
        label += u" '" + edit->GetLabel() + u"'";
    // The property part needs both name and value. Text "Set", label "Desk", property "Gain" and
    // value "3" give "Set 'Desk'.'Gain'='3'".
    if (!propertyName.empty() && !value.empty())
        label += Platform::Format(u".'%s'='%s'", propertyName, value);
    const auto* node = dynamic_cast<const TBlockObject*>(object);
    const UString name = node ? node->GetFullUniqueName() : UString();
    LogMessage(LogDebug, u"Saving object %s (%s)", name, label);

    auto record = std::make_unique<TUndoObject>();
    record->ObjectName = name;
    record->Label = label;
    // The record keeps the path instead of the pointer, so the object can be looked up again even
    // if it has been deleted and rebuilt since.
    object->GetUID(static_cast<IUID&>(*record->UID));
    record->Level = FOpen->Level;
    Platform::TMemoryStream image;
    // An object that implements IUndoImage writes its own image; others get the general block
    // image.
    auto* own = dynamic_cast<IUndoImage*>(object);
    if (own ? own->WriteUndoImage(image) : WriteBlockImage(object, image, nullptr, true)) {
        record->Image = KeptImage(image);
        FOpen->ByteCount += static_cast<std::int32_t>(record->Image->GetSize());
    } else {
        // Undoing this record will fail, and say so.
        LogMessage(LogError, u"Saving object %s (%s): no image of its state could be made", name,
                   label);
    }
    // A record without an image is kept too, so the step does not count as empty when it ends.
    FOpen->Records.push_back(std::move(record));
}

void TUndoManager::DiscardLastSavedObject()
{
    if (!FOpen || FOpen->Records.empty())
        return;
    const TUndoObject& last = *FOpen->Records.back();
    // An inner operation must not drop a record of an outer one. If the outer saved at level 1 and
    // the inner, at level 2, saved nothing, the call does nothing.
    if (last.Level != FOpen->Level)
        return;
    LogMessage(LogDebug, u"Discarded Saved object %s", last.ObjectName);
    if (last.Image)
        FOpen->ByteCount -= static_cast<std::int32_t>(last.Image->GetSize());
    FOpen->Records.pop_back();
}

void TUndoManager::EndEditOperation(UStringView text)
{
    if (!FOpen)
        return;
    --FOpen->Level;
    LogMessage(LogInfo, u"Finished edit operation \"%s\" (recursion: %d)", text, FOpen->Level);
    // Inner ends stop here, so the text of the outermost end names the step.
    if (FOpen->Level > 0)
        return;
    FOpen->Text = UString(text);
    FClock = NowMs() - FClock;
    FTotalBytes += FOpen->ByteCount;
    LogMessage(LogInfo,
               u"Finished edit operation \"%s\" (recursion: %d), (saved %d Objects in %d ms, "
               u"consuming %d bytes of memory), Undo Total Memory: %d bytes",
               text, FOpen->Level, static_cast<std::int32_t>(FOpen->Records.size()),
               static_cast<std::int32_t>(FClock & 0xFFFFFFFFu), FOpen->ByteCount, FTotalBytes);
    std::uint16_t kind = unStepCompleted;
    // The open step is the last in the history, so pop_back removes exactly this one. Its bytes
    // were added just above and have to come off again.
    if (FOpen->Records.empty()) {
        FTotalBytes -= FOpen->ByteCount;
        LogMessage(LogInfo, u"Undo did nothing record. discarding last step");
        FHistory.pop_back();
        kind = unStepDiscarded;
    }
    // Cleared before the notification, so a callback finds the manager idle and can begin a new
    // operation.
    FOpen = nullptr;
    Notify(StepCompletedText, kind);
}

bool TUndoManager::RollbackEditOperation(UStringView text)
{
    TUndoStep* step = FOpen;
    // The whole step is given up at any nesting depth. Ends still due from outer callers then find
    // nothing open and return at once. With no open step, ExecuteUndo gets null and reports
    // failure.
    FOpen = nullptr;
    return ExecuteUndo(step, text, unRollbackBegins, false);
}

void TUndoManager::Undo()
{
    TUndoStep* step = FHistory.empty() ? nullptr : FHistory.back().get();
    const UString text = step ? step->Text : UString(u"No UndoStep found");
    // The newest step may be the open one, whose bytes have not reached the total yet, so they
    // must not be subtracted from it.
    const bool counted = step != FOpen;
    if (!counted)
        FOpen = nullptr;
    ExecuteUndo(step, text, unUndoBegins, counted);
}

bool TUndoManager::ExecuteUndo(TUndoStep* step, UStringView text, std::uint16_t kind, bool counted)
{
    FError = u"no undo error";
    // Copied because the closing notification needs the text after the step has been removed.
    const UString beginText(text);
    Notify(beginText, kind);
    bool success = false;
    if (!step) {
        FError = u"Invalid UndoStep";
    } else {
        // An exception from the rollback ends here: its text becomes the last error and the undo
        // is reported as failed.
        try {
            LogMessage(LogDebug, u"Starting rollback of edit operation\"%s\"", step->Text);
            std::int32_t restored = 0;
            const bool rolledBack = step->Rollback(FOwner, restored);
            if (!rolledBack)
                LogMessage(LogCritical, RestoreFailedText);
            LogMessage(LogDebug, u"Finished rollback of edit operation\"%s\"", step->Text);
            const std::int32_t bytes = step->ByteCount;
            const UString stepText = step->Text;
            // An open step's bytes join the total only when it ends.
            if (counted)
                FTotalBytes -= bytes;
            LogMessage(LogInfo,
                       u"Finished UNDO operation \"%s\", (restored %d Objects in %d ms, freed %d "
                       u"bytes of memory), Undo Total Memory: %d bytes",
                       stepText, restored, static_cast<std::int32_t>(FClock & 0xFFFFFFFFu), bytes,
                       FTotalBytes);
            // The step goes whether or not its objects came back: what could be restored is,
            // and what could not cannot be undone later either.
            if (!FHistory.empty() && FHistory.back().get() == step)
                FHistory.pop_back();
            // The undone callback runs after a full restore, with the step already out of the
            // history and ahead of the finishing notification.
            if (rolledBack) {
                success = true;
                if (FUndone)
                    FUndone(this, u"", 0);
            } else {
                FError = RestoreFailedText;
            }
        } catch (const std::exception& error) {
            FError = Platform::Utf8ToUString(error.what());
        } catch (...) {
            FError = u"Unknown Undo Exception";
        }
    }
    // On failure the text joins error and operation, as in "UNDO: Restore FAILED!/Delete".
    if (success)
        Notify(beginText, unUndoFinished);
    else
        Notify(FError + u"/" + beginText, unUndoFailed);
    return success;
}

void TUndoManager::ClearHistory()
{
    if (FHistory.empty())
        return;
    Notify(ClearText, unClearing);
    // Does nothing when the manager is idle. At level 1 it closes the step and sends its
    // completion notice; at deeper levels it merely lowers the level, and the resets below finish
    // the job.
    EndEditOperation(u"");
    FHistory.clear();
    FOpen = nullptr;
    FTotalBytes = 0;
    Notify(ClearText, unCleared);
}

void TUndoManager::FillHistoryList(Platform::TStringList& list, std::time_t time)
{
    list.BeginUpdate();
    list.Clear();
    for (const auto& step : FHistory) {
        // A step created exactly at the given time is included.
        if (step->Time < time)
            continue;
        // Each line carries the bare address of a step that the history still owns, so it must not
        // be used once that step is undone or cleared.
        list.Add(Platform::Format(u"%s %s (%d Objects, %d bytes)", CTimeOf(step->Time), step->Text,
                                  static_cast<std::int32_t>(step->Records.size()), step->ByteCount),
                 step.get());
    }
    list.EndUpdate();
}

void TUndoManager::GetHistoryText(UString& text, std::time_t time)
{
    // Lines are appended to whatever the caller's text already holds.
    for (const auto& step : FHistory) {
        if (step->Time < time)
            continue;
        text +=
            Platform::Format(u"%s %s: (%d Objects, %d bytes)\r\n", CTimeOf(step->Time), step->Text,
                             static_cast<std::int32_t>(step->Records.size()), step->ByteCount);
    }
}

IUndoStep* TUndoManager::GetLastStep()
{
    // This can be a step that is still open. The history keeps ownership, so the pointer is good
    // until the step is removed.
    return FHistory.empty() ? nullptr : FHistory.back().get();
}

UString TUndoManager::GetStatisticsText() const
{
    // The shift rounds down to whole KiB, so 5000 bytes show as 4K. An open step is counted among
    // the steps, but its bytes are not in the total.
    return Platform::Format(u"Undo: %d Steps, %dK memory used",
                            static_cast<std::int32_t>(FHistory.size()), FTotalBytes >> 10);
}

std::int32_t TUndoManager::IsObjectSaved(const IDataID* object) const
{
    return FOpen ? FOpen->CountSaved(object) : 0;
}

std::int32_t TUndoManager::GetSavedCount(bool all) const
{
    if (!all)
        return FOpen ? static_cast<std::int32_t>(FOpen->Records.size()) : 0;
    // The open step is already in the history, so its records are part of this sum.
    std::int32_t count = 0;
    for (const auto& step : FHistory)
        count += static_cast<std::int32_t>(step->Records.size());
    return count;
}

}  // namespace Bo_ns
