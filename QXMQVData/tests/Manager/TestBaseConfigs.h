#pragma once

#include <QXMQVData/Manager/BaseConfigSource.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace Testing {

/// Base configurations a test hands in, by wizard mode.
class TTestBaseConfigs : public Qvd_ns::IBaseConfigSource
{
public:
    std::span<const std::byte> Find(std::int32_t wizardMode) const override
    {
        const auto found = Configs.find(wizardMode);
        if (found == Configs.end())
            return {};
        return std::as_bytes(std::span(found->second));
    }

    std::map<std::int32_t, std::vector<std::uint8_t>> Configs;
};

}  // namespace Testing
