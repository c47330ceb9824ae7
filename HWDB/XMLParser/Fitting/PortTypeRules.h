#pragma once

#include <HWDB/XMLParser/Fitting/HWInterfaceRule.h>

#include <vector>

namespace Hwinfo_ns {

// The port-type rules the program carries. Each answers the type that counts for a port of
// its type from what is plugged in around the port, what is mounted in the unit, the unit's
// mode and the unit at the other end.

/// A slot at the first neighbour blocks the port; something at the second makes it the
/// variant "…PORT1".
class TSIR_ConsoleK7JWPort : public THWInterfaceRule
{
public:
    TSIR_ConsoleK7JWPort();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

class TSIR_ConsoleK7JWOBPort : public THWInterfaceRule
{
public:
    TSIR_ConsoleK7JWOBPort();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

class TSIR_ConsoleK7JWPort1 : public THWInterfaceRule
{
public:
    TSIR_ConsoleK7JWPort1();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

class TSIR_ConsoleK7JWOBPort1 : public THWInterfaceRule
{
public:
    TSIR_ConsoleK7JWOBPort1();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

/// The table stand at the port or its neighbours picks the adapter's size.
class TSIR_TFTAdapterPort : public THWInterfaceRule
{
public:
    TSIR_TFTAdapterPort();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

/// The display mount at the port, else at a neighbour, picks the mount port's size.
class TSIR_TFTMountPort : public THWInterfaceRule
{
public:
    TSIR_TFTMountPort();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

/// A mount at the first neighbour leaves the other size for this port.
class TSIR_TFTMountPortPlus : public THWInterfaceRule
{
public:
    TSIR_TFTMountPortPlus();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

/// A slot at the first neighbour, or a unit of the other mounted kind at the far end, blocks
/// the port; something at the second neighbour makes it "CONSOLEK7QZPORT2".
class TSIR_ConsoleK7QZPort : public THWInterfaceRule
{
public:
    TSIR_ConsoleK7QZPort();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

class TSIR_ConsoleK7QZPort2 : public THWInterfaceRule
{
public:
    TSIR_ConsoleK7QZPort2();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

/// A panel at the slot makes it a panel slot.
class TSIR_ExtensionSlot6083 : public THWInterfaceRule
{
public:
    TSIR_ExtensionSlot6083();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

/// Network ports that certain pairs of units may not use towards each other.
class TSIR_RJ45UnitNet : public THWInterfaceRule
{
public:
    TSIR_RJ45UnitNet();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

class TSIR_RJ45UnitNetGA : public THWInterfaceRule
{
public:
    TSIR_RJ45UnitNetGA();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

/// A cage port turns internal in the modes whose bit its second mapped port names.
class TSIR_CAGEDOWN : public THWInterfaceRule
{
public:
    TSIR_CAGEDOWN();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

class TSIR_MADICAGEHOST : public THWInterfaceRule
{
public:
    TSIR_MADICAGEHOST();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

/// The display mount at the port picks the universal port's size.
class TSIR_TFTUniPort : public THWInterfaceRule
{
public:
    TSIR_TFTUniPort();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

/// Interlink ports join units of two distinct devices only.
class TSIR_MADI_Interlink : public THWInterfaceRule
{
public:
    TSIR_MADI_Interlink();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

class TSIR_APC_Interlink : public THWInterfaceRule
{
public:
    TSIR_APC_Interlink();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

class TSIR_GA_Interlink : public THWInterfaceRule
{
public:
    TSIR_GA_Interlink();
    Platform::UString Apply(std::uint32_t portID,
                            IHWInterface* interfaceInfo,
                            IUnitPortManager* unit,
                            IUnitPortManager* other) override;
};

/// The one instance of each rule, made on first use and kept for the whole run.
std::vector<THWInterfaceRule*> PortTypeRules();

}  // namespace Hwinfo_ns
