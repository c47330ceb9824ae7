/*
 * Presents the elements of a target vector that belong to one mixer as if they were a list of
 * their own. Derived classes supply the vector and the mixer number. Callers pass indexes counted
 * among the shown elements, and ShownPositions maps them to target positions. Nothing is cached
 * between calls, so an index may mean another element once the vector or a member's mixer has
 * changed.
 */
#include "MixerMemberView.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The sort kinds of a redirector.
constexpr int SortAscending = 2;
constexpr int SortDescending = 3;

IQXMEditObject* EditFaceOf(IBlockObject* element)
{
    return dynamic_cast<IQXMEditObject*>(element);
}

}  // namespace

std::vector<std::uint32_t> TMixerMemberView::ShownPositions() const
{
    std::vector<std::uint32_t> positions;
    const TBOBaseVector* vector = GetShownVector();
    if (!vector)
        return positions;
    const std::uint8_t mixer = GetShownMixerID();
    for (std::uint32_t index = 0; index < vector->Size(); ++index) {
        auto* member = dynamic_cast<IVirtualMixerVirtualChild*>(vector->GetByIndex(index));
        if (member && member->GetMixerID() == mixer)
            positions.push_back(index);
    }
    return positions;
}

bool TMixerMemberView::Move(std::uint32_t from, std::uint32_t to, std::uint32_t count)
{
    TBOBaseVector* vector = GetShownVector();
    const std::vector<std::uint32_t> shown = ShownPositions();
    if (!vector || from >= shown.size() || to >= shown.size())
        return false;
    // Both ends are translated before the vector is touched. With elements of mixers 0, 1, 0, 1
    // and mixer 1 shown, the positions are {1, 3}, so Move(1, 0, 1) moves from 3 to 1.
    return vector->Move(shown[from], shown[to], count);
}

void TMixerMemberView::Sort(int kind)
{
    if (kind != SortAscending && kind != SortDescending)
        return;
    // Strict in both directions, so equal labels cause no move.
    const auto before = [kind](const Platform::UString& a, const Platform::UString& b) {
        return kind == SortAscending ? a < b : b < a;
    };
    const std::uint32_t count = Count();
    for (std::uint32_t i = 0; i < count; ++i) {
        for (std::uint32_t j = i + 1; j < count; ++j) {
            // Fetched again on each pass, because a move puts another element at i. Labels C, A, B
            // in ascending order: A moves before C, then B before C, giving A, B, C.
            const IQXMEditObject* current = GetElement(i);
            const IQXMEditObject* later = GetElement(j);
            if (current && later && before(later->GetLabel(), current->GetLabel()))
                (void)Move(j, i, 1);
        }
    }
}

std::uint32_t TMixerMemberView::Count() const
{
    return static_cast<std::uint32_t>(ShownPositions().size());
}

IQXMEditObject* TMixerMemberView::GetElement(std::uint32_t index) const
{
    const TBOBaseVector* vector = GetShownVector();
    // Without a vector the target itself is returned, whatever the index, although Count gives 0.
    if (!vector)
        return EditFaceOf(GetTarget());
    const std::vector<std::uint32_t> shown = ShownPositions();
    return index < shown.size() ? EditFaceOf(vector->GetByIndex(shown[index])) : nullptr;
}

std::uint32_t TMixerMemberView::IndexOf(const IQXMEditObject* object) const
{
    const TBOBaseVector* vector = GetShownVector();
    if (!vector || !object)
        return 0;
    const std::vector<std::uint32_t> shown = ShownPositions();
    for (std::uint32_t index = 0; index < shown.size(); ++index) {
        if (EditFaceOf(vector->GetByIndex(shown[index])) == object)
            return index;
    }
    // An object that is not shown also gives 0, the same result as the first shown element.
    return 0;
}

void TMixerMemberView::FillList(TObjectsList* list) const
{
    const TBOBaseVector* vector = GetShownVector();
    if (!list || !vector)
        return;
    for (const std::uint32_t position : ShownPositions()) {
        // Not null here, since ShownPositions keeps only elements that passed its cast.
        IBlockObject* element = vector->GetByIndex(position);
        list->Add(
            TListObject(EditFaceOf(element), static_cast<std::int32_t>(element->GetID()), u"", 0));
    }
}

std::uint32_t TMixerMemberView::TargetIndex(std::uint32_t index) const
{
    const std::vector<std::uint32_t> shown = ShownPositions();
    return index < shown.size() ? shown[index] : 0;
}

}  // namespace Qvd_ns
