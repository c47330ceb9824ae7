#pragma once

#include <QXMData/Ids/RegisteredValue.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
class IItemRegister;
class IObjectTagManager;
class IUndoManager;
}  // namespace Bo_ns

namespace Qvd_ns {

class IBaseDevice;
class IIOUnit;
class IQVObject;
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
    /// The project-object view of the root.
    virtual IQVObject* AsQVO() = 0;
    /// The device of that number; null when there is none.
    virtual IBaseDevice* GetDevice(std::uint32_t number) = 0;
    /// The registered values of the kind: 1 logic ids, 2 audio ids, 3 pot ids, 4 stream name
    /// ids; null for any other kind.
    virtual Bo_ns::TValueRegister* GetRegisteredValues(std::int32_t kind) = 0;
    /// Tells the application of a change in the project: code 1 a logic id goes away, code 5
    /// an audio id goes away (data the id).
    virtual void NotifyApplication(std::int32_t code, const void* data) = 0;
    /// The project's logic monitor; null while it has none.
    virtual Bo_ns::IBlockObject* GetLogicMonitor() = 0;
    /// The project's extra data with its id clipboard; null while it has none.
    virtual Bo_ns::IBlockObject* GetExtraData() = 0;
    /// What the project is being read or written as: 0 idle, 1 opening, 2 a project file,
    /// 4 a device export, 5 XML.
    virtual std::uint32_t GetIOWord() const = 0;
    /// The project's id providers; null while the project has none.
    virtual TGlobalIDProvider* GetIDProviders() = 0;
};

}  // namespace Qvd_ns
