/*
 * Ties a value's place in its register to its lifetime and works out its position among the values
 * of the same owner. The register holds plain pointers in address order, so it must outlive its
 * values, and positions follow addresses rather than the order of creation.
 */
#include "RegisteredValue.h"

namespace Bo_ns {

TRegisteredValue::TRegisteredValue(IBlockObject* owner, TValueRegister* valueRegister)
    : FOwner(owner)
    , FRegister(valueRegister)
{
    // The base's own registration: a derived class is not built yet, and what it answers
    // of its owner is not asked here.
    TRegisteredValue::Register();
}

TRegisteredValue::~TRegisteredValue()
{
    TRegisteredValue::Unregister();
}

bool TRegisteredValue::SetOwner(IBlockObject* owner)
{
    const bool changed = owner != FOwner;
    FOwner = owner;
    return changed;
}

std::int32_t IndexInRegister(const IRegisteredValue& value)
{
    const TValueRegister* values = value.GetRegister();
    if (!values)
        return -1;
    const IBlockObject* owner = value.GetOwnerObject();
    std::int32_t index = 0;
    for (const IRegisteredValue* other : *values) {
        if (other == &value)
            return index;
        // With the register holding a (owner X), b (owner Y) and c (owner X), c gets 1: a counts,
        // b does not.
        if (other->GetOwnerObject() == owner)
            ++index;
    }
    return -1;
}

std::int32_t TRegisteredValue::GetIndex() const
{
    return IndexInRegister(*this);
}

void TRegisteredValue::AssignRegistration(const TRegisteredValue& other)
{
    if (&other == this)
        return;
    // Must come before FRegister changes, because Unregister erases from whichever register the
    // field names.
    TRegisteredValue::Unregister();
    FOwner = other.FOwner;
    FRegister = other.FRegister;
    TRegisteredValue::Register();
}

void TRegisteredValue::Register()
{
    if (FRegister)
        FRegister->insert(this);
}

void TRegisteredValue::Unregister()
{
    if (FRegister)
        FRegister->erase(this);
}

}  // namespace Bo_ns
