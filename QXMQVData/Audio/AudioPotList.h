#pragma once

#include <QXMQVData/Ids/Encoder.h>

#include <cstdint>

namespace Qvd_ns {

class TQVObjectVec;

/// The audio system's "Pot" vector as the device's encoder list, in which a pot range
/// finds, makes and deletes the pot at its address.
class TAudioPotList final : public IEncoderList
{
public:
    explicit TAudioPotList(TQVObjectVec& pots)
        : FPots(pots)
    {}

    Bo_ns::IBlockObject* AsBO() override;
    IEncoder* GetByID(std::uint32_t id) override;
    /// The caller records the undo step: appending records none.
    IEncoder* Add(std::uint32_t id) override;
    std::int32_t DeleteByID(std::uint32_t id) override;

private:
    TQVObjectVec& FPots;
};

}  // namespace Qvd_ns
