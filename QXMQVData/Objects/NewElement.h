#pragma once

#include <Platform/Text/UString.h>

namespace Bo_ns {
class IBlockObject;
class TBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {

/// What a list made of an insert: the new element, or the reason it refused one (empty when
/// the list could make no element of its class).
struct TNewElement
{
    Bo_ns::IBlockObject* Element = nullptr;
    Platform::UString Refusal;
};

/// Appends a new element to the list as an editor adds one: refused when the list's owner
/// cannot store the list, for a device's units (each is made of its part type) and when the
/// list holds as many elements as its limit allows; otherwise
/// the element takes its defaults and, where it takes them by a call of its own, its numbers
/// and signals; then, unless its id is free within its range already, the lowest free id of
/// the range: the range of the scheme that numbers the element, else the list's ids from 0
/// (from 1 where the list shows its ids as they are). An element left without a free id is
/// deleted again and the list is full.
TNewElement InsertNewElement(Bo_ns::TBOBaseVector& list);

/// Deletes an element of the list as an editor does: the numbers and signals it took by a call
/// of its own are given back first.
void DeleteElement(Bo_ns::TBOBaseVector& list, Bo_ns::IBlockObject& element);

}  // namespace Qvd_ns
