#pragma once

#include <Platform/Base/Guid.h>

namespace Bo_ns {
class IQXMEditClipboard;
}  // namespace Bo_ns

namespace Qvd_ns {

/// The class id under which the editor's application offers IQxmQV5App.
extern const Platform::TGUID ClassID_TQV5App;

/// The editor's application as the project data see it; the shell implements it.
class IQxmQV5App
{
public:
    virtual ~IQxmQV5App() = default;

    /// The application's edit clipboard; null while it has none.
    virtual Bo_ns::IQXMEditClipboard* GetEditClipboard() = 0;
};

}  // namespace Qvd_ns
