#pragma once

// A project object that holds logic ranges and logic ids, for the tests of the ranges and of
// the devices' repairs: the real owners of ranges come with their own subsystems.

#include <Platform/Text/UString.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Testing {

/// Its type text is "Owner"; it answers its ranges as its logic providers, whatever the flag.
/// Ids go before ranges when it is destroyed, so that no range outlives its project's notice.
class TTestLogicOwner : public Qvd_ns::TQVObject, public Qvd_ns::ILogicIDProviding
{
public:
    TTestLogicOwner(Bo_ns::IBlockObject* parent,
                    std::uint32_t id,
                    Platform::UStringView label = {});
    ~TTestLogicOwner() override;

    /// A range of its own address word.
    Qvd_ns::TLogicProviderID& AddRange(std::uint8_t kind,
                                       std::uint16_t count,
                                       bool registers = false,
                                       Qvd_ns::IAllocProvider* provider = nullptr);
    /// A registering logic at the offset inside the word.
    Qvd_ns::TLogicProviderID& AddView(std::uint8_t kind, std::uint16_t& word, std::uint16_t offset);
    /// A logic id of the owner in its project's register, with the value.
    Qvd_ns::TLogicID& AddUser(std::uint32_t value, Platform::UStringView name = {});

    Platform::UString GetTypeText() const override { return u"Owner"; }
    std::int32_t GetLogicProviderCount(bool /*flag*/) override
    {
        return static_cast<std::int32_t>(Ranges.size());
    }
    Qvd_ns::ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;

    std::vector<std::unique_ptr<Qvd_ns::TLogicProviderID>> Ranges;
    std::vector<std::unique_ptr<Qvd_ns::TLogicID>> Users;
    /// An address property of the owner itself, for views.
    std::uint16_t AddressWord = 0;
};

}  // namespace Testing
