/*
 * Keeps the elements of a value vector by value in the one sequence FValues, on which the editing,
 * look-up and naming calls work. The BVDetail helpers settle at compile time how an element is
 * named, widened and compared, so one body serves numbers, block values and texts. Calls that hand
 * out an IBlockValue answer null for plain numbers. Pointers, references and iterators handed out
 * refer to the stored elements themselves, so a later insert, removal or resize can leave them
 * stale. Locked members call each other, so the lock must allow the same thread to take it again.
 */
#pragma once

// The members of the value vector frame, for the files that instantiate it for an element type
// of their own.

#include <Platform/Text/Format.h>
#include <QXMData/Containers/BVBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Values/IBString.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Bo_ns {

namespace BVDetail {

// An element type without a branch here must offer StaticClassName, or GetClassName does not
// compile for it. The spellings are fixed literals, so the class name does not depend on how a
// compiler prints a type.
template <class T>
const char* ValueTypeName()
{
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return "unsigned char";
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return "unsigned short";
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return "unsigned int";
    else if constexpr (std::is_same_v<T, THexUint>)
        return "Bo_ns::THexNum<unsigned int>";
    else if constexpr (std::is_same_v<T, THexWord>)
        return "Bo_ns::THexNum<unsigned short>";
    else if constexpr (std::is_same_v<T, TIBString<unsigned short, 16>>)
        return "Bo_ns::TIBString<unsigned short,16>";
    else if constexpr (std::is_same_v<T, TIBString<unsigned int, 16>>)
        return "Bo_ns::TIBString<unsigned int,16>";
    else if constexpr (std::is_same_v<T, TIBString<unsigned int, 32>>)
        return "Bo_ns::TIBString<unsigned int,32>";
    else if constexpr (std::is_same_v<T, TBVarString2>)
        return "Bo_ns::TBVarString2";
    else
        return T::StaticClassName();  // the element type's own literal
}

// Strings with ids are found by id and count by their text; numbers by their value.
template <class T>
constexpr bool IsStringElement = std::is_base_of_v<IIBString, T>;

// Texts without ids compare and widen as texts too.
template <class T>
constexpr bool IsTextElement = IsStringElement<T> || std::is_same_v<T, TBVarString2>;

template <class T>
std::uint32_t WidenedValue(const T& value)
{
    // The text test comes first because string elements are block values as well: in the other
    // order they would be widened through GetValue instead of AsInteger.
    if constexpr (IsTextElement<T>)
        return static_cast<std::uint32_t>(value.AsInteger());
    else if constexpr (IsBlockValueElement<T>)
        return static_cast<std::uint32_t>(value.GetValue());
    else
        return static_cast<std::uint32_t>(value);
}

// Contains and the GetIterator that takes a T both compare through this, so what one finds the
// other finds too. GetByID matches by id and RemoveValue by address instead.
template <class T>
bool SameValue(const T& a, const T& b)
{
    if constexpr (IsTextElement<T>)
        return a.IsEqual(b);
    else if constexpr (IsBlockValueElement<T>)
        return a.GetValue() == b.GetValue();
    else
        return a == b;
}

// Ids show the editors an edit object of their own, which lists them.
template <class T>
constexpr bool IsListableElement = std::is_base_of_v<IQXMEditObject, T>;

}  // namespace BVDetail

template <class T>
TBVBaseVector<T>::TBVBaseVector(IBlockObject* parent,
                                std::uint32_t id,
                                const char16_t* elemName,
                                std::uint8_t options)
    : TBBaseContainer(parent, id, elemName, options)
{}

template <class T>
TBVBaseVector<T>::~TBVBaseVector() = default;

template <class T>
Platform::UString TBVBaseVector<T>::GetClassName() const
{
    const char16_t* name = GetContainerElemName();
    // %S takes the narrow type name, %s the char16_t element name. A vector of std::uint8_t named
    // "Pot" gives "TBVVector<unsigned char/Pot>", and a null name gives "TBVVector<unsigned
    // char/>". A derived vector that does not override this keeps the TBVVector prefix.
    return Platform::Format(u"TBVVector<%S/%s>", BVDetail::ValueTypeName<T>(), name ? name : u"");
}

template <class T>
bool TBVBaseVector<T>::Assign(const IQXMClass& source)
{
    // Any value vector is accepted as a source, whatever its element type; the const is cast away
    // because the look-ups below go through the non-const interface.
    auto* other = dynamic_cast<IBVBaseVector*>(const_cast<IQXMClass*>(&source));
    if (!other)
        return false;
    // The new values are gathered aside, so a refusal halfway leaves this vector as it was and
    // assigning a vector to itself works.
    TValues values;
    for (std::uint32_t i = 0; i < other->Size(); ++i) {
        if constexpr (IsBlockValueElement<T>) {
            const auto* value = dynamic_cast<const T*>(other->GetValue(i));
            if (!value)
                return false;  // refused before anything changed
            values.push_back(*value);
        } else {
            // Numbers pass through 32 bits and are cut to the width of T: 300 from a vector of
            // unsigned int becomes 44 in one of unsigned char.
            values.push_back(static_cast<T>(other->GetUInt(i)));
        }
    }
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    FValues = std::move(values);
    return true;
}

template <class T>
std::uint32_t TBVBaseVector<T>::Size() const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    return static_cast<std::uint32_t>(FValues.size());
}

template <class T>
void TBVBaseVector<T>::Clear()
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    FValues.clear();
}

template <class T>
void TBVBaseVector<T>::Delete(std::uint32_t index)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // END stands for the last element. In an empty vector there is none, so END stays as it is and
    // is logged as out of range below.
    if (index == END && !FValues.empty())
        index = static_cast<std::uint32_t>(FValues.size() - 1);
    if (index >= FValues.size()) {
        LogIndexOutOfRange();
        return;
    }
    FValues.erase(FValues.begin() + index);
}

// The position must point at an element of this vector, not at its end; the result points at the
// element after the removed one, or at the end.
template <class T>
typename TBVBaseVector<T>::TIterator TBVBaseVector<T>::Delete(TConstIterator position)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    return FValues.erase(position);
}

template <class T>
bool TBVBaseVector<T>::Move(std::uint32_t from, std::uint32_t to, std::uint32_t count)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (from == to)
        return false;
    // Elements move one at a time, each removal shifting those behind it. Moving down, both
    // indexes advance: Move(2, 0, 2) turns a b c d into c a b d, then c d a b. Moving up, the next
    // element slides into the same place, so both stay fixed: Move(0, 2, 2) gives b c a d, then c
    // a b d. Upwards, "to" is therefore where the last moved element ends.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t source = to < from ? from + i : from;
        const std::uint32_t target = to < from ? to + i : to;
        // The copy is needed because the erase destroys the original; at throws std::out_of_range
        // when the source lies past the end.
        const T value = FValues.at(source);
        FValues.erase(FValues.begin() + source);
        Insert(target, value);
    }
    return true;
}

template <class T>
IBlockValue* TBVBaseVector<T>::InsertNew(std::uint32_t index)
{
    // NewElement comes from the derived vector, which decides the element's starting value and
    // owner. Insert stores a copy of it and returns the address of that copy.
    if constexpr (IsBlockValueElement<T>)
        return Insert(index, NewElement());
    else
        return nullptr;
}

template <class T>
IBlockValue* TBVBaseVector<T>::InsertValue(std::uint32_t index, const IBlockValue* value)
{
    if constexpr (IsBlockValueElement<T>) {
        // The value must be a T: null or a block value of another type inserts nothing and answers
        // null.
        const auto* typed = dynamic_cast<const T*>(value);
        return typed ? Insert(index, *typed) : nullptr;
    } else {
        (void)index;
        (void)value;
        return nullptr;
    }
}

template <class T>
IBlockValue* TBVBaseVector<T>::GetValue(std::uint32_t index)
{
    if constexpr (IsBlockValueElement<T>) {
        const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
        if (FValues.empty())
            return nullptr;
        // An index past the end gives the first element, without a log entry, so a non-null answer
        // does not prove that the index exists.
        return &FValues[index < FValues.size() ? index : 0];
    } else {
        (void)index;
        return nullptr;
    }
}

template <class T>
std::uint32_t TBVBaseVector<T>::GetUInt(std::uint32_t index) const
{
    // Unlike GetValue there is no fallback to the first element: a bad index throws
    // std::out_of_range.
    return BVDetail::WidenedValue(FValues.at(index));
}

template <class T>
IBlockValue* TBVBaseVector<T>::GetByID(std::uint32_t id)
{
    // as_const selects the const overload; without it this function would call itself without end.
    return const_cast<IBlockValue*>(std::as_const(*this).GetByID(id));
}

template <class T>
const IBlockValue* TBVBaseVector<T>::GetByID(std::uint32_t id) const
{
    if constexpr (BVDetail::IsStringElement<T>) {
        const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
        // When several elements share the id, the first in order wins.
        const auto found = std::find_if(FValues.begin(), FValues.end(),
                                        [id](const T& stored) { return stored.GetID() == id; });
        return found == FValues.end() ? nullptr : &*found;
    } else {
        (void)id;
        return nullptr;
    }
}

template <class T>
void TBVBaseVector<T>::FillObjectsList(TObjectsList* list) const
{
    if constexpr (BVDetail::IsListableElement<T>) {
        if (!list)
            return;
        // The list entries are made from the addresses of the stored elements, not from copies, so
        // they serve only until the vector changes.
        for (const T& value : FValues)
            list->Add(TListObject(static_cast<IQXMEditObject*>(const_cast<T*>(&value))));
    } else {
        (void)list;
    }
}

template <class T>
bool TBVBaseVector<T>::RemoveValue(const IBlockValue* value)
{
    if constexpr (IsBlockValueElement<T>) {
        const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
        // The element is found by its address, not its value: an equal copy held elsewhere is not
        // removed, and null matches nothing.
        const auto position = GetIterator(value);
        if (position == FValues.end())
            return false;
        FValues.erase(position);
        return true;
    } else {
        (void)value;
        return false;
    }
}

template <class T>
T& TBVBaseVector<T>::operator[](std::uint32_t index)
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    // A bad index is logged and answered with the first element. In an empty vector index 0 is
    // missing too, so at throws std::out_of_range.
    if (index >= FValues.size()) {
        LogIndexOutOfRange();
        index = 0;
    }
    return FValues.at(index);
}

template <class T>
const T& TBVBaseVector<T>::operator[](std::uint32_t index) const
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    // Same fallback as the non-const operator, but without the log entry.
    return FValues.at(index < FValues.size() ? index : 0);
}

template <class T>
bool TBVBaseVector<T>::Contains(const T& value) const
{
    return std::any_of(FValues.begin(), FValues.end(),
                       [&](const T& stored) { return BVDetail::SameValue(stored, value); });
}

template <class T>
typename TBVBaseVector<T>::TIterator TBVBaseVector<T>::GetIterator(const T& value)
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    return std::find_if(FValues.begin(), FValues.end(),
                        [&](const T& stored) { return BVDetail::SameValue(stored, value); });
}

template <class T>
T* TBVBaseVector<T>::Insert(std::uint32_t index, const T& value)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // An index at or past the end appends, which is how callers pass END. With three elements,
    // index 3 and index 50 both make the new one the fourth.
    if (index >= FValues.size()) {
        FValues.push_back(value);
        return &FValues.back();
    }
    return &*FValues.insert(FValues.begin() + index, value);
}

template <class T>
T* TBVBaseVector<T>::Insert(TConstIterator position, const T& value)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // The position must belong to this vector; its end is allowed and appends.
    return &*FValues.insert(position, value);
}

template <class T>
void TBVBaseVector<T>::Resize(std::uint32_t count, const T& fill)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // fill may be one of the elements, which growing moves.
    const T copy(fill);
    // The fill is used only for added elements: growing from 3 to 5 appends two copies, shrinking
    // from 5 to 3 drops the last two and ignores it.
    FValues.resize(count, copy);
}

template <class T>
typename TBVBaseVector<T>::TIterator
TBVBaseVector<T>::GetIterator(const IBlockValue* value) requires IsBlockValueElement<T>
{
    const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
    // Clang 14 instantiates this member for the number vectors too, despite the constraint.
    if constexpr (IsBlockValueElement<T>) {
        // The cast to IBlockValue comes before the comparison so that both sides point at the same
        // base part of the element, which need not start where the T does.
        return std::find_if(FValues.begin(), FValues.end(), [value](const T& stored) {
            return static_cast<const IBlockValue*>(&stored) == value;
        });
    } else {
        return FValues.end();
    }
}

}  // namespace Bo_ns
