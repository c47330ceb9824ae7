#pragma once

#include <cstdint>

namespace Bo_ns {

class IDataID;
class IQXMResultInfo;

/// The validation face of a value or object that checks and repairs itself: item-ID
/// references, audio and logic ids. The filters that validate and fix data know nothing else
/// of what makes a value valid.
class IValidateData
{
public:
    virtual ~IValidateData() = default;

    /// 1 when valid, -2 when the target is missing, -3 when the target is refused; other
    /// codes are the value's own.
    virtual std::int32_t Validate() = 0;
    /// Repairs the value for the code (0: Validate first), writing message and severity into
    /// the result; 1 when it repaired the value and the message is to be reported.
    virtual std::int32_t Fix(IQXMResultInfo& result, std::int32_t code) = 0;
    /// What addresses the value from outside: the object itself, or for a member value its
    /// owner. Null when there is none.
    virtual IDataID* GetDataID() = 0;
};

}  // namespace Bo_ns
