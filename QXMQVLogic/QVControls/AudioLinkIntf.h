#pragma once

#include <functional>

namespace Qvd_ns {
class IAudioID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The audio link edit beside a source list as Qt-free code sees it: it shows one audio id
/// and reports an id dropped on it.
class IQXMAudioLink
{
public:
    using TIDChangeEvent = std::function<void(IQXMAudioLink* sender)>;

    virtual ~IQXMAudioLink() = default;

    /// Shows the id (null: the shared unassigned id) without raising the change event.
    virtual void SetAudioID(Qvd_ns::IAudioID* id) = 0;
    /// The id dropped and not yet shown with SetAudioID; null after SetAudioID.
    virtual Qvd_ns::IAudioID* PendingID() const = 0;
    /// The handler of dropped ids, in place of any other; an empty one stops the reports.
    virtual void SetOnIDChange(TIDChangeEvent event) = 0;
};

}  // namespace Qvlogic_ns
