#pragma once

namespace Qvd_ns {

/// An element whose numbers and signals are taken by a call of their own after it was made,
/// not by its defaults: whoever adds such an element as an editor does calls InitIDs, and
/// ReleaseIDs before deleting it.
class IItemIDsInit
{
public:
    virtual ~IItemIDsInit() = default;

    virtual void InitIDs() = 0;
    virtual void ReleaseIDs() = 0;
};

}  // namespace Qvd_ns
