#pragma once

#include <QXMData/Ids/RegisteredValue.h>

#include <cstdint>

namespace Bo_ns {
class IItemRegister;
class IObjectTagManager;
class IUndoManager;
class TBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {

class IIOUnit;
class TGlobalIDProvider;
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
    /// What the project is being read or written as: 0 idle, 1 opening, 2 a project file,
    /// 4 a device export, 5 XML.
    virtual std::uint32_t GetIOWord() const = 0;
    /// The project's id providers; null while the project has none.
    virtual TGlobalIDProvider* GetIDProviders() = 0;
    /// The project's set of registered values of the kind (1 logic ids, 2 audio ids, 3 pot
    /// ids); null for another kind.
    virtual Bo_ns::TValueRegister* GetRegisteredValues(std::uint32_t kind) = 0;
    /// "AllDevices": every device of the project under its number; null while there is none.
    virtual Bo_ns::TBOBaseVector* GetAllDevices() = 0;
};

}  // namespace Qvd_ns
