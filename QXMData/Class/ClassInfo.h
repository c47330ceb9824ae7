#pragma once

#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/VarParam.h>

#include <cstdint>

namespace Bo_ns {

/// The identity of an object's class: its class id and class parameters.
class TQXMClassInfo
{
public:
    /// One class info serves many objects; none of them frees it.
    static constexpr std::uint8_t cfShared = 0x01;
    /// Exactly one object holds it and frees it.
    static constexpr std::uint8_t cfOwned = 0x02;
    /// The record of a class id without parameters that objects made from the class id alone
    /// refer to (with cfShared) until they are asked for their class info; never handed out.
    static constexpr std::uint8_t cfPlain = 0x04;

    TQXMClassInfo(const TQXMClassID* classID, const TQXMVarParam& params, std::uint8_t flags);
    /// Copies parameters and class id; the copy starts with flags 0.
    TQXMClassInfo(const TQXMClassInfo& other);
    /// Copies parameters and class id; the target keeps its flags.
    TQXMClassInfo& operator=(const TQXMClassInfo& other);

    const TQXMClassID* GetClassID() const { return FClassID; }
    void SetClassID(const TQXMClassID* classID) { FClassID = classID; }
    const TQXMVarParam& GetParams() const { return FParams; }
    TQXMVarParam& GetParams() { return FParams; }
    std::uint8_t GetParamCount() const { return FParams.Count(); }

    void SetFlag(std::uint8_t mask, bool on);
    bool HasFlag(std::uint8_t mask) const { return (FFlags & mask) != 0; }
    std::uint8_t GetFlags() const { return FFlags; }

    /// Equal class ids (all 16 bytes), equal parameter counts and equal first four
    /// parameters; later parameters are not compared.
    bool IsEqual(const TQXMClassInfo& other) const;

private:
    TQXMVarParam FParams;
    const TQXMClassID* FClassID;
    std::uint8_t FFlags;
};

}  // namespace Bo_ns
