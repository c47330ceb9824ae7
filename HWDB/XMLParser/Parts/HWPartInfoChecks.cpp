/*
 * Checks an imported part definition against itself and the data set: default mode and function
 * blocks, signal lists, sub-part wiring and auto-connections. The checks read the part's modes and
 * ask for elements through each mode's active function block mask, so one element may be examined
 * again under several modes. CheckModes and CheckSignalLists go on after most findings, while the
 * two validations work as a pair of public loop and private per-mode method, where false stops the
 * loop. Messages leave through ReportFinding and the part's data is not changed here. Without a
 * database, the signal and sub-part checks pass silently, but the mode and auto-connection checks
 * still run.
 */
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoInternal.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWRelation.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <set>

namespace Hwinfo_ns {

using HWPartInfoDetail::ElementOf;
using HWPartInfoDetail::Selects;

// Works in two passes: the first collects the blocks the modes activate and reports the missing
// ones, the second looks for blocks that stayed outside that collection. The second pass needs the
// complete union, so it cannot be merged into the first loop.
void THWPartInfo::CheckModes()
{
    // A missing default mode ends the whole method, so block findings of the same part do not
    // appear until the default mode exists.
    if (!FPartModes.GetByID(FDefaultMode)) {
        ReportFinding(Platform::Format(
            u"XML Import error: Part %s : specified DefaultMode(%u) does not exist", GetName(),
            FDefaultMode));
        return;
    }
    // The union of the active block bits over all modes; a block activated by a single mode
    // already counts as used.
    std::uint32_t used = 0;
    for (std::uint32_t m = 0; m < FPartModes.Size(); ++m) {
        auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByIndex(m));
        if (!mode)
            continue;
        // The mask is read bit by bit, with the bit number taken as the block id: a mask of 0x5
        // requires the blocks 0 and 2.
        const std::uint32_t bits = mode->GetActiveFctBlockBits();
        for (std::uint32_t n = 0; n < 32; ++n) {
            if ((bits & (1u << n)) == 0)
                continue;
            // The bit is noted before the lookup, and a missing block does not stop the loop, so
            // one mode can yield several messages.
            used |= 1u << n;
            if (!GetFctBlock(n))
                ReportFinding(Platform::Format(u"XML Import Error: Part \"%s\" Mode \"%s\" refers "
                                               u"to non-existing Function Block with ID=%d!\n",
                                               GetName(), mode->GetName(), n));
        }
    }
    for (std::uint32_t b = 0; b < FFctBlocks.Size(); ++b) {
        Bo_ns::IBlockObject* block = FFctBlocks.GetByIndex(b);
        // Null entries and used blocks are passed over. With a union of 0x5, block 2 is skipped
        // here and block 1 goes on to the filter test.
        if (!block || Selects(used, block->GetID()))
            continue;
        for (std::uint32_t m = 0; m < FPartModes.Size(); ++m) {
            auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByIndex(m));
            // A mode whose bit filter has the block's bit clear is taken as excluding the block,
            // so it adds no message. A block that every mode filters out is therefore not reported
            // at all.
            if (mode && Selects(mode->GetBitFilter(), block->GetID()))
                ReportFinding(Platform::Format(
                    u"XML Import Warning: Part \"%s\" FunctionBlock with ID=%d is not used in any "
                    u"PartMode or Option OR excluded using partMode <BitFilter>!\n",
                    GetName(), block->GetID()));
        }
    }
}

// Counts with the database's own signal listing, first block by block and then over each mode's
// full mask. Both limits are two, and exceeding one does not stop the remaining checks.
void THWPartInfo::CheckSignalLists()
{
    // The listing belongs to the database, so without one there is nothing to count and the method
    // ends without a message.
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (!database)
        return;
    // Both directions: no IO filter.
    constexpr std::uint32_t AnyDirection = 0xC0000000;
    Bo_ns::TObjectsList signals;
    for (std::uint32_t b = 0; b < FFctBlocks.Size(); ++b) {
        Bo_ns::IBlockObject* block = FFctBlocks.GetByIndex(b);
        if (!block)
            continue;
        // The mask holds the bit of this one block, which keeps the lists of other blocks out of
        // the count.
        if (database->ListSignals(this, FctBlockBit(block->GetID()), signals, AnyDirection) > 2)
            ReportFinding(Platform::Format(
                u"XML Import warning: Part %s: Do not define more than 2 Signal lists per Fct "
                u"block!  TIOChannel::GetSignalID() has only limited capabilities to distinguish "
                u"between HWDB SigLists!\n",
                GetName()));
    }
    for (std::uint32_t m = 0; m < FPartModes.Size(); ++m) {
        auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByIndex(m));
        if (!mode)
            continue;
        // Here the mask spans all active blocks of the mode, so blocks that pass alone can fail
        // together: two blocks with two different lists each stay within the limit above, but a
        // mode that combines them reaches four.
        if (database->ListSignals(this, mode->GetActiveFctBlockBits(), signals, AnyDirection) > 2)
            ReportFinding(Platform::Format(
                u"XML Import warning: Part %s Mode %s: Do not define partmodes combining function "
                u"blocks with signal lists! TIOChannel::GetSignalID() has only limited "
                u"capabilities to distinguish between HWDB SigLists!\n",
                GetName(), mode->GetName()));
    }
}

namespace {

// A port ident: the sub part (0 for the part itself) and its interface, 16 bits each.
using TPortIdent = std::uint32_t;

// Packs both numbers into one key that can be compared and stored in a set: unit 3 with port 5
// gives 0x00030005. Numbers above 0xFFFF lose their upper bits, so units and ports must fit in 16
// bits to stay distinct.
TPortIdent PortIdent(std::uint32_t unit, std::uint32_t port)
{
    return ((unit & 0xFFFF) << 16) | (port & 0xFFFF);
}

// The lists hold signed ids while this code works with unsigned ones; the cast is kept in this one
// place.
bool Lists(const Bo_ns::TObjectsList& list, std::uint32_t id)
{
    return list.ContainsId(static_cast<std::int32_t>(id));
}

// The connections of one sub part or component, as its properties give them.
struct TCombiPorts
{
    // Zero stands for an attribute that is not used. In the unit fields it also names the part
    // itself as the far end, so a connection is recognised by its port id and not by its unit.
    std::uint32_t PortID = 0;
    std::uint32_t Unit2ID = 0;
    std::uint32_t Port2ID = 0;
    std::uint32_t PortIDB = 0;
    std::uint32_t Unit2IDB = 0;
    std::uint32_t Port2IDB = 0;
};

// The texts of one connection's far end: A and B share their checks, not their words.
struct TConnectTexts
{
    // The placeholders must match the values farEnd passes after the part and mode names: unit and
    // sub part for UnknownOther; type, unit and sub part for UndefinedOtherType; port and sub part
    // for the other two.
    const char16_t* UnknownOther;
    const char16_t* UndefinedOtherType;
    const char16_t* UnknownOtherPort;
    const char16_t* UnknownPartPort;
};

// The wording for the first connection, given by PortID, Unit2ID and Port2ID.
constexpr TConnectTexts ConnectTextsA = {
    u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced an unknown otherid(%d) (other "
    u"subpart), for subpart with id=%d!",
    u"XML Import Warning: Part/mode \"%s\"/\"%s\" use an undefined parttype-id(%d) for \"other\" "
    u"subpart with id=%d referenced from subpart with id=%d!",
    u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced an unknown "
    u"other-interface-id(%d) attributevalue, for subpart with id=%d!",
    u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced an unknown "
    u"part-interface-id(%d) attributevalue, for subpart with id=%d!",
};

// The wording for the second connection, given by PortIDB, Unit2IDB and Port2IDB; the placeholders
// must stay in the same order as in the A texts.
constexpr TConnectTexts ConnectTextsB = {
    u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced an unknown otherid(%d)-B "
    u"(other-B subpart), for subpart with id=%d!",
    u"XML Import Warning: Part/mode \"%s\"/\"%s\" use an undefined parttype-id(%d) for "
    u"\"other-B\" subpart with id=%d referenced from subpart with id=%d!",
    u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced an unknown "
    u"other-interface-id(%d)-B attributevalue, for subpart with id=%d!",
    u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced an unknown "
    u"part-interface-id(%d)-B attributevalue, for subpart with id=%d!",
};

// Indexed by the slot number in idents: own port A, far end A, own port B, far end B. Reordering
// one array without the other would put the wrong attribute name into the message.
constexpr const char16_t* DoubleConnectTexts[] = {
    u"XML Import Warning: Part/mode \"%s\"/\"%s\" has defined double used connect "
    u"\"portid\"(%d) attributevalue, for subpart with id=%d!",
    u"XML Import Warning: Part/mode \"%s\"/\"%s\" has defined double used connect "
    u"\"other-portid\"(%d) attributevalue, for subpart with id=%d!",
    u"XML Import Warning: Part/mode \"%s\"/\"%s\" has defined double used connect "
    u"\"portid-B\"(%d) attributevalue, for subpart with id=%d!",
    u"XML Import Warning: Part/mode \"%s\"/\"%s\" has defined double used connect "
    u"\"other-portid-B\"(%d) attributevalue, for subpart with id=%d!",
};

}  // namespace

// Loaded once per validation and passed to every mode as const. Lists that stay empty require
// nothing and exempt nothing.
struct THWPartInfo::TAutoConnectRules
{
    Bo_ns::TObjectsList Types{u"HWPI_VLDSP_IFTPS", nullptr};
    Bo_ns::TObjectsList ExemptIDs{u"HWPI_VLDSP_IFEXCLD", nullptr};
    Bo_ns::TObjectsList ExemptParts{u"HWPI_VLDSP_EXCLDPARTS", nullptr};

    // Whether the (type id, mode id) pair is exempt from required auto-connections.
    bool Exempts(std::uint32_t typeID, std::uint32_t modeID) const
    {
        // A term carries the part type in its id and the mode in its data, and both must match: a
        // term (100, 2) exempts type 100 in mode 2 but not in mode 0.
        for (const Bo_ns::TListObject& term : ExemptParts)
            if (static_cast<std::uint32_t>(term.GetID()) == typeID
                && static_cast<std::uint32_t>(term.GetData()) == modeID)
                return true;
        return false;
    }

    // Whether an interface of the type and id must have an auto-connection.
    bool Requires(const Platform::UString& interfaceType, std::uint32_t interfaceID) const
    {
        // The terms' captions carry this prefix, so it is put before the interface type: a type
        // "ABC" is compared as "HWDBVALID.ABC", ignoring case.
        const Platform::UString name = Platform::UString(u"HWDBVALID.") + interfaceType;
        const bool typed = std::any_of(Types.begin(), Types.end(), [&](const auto& term) {
            return Platform::CompareTextIgnoreCase(name, term.GetCaption()) == 0;
        });
        // An id exemption outweighs a matching type.
        return typed && !Lists(ExemptIDs, interfaceID);
    }
};

// Reads the rules once and then hands each mode to the private overload, which answers false after
// it has reported a finding.
void THWPartInfo::ValidateSubParts()
{
    TAutoConnectRules rules;
    if (Bo_ns::IHWInfoDB* database = GetHWInfoDB()) {
        // The keywords are looked up for the part's own data set, so the rules can differ between
        // data sets.
        IHWInfoRoot* dataSet = GetDSRoot();
        (void)database->GetKeyTerms(u"AUTOCONNECT_IFTYYPES", rules.Types, dataSet);
        (void)database->GetKeyTerms(u"AUTOCONNECT_IFIDEXCLDD", rules.ExemptIDs, dataSet);
        (void)database->GetKeyTerms(u"AUTOCONNECT_EXCLUDE_PARTS", rules.ExemptParts, dataSet);
    }
    for (std::uint32_t m = 0; m < FPartModes.Size(); ++m)
        if (auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByIndex(m)))
            if (!ValidateSubParts(*mode, rules))
                return;
}

// Runs in two stages that depend on their order. The first walks sub parts and components and
// gathers the ports they occupy; the second walks the part's interfaces and compares their
// mappings with the gathered ports.
bool THWPartInfo::ValidateSubParts(THWPartMode& mode, const TAutoConnectRules& rules)
{
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    // Counts as passed, so the caller goes on to the next mode.
    if (!database)
        return true;
    const Platform::UString partName = GetName();
    const Platform::UString modeName = mode.GetName();
    const std::uint32_t bits = mode.GetActiveFctBlockBits();
    // Every finding names the part and the mode first, and ends the validation.
    const auto fail = [&](const char16_t* format, auto... values) {
        // Puts the two names in front, so a format passed to this helper must start with the two
        // text placeholders. The false result lets callers report and leave in one statement.
        ReportFinding(Platform::Format(format, partName, modeName, values...));
        return false;
    };
    const auto listInterfaces = [database](THWPartInfo& type, Bo_ns::TObjectsList& list) {
        (void)database->ListInterfaces(&type, type.GetDefaultFctBlockBits(), list, nullptr);
    };
    // The port idents taken by connections in this mode, shared by sub parts and components so
    // that a clash between the two kinds is seen as well.
    std::set<TPortIdent> connected;
    std::uint32_t validSubParts = 0;
    std::uint32_t validMapPorts = 0;
    // The part's own interfaces under this mode, used both for connections to the part itself and
    // as the input of the mapping stage.
    Bo_ns::TObjectsList interfaces(u"HWPI_VLDSP_IFS", nullptr);
    (void)GetUniqueElemsList(THWFctBlock::InterfaceKind, bits, &interfaces);
    // Collects the entries of the finished kinds. It is empty while sub parts are walked, holds
    // them while components are walked, and holds both kinds for the mapping stage.
    Bo_ns::TObjectsList checked(u"HWPI_VLDSP_ASUBPTS", nullptr);
    Bo_ns::TObjectsList subParts(u"HWPI_VLDSP_SUBPTS", nullptr);
    Bo_ns::TObjectsList ports(u"HWPI_VLDSP_SPIFS", nullptr);
    Bo_ns::TObjectsList otherPorts(u"HWPI_VLDSP_RSPIFS", nullptr);
    for (const std::uint32_t kind : {THWFctBlock::SubPartKind, THWFctBlock::ComponentKind}) {
        (void)GetUniqueElemsList(kind, bits, &subParts);
        for (const Bo_ns::TListObject& entry : subParts) {
            THWInfo* subPart = ElementOf(entry);
            if (!subPart)
                continue;
            const auto s = static_cast<std::uint32_t>(entry.GetID());
            // The unique query already drops repeated ids within a kind, so this catches a
            // component that uses the id of a sub part.
            if (Lists(checked, s))
                return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" "
                            u"subpart/componentID(%d) is not unique!",
                            s);
            const std::uint32_t typeID = FixedUInt(*subPart, u"TypeID");
            // The type is needed even by a sub part without connections, so an unknown type is a
            // finding in either case.
            THWPartInfo* type = FindPartType(typeID);
            if (!type)
                return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" use an undefined "
                            u"parttype-id(%d) for subpart with id=%d!",
                            typeID, s);
            const TCombiPorts combi{
                FixedUInt(*subPart, u"PortID"),   FixedUInt(*subPart, u"Unit2ID"),
                FixedUInt(*subPart, u"Port2ID"),  FixedUInt(*subPart, u"PortIDB"),
                FixedUInt(*subPart, u"Unit2IDB"), FixedUInt(*subPart, u"Port2IDB"),
            };
            // The far end of a connection: a sibling of the same kind, or the part itself.
            const auto farEnd = [&](std::uint32_t unit, std::uint32_t port,
                                    const TConnectTexts& texts, TPortIdent& ident) {
                // Unit 0 addresses the part itself, so the port must be among the part's
                // interfaces in this mode.
                if (unit == 0) {
                    if (!Lists(interfaces, port))
                        return fail(texts.UnknownPartPort, port, s);
                    ident = PortIdent(0, port);
                    return true;
                }
                Bo_ns::TListObject sibling;
                // The list holds just the kind being walked, so a component cannot name a sub part
                // as its far end, nor the other way round.
                if (!subParts.FindById(static_cast<std::int32_t>(unit), sibling))
                    return fail(texts.UnknownOther, unit, s);
                THWInfo* siblingPart = ElementOf(sibling);
                const std::uint32_t siblingType =
                    siblingPart ? FixedUInt(*siblingPart, u"TypeID") : 0;
                THWPartInfo* otherType = FindPartType(siblingType);
                if (!otherType)
                    return fail(texts.UndefinedOtherType, siblingType, unit, s);
                // Uses a list of its own because the caller still needs its list of this sub
                // part's ports for the B connection; filling that one here would test PortIDB
                // against the sibling's interfaces.
                listInterfaces(*otherType, otherPorts);
                if (!Lists(otherPorts, port))
                    return fail(texts.UnknownOtherPort, port, s);
                // Written only after all checks of the far end passed; on a failure the slot keeps
                // its zero.
                ident = PortIdent(unit, port);
                return true;
            };
            // A, B, C and D: this sub part's ports and their far ends.
            TPortIdent idents[4] = {0, 0, 0, 0};
            // PortID opens the wiring: the B attributes are examined only when it is set, and
            // without it any other connection attribute is a finding.
            if (combi.PortID != 0) {
                listInterfaces(*type, ports);
                if (!Lists(ports, combi.PortID))
                    return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced an "
                                u"unknown interface-id(%d) attributevalue, of subpart with id=%d!",
                                combi.PortID, s);
                idents[0] = PortIdent(s, combi.PortID);
                if (!farEnd(combi.Unit2ID, combi.Port2ID, ConnectTextsA, idents[1]))
                    return false;
                // B may be left out entirely, but far-end values for B without PortIDB are
                // reported.
                if (combi.PortIDB != 0) {
                    if (!Lists(ports, combi.PortIDB))
                        return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced "
                                    u"an unknown interface-id(%d)-B attributevalue, of subpart "
                                    u"with id=%d!",
                                    combi.PortIDB, s);
                    idents[2] = PortIdent(s, combi.PortIDB);
                    if (!farEnd(combi.Unit2IDB, combi.Port2IDB, ConnectTextsB, idents[3]))
                        return false;
                } else if (combi.Port2IDB != 0 || combi.Unit2IDB != 0) {
                    return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has defined any "
                                u"\"other-B\" attribute without a valid \"portid-B\" "
                                u"attributevalue, for subpart with id=%d!",
                                s);
                }
            } else if (combi.Port2ID != 0 || combi.Unit2ID != 0 || combi.PortIDB != 0
                       || combi.Port2IDB != 0 || combi.Unit2IDB != 0) {
                return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has defined any "
                            u"\"other\" or any \"B-\" attribute without a valid \"portid\" "
                            u"attributevalue, for subpart with id=%d!",
                            s);
            }
            for (std::size_t i = 0; i < 4; ++i) {
                // Zero marks a slot without a connection, such as both B slots of a sub part with
                // a single connection.
                if (idents[i] == 0)
                    continue;
                // Both ends are entered, so a link may be stated from one side only. If sub part 2
                // connects port 1 to port 4 of unit 3, 0x00020001 and 0x00030004 are taken; sub
                // part 3 then naming its own port 4 fails, and the message shows port 4 from the
                // low 16 bits.
                if (!connected.insert(idents[i]).second)
                    return fail(DoubleConnectTexts[i], idents[i] & 0xFFFF, s);
            }
            ++validSubParts;
        }
        // Added once the kind is done, so the uniqueness test above compares with earlier kinds
        // and not with the entries being walked.
        for (const Bo_ns::TListObject& entry : subParts)
            checked.Add(entry);
    }
    // Must follow the loops above, since it relies on the full set of connected ports and on the
    // list of both kinds.
    for (const Bo_ns::TListObject& entry : interfaces) {
        auto* port = dynamic_cast<THWInterface*>(entry.GetObject<Bo_ns::IHWInfo>());
        if (!port)
            continue;
        const auto i = static_cast<std::uint32_t>(entry.GetID());
        const std::uint32_t mapUnit = port->GetMapUnit();
        const std::uint32_t mapPort = port->GetMapPort();
        // A map unit leads to a port of a sub part or component; a map port alone leads to another
        // interface of the part itself; with both zero the interface is not mapped.
        if (mapUnit != 0) {
            Bo_ns::TListObject target;
            // Unlike the far end of a connection, a mapping may reach sub parts and components
            // alike.
            if (!checked.FindById(static_cast<std::int32_t>(mapUnit), target))
                return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced an "
                            u"unknown subpart-id(%d) for interface with id=%d!",
                            mapUnit, i);
            THWInfo* targetPart = ElementOf(target);
            const std::uint32_t targetType = targetPart ? FixedUInt(*targetPart, u"TypeID") : 0;
            THWPartInfo* type = FindPartType(targetType);
            if (!type)
                return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" use an undefined "
                            u"parttype-id(%d) for mapped subpart with id=%d referenced from "
                            u"interface id=%d!",
                            targetType, mapUnit, i);
            listInterfaces(*type, ports);
            if (!Lists(ports, mapPort))
                return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced an "
                            u"unknown mapport-interface-id(%d) to subpart-id(%d), for interface "
                            u"with id=%d!",
                            mapPort, mapUnit, i);
            // A port is either wired inside the part or offered through a mapping: once a
            // connection has taken 0x00030004, an interface mapped to unit 3, port 4 is a finding.
            if (connected.count(PortIdent(mapUnit, mapPort)) != 0)
                return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" detected collision of "
                            u"mapport-definition(%d.%d) with a subpart-connect definition !",
                            mapUnit, mapPort);
            ++validMapPorts;
        } else if (mapPort != 0) {
            if (!Lists(interfaces, mapPort))
                return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced an "
                            u"unknown mapport-interface-id(%d) attributevalue, for interface "
                            u"with id=%d!",
                            mapPort, i);
            // The same clash for the part's own ports, which connections enter with unit 0.
            if (connected.count(PortIdent(0, mapPort)) != 0)
                return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" detected collision of "
                            u"mapport-definition(.%d) with a subpart-connect definition !",
                            mapPort);
            ++validMapPorts;
        }
        // Skips just the auto-connection requirement; the mapping of the interface has been
        // checked by then.
        if (rules.Exempts(FTypeID, mode.GetID()))
            continue;
        const Platform::UString interfaceType = port->GetTypeName(this, nullptr);
        if (!rules.Requires(interfaceType, i))
            continue;
        Bo_ns::TObjectsList connects(u"HWPI_VLDSP_ACS", nullptr);
        // Auto-connections are keyed by the interface id as decimal text, so interface 12 is
        // looked up as "12". An answer of 0 terms means that nothing is assigned.
        if (GetUniqueElems(THWFctBlock::AutoConnectKind, Platform::Format(u"%d", i), bits, connects)
            == 0)
            return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has interface-id(%d) "
                        u"without an assigned autoconnection, but the if-type(%s) do requires "
                        u"an autocon.!",
                        i, interfaceType);
    }
    // Reached when the mode had no finding, so the counts cover all its sub parts, components and
    // mappings.
    Qxminfo_ns::LogMessage(
        Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelAll,
        u"Validate result, part/mode(%s/%s) - valid subparts(%u) - valid mapports(%u)", partName,
        modeName, validSubParts, validMapPorts);
    return true;
}

// Hands the modes one by one to the private overload and leaves at the first false; it needs no
// rules and no database of its own.
void THWPartInfo::ValidateAutoConnects()
{
    for (std::uint32_t m = 0; m < FPartModes.Size(); ++m)
        if (auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByIndex(m)))
            if (!ValidateAutoConnects(*mode))
                return;
}

// Compares ids within one mode: both the interfaces and the auto-connections come from the same
// mask, so an interface in an inactive block counts as missing.
bool THWPartInfo::ValidateAutoConnects(THWPartMode& mode)
{
    const Platform::UString partName = GetName();
    const Platform::UString modeName = mode.GetName();
    const std::uint32_t bits = mode.GetActiveFctBlockBits();
    Bo_ns::TObjectsList interfaces(u"HWPI_VLDACN_IFS", nullptr);
    (void)GetUniqueElemsList(THWFctBlock::InterfaceKind, bits, &interfaces);
    Bo_ns::TObjectsList connects(u"HWPI_VLDACN_ACLST", nullptr);
    (void)GetUniqueElemsList(THWFctBlock::AutoConnectKind, bits, &connects);
    for (const Bo_ns::TListObject& entry : connects) {
        auto* relation = dynamic_cast<THWRelation*>(ElementOf(entry));
        // Entries that are not relations are passed over without a message.
        if (!relation)
            continue;
        Platform::UString keyword;
        (void)relation->GetKeyword(keyword);
        std::int32_t master = 0;
        // The keyword must read as a number before it can be looked up. On failure the message
        // shows its text, as there is no id to print.
        if (!relation->GetKeywordValue(master)) {
            ReportFinding(Platform::Format(u"XML Import Warning: Part/mode \"%s\"/\"%s\" invalid "
                                           u"value of \"master\" interface-id(%s) used for an "
                                           u"autoconnection.!",
                                           partName, modeName, keyword));
            return false;
        }
        // The master is the interface the auto-connection starts from. With interfaces 1 and 2 in
        // the mode, a keyword "3" is a finding although it is a valid number.
        if (!Lists(interfaces, static_cast<std::uint32_t>(master))) {
            ReportFinding(Platform::Format(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has no "
                                           u"\"master\" interface-id(%d) used for an "
                                           u"autoconnection.!",
                                           partName, modeName, master));
            return false;
        }
        // Asks by keyword over the whole mask, so the terms can come from several selected blocks
        // and not just from this relation.
        Bo_ns::TObjectsList terms(u"HWPI_VLDACN_PTS", nullptr);
        (void)GetUniqueElems(THWFctBlock::AutoConnectKind, keyword, bits, terms);
        // Each term's id names an interface to connect to, which must exist in the same mode as
        // the master.
        for (const Bo_ns::TListObject& term : terms)
            if (!Lists(interfaces, static_cast<std::uint32_t>(term.GetID()))) {
                ReportFinding(Platform::Format(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has "
                                               u"no \"autoconnect\" interface-id(%d) used for an "
                                               u"autoconnection.!",
                                               partName, modeName, term.GetID()));
                return false;
            }
    }
    return true;
}

}  // namespace Hwinfo_ns
