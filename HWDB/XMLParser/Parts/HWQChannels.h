#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace Bo_ns {
class TObjectsList;
}  // namespace Bo_ns

namespace Hwinfo_ns {

class THWSignal;

using TIOType = std::uint8_t;
using TAudioType = std::uint8_t;

/// The base of the database's query records.
template <int Kind>
class CHWQBase
{
public:
    virtual ~CHWQBase() = default;

    virtual std::uint64_t GetQueryKey() const = 0;
};

/// Which channels of a part's signal lists a channel listing takes: by the signal's
/// direction and type and by the channel's association number and IO type, each with
/// refused and accepted values, and optionally each association or IO type only once. A list
/// that is not set does not filter; an accepted list that is set but empty refuses every
/// value, a refused list that is set but empty refuses none.
class THWQChannels : public CHWQBase<1>
{
public:
    /// Each channel association number only once.
    static constexpr std::uint32_t qcfUniqueAssoc = 0x01;
    /// Each channel IO type only once.
    static constexpr std::uint32_t qcfUniqueIOType = 0x02;
    /// Signals whose direction flag is set.
    static constexpr std::uint32_t qcdFlagSet = 0x80000000;
    /// Signals whose direction flag is clear.
    static constexpr std::uint32_t qcdFlagClear = 0x40000000;

    std::uint64_t GetQueryKey() const override { return 0; }

    /// The accepted IO types become a copy of the list; an empty list removes the filter.
    void SetIOTypes(std::span<const TIOType> types);
    /// The accepted signal types become a copy of the list; an empty list removes the filter.
    void SetAudioTypes(std::span<const TAudioType> types);
    /// qcdFlagSet for a negative value, else qcdFlagClear when the value has bit 30, else 0.
    void SetDirection(std::int32_t value);

    bool HasAssocFilter() const;
    bool HasIOTypeFilter() const;
    bool HasSignalFilter() const;

    std::uint32_t Flags = 0;
    std::optional<std::vector<std::uint32_t>> RefusedAssocs;
    std::optional<std::vector<std::uint32_t>> AcceptedAssocs;
    std::optional<std::vector<TIOType>> RefusedIOTypes;
    std::optional<std::vector<TIOType>> AcceptedIOTypes;
    std::optional<std::vector<TAudioType>> RefusedSignalTypes;
    std::optional<std::vector<TAudioType>> AcceptedSignalTypes;
    /// 0: every signal; else the qcdFlagSet and qcdFlagClear bits of the signals taken.
    std::uint32_t Direction = 0;
    /// The qcdFlagSet and qcdFlagClear bits of the signals refused.
    std::uint32_t RefusedDirections = 0;
};

/// Appends the channels of the signals that the query takes (all channels without query), in
/// signal and channel order, each with its IHWInfo view, its id and its caption. The
/// association numbers and IO types taken are remembered across all the signals of the one
/// listing. Answers the number of channels appended.
std::uint32_t ListQueriedChannels(std::span<THWSignal* const> signals,
                                  const THWQChannels* query,
                                  Bo_ns::TObjectsList& list);

}  // namespace Hwinfo_ns
