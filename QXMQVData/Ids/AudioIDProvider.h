#pragma once

namespace Qvd_ns {

/// A range of audio ids an object provides. Only what the project object base asks so far.
class IAudioIDProvider
{
public:
    virtual ~IAudioIDProvider() = default;

    /// Whether the range holds output ids.
    virtual bool IsOutput() const = 0;
};

}  // namespace Qvd_ns
