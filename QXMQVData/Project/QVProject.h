#pragma once

namespace Bo_ns {
class IItemRegister;
class IObjectTagManager;
class IUndoManager;
}  // namespace Bo_ns

namespace Qvd_ns {

class IIOUnit;
struct TUnitItemIdent;

/// The face of a project root through which its objects reach the project. Only what the
/// project objects ask so far; the project root completes it.
class IQVProject
{
public:
    virtual ~IQVProject() = default;

    /// The project's own undo manager; null while the project has none.
    virtual Bo_ns::IUndoManager* GetUndoManager() = 0;
    /// The register of the project's item ids; null while the project has none.
    virtual Bo_ns::IItemRegister* GetItemRegister() = 0;
    /// The manager of the project's object tags; null while the project has none.
    virtual Bo_ns::IObjectTagManager* GetTagManager() = 0;
    /// The unit the ident names; null when its device or unit does not exist.
    virtual IIOUnit* FindUnit(const TUnitItemIdent& ident) = 0;
};

}  // namespace Qvd_ns
