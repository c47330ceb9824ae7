#pragma once

namespace Bo_ns {
class IUndoManager;
class TItemIDProvider;
}  // namespace Bo_ns

namespace Qvd_ns {

/// Clears the item-id references of the project to the provider and gives its id up; each
/// object holding such a reference is saved in the open undo step first, so that undoing a
/// delete brings the references back.
void ReleaseItemIDWithUndo(Bo_ns::TItemIDProvider& provider, Bo_ns::IUndoManager* undo);

}  // namespace Qvd_ns
