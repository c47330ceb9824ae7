#pragma once

#include <QXMData/Core/BlockObject.h>

#include <cstdint>

namespace Bo_ns {

/// The data id of a value that holds no place of its own in the tree: it answers with its
/// owner's (TValue::GetOwner), and without owner with no uid and id 0.
template <class TValue>
class TOwnerDataID : public IDataID
{
public:
    bool GetUID(IUID& uid) const override { return OwnerUID(uid); }
    bool GetUID(TUID& uid) const override { return OwnerUID(uid); }
    std::uint32_t GetID() const override
    {
        const IBlockObject* owner = Owner();
        return owner ? owner->GetID() : 0;
    }

private:
    const IBlockObject* Owner() const { return static_cast<const TValue*>(this)->GetOwner(); }

    template <class TUIDKind>
    bool OwnerUID(TUIDKind& uid) const
    {
        const IBlockObject* owner = Owner();
        return owner && owner->GetUID(uid);
    }
};

}  // namespace Bo_ns
