#pragma once

#include <QXMData/Filters/Walks/TreeWalkFilter.h>

#include <cstdint>

namespace Bo_ns {

class IUIDAuto;

/// Switches the object-referencing system on for a tree: every sub-object at every depth
/// that provides item ids has its provider activated in its register, and every auto-updating
/// reference resolves its objects. The object given to Write is only walked, not enabled.
class TBlockFilterRefSystem : public TTreeWalkFilter
{
public:
    /// Without stream, in ioWrite; with enable false the walk changes nothing.
    TBlockFilterRefSystem(std::uint16_t flags, bool enable);
    ~TBlockFilterRefSystem() override;

    Platform::UString GetFilterName() const override { return u"RefSystemEnabler"; }

    /// Walks the object under its lock.
    TFilterResult Write(Platform::UStringView name, IBlockObject* object) override;
    /// In any IO state: enables the sub-object, then walks it.
    TFilterResult
    DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id) override;
    /// Properties are not followed.
    TFilterResult DoIOProperty(IQXMProperty& /*property*/) override { return GetResult(); }

    /// Activates the object's item-id provider and resolves it as an auto-updating reference,
    /// whichever it is; nothing without the enable flag.
    void EnableObject(IBlockObject& object);

    /// For a tree read under another root id than it was saved under: a reference whose path
    /// begins at the saved root's id is moved onto the root's id before it resolves, so that
    /// it finds the tree's own objects, not those of the tree now filed under the old id.
    void MoveSavedRoot(std::uint32_t savedRoot, std::uint32_t root);

private:
    /// The reference's path onto the root, when it begins at the saved root.
    void MoveToRoot(IUIDAuto& reference) const;

    bool FEnable;
    std::uint32_t FSavedRoot = 0;
    std::uint32_t FRoot = 0;
};

}  // namespace Bo_ns
