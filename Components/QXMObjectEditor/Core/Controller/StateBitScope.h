#pragma once

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>

namespace Qxm_ctrls {

/// Holds a state bit for a scope and gives it back as it found it, so a nested holder does
/// not clear the outer one's bit.
class TQXMEditControllerBase::TStateBitScope
{
public:
    TStateBitScope(TQXMEditControllerBase& controller, std::uint32_t bit)
        : FController(controller)
        , FBit(bit)
        , FWasSet((controller.FState & bit) != 0)
    {
        (void)FController.ChangeStateBits(FBit, true);
    }
    ~TStateBitScope()
    {
        if (!FWasSet)
            (void)FController.ChangeStateBits(FBit, false);
    }
    TStateBitScope(const TStateBitScope&) = delete;
    TStateBitScope& operator=(const TStateBitScope&) = delete;

private:
    TQXMEditControllerBase& FController;
    std::uint32_t FBit;
    bool FWasSet;
};

}  // namespace Qxm_ctrls
