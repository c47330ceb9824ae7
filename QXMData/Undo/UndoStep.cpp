#include "UndoStep.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Ids/UID.h>

namespace Bo_ns {

TUndoObject::TUndoObject()
    : UID(std::make_unique<TUID>(nullptr, 0xBEEFu))
{}

TUndoObject::~TUndoObject() = default;

TUndoStep::TUndoStep() = default;

TUndoStep::~TUndoStep() = default;

std::int32_t TUndoStep::CountSaved(const IDataID* object) const
{
    if (!object)
        return 0;
    const TUID uid(object, nullptr, 0u);
    std::int32_t count = 0;
    for (const auto& record : Records)
        count += *record->UID == uid ? 1 : 0;
    return count;
}

std::int32_t TUndoStep::CountSavedBelow(const IDataID* object) const
{
    if (!object)
        return 0;
    const TUID uid(object, nullptr, 0u);
    std::int32_t count = 0;
    for (const auto& record : Records)
        count += uid.IsSelfOrParentOf(record->UID.get()) ? 1 : 0;
    return count;
}

bool TUndoStep::Rollback(IBlockObject* owner, std::int32_t& restored)
{
    restored = 0;
    while (!Records.empty()) {
        // An object inside one an older record saved is still read back: the older image
        // need not hold it (a script's triggers are read back from its text, not from its
        // image). Only when it cannot be (gone with its parent, as a member taken apart with
        // its device, or unable to read the state it was made in, as a new element before its
        // type was set) is it dropped, and the older record brings it back.
        const bool covered = IsCoveredByOlderRecord(Records.size() - 1);
        bool done = false;
        try {
            done = Restore(owner, *Records.back());
        } catch (...) {
            // An object that throws while it is read back is a failed restore.
            done = false;
        }
        if (!done) {
            if (!covered)
                return false;
            Records.pop_back();
            continue;
        }
        Records.pop_back();
        ++restored;
    }
    return true;
}

bool TUndoStep::IsCoveredByOlderRecord(std::size_t index) const
{
    const TUndoObject& record = *Records[index];
    if (!record.UID)
        return false;
    for (std::size_t older = 0; older < index; ++older) {
        const TUID* saved = Records[older]->UID.get();
        if (saved && Records[older]->Image && saved->IsSelfOrParentOf(record.UID.get())
            && saved->Size() < record.UID->Size())
            return true;
    }
    return false;
}

bool TUndoStep::Restore(IBlockObject* owner, TUndoObject& record)
{
    // Found again by its path: the object of the record may have been re-created since.
    IBlockObject* object = owner ? owner->GetByUID(record.UID.get()) : nullptr;
    if (!object || !record.Image)
        return false;
    if (auto* own = dynamic_cast<IUndoImage*>(object))
        return own->ReadUndoImage(*record.Image);
    return ReadBlockImage(object, *record.Image, nullptr, true);
}

}  // namespace Bo_ns
