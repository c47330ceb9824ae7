#pragma once

#include <Platform/Base/Guid.h>

namespace Quorvel_ns {

class TBaseFrame;

constexpr Platform::TGUID IID_ISubFrameContainer = {
    0x44314FB4, 0x44FC, 0x497C, {0x96, 0xDD, 0xB8, 0x48, 0x27, 0x07, 0xC2, 0x6B}};

/// A frame that wants to know the sub-frames its sub-frame manager shows (the wizard gives a
/// page its data). Reached by dynamic_cast on the frame; no reference counting.
class ISubFrameContainer
{
public:
    virtual ~ISubFrameContainer() = default;

    /// A sub-frame was shown.
    virtual void AttachSubFrame(TBaseFrame* subFrame) = 0;
    /// The sub-frame is handed back before it is freed.
    virtual void DetachSubFrame(TBaseFrame* subFrame) = 0;
};

}  // namespace Quorvel_ns
