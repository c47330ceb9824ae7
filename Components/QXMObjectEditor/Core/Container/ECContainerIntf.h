#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IQXMEditClipboard;
class TObjectsList;
}  // namespace Bo_ns

namespace Qxm_ctrls {

class IQXMEditController;
class TQXMEditControllerBase;

/// The owner of a set of edit controllers: the application and the editor frames find them
/// through it, switch them on and off together and hand them the edit clipboard. It does not
/// own its controllers.
class IQXMEC_Container
{
public:
    virtual ~IQXMEC_Container() = default;

    /// Registers the controller; a second registration changes nothing. True.
    virtual bool AddController(IQXMEditController* controller) = 0;
    /// False for a controller that is not registered; otherwise unregisters it and, when it is
    /// still owned by this container, leaves it without owner.
    virtual bool RemoveController(IQXMEditController* controller) = 0;
    virtual std::uint32_t GetCount() const = 0;
    /// Appends one element per controller, holding it as edit object (not owned); answers the
    /// number of controllers.
    virtual std::uint32_t FillControllerList(Bo_ns::TObjectsList& list) = 0;
    virtual void RemoveAllControllers() = 0;
    /// The edit clipboard of this container's controllers, or none.
    virtual Bo_ns::IQXMEditClipboard* GetEditClipboard() = 0;
    /// The container's name in the controllers' trace names.
    virtual Platform::UString GetText() const = 0;
    /// Hooks of the product's containers; null means every controller.
    virtual void ActivateController(TQXMEditControllerBase* controller) = 0;
    virtual void DeactivateController(TQXMEditControllerBase* controller) = 0;
};

}  // namespace Qxm_ctrls
