#pragma once

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
class IQXMEditObject;
class TObjectsList;
}  // namespace Bo_ns

namespace Qvd_ns {

class IVirtualMixerVirtualChild;

/// A project object that stands for another block object, its target, and presents the
/// target's elements of its own mixer: counting, indexing, listing, sorting and moving them on
/// the target underneath. A target that is no vector of block objects shows nothing.
class IQVRedirector
{
public:
    virtual ~IQVRedirector() = default;

    /// The mapped object; null while the redirector has none.
    virtual Bo_ns::IBlockObject* GetTarget() const = 0;
    /// Moves in the target: both shown indexes translated to the target's. False for a
    /// target that is no vector and for an index beyond the shown elements.
    virtual bool Move(std::uint32_t from, std::uint32_t to, std::uint32_t count) = 0;
    /// Kind 2 ascending, kind 3 descending by the elements' texts; any other kind nothing.
    virtual void Sort(int kind) = 0;
    virtual std::uint32_t Count() const = 0;
    /// The shown element at the index; past the end null. A target that is no vector shows
    /// nothing and answers itself when it has an edit face.
    virtual Bo_ns::IQXMEditObject* GetElement(std::uint32_t index) const = 0;
    /// The position among the shown elements; 0 for a stranger, as for the first.
    virtual std::uint32_t IndexOf(const Bo_ns::IQXMEditObject* object) const = 0;
    /// Appends one entry per shown element: the element, its block id, no text, 0.
    virtual void FillList(Bo_ns::TObjectsList* list) const = 0;
    /// The position in the target of the shown element at the index; 0 beyond them.
    virtual std::uint32_t TargetIndex(std::uint32_t index) const = 0;
    virtual IVirtualMixerVirtualChild* AsVirtualMixerChild() = 0;
    virtual Bo_ns::IBlockObject* AsBO() = 0;
    virtual IQVRedirector* AsQVRedirector() = 0;
};

}  // namespace Qvd_ns
