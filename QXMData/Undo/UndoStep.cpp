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
        try {
            // An object inside one an older record saved comes back with that record, in the
            // older state: reading its own image first is work the older one undoes, and an
            // object gone with its parent (a member taken apart with its device) or one that
            // cannot read back the state it was made in (a new element before its type was
            // set) would end the rollback before the parent is restored.
            if (IsCoveredByOlderRecord(Records.size() - 1)) {
                Records.pop_back();
                continue;
            }
            if (!Restore(owner, *Records.back()))
                return false;
        } catch (...) {
            // An object that throws while it is read back ends the rollback as any other
            // failed restore: the older records stay in the step.
            return false;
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
    return object && record.Image && ReadBlockImage(object, *record.Image, nullptr, true);
}

}  // namespace Bo_ns
