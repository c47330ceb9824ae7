#pragma once

#include <cstdint>

namespace Qvlogic_ns {

/// The edit a unit drag object asks the unit edit controller for, and the controller's last
/// edit. The values are stored with drags and compared by number, so they never change.
constexpr std::int32_t uet_Unkown = 0;
constexpr std::int32_t uet_AddPartAccept = 1;
constexpr std::int32_t uet_AddPart = 2;
constexpr std::int32_t uet_AddConnectPartAccept = 3;
constexpr std::int32_t uet_AddConnectPart = 4;
constexpr std::int32_t uet_ConnectUnitAccept = 5;
constexpr std::int32_t uet_ConnectUnit = 6;
constexpr std::int32_t uet_DisconnectUnitAccept = 7;
constexpr std::int32_t uet_DisconnectUnit = 8;
constexpr std::int32_t uet_AreUnitsConnected = 9;
constexpr std::int32_t uet_IsPortConnected = 10;
constexpr std::int32_t uet_ReConnectUnitAccept = 11;
constexpr std::int32_t uet_ReConnectUnit = 12;
constexpr std::int32_t uet_SwapUnitsAccept = 13;
constexpr std::int32_t uet_SwapUnits = 14;
constexpr std::int32_t uet_DeleteUnit = 18;
constexpr std::int32_t uet_ExternalEdit = 20;
constexpr std::int32_t uet_SetUnitMode = 24;

/// What the unit edit controller answered.
constexpr std::int32_t uer_UnknownResult = 0;
constexpr std::int32_t uer_Accepted = 1;
constexpr std::int32_t uer_NotAccepted = 2;
constexpr std::int32_t uer_Success = 3;
constexpr std::int32_t uer_Failed = 4;
constexpr std::int32_t uer_NoImpl = 5;
constexpr std::int32_t uer_InvalidSrc = 6;
constexpr std::int32_t uer_UnitsNotConnctd = 7;
constexpr std::int32_t uer_UnitsConnctd = 8;
constexpr std::int32_t uer_ErrUnitUnkown = 9;
constexpr std::int32_t uer_ErrUnkownUnitID = 10;
constexpr std::int32_t uer_PortNotConnected = 11;
constexpr std::int32_t uer_PortConnected = 12;
constexpr std::int32_t uer_NoHandler = 13;
constexpr std::int32_t uer_NoPort = 14;

}  // namespace Qvlogic_ns
