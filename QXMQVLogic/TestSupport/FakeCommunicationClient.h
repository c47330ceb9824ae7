/*
 * Answers device queries from a table the test fills and logs broadcast commands in the order they
 * were sent, so a test can compare the log afterwards. File and block calls fail at once without
 * touching their arguments, which sends callers down their error paths. Nothing here locks, so
 * table and log must not be used from several threads at once.
 */
#pragma once

#include <QXMClientComponent/QXMCommunicationClient.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Testing {

/// A communication client without a server: the configuration records of devices come from
/// a table keyed by project and device id (0 for a device the table lacks); every transfer
/// fails.
class TFakeCommunicationClient : public Qxmcc_ns::IQXMCommunicationClient
{
public:
    std::uint32_t GetDeviceTimeStamp(std::uint32_t pid, std::uint32_t did) override
    {
        // The lookup adds no entry for an unknown pair, and a stored 0 reads the same as a missing
        // record.
        const auto found = Records.find({pid, did});
        return found == Records.end() ? 0 : found->second;
    }
    /// Kept as sent: the command id, the PID, the DID and the value.
    struct TBroadcastCmd
    {
        std::uint32_t Command = 0;
        std::uint32_t PID = 0;
        // Eight bits wide as in the send calls, while the keys of Records hold 32-bit device ids.
        std::uint8_t DID = 0;
        std::uint16_t Value = 0;

        // Member-wise equality lets a test compare single entries or the whole log with expected
        // values.
        bool operator==(const TBroadcastCmd&) const = default;
    };
    // Logs instead of sending and reports success: pid 5, did 2, value 7 is kept as {0xFE000008,
    // 5, 2, 7}.
    bool SendBroadcastCmd08(std::uint32_t pid, std::uint8_t did, std::uint16_t value) override
    {
        BroadcastCmds.push_back({0xFE000008u, pid, did, value});
        return true;
    }
    // Shares the log with the other broadcast, so the relative order of both commands is kept.
    bool SendBroadcastCmd07(std::uint32_t pid, std::uint8_t did, std::uint16_t value) override
    {
        BroadcastCmds.push_back({0xFE000007u, pid, did, value});
        return true;
    }
    bool CloseConnection() override { return false; }
    // Here the non-zero result is the failure, the reverse of the bool calls.
    std::uint32_t ReadFile(Platform::TStream&, std::string_view) override { return 1; }
    std::uint32_t SendFile(Platform::TStream&, std::string_view) override { return 1; }
    bool SendBlock(Qxmcslib_ns::QXMCANBlock&, std::uint32_t) override { return false; }
    bool ReadBlockFiltered(Qxmcslib_ns::QXMCANBlock&,
                           std::uint32_t,
                           std::uint8_t,
                           std::uint64_t,
                           std::int32_t,
                           std::uint32_t) override
    {
        return false;
    }
    bool ReadBlockFiltered2(Qxmcslib_ns::QXMCANBlock&,
                            const Qxmcslib_ns::QXMCANBlock&,
                            std::int32_t,
                            std::uint32_t) override
    {
        return false;
    }
    bool RequestBlockFiltered(Qxmcslib_ns::QXMCANBlock&,
                              Qxmcslib_ns::QXMCANBlock&,
                              std::uint32_t,
                              std::uint8_t,
                              std::uint64_t,
                              std::int32_t,
                              std::uint32_t) override
    {
        return false;
    }
    bool RequestBlockFiltered2(Qxmcslib_ns::QXMCANBlock&,
                               Qxmcslib_ns::QXMCANBlock&,
                               const Qxmcslib_ns::QXMCANBlock&,
                               std::int32_t,
                               std::uint32_t) override
    {
        return false;
    }

    /// (project id, device id) -> the record the client answers.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> Records;
    // Grows with each broadcast and is not cleared here, so a reused client still holds the
    // earlier entries.
    std::vector<TBroadcastCmd> BroadcastCmds;
};

}  // namespace Testing
