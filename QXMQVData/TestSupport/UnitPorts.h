#pragma once

namespace Qvd_ns {
class TAudioID;
class TIOUnit;
}  // namespace Qvd_ns

namespace Testing {

/// The audio id of the unit's first output or input port that has one; throws when none has.
Qvd_ns::TAudioID& FirstPortID(Qvd_ns::TIOUnit& unit, bool output);

}  // namespace Testing
