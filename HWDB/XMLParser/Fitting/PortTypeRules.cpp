/*
 * Works out which port type counts for a port in its present surroundings. An Apply() answers the
 * rule's own name, a variant of it, or "$NONE" where the port may not be used. The console,
 * display, slot and cage rules look at the unit through a TRuleCall, which knows the port and its
 * two mapped neighbours; the network and interlink rules compare the two units instead, and the QZ
 * rules do both. Tests run from top to bottom and the first match decides, so their order is part
 * of the rule. PortTypeRules() at the end hands out the shared instances.
 */
#include "PortTypeRules.h"

#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/UnitPortManager.h>

namespace Hwinfo_ns {

namespace PortTypeRulesDetail {

// Used in both directions: ConnectedType() answers it for a port with nothing connected, and a
// rule answers it for a port that is blocked.
constexpr char16_t NoType[] = u"$NONE";
// Units of these part types may not use their network ports towards each other.
constexpr std::uint32_t NetControllerType = 38817;
constexpr std::uint32_t NetGatewayType = 38815;
constexpr std::uint32_t NetPanelType = 3854;
constexpr std::uint32_t NetStageboxType = 3886;
// What a port definition asks of the unit's device to tell devices apart.
constexpr char16_t DeviceNumberName[] = u"DEVICE_ID";

// The type of the port connected at the unit's port p; "$NONE" with nothing there, whichever
// way the unit says so.
Platform::UString ConnectedType(IUnitPortManager* unit, std::uint32_t port)
{
    // An empty label and "$NONE" become one value here, so SecondTaken() needs a single
    // comparison.
    Platform::UString type = unit->GetConnectedPortLabel(port);
    if (type.empty())
        type = NoType;
    return type;
}

// The interface's mapped port id of the index; 0 beyond its list.
std::uint32_t MappedPort(IHWInterface* interfaceInfo, std::uint32_t index)
{
    // A null interface also gives 0, so the neighbour tests then ask the unit about port 0 instead
    // of being skipped.
    return interfaceInfo ? interfaceInfo->GetParam(index) : 0;
}

// What a rule sees of one call: the port's neighbours and the unit's connected types.
struct TRuleCall
{
    // Only the port ids are read here; the connected types are asked of the unit anew at each
    // test. The unit is not owned and must be non-null as soon as a test runs, while interfaceInfo
    // may be null.
    TRuleCall(std::uint32_t portID, IHWInterface* interfaceInfo, IUnitPortManager* unit)
        : Own(portID)
        , M0(MappedPort(interfaceInfo, 0))
        , M1(MappedPort(interfaceInfo, 1))
        , Unit(unit)
    {}

    Platform::UString At(std::uint32_t port) const { return ConnectedType(Unit, port); }
    bool AtOwn(Platform::UStringView type) const { return At(Own) == type; }
    bool AtFirst(Platform::UStringView type) const { return At(M0) == type; }
    // Looks at the two neighbours only; what is connected at the port itself needs AtOwn().
    bool AtEither(Platform::UStringView type) const { return AtFirst(type) || At(M1) == type; }
    // Whatever is connected counts, of any type, as long as it is not "$NONE".
    bool SecondTaken() const { return At(M1) != NoType; }

    std::uint32_t Own;
    std::uint32_t M0;
    std::uint32_t M1;
    IUnitPortManager* Unit;
};

// One unit has the QZ module mounted and the other the PV module.
bool MountedAcross(IUnitPortManager* unit, IUnitPortManager* other)
{
    // Only the exact value 1 means mounted; any other answer counts as not mounted.
    const auto mounted = [](IUnitPortManager* port, const char16_t* name) {
        return port->GetConstValue(name) == 1;
    };
    // Both directions are tested, so swapping the units gives the same answer. Two units that both
    // have only the QZ module do not match.
    return (mounted(other, u"RESOURCE.QZMounted") && mounted(unit, u"RESOURCE.PVMounted"))
           || (mounted(other, u"RESOURCE.PVMounted") && mounted(unit, u"RESOURCE.QZMounted"));
}

// True when the two units are of the two given part types, whichever unit has which. Both pointers
// must be non-null.
bool TypesAcross(IUnitPortManager* unit,
                 IUnitPortManager* other,
                 std::uint32_t first,
                 std::uint32_t second)
{
    return (unit->GetTypeID() == first && other->GetTypeID() == second)
           || (other->GetTypeID() == first && unit->GetTypeID() == second);
}

// Own name, "$NONE" or "…PORT1" for the console ports with a slot at the first neighbour.
Platform::UString ConsolePort(const TRuleCall& call,
                              const Platform::UString& ownName,
                              const char16_t* slot,
                              const char16_t* variant)
{
    // The slot is tested first, so a blocked port stays blocked even when something is connected
    // at the second neighbour.
    if (call.AtFirst(slot))
        return NoType;
    // A null variant switches this step off, for the rules whose own type is already the "…PORT1"
    // one.
    if (variant && call.SecondTaken())
        return variant;
    return ownName;
}

// Answers "CAGEINTERNAL" only for the first of exactly two mapped ports, and only when the unit's
// mode has the bit numbered by the second. With mapped ports 4 and 6, port 4 turns internal when
// mode bit 6 (value 64) is set; port 6 keeps its own name whatever the mode.
Platform::UString
CagePort(const TRuleCall& call, IHWInterface* interfaceInfo, const Platform::UString& ownName)
{
    const bool twoMapped = interfaceInfo && interfaceInfo->GetParamCount() == 2;
    // The remainder keeps the shift count in 0 to 31, so a second port 38 tests bit 6 as well. The
    // & binds tighter than &&, so the mask applies to the shifted mode bits alone.
    if (twoMapped && call.Own == call.M0 && (call.Unit->GetModeBits() >> (call.M1 % 32)) & 1u)
        return u"CAGEINTERNAL";
    return ownName;
}

// Shared by the three interlink rules, which differ only in the name they pass in.
Platform::UString
Interlink(IUnitPortManager* unit, IUnitPortManager* other, const Platform::UString& ownName)
{
    // With no far unit there is nothing to compare, and the port keeps its plain type.
    if (!other)
        return ownName;
    const std::int32_t own = unit->GetDeviceValue(DeviceNumberName);
    const std::int32_t far = other->GetDeviceValue(DeviceNumberName);
    // A device number of 0 counts as unknown and blocks the port like an equal number does: 3 and
    // 5 keep the own name, while 3 and 3, or 0 and 5, give "$NONE".
    return own != 0 && far != 0 && own != far ? ownName : Platform::UString(NoType);
}

}  // namespace PortTypeRulesDetail

using namespace PortTypeRulesDetail;

TSIR_ConsoleK7JWPort::TSIR_ConsoleK7JWPort()
    : THWInterfaceRule(u"CONSOLEK7JWPORT")
{}

Platform::UString TSIR_ConsoleK7JWPort::Apply(std::uint32_t portID,
                                              IHWInterface* interfaceInfo,
                                              IUnitPortManager* unit,
                                              IUnitPortManager* /*other*/)
{
    // With "CONSOLEK7JWSLOT2" at the first neighbour the answer is "$NONE"; otherwise anything at
    // the second gives "CONSOLEK7JWPORT1", and a free second neighbour leaves "CONSOLEK7JWPORT".
    return ConsolePort(TRuleCall(portID, interfaceInfo, unit), GetName(), u"CONSOLEK7JWSLOT2",
                       u"CONSOLEK7JWPORT1");
}

TSIR_ConsoleK7JWOBPort::TSIR_ConsoleK7JWOBPort()
    : THWInterfaceRule(u"CONSOLEK7JWOBPORT")
{}

Platform::UString TSIR_ConsoleK7JWOBPort::Apply(std::uint32_t portID,
                                                IHWInterface* interfaceInfo,
                                                IUnitPortManager* unit,
                                                IUnitPortManager* /*other*/)
{
    // Same steps as for CONSOLEK7JWPORT, but with the slot and variant names of the JWOB family;
    // the slot of one family does not block the ports of the other.
    return ConsolePort(TRuleCall(portID, interfaceInfo, unit), GetName(), u"CONSOLEK7JWOBSLOT2",
                       u"CONSOLEK7JWOBPORT1");
}

TSIR_ConsoleK7JWPort1::TSIR_ConsoleK7JWPort1()
    : THWInterfaceRule(u"CONSOLEK7JWPORT1")
{}

Platform::UString TSIR_ConsoleK7JWPort1::Apply(std::uint32_t portID,
                                               IHWInterface* interfaceInfo,
                                               IUnitPortManager* unit,
                                               IUnitPortManager* /*other*/)
{
    // No variant is passed, so the second neighbour has no influence: the answer is the own name
    // or "$NONE".
    return ConsolePort(TRuleCall(portID, interfaceInfo, unit), GetName(), u"CONSOLEK7JWSLOT2",
                       nullptr);
}

TSIR_ConsoleK7JWOBPort1::TSIR_ConsoleK7JWOBPort1()
    : THWInterfaceRule(u"CONSOLEK7JWOBPORT1")
{}

Platform::UString TSIR_ConsoleK7JWOBPort1::Apply(std::uint32_t portID,
                                                 IHWInterface* interfaceInfo,
                                                 IUnitPortManager* unit,
                                                 IUnitPortManager* /*other*/)
{
    // The JWOB counterpart, again without a variant: only the slot at the first neighbour can
    // change the answer.
    return ConsolePort(TRuleCall(portID, interfaceInfo, unit), GetName(), u"CONSOLEK7JWOBSLOT2",
                       nullptr);
}

TSIR_TFTAdapterPort::TSIR_TFTAdapterPort()
    : THWInterfaceRule(u"TFTADAPTERPORT")
{}

Platform::UString TSIR_TFTAdapterPort::Apply(std::uint32_t portID,
                                             IHWInterface* interfaceInfo,
                                             IUnitPortManager* unit,
                                             IUnitPortManager* /*other*/)
{
    const TRuleCall call(portID, interfaceInfo, unit);
    // A size 8 stand at a neighbour blocks the port only in a unit without gaps. In a unit with
    // gaps the tests below go on as if that stand were not there.
    if (!unit->HasGaps() && call.AtEither(u"TFTTABLESTAND8"))
        return NoType;
    // The neighbours are asked before the port itself, so a size 7 stand beside the port wins over
    // a size 8 stand at it: the answer is then "TFTADAPTERPORT7".
    if (call.AtEither(u"TFTTABLESTAND7"))
        return u"TFTADAPTERPORT7";
    if (call.AtOwn(u"TFTTABLESTAND7"))
        return u"TFTADAPTERPORT7";
    if (call.AtOwn(u"TFTTABLESTAND8"))
        return u"TFTADAPTERPORT8";
    return GetName();
}

TSIR_TFTMountPort::TSIR_TFTMountPort()
    : THWInterfaceRule(u"TFTMOUNTPORT")
{}

Platform::UString TSIR_TFTMountPort::Apply(std::uint32_t portID,
                                           IHWInterface* interfaceInfo,
                                           IUnitPortManager* unit,
                                           IUnitPortManager* /*other*/)
{
    const TRuleCall call(portID, interfaceInfo, unit);
    // Here the port's own mount comes first, unlike in the adapter rule: a mount already at the
    // port fixes the size, and the neighbours matter only when none of the three is found there.
    if (call.AtOwn(u"TFTMOUNT7"))
        return u"TFTMOUNTPORT7";
    if (call.AtOwn(u"TFTMOUNT7A"))
        return u"TFTMOUNTPORT7A";
    if (call.AtOwn(u"TFTMOUNT8"))
        return u"TFTMOUNTPORT8";
    // Must stay below the own-port tests, or a size 8 mount next door would block a port that
    // already carries a mount. It also goes before the size 7 test, so with 8 on one side and 7 on
    // the other the port is blocked.
    if (call.AtEither(u"TFTMOUNT8"))
        return NoType;
    // A "TFTMOUNT7A" at a neighbour matches neither test and leaves the port its own name.
    if (call.AtEither(u"TFTMOUNT7"))
        return u"TFTMOUNTPORT7";
    return GetName();
}

TSIR_TFTMountPortPlus::TSIR_TFTMountPortPlus()
    : THWInterfaceRule(u"TFTMOUNTPORTPLUS")
{}

Platform::UString TSIR_TFTMountPortPlus::Apply(std::uint32_t portID,
                                               IHWInterface* interfaceInfo,
                                               IUnitPortManager* unit,
                                               IUnitPortManager* /*other*/)
{
    const TRuleCall call(portID, interfaceInfo, unit);
    // The sizes are crossed on purpose of the rule: 8 at the first neighbour leaves 7 here, and 7
    // leaves 8. This goes before the port's own mount, so with size 8 at both places the answer is
    // "TFTMOUNTPORT7". The second neighbour is not asked.
    if (call.AtFirst(u"TFTMOUNT8"))
        return u"TFTMOUNTPORT7";
    if (call.AtFirst(u"TFTMOUNT7"))
        return u"TFTMOUNTPORT8";
    if (call.AtOwn(u"TFTMOUNT7"))
        return u"TFTMOUNTPORT7";
    if (call.AtOwn(u"TFTMOUNT8"))
        return u"TFTMOUNTPORT8";
    return GetName();
}

TSIR_ConsoleK7QZPort::TSIR_ConsoleK7QZPort()
    : THWInterfaceRule(u"CONSOLEK7QZPORT")
{}

Platform::UString TSIR_ConsoleK7QZPort::Apply(std::uint32_t portID,
                                              IHWInterface* interfaceInfo,
                                              IUnitPortManager* unit,
                                              IUnitPortManager* other)
{
    const TRuleCall call(portID, interfaceInfo, unit);
    // Both blocking tests come before the variant, so a blocked port is not reported as
    // "CONSOLEK7QZPORT2".
    if (call.AtFirst(u"CONSOLEK7QZSLOT4"))
        return NoType;
    // The null test must come first, as MountedAcross() calls into both units. Without a far unit
    // only the port's surroundings decide.
    if (other && MountedAcross(unit, other))
        return NoType;
    if (call.SecondTaken())
        return u"CONSOLEK7QZPORT2";
    return GetName();
}

TSIR_ConsoleK7QZPort2::TSIR_ConsoleK7QZPort2()
    : THWInterfaceRule(u"CONSOLEK7QZPORT2")
{}

Platform::UString TSIR_ConsoleK7QZPort2::Apply(std::uint32_t portID,
                                               IHWInterface* interfaceInfo,
                                               IUnitPortManager* unit,
                                               IUnitPortManager* other)
{
    const TRuleCall call(portID, interfaceInfo, unit);
    // Blocks in the same two cases as the CONSOLEK7QZPORT rule, but asks nothing of the second
    // neighbour, as the port is already the variant.
    if (call.AtFirst(u"CONSOLEK7QZSLOT4"))
        return NoType;
    if (other && MountedAcross(unit, other))
        return NoType;
    return GetName();
}

TSIR_ExtensionSlot6083::TSIR_ExtensionSlot6083()
    : THWInterfaceRule(u"EXTENSIONSLOT6083")
{}

Platform::UString TSIR_ExtensionSlot6083::Apply(std::uint32_t portID,
                                                IHWInterface* interfaceInfo,
                                                IUnitPortManager* unit,
                                                IUnitPortManager* /*other*/)
{
    // Looks only at what is connected at the slot itself; the neighbours play no part.
    if (TRuleCall(portID, interfaceInfo, unit).AtOwn(u"VPANELPORT"))
        return u"VPANELSLOT6083";
    return GetName();
}

TSIR_RJ45UnitNet::TSIR_RJ45UnitNet()
    : THWInterfaceRule(u"RJ45UNITNET")
{}

Platform::UString TSIR_RJ45UnitNet::Apply(std::uint32_t /*portID*/,
                                          IHWInterface* /*interfaceInfo*/,
                                          IUnitPortManager* unit,
                                          IUnitPortManager* other)
{
    // The plain type is the answer when no far unit is given; the tests below need both units.
    if (!other)
        return GetName();
    // Works from either end: a controller towards a panel and a panel towards a controller are
    // both blocked.
    if (TypesAcross(unit, other, NetControllerType, NetPanelType))
        return NoType;
    // The unit's constant of its connection to the other unit; units answer 0 for it so far.
    if (unit->GetTextValue(u"RESOURCE.CONTROLLER_CONNECT") != 0)
        return NoType;
    return GetName();
}

TSIR_RJ45UnitNetGA::TSIR_RJ45UnitNetGA()
    : THWInterfaceRule(u"RJ45UNITNETGA")
{}

Platform::UString TSIR_RJ45UnitNetGA::Apply(std::uint32_t /*portID*/,
                                            IHWInterface* /*interfaceInfo*/,
                                            IUnitPortManager* unit,
                                            IUnitPortManager* other)
{
    // Tested from the gateway's side only: a gateway facing a panel or stagebox gets "$NONE",
    // while the same pair asked with the gateway as the other unit keeps the own name.
    if (other && unit->GetTypeID() == NetGatewayType
        && (other->GetTypeID() == NetPanelType || other->GetTypeID() == NetStageboxType))
        return NoType;
    return GetName();
}

TSIR_CAGEDOWN::TSIR_CAGEDOWN()
    : THWInterfaceRule(u"CAGEDOWN")
{}

Platform::UString TSIR_CAGEDOWN::Apply(std::uint32_t portID,
                                       IHWInterface* interfaceInfo,
                                       IUnitPortManager* unit,
                                       IUnitPortManager* /*other*/)
{
    // CagePort() needs the interface beside the call, because the number of mapped ports is not
    // kept in TRuleCall.
    return CagePort(TRuleCall(portID, interfaceInfo, unit), interfaceInfo, GetName());
}

// The base class upper-cases the name, so GetName(), and with it the answer of Apply(), is
// "MADICAGEHOST".
TSIR_MADICAGEHOST::TSIR_MADICAGEHOST()
    : THWInterfaceRule(u"MADICageHost")
{}

Platform::UString TSIR_MADICAGEHOST::Apply(std::uint32_t portID,
                                           IHWInterface* interfaceInfo,
                                           IUnitPortManager* unit,
                                           IUnitPortManager* /*other*/)
{
    return CagePort(TRuleCall(portID, interfaceInfo, unit), interfaceInfo, GetName());
}

TSIR_TFTUniPort::TSIR_TFTUniPort()
    : THWInterfaceRule(u"TFTUNIPORT")
{}

Platform::UString TSIR_TFTUniPort::Apply(std::uint32_t portID,
                                         IHWInterface* interfaceInfo,
                                         IUnitPortManager* unit,
                                         IUnitPortManager* /*other*/)
{
    const TRuleCall call(portID, interfaceInfo, unit);
    // Only the port itself is asked, so mounts at the neighbours neither block it nor set its
    // size. Another mount type, or none, leaves the general "TFTUNIPORT".
    if (call.AtOwn(u"TFTMOUNT7"))
        return u"TFTUNIPORT7";
    if (call.AtOwn(u"TFTMOUNT8"))
        return u"TFTUNIPORT8";
    if (call.AtOwn(u"TFTMOUNT10"))
        return u"TFTUNIPORT10";
    return GetName();
}

TSIR_MADI_Interlink::TSIR_MADI_Interlink()
    : THWInterfaceRule(u"MADI_INTERLINK")
{}

Platform::UString TSIR_MADI_Interlink::Apply(std::uint32_t /*portID*/,
                                             IHWInterface* /*interfaceInfo*/,
                                             IUnitPortManager* unit,
                                             IUnitPortManager* other)
{
    // The port and its interface do not matter here; the device numbers of the two units decide
    // alone.
    return Interlink(unit, other, GetName());
}

TSIR_APC_Interlink::TSIR_APC_Interlink()
    : THWInterfaceRule(u"APC_INTERLINK")
{}

Platform::UString TSIR_APC_Interlink::Apply(std::uint32_t /*portID*/,
                                            IHWInterface* /*interfaceInfo*/,
                                            IUnitPortManager* unit,
                                            IUnitPortManager* other)
{
    return Interlink(unit, other, GetName());
}

TSIR_GA_Interlink::TSIR_GA_Interlink()
    : THWInterfaceRule(u"GA_INTERLINK")
{}

Platform::UString TSIR_GA_Interlink::Apply(std::uint32_t /*portID*/,
                                           IHWInterface* /*interfaceInfo*/,
                                           IUnitPortManager* unit,
                                           IUnitPortManager* other)
{
    return Interlink(unit, other, GetName());
}

// Each call builds a new vector, but the pointers in it are the same every time. The caller must
// not delete them, as they point to function-local statics.
std::vector<THWInterfaceRule*> PortTypeRules()
{
    static TSIR_ConsoleK7JWPort consoleJW;
    static TSIR_ConsoleK7JWOBPort consoleJWOB;
    static TSIR_ConsoleK7JWPort1 consoleJW1;
    static TSIR_ConsoleK7JWOBPort1 consoleJWOB1;
    static TSIR_TFTAdapterPort adapter;
    static TSIR_TFTMountPort mount;
    static TSIR_TFTMountPortPlus mountPlus;
    static TSIR_ConsoleK7QZPort consoleQZ;
    static TSIR_ConsoleK7QZPort2 consoleQZ2;
    static TSIR_ExtensionSlot6083 extensionSlot;
    static TSIR_RJ45UnitNet unitNet;
    static TSIR_RJ45UnitNetGA unitNetGA;
    static TSIR_CAGEDOWN cageDown;
    static TSIR_MADICAGEHOST cageHost;
    static TSIR_TFTUniPort uniPort;
    static TSIR_MADI_Interlink madiInterlink;
    static TSIR_APC_Interlink apcInterlink;
    static TSIR_GA_Interlink gaInterlink;
    // A new rule needs both a static above and an entry in this list; without the entry no caller
    // gets it from here.
    return {&consoleJW, &consoleJWOB, &consoleJW1, &consoleJWOB1,  &adapter,      &mount,
            &mountPlus, &consoleQZ,   &consoleQZ2, &extensionSlot, &unitNet,      &unitNetGA,
            &cageDown,  &cageHost,    &uniPort,    &madiInterlink, &apcInterlink, &gaInterlink};
}

}  // namespace Hwinfo_ns
