#pragma once

#include <Platform/Text/UString.h>

#include <functional>

class QWidget;

namespace Qvd_ns {

/// The kind of an editor frame as the frame registry names it: the class name the program
/// traces and the function that makes one frame of it on a parent widget.
class TQVFrameClass
{
public:
    using TCreator = std::function<QWidget*(QWidget* parent)>;

    TQVFrameClass(Platform::UString className, TCreator creator)
        : ClassName(std::move(className))
        , Creator(std::move(creator))
    {}

    Platform::UString ClassName;
    /// Empty for a frame whose window has not been built yet: it makes nothing.
    TCreator Creator;
};

}  // namespace Qvd_ns
