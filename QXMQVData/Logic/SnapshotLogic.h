#pragma once

namespace Qvd_ns {

/// The logic that loads and saves snapshots.
class ISnapshotLogic
{
public:
    virtual ~ISnapshotLogic() = default;
};

}  // namespace Qvd_ns
