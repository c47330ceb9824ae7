#pragma once

#include <Platform/Text/UString.h>

class QWidget;

namespace Quorvel_ns {
class TBaseFrame;
}  // namespace Quorvel_ns

namespace Qvd_ns {

/// The kind of an editor frame as the frame registry and the sub-frame managers name it: the
/// class name the program traces, names sub-frames and stores view states under, and the
/// function that makes one frame of it. One constant per frame kind, defined beside the frame
/// (FrameClass_TDeviceGeneralFrm); a frame is "of a class" when it was made by that record.
/// The records are built at compile time, so the registry may point at them from anywhere.
class TQVFrameClass
{
public:
    /// Makes a complete frame: its controllers announced and its controls styled.
    using TCreator = Quorvel_ns::TBaseFrame* (*)(QWidget* owner);

    constexpr TQVFrameClass(Platform::UStringView className, TCreator creator)
        : ClassName(className)
        , FCreator(creator)
    {}

    /// A new frame of the class without parent, owned by the caller; none for a class whose
    /// frame has not been built yet (no creator).
    Quorvel_ns::TBaseFrame* Create(QWidget* owner) const
    {
        return FCreator ? FCreator(owner) : nullptr;
    }

    Platform::UStringView ClassName;

private:
    TCreator FCreator;
};

}  // namespace Qvd_ns
