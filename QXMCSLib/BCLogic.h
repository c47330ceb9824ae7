#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>

#include <cstddef>
#include <cstdint>

namespace Qxmcslib_ns {

/// The logic states a device reports, read by logic address.
class IBCLogic
{
public:
    virtual ~IBCLogic() = default;
    virtual Bo_ns::IBlockObject* GetBlockObject() = 0;
    /// The state of the logic address: false (state untouched) for another device's address
    /// or one outside the state bytes, else true with the state.
    virtual bool GetLogicState(std::uint32_t address, bool& state) const = 0;
    virtual std::uint32_t GetPID() const = 0;
};

/// A logic-state message of a device: one bit per logic address from the address base on.
class TBCLogic : public Bo_ns::TBlockObject, public IBCLogic
{
public:
    QXM_BLOCK_CLASS_NAME("Qxmcslib_ns::TBCLogic")

    /// The stored form counts the state bytes in one byte.
    static constexpr std::size_t MaxStateBytes = 255;

    /// addressBase: 0 (addresses from 4) or 2000.
    TBCLogic(Bo_ns::IBlockObject* parent, std::uint32_t addressBase);
    ~TBCLogic() override;

    /// "Values" with "PID", "DID", "Len" and `Len` values "Data".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// Fills the record from the payload of a logic message (big-endian): `PID` at 0, `DID`
    /// at 4, the state bytes from 5 on, at most 255 of them, so that the stored form holds
    /// them all.
    void FillFromRaw(const std::uint8_t* bytes, std::size_t size);

    Bo_ns::IBlockObject* GetBlockObject() override { return this; }
    bool GetLogicState(std::uint32_t address, bool& state) const override;
    std::uint32_t GetPID() const override { return FPID; }

    std::uint8_t GetDID() const { return FDID; }
    std::uint32_t GetAddressBase() const { return FAddressBase; }
    const Bo_ns::TBVVector<std::uint8_t>& GetStates() const { return FStates; }

private:
    std::uint8_t FDID = 0;
    std::uint32_t FPID = 0;
    std::uint8_t FLen = 0;
    Bo_ns::TBVVector<std::uint8_t> FStates;
    std::uint32_t FAddressBase;
};

}  // namespace Qxmcslib_ns
