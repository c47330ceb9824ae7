/*
 * Models one hardware part type: XML elements become function blocks, views, modes, properties and
 * patches, which are then validated, counted and queried. The Add methods fill the owned
 * collections first; FinishImport then checks modes, sub parts and auto-connections and computes
 * the element counts, which can pull in the counts of other part types of the same data set.
 * Element queries pick function blocks through a 32-bit mask and keep one element per id. Their
 * lists go into a cache under the object's lock and come back as first built, so the blocks must
 * be filled before they are queried.
 */
#include "HWPartInfo.h"

#include "HWDrawing.h"
#include "HWFctBlock.h"
#include "HWFixedProperty.h"
#include "HWInfoClassIDs.h"
#include "HWInfoRoot.h"
#include "HWInterfaceInfo.h"
#include "HWPartMode.h"
#include "HWPatch.h"
#include "HWProperty.h"
#include "HWRelation.h"
#include "XMLAttributeReaders.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Expressions/HWInfoDB.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <algorithm>
#include <set>
#include <vector>

namespace Hwinfo_ns {

namespace {

// The function-local static is built on the first call and shared by the parts. The constructor
// passes the row count as a literal 1, so a new row needs that number raised too.
Bo_ns::TQXMPropertyInfoTypesEx* PartProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"Description", Bo_ns::ttypString127()),
    };
    return table;
}

// The trace name of the element queries.
constexpr char16_t GetUniqueElemsScope[] = u"THWPartInfo::GetUniqueElems";
// The configuration data words a part's properties may take.
constexpr std::uint32_t MaxDataDWordsLimit = 16;
// Only the low 24 bits of a mask take part in the query id that the log lines show.
constexpr std::uint32_t QueryMaskBits = 0xFFFFFF;

// Folds kind and mask into one number for the log text; the cache itself is keyed by TElemQuery.
// The low byte of the kind lands in bits 24 to 31 and the rest of it in the upper word, so kind 5
// with mask 0xFFFFFFFF gives 0x05FFFFFF. Masks that differ only above bit 23 show the same id.
std::uint64_t QueryID(std::uint32_t kind, std::uint32_t mask)
{
    const std::uint32_t low = (kind << 24) | (mask & QueryMaskBits);
    return (static_cast<std::uint64_t>(kind >> 8) << 32) | low;
}

// Block ids wrap at 32: ids 1 and 33 share bit 1 and are selected together. The modulo also keeps
// the shift count below the width of the type, beyond which the shift would be undefined.
bool Selects(std::uint32_t mask, std::uint32_t blockID)
{
    return (mask & (1u << (blockID % 32))) != 0;
}

}  // namespace

// The numbers 5, 3, 4, 6 and 7 given to the collections return in DoIOObject beside the same
// members, so both places must change together.
THWPartInfo::THWPartInfo(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FFctBlocks(&ClassID_THWFctBlock, this, 5, u"FctBlock", 0)
    , FViews(&ClassID_THWPartView, this, 3, u"PartView", 0)
    , FProperties(&ClassID_THWProperty, this, 4, u"Property", 0)
    , FPartModes(&ClassID_THWPartMode, this, 6, u"PartMode", 0)
    , FPatches(&ClassID_THWPatch, this, 7, u"Patch", 0)
    , FName(this)
    , FDefaultLabel(this)
{
    AddProperties(PartProperties(), 1, FixedGroupName);
}

THWPartInfo::~THWPartInfo() = default;

Platform::UString THWPartInfo::GetName() const
{
    return FName.GetText();
}

// Relies on the null-element path of AddPartMode: mode 0 is found or created with the default name
// and an all-ones BitFilter, and no attribute is read.
void THWPartInfo::SetDefaults()
{
    (void)AddPartMode();
}

// Finds or creates the mode with the element's ID, then overwrites its properties from the
// element. An element with a known ID, such as 0 after SetDefaults, therefore updates that mode
// instead of adding a second one. Null comes back only when the insert yields no THWPartMode.
THWPartMode* THWPartInfo::AddPartMode(const Platform::Xml::TXmlNode* element)
{
    const auto id =
        element ? static_cast<std::uint32_t>(GetXMLIntAttribute(this, *element, u"ID", 0)) : 0u;
    auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByID(id));
    if (!mode) {
        mode = dynamic_cast<THWPartMode*>(FPartModes.Insert(Bo_ns::END));
        if (!mode)
            return nullptr;
        (void)mode->SetID(id, 0);
        (void)mode->SetPropValue(u"Name", Platform::UString(DefaultModeName));
        (void)mode->SetPropValue(u"BitFilter", 0xFFFFFFFFu);
    }
    // Without an element there is nothing to read, so an existing mode stays as it is and a new
    // one keeps the defaults set above.
    if (!element)
        return mode;
    const Platform::UString name = GetXMLTextAttribute(this, *element, u"NAME");
    (void)mode->SetPropValue(u"Name", name);
    std::vector<std::int32_t> values;
    (void)GetXMLValueListAttribute(this, *element, u"ACTIVEFCTBLOCKS", values, u',');
    (void)mode->SetPropValue(u"ActiveFctBlockBits", FctBlockBitsOf(values));
    // The database serves only to take the messages. A mode with no active block or a zero filter
    // is reported but kept, and without a database it passes silently.
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (mode->GetActiveFctBlockBits() == 0 && database)
        database->AddImportMessage(
            Platform::Format(u"Part %s Mode %s has no Function Block enabled!", GetName(), name),
            *element);
    // Emptied so that the block list read above cannot be taken for a filter. If the list is still
    // empty after the read, the filter becomes all ones and masks out no block; only a list that
    // maps to no bits ends in the zero that is reported below.
    values.clear();
    (void)GetXMLValueListAttribute(this, *element, u"FILTER", values, u',');
    (void)mode->SetPropValue(u"BitFilter", values.empty() ? 0xFFFFFFFFu : FctBlockBitsOf(values));
    if (mode->GetBitFilter() == 0 && database)
        database->AddImportMessage(
            Platform::Format(u"Part %s Mode %s BitFilter is Zero!", GetName(), name), *element);
    (void)mode->SetPropValue(
        u"Condition", Platform::UpperCase(GetXMLTextAttribute(this, *element, u"CONDITION")));
    return mode;
}

// Creates no object: the strip values are stored on this part and the part itself is returned.
// FStripCount is later the divisor of the element counts in ComputeMetaCounts.
THWPartInfo* THWPartInfo::AddConfig(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddConfig");
    FStripCount = static_cast<std::uint32_t>(GetXMLIntAttribute(this, element, u"strips", 1));
    FStripWidth = static_cast<std::uint32_t>(GetXMLIntAttribute(this, element, u"stripwidth", 399));
    return this;
}

// Must run after the Add calls, and after the part types used as sub parts have been imported,
// since the checks and counts look those types up and read their blocks. No step hands a result to
// the next, so a finding in one check does not keep the later steps from running.
void THWPartInfo::FinishImport()
{
    CheckModes();
    ValidateSubParts();
    ValidateAutoConnects();
    CheckSignalLists();
    // A sub-part type computed for a part before it is not computed again.
    if (!FMetaCountsDone)
        ComputeMetaCounts();
    AddConfigRules();
    PoolViews();
}

void THWPartInfo::AddConfigRules()
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddConfigRules");
}

// The checks work on the finished objects, where no XML element is at hand, so an empty node goes
// with the message. Without a database the text is dropped.
void THWPartInfo::ReportFinding(const Platform::UString& text)
{
    if (Bo_ns::IHWInfoDB* database = GetHWInfoDB())
        database->AddImportMessage(text, Platform::Xml::TXmlNode());
}

// Null covers several cases alike: a root that is no THWInfoRoot, an unknown id, and an entry that
// is no THWPartInfo. Callers turn it into a finding that names the type id. The const_cast is
// there only to reach GetDSRoot.
THWPartInfo* THWPartInfo::FindPartType(std::uint32_t typeID) const
{
    auto* dataSet = dynamic_cast<THWInfoRoot*>(const_cast<THWPartInfo*>(this)->GetDSRoot());
    return dataSet ? dynamic_cast<THWPartInfo*>(dataSet->GetParts().GetByID(typeID)) : nullptr;
}

// Works in two passes. The first gathers in used the bits of the active blocks over the modes and
// reports bits that have no block; the second reports blocks whose bit no mode has set. With modes
// of 0x3 and 0x4, used becomes 0x7 and a block with id 3 counts as unused. A missing default mode
// ends the check before either pass.
void THWPartInfo::CheckModes()
{
    if (!FPartModes.GetByID(FDefaultMode)) {
        ReportFinding(Platform::Format(
            u"XML Import error: Part %s : specified DefaultMode(%u) does not exist", GetName(),
            FDefaultMode));
        return;
    }
    std::uint32_t used = 0;
    for (std::uint32_t m = 0; m < FPartModes.Size(); ++m) {
        auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByIndex(m));
        if (!mode)
            continue;
        const std::uint32_t bits = mode->GetActiveFctBlockBits();
        for (std::uint32_t n = 0; n < 32; ++n) {
            if ((bits & (1u << n)) == 0)
                continue;
            used |= 1u << n;
            if (!GetFctBlock(n))
                ReportFinding(Platform::Format(u"XML Import Error: Part \"%s\" Mode \"%s\" refers "
                                               u"to non-existing Function Block with ID=%d!\n",
                                               GetName(), mode->GetName(), n));
        }
    }
    for (std::uint32_t b = 0; b < FFctBlocks.Size(); ++b) {
        Bo_ns::IBlockObject* block = FFctBlocks.GetByIndex(b);
        if (!block || Selects(used, block->GetID()))
            continue;
        // An unused block is reported once for each mode whose BitFilter still lets it through, so
        // three such modes give the same text three times. Clearing the block's bit in the filters
        // marks the exclusion as intended and silences the message.
        for (std::uint32_t m = 0; m < FPartModes.Size(); ++m) {
            auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByIndex(m));
            if (mode && Selects(mode->GetBitFilter(), block->GetID()))
                ReportFinding(Platform::Format(
                    u"XML Import Warning: Part \"%s\" FunctionBlock with ID=%d is not used in any "
                    u"PartMode or Option OR excluded using partMode <BitFilter>!\n",
                    GetName(), block->GetID()));
        }
    }
}

// Counts twice, because the limit can be broken by combination alone: two blocks with two
// different signal lists each pass the first loop, but a mode that activates both reaches four and
// is reported by the second.
void THWPartInfo::CheckSignalLists()
{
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
        // The mask holds just this block's bit, so a block with id 3 is asked for with mask 8.
        if (database->ListSignals(this, 1u << (block->GetID() % 32), signals, AnyDirection) > 2)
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

// Each id keeps only its low 16 bits. Unit 3 with port 12 gives 0x0003000C, and the low half gives
// the port back for the messages. Unit 0 with port 0 gives 0, which ValidateSubParts takes as an
// end that is not set.
TPortIdent PortIdent(std::uint32_t unit, std::uint32_t port)
{
    return ((unit & 0xFFFF) << 16) | (port & 0xFFFF);
}

// Only presence matters here, so the entry found is dropped. The cast is needed because list ids
// are signed while the properties hold unsigned ones.
bool Lists(const Bo_ns::TObjectsList& list, std::uint32_t id)
{
    Bo_ns::TListObject entry;
    return list.FindById(static_cast<std::int32_t>(id), entry);
}

// Goes through the IHWInfo interface to the object behind it. The result can be null, so a caller
// must test it before reading properties.
THWInfo* ElementOf(const Bo_ns::TListObject& entry)
{
    Bo_ns::IHWInfo* info = entry.GetObject<Bo_ns::IHWInfo>();
    return info ? info->GetHWInfoObject() : nullptr;
}

// The connections of one sub part or component, as its properties give them.
struct TCombiPorts
{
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
    // The numbers behind the two names are filled in by farEnd, in a fixed order:
    // UndefinedOtherType takes the type id, the other unit and the sub part, while the other three
    // take the bad id and the sub part. A changed text must keep its placeholders in that order.
    const char16_t* UnknownOther;
    const char16_t* UndefinedOtherType;
    const char16_t* UnknownOtherPort;
    const char16_t* UnknownPartPort;
};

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

// Indexed by the position in the idents array of ValidateSubParts: own port, its far end, own port
// B, its far end. Reordering one without the other would blame the wrong attribute.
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

// Three key term lists that ValidateSubParts loads once for the part and shares among its modes.
// Without a database they stay empty, and then Requires is false for any interface.
struct THWPartInfo::TAutoConnectRules
{
    Bo_ns::TObjectsList Types{u"HWPI_VLDSP_IFTPS", nullptr};
    Bo_ns::TObjectsList ExemptIDs{u"HWPI_VLDSP_IFEXCLD", nullptr};
    Bo_ns::TObjectsList ExemptParts{u"HWPI_VLDSP_EXCLDPARTS", nullptr};

    // Whether the (type id, mode id) pair is exempt from required auto-connections.
    bool Exempts(std::uint32_t typeID, std::uint32_t modeID) const
    {
        // A term carries the part type as its id and the mode as its data, so one term exempts a
        // single mode of a single type: id 40 with data 2 covers mode 2 of type 40 and leaves mode
        // 3 of that type under the rule.
        for (const Bo_ns::TListObject& term : ExemptParts)
            if (static_cast<std::uint32_t>(term.GetID()) == typeID
                && static_cast<std::uint32_t>(term.GetData()) == modeID)
                return true;
        return false;
    }

    // Whether an interface of the type and id must have an auto-connection.
    bool Requires(const Platform::UString& interfaceType, std::uint32_t interfaceID) const
    {
        // The captions of the terms carry this prefix, so an interface type MIDI matches the term
        // HWDBVALID.MIDI, in any letter case. An interface id listed in ExemptIDs overrides a
        // matching type.
        const Platform::UString name = Platform::UString(u"HWDBVALID.") + interfaceType;
        const bool typed = std::any_of(Types.begin(), Types.end(), [&](const auto& term) {
            return Platform::CompareTextIgnoreCase(name, term.GetCaption()) == 0;
        });
        return typed && !Lists(ExemptIDs, interfaceID);
    }
};

// The rules are loaded before the loop because they depend on the data set and not on the mode.
// The first mode with a finding ends the loop, so a part gives at most one finding here and its
// later modes stay unchecked until that one is solved.
void THWPartInfo::ValidateSubParts()
{
    TAutoConnectRules rules;
    if (Bo_ns::IHWInfoDB* database = GetHWInfoDB()) {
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

// Runs in two stages. The first checks sub parts and components and gathers the ports they
// connect; the second checks the part's interfaces, their mapped ports and their auto-connections.
// The order is needed because a mapped port can only be tested for collision once the connections
// are complete. Returns false at the first finding, and true without any check when there is no
// database.
bool THWPartInfo::ValidateSubParts(THWPartMode& mode, const TAutoConnectRules& rules)
{
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (!database)
        return true;
    const Platform::UString partName = GetName();
    const Platform::UString modeName = mode.GetName();
    const std::uint32_t bits = mode.GetActiveFctBlockBits();
    // Every finding names the part and the mode first, and ends the validation.
    const auto fail = [&](const char16_t* format, auto... values) {
        // The result is a constant false, so a check can report and leave in one return statement.
        // The part and mode names fill the first two placeholders, and the caller's values must
        // match the rest in number and order.
        ReportFinding(Platform::Format(format, partName, modeName, values...));
        return false;
    };
    // Another type's interfaces are asked for with that type's own default mode bits, not with the
    // bits of the mode under validation.
    const auto listInterfaces = [database](THWPartInfo& type, Bo_ns::TObjectsList& list) {
        (void)database->ListInterfaces(&type, type.GetDefaultFctBlockBits(), list, nullptr);
    };
    // Lives for one mode only: the same port may be connected in two modes, but not twice within
    // one.
    std::set<TPortIdent> connected;
    std::uint32_t validSubParts = 0;
    std::uint32_t validMapPorts = 0;
    Bo_ns::TObjectsList interfaces(u"HWPI_VLDSP_IFS", nullptr);
    (void)GetUniqueElemsList(THWFctBlock::InterfaceKind, bits, &interfaces);
    Bo_ns::TObjectsList checked(u"HWPI_VLDSP_ASUBPTS", nullptr);
    Bo_ns::TObjectsList subParts(u"HWPI_VLDSP_SUBPTS", nullptr);
    Bo_ns::TObjectsList ports(u"HWPI_VLDSP_SPIFS", nullptr);
    Bo_ns::TObjectsList otherPorts(u"HWPI_VLDSP_RSPIFS", nullptr);
    // Both kinds share one id space but are processed apart: subParts holds the current kind, in
    // which far ends are looked up, while checked gathers the kinds already done.
    for (const std::uint32_t kind : {THWFctBlock::SubPartKind, THWFctBlock::ComponentKind}) {
        (void)GetUniqueElemsList(kind, bits, &subParts);
        for (const Bo_ns::TListObject& entry : subParts) {
            THWInfo* subPart = ElementOf(entry);
            if (!subPart)
                continue;
            const auto s = static_cast<std::uint32_t>(entry.GetID());
            // The query has already dropped repeated ids within a kind, so this catches an id used
            // by both kinds, such as a component 4 beside a sub part 4.
            if (Lists(checked, s))
                return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" "
                            u"subpart/componentID(%d) is not unique!",
                            s);
            const std::uint32_t typeID = FixedUInt(*subPart, u"TypeID");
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
                // Unit 0 stands for the part itself, so the port must be one of this mode's own
                // interfaces. A sub part that gives a PortID but leaves Unit2ID and Port2ID at 0
                // ends here, and is refused unless the mode has an interface with id 0.
                if (unit == 0) {
                    if (!Lists(interfaces, port))
                        return fail(texts.UnknownPartPort, port, s);
                    ident = PortIdent(0, port);
                    return true;
                }
                Bo_ns::TListObject sibling;
                if (!subParts.FindById(static_cast<std::int32_t>(unit), sibling))
                    return fail(texts.UnknownOther, unit, s);
                THWInfo* siblingPart = ElementOf(sibling);
                // A sibling entry without an object takes type id 0 and then goes through the same
                // lookup and message as any other type id.
                const std::uint32_t siblingType =
                    siblingPart ? FixedUInt(*siblingPart, u"TypeID") : 0;
                THWPartInfo* otherType = FindPartType(siblingType);
                if (!otherType)
                    return fail(texts.UndefinedOtherType, siblingType, unit, s);
                // Needs a list of its own: ports still holds this sub part's interfaces, and the
                // PortIDB test reads them after the call for the A end has returned.
                listInterfaces(*otherType, otherPorts);
                if (!Lists(otherPorts, port))
                    return fail(texts.UnknownOtherPort, port, s);
                ident = PortIdent(unit, port);
                return true;
            };
            // A, B, C and D: this sub part's ports and their far ends.
            TPortIdent idents[4] = {0, 0, 0, 0};
            // PortID is the gate for the rest: far-end or B values without it are refused below,
            // and B values are refused in the same way without PortIDB. For sub part 3 with PortID
            // 2, Unit2ID 5 and Port2ID 1, the first two idents become 0x00030002 and 0x00050001.
            if (combi.PortID != 0) {
                listInterfaces(*type, ports);
                if (!Lists(ports, combi.PortID))
                    return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced an "
                                u"unknown interface-id(%d) attributevalue, of subpart with id=%d!",
                                combi.PortID, s);
                idents[0] = PortIdent(s, combi.PortID);
                if (!farEnd(combi.Unit2ID, combi.Port2ID, ConnectTextsA, idents[1]))
                    return false;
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
                // The array starts at zero, so ends that were not given are skipped and do not
                // collide with each other.
                if (idents[i] == 0)
                    continue;
                // A link is stated from one side only. If sub part 3 connects its port 2 to port 1
                // of sub part 5, and sub part 5 states the same link back, its own port 0x00050001
                // is already in the set and the insert fails.
                if (!connected.insert(idents[i]).second)
                    return fail(DoubleConnectTexts[i], idents[i] & 0xFFFF, s);
            }
            ++validSubParts;
        }
        // After both rounds checked holds sub parts and components together. The interface stage
        // resolves its units against it, so a mapping may point at either kind.
        for (const Bo_ns::TListObject& entry : subParts)
            checked.Add(entry);
    }
    for (const Bo_ns::TListObject& entry : interfaces) {
        auto* port = dynamic_cast<THWInterface*>(entry.GetObject<Bo_ns::IHWInfo>());
        if (!port)
            continue;
        const auto i = static_cast<std::uint32_t>(entry.GetID());
        const std::uint32_t mapUnit = port->GetMapUnit();
        const std::uint32_t mapPort = port->GetMapPort();
        // Three cases: a nonzero unit maps the interface to a port of that sub part or component,
        // a zero unit with a nonzero port maps it to another interface of this part, and two zeros
        // mean no mapping, which is neither checked nor counted.
        if (mapUnit != 0) {
            Bo_ns::TListObject target;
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
            // The list is free for reuse here, since the sub part stage that needed its old
            // content is over.
            listInterfaces(*type, ports);
            if (!Lists(ports, mapPort))
                return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has referenced an "
                            u"unknown mapport-interface-id(%d) to subpart-id(%d), for interface "
                            u"with id=%d!",
                            mapPort, mapUnit, i);
            // The same ident form as in the connections makes the two comparable: a mapping to
            // port 1 of unit 5 collides with any connection that has entered 0x00050001.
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
            if (connected.count(PortIdent(0, mapPort)) != 0)
                return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" detected collision of "
                            u"mapport-definition(.%d) with a subpart-connect definition !",
                            mapPort);
            ++validMapPorts;
        }
        // Tested after the mapping checks, so an exempt type and mode pair still has its mapped
        // ports validated and skips only the auto-connection rule.
        if (rules.Exempts(FTypeID, mode.GetID()))
            continue;
        const Platform::UString interfaceType = port->GetTypeName(this, nullptr);
        if (!rules.Requires(interfaceType, i))
            continue;
        // Created anew for each interface because this GetUniqueElems overload appends and returns
        // the total size: entries left from an earlier interface would hide a missing connection.
        // The key is the interface id as decimal text, so interface 12 is looked up under "12".
        Bo_ns::TObjectsList connects(u"HWPI_VLDSP_ACS", nullptr);
        if (GetUniqueElems(THWFctBlock::AutoConnectKind, Platform::Format(u"%d", i), bits, connects)
            == 0)
            return fail(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has interface-id(%d) "
                        u"without an assigned autoconnection, but the if-type(%s) do requires "
                        u"an autocon.!",
                        i, interfaceType);
    }
    // Reached only when the mode gave no finding. The counts tell how many sub parts and
    // components passed and how many interfaces have a mapped port.
    Qxminfo_ns::LogMessage(
        Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelAll,
        u"Validate result, part/mode(%s/%s) - valid subparts(%u) - valid mapports(%u)", partName,
        modeName, validSubParts, validMapPorts);
    return true;
}

// Stops at the first mode with a finding, as the sub part validation does, so one faulty part does
// not flood the import messages.
void THWPartInfo::ValidateAutoConnects()
{
    for (std::uint32_t m = 0; m < FPartModes.Size(); ++m)
        if (auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByIndex(m)))
            if (!ValidateAutoConnects(*mode))
                return;
}

// Checks both ends of the auto-connections: the keyword of a relation must be a number that names
// a master interface of this mode, and the terms filed under that keyword must name interfaces of
// the mode as well. Entries that are not relations are passed over.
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
        if (!relation)
            continue;
        Platform::UString keyword;
        (void)relation->GetKeyword(keyword);
        std::int32_t master = 0;
        // Here the keyword gave no number, so the message shows its text; the later findings can
        // show ids.
        if (!relation->GetKeywordValue(master)) {
            ReportFinding(Platform::Format(u"XML Import Warning: Part/mode \"%s\"/\"%s\" invalid "
                                           u"value of \"master\" interface-id(%s) used for an "
                                           u"autoconnection.!",
                                           partName, modeName, keyword));
            return false;
        }
        if (!Lists(interfaces, static_cast<std::uint32_t>(master))) {
            ReportFinding(Platform::Format(u"XML Import Warning: Part/mode \"%s\"/\"%s\" has no "
                                           u"\"master\" interface-id(%d) used for an "
                                           u"autoconnection.!",
                                           partName, modeName, master));
            return false;
        }
        // Local to the loop, because the keyword query appends: terms of an earlier relation would
        // otherwise be checked again under this one.
        Bo_ns::TObjectsList terms(u"HWPI_VLDACN_PTS", nullptr);
        (void)GetUniqueElems(THWFctBlock::AutoConnectKind, keyword, bits, terms);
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

// The set is shared by the whole recursion and starts empty, so this form begins a new chain of
// part types.
void THWPartInfo::ComputeMetaCounts()
{
    std::set<const THWPartInfo*> computing;
    ComputeMetaCounts(computing);
}

// Depth first: the part's own elements plus the finished counts of its sub parts' types. The set
// holds the types on the current path, and each leaves it when done. Two sub parts of one type are
// therefore both counted, while a type that contains itself, directly or through others, is
// reported and adds nothing.
void THWPartInfo::ComputeMetaCounts(std::set<const THWPartInfo*>& computing)
{
    computing.insert(this);
    // All blocks take part whatever the modes say, so the counts and offsets do not depend on the
    // active mode.
    constexpr std::uint32_t AllBlocks = 0xFFFFFFFF;
    Bo_ns::TObjectsList subParts(u"HWPI_CRTMD_SUBPTS", nullptr);
    (void)GetUniqueElemsList(THWFctBlock::SubPartKind, AllBlocks, &subParts);
    // This sum counts raw collection sizes, repeated ids included, and only decides whether the
    // warning about mixing sub parts and elements is due. The counts proper come from the queries
    // below.
    std::uint32_t elements = 0;
    for (auto it = FFctBlocks.Begin(); it != FFctBlocks.End(); ++it)
        if (auto* block = dynamic_cast<THWFctBlock*>(*it))
            elements +=
                block->GetKeys().Size() + block->GetDisplays().Size() + block->GetEncoders().Size();
    if (subParts.Count() != 0 && elements != 0)
        ReportFinding(Platform::Format(
            u"XML Import warning: Module %s has subunits AND elements defined!", GetName()));
    // A null list asks for the number alone, so no element list is built or cached. The kinds 5, 6
    // and 7 stand for keys, displays and encoders in the order of the three results.
    std::uint32_t keys = GetUniqueElemsList(5, AllBlocks, nullptr);
    std::uint32_t displays = GetUniqueElemsList(6, AllBlocks, nullptr);
    std::uint32_t encoders = GetUniqueElemsList(7, AllBlocks, nullptr);
    // The running sums are stored as a sub part's offsets before its own counts are added, which
    // makes an offset the position of its first element. With 4 own keys and two sub parts whose
    // types count 8 keys each, the KeyOffset values are 4 and 12 and the sum ends at 20. List
    // order thus decides the numbering.
    for (const Bo_ns::TListObject& entry : subParts) {
        THWInfo* subPart = ElementOf(entry);
        if (!subPart)
            continue;
        const std::uint32_t typeID = FixedUInt(*subPart, u"TypeID");
        if (typeID == 0)
            continue;
        THWPartInfo* type = FindPartType(typeID);
        if (!type) {
            ReportFinding(Platform::Format(u"XML Import error: Sub part type unknown: %d", typeID));
            continue;
        }
        (void)subPart->SetPropValue(u"KeyOffset", keys);
        (void)subPart->SetPropValue(u"DisplayOffset", displays);
        (void)subPart->SetPropValue(u"EncoderOffset", encoders);
        // Following a cycle would never end; the sub part closing it counts nothing.
        if (computing.count(type) != 0) {
            ReportFinding(Platform::Format(u"XML Import error: Part %s: sub part type %d forms a "
                                           u"cycle",
                                           GetName(), typeID));
            continue;
        }
        // Computes a type on demand, whatever its place in the data set. The flag keeps a type
        // used by many parts from being walked again.
        if (!type->FMetaCountsDone)
            type->ComputeMetaCounts(computing);
        keys += type->FMetaKeyCount;
        displays += type->FMetaDisplayCount;
        encoders += type->FMetaEncCount;
    }
    // The counts are per strip: a part without strips would divide by zero.
    if (FStripCount == 0) {
        ReportFinding(
            Platform::Format(u"XML Import warning: Part %s: StripCount 0 taken as 1", GetName()));
        FStripCount = 1;
    }
    // Integer division drops a remainder: 24 keys on 8 strips give 3, while 20 keys on 3 strips
    // give 6. A part that uses this type as a sub part adds these divided counts, not the raw
    // sums.
    FMetaKeyCount = keys / FStripCount;
    FMetaDisplayCount = displays / FStripCount;
    FMetaEncCount = encoders / FStripCount;
    computing.erase(this);
    FMetaCountsDone = true;
}

void THWPartInfo::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        // This object lives to the end of the inner braces, so it is gone before the collections
        // are handled. The values include the derived counts and FMaxDataDWords, while
        // FMetaCountsDone is not among them.
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"TypeID", FTypeID);
        (void)filter->DoIO(u"Name", static_cast<Bo_ns::IBlockValue&>(FName), nullptr);
        if (Bo_ns::IQXMProperty* description = FindProperty(u"Description", false))
            (void)filter->DoIOProperty(*description);
        (void)filter->DoIO(u"Class", FClass);
        (void)filter->DoIO(u"StripCount", FStripCount);
        (void)filter->DoIO(u"StripWidth", FStripWidth);
        (void)filter->DoIO(u"MetaKeyCount", FMetaKeyCount);
        (void)filter->DoIO(u"MetaDisplayCount", FMetaDisplayCount);
        (void)filter->DoIO(u"MetaEncCount", FMetaEncCount);
        (void)filter->DoIO(u"MaxDataDWords", FMaxDataDWords);
        (void)filter->DoIO(u"DefaultMode", FDefaultMode);
        (void)filter->DoIO(u"DefaultLabel", static_cast<Bo_ns::IBlockValue&>(FDefaultLabel),
                           nullptr);
    }
    // The views come before the function blocks in every stream.
    DoIONamedMembers(filter, {
                                 {u"&Views", &FViews, 3},
                                 {u"&FctBlocks", &FFctBlocks, 5},
                                 {u"&Properties", &FProperties, 4},
                                 {u"&PartModes", &FPartModes, 6},
                                 {u"&Patches", &FPatches, 7},
                             });
}

// Compares the full id, unlike the masks, which see it modulo 32: asking for 1 does not return a
// block with id 33.
THWFctBlock* THWPartInfo::GetFctBlock(std::uint32_t id) const
{
    return dynamic_cast<THWFctBlock*>(FFctBlocks.FindIf(
        [id](Bo_ns::IBlockObject* block) { return block && block->GetID() == id; }));
}

// Only block 0 is created on demand, as the home of elements declared directly on the part. Any
// other unknown id gives null, so a wrong id does not bring a block into being.
THWFctBlock* THWPartInfo::GetDefaultFctBlock(std::uint32_t id)
{
    if (THWFctBlock* block = GetFctBlock(id))
        return block;
    if (id != 0)
        return nullptr;
    auto* block = dynamic_cast<THWFctBlock*>(FFctBlocks.Insert(Bo_ns::END));
    if (!block)
        return nullptr;
    (void)block->SetID(0, 0);
    block->SetName(DefaultModeName);
    return block;
}

// Finds or creates by ID, and a missing ID means 0. Such an element takes over the block that
// GetDefaultFctBlock may have made earlier, keeps the elements in it and replaces its name.
THWFctBlock* THWPartInfo::AddPartFctBlock(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddPartFctBlock");
    const auto id = static_cast<std::uint32_t>(GetXMLIntAttribute(this, element, u"ID", 0));
    THWFctBlock* block = GetFctBlock(id);
    if (!block) {
        block = dynamic_cast<THWFctBlock*>(FFctBlocks.Insert(Bo_ns::END));
        if (!block)
            return nullptr;
        (void)block->SetID(id, 0);
    }
    block->SetName(GetXMLTextAttribute(this, element, u"NAME"));
    return block;
}

// Adds a new view on each call, without looking for one that has the same ID. Missing attributes
// give defaults or messages, and the view is kept in either case.
THWPartView* THWPartInfo::AddView(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddView");
    auto* view = dynamic_cast<THWPartView*>(FViews.Insert(Bo_ns::END));
    if (!view)
        return nullptr;
    THWPartView& v = *view;
    const auto id =
        static_cast<std::uint32_t>(GetXMLIntAttribute(&v, element, u"ID", NotGivenAttributeValue));
    (void)v.SetID(id, 0);
    // The presence of the attribute decides, not its text: the default name is used only when NAME
    // is absent.
    const Platform::UString name = element.Attribute(u"NAME")
                                       ? GetXMLTextAttribute(&v, element, u"NAME")
                                       : Platform::UString(THWPartView::DefaultViewName);
    (void)v.SetPropValue(u"Name", name);
    (void)v.SetPropValue(u"Options", static_cast<std::uint32_t>(GetXMLIntAttribute(
                                         &v, element, u"Options", 0, u"PartViewOption")));
    // Scale is given in percent and stored as a factor: 50 becomes 0.5, and an absent attribute
    // becomes 1.
    const std::int32_t scale = GetXMLIntAttribute(&v, element, u"Scale", 100, u"PartViewOption");
    (void)v.SetPropertyValue(u"Scale", Bo_ns::TQXMPropertyData(static_cast<float>(scale * 0.01)));
    (void)v.SetPropValue(u"RemoteElemType",
                         static_cast<std::uint32_t>(GetXMLIntAttribute(
                             &v, element, u"remoteElemType", 0, u"RemoteControl")));
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    std::vector<std::int32_t> box;
    // The test also guards the two index accesses. Width and height are the first two values and
    // further ones are ignored; with fewer than two, neither property is written.
    if (GetXMLValueListAttribute(&v, element, u"boundingbox", box, u';') >= 2) {
        (void)v.SetPropValue(u"BBoxWidth", static_cast<std::uint32_t>(box[0]));
        (void)v.SetPropValue(u"BBoxHeight", static_cast<std::uint32_t>(box[1]));
    } else if (database) {
        database->AddImportMessage(
            Platform::Format(u"%s View %s: BoundingBox: missing parameter", GetName(), name),
            element);
    }
    // The default of the read above doubles as the mark for a missing ID. The view still carries
    // that value as its id, so it stays in the collection and only the message tells.
    if (id == static_cast<std::uint32_t>(NotGivenAttributeValue) && database)
        database->AddImportMessage(u"View " + name + u" has no ID", element);
    return view;
}

void THWPartInfo::PoolViews()
{
    for (std::uint32_t i = 0; i < FViews.Size(); ++i)
        if (auto* view = dynamic_cast<THWPartView*>(FViews.GetByIndex(i)))
            view->PoolPaintCmds();
}

// Differs from AddComponent and AddRelatedPart only in the collection it passes. The default block
// is created if needed, so the sub part belongs to block 0 and is visible to queries whose mask
// has bit 0 set.
THWPartCombi* THWPartInfo::AddSubPart(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddSubPart");
    THWFctBlock* block = GetDefaultFctBlock(0);
    return block ? block->AddPartCombi(element, block->GetSubParts()) : nullptr;
}

THWPartCombi* THWPartInfo::AddComponent(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddComponent");
    THWFctBlock* block = GetDefaultFctBlock(0);
    return block ? block->AddPartCombi(element, block->GetComponents()) : nullptr;
}

THWPartCombi* THWPartInfo::AddRelatedPart(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddRelatedPart");
    THWFctBlock* block = GetDefaultFctBlock(0);
    return block ? block->AddPartCombi(element, block->GetRelatedParts()) : nullptr;
}

// The forwarding operations: the default block's operation of the same name, with the
// part's own trace scope where it has one.
#define QXM_HWPART_FORWARD(Result, Operation, Scoped)                                              \
    Result THWPartInfo::Operation(const Platform::Xml::TXmlNode& element)                          \
    {                                                                                              \
        std::unique_ptr<Qxminfo_ns::TFunctionProf> profile;                                        \
        if (Scoped)                                                                                \
            profile = std::make_unique<Qxminfo_ns::TFunctionProf>(u"THWPartInfo::" #Operation);    \
        THWFctBlock* block = GetDefaultFctBlock(0);                                                \
        return block ? block->Operation(element) : nullptr;                                        \
    }

// The last argument decides whether a trace scope is opened. The macro keeps it in a unique_ptr
// that outlives the forwarded call, so the time spent in the block counts towards the scope.
QXM_HWPART_FORWARD(THWKeyInfo*, AddKey, true)
QXM_HWPART_FORWARD(THWDisplay*, AddDisplay, true)
QXM_HWPART_FORWARD(THWEncoder*, AddEncoder, true)
QXM_HWPART_FORWARD(THWInterface*, AddInterface, true)
QXM_HWPART_FORWARD(THWResource*, AddRule, true)
QXM_HWPART_FORWARD(THWResource*, AddConst, false)
QXM_HWPART_FORWARD(THWResource*, AddResource, false)
QXM_HWPART_FORWARD(THWSignal*, AddSignal, true)
QXM_HWPART_FORWARD(THWLogic*, AddLogic, false)
QXM_HWPART_FORWARD(THWRouting*, AddRouting, false)
QXM_HWPART_FORWARD(THWChangeMessage*, AddMessage, false)

#undef QXM_HWPART_FORWARD

void THWPartInfo::AddAutoConnect(const Platform::Xml::TXmlNode& element)
{
    // Written out by hand, as AddKeyValue is, because there is no result to pass on, while the
    // macro returns a pointer or null.
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddAutoConnect");
    if (THWFctBlock* block = GetDefaultFctBlock(0))
        block->AddAutoConnect(element);
}

void THWPartInfo::AddKeyValue(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddKeyValue");
    if (THWFctBlock* block = GetDefaultFctBlock(0))
        block->AddKeyValue(element);
}

// Takes no lock itself. The caller must hold this object's lock, and keep it while reading the
// list behind the returned pointer.
const Bo_ns::TObjectsList* THWPartInfo::FindCached(const TElemQuery& query) const
{
    const auto cached = FElemCache.find(query);
    return cached == FElemCache.end() ? nullptr : cached->second.get();
}

// The index operator creates an empty slot for a new query, so a null entry shows that this call
// is the first to fill it. Otherwise the stored list stays and the offered one is destroyed. The
// caller holds the lock and passes a non-null list, which is what makes the result non-null.
const Bo_ns::TObjectsList* THWPartInfo::InsertCached(const TElemQuery& query,
                                                     std::unique_ptr<Bo_ns::TObjectsList> list,
                                                     bool& inserted)
{
    auto& entry = FElemCache[query];
    inserted = !entry;
    if (inserted)
        entry = std::move(list);
    return entry.get();
}

std::size_t THWPartInfo::GetElemCacheSize()
{
    // Needed even for reading the size, since another thread may be inserting at the same moment.
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    return FElemCache.size();
}

// Collects the elements of one kind from the selected blocks in block order. With wantList the
// list is taken from the cache or built and stored there; without it only count is set and result
// stays untouched. Each path returns true, so an empty outcome shows only in count.
bool THWPartInfo::GetUniqueElems(std::uint32_t kind,
                                 std::uint32_t mask,
                                 Bo_ns::TObjectsList& result,
                                 bool wantList,
                                 std::uint32_t& count)
{
    // The last two fields mark a query without a keyword. The keyword overload sets them to true
    // and the hash, so that its term lists are filed apart from the element lists of the same kind
    // and mask.
    const TElemQuery query{kind, mask, false, 0};
    {
        const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
        if (const Bo_ns::TObjectsList* cached = FindCached(query)) {
            if (wantList)
                result.Assign(*cached);
            count = cached->Count();
            return true;
        }
    }
    // The walk runs without the lock; of two threads that both walk, the first insert wins.
    ++FElemWalks;
    auto list = std::make_unique<Bo_ns::TObjectsList>(u"HWPI_GTUEMS", nullptr);
    // Decides which elements are new and also gives the count when no list is built.
    std::set<std::uint32_t> seen;
    for (std::uint32_t b = 0; b < FFctBlocks.Size(); ++b) {
        auto* block = dynamic_cast<THWFctBlock*>(FFctBlocks.GetByIndex(b));
        if (!block || !Selects(mask, block->GetID()))
            continue;
        THWDBObjectVector* elements = block->GetElements(kind);
        if (!elements)
            continue;
        for (std::uint32_t i = 0; i < elements->Size(); ++i) {
            auto* element = dynamic_cast<THWInfo*>(elements->GetByIndex(i));
            if (!element)
                continue;
            const std::uint32_t id = element->GetID();
            // The first element with an id wins. With ids 1 and 2 in block 0 and ids 2 and 3 in
            // block 1, mask 0x3 gives 1, 2 and 3, where 2 is the element from block 0. The later
            // one is left out, and logged only when a list is wanted.
            if (seen.insert(id).second) {
                if (wantList)
                    list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(element),
                                                 static_cast<std::int32_t>(id), u"", 0));
            } else if (wantList) {
                Qxminfo_ns::LogMessage(
                    Qxminfo_ns::LogHwdbDetail | Qxminfo_ns::LogLevelWarning,
                    u"%s Part %s FctBlock %u Element %s.%u not in result vector because ID is "
                    u"not unique!",
                    Platform::UString(GetUniqueElemsScope), GetName(), block->GetID(),
                    Platform::UString(elements->GetElemName()), id);
            }
        }
    }
    // Must leave before the insert: the list is still empty here, and caching it would make later
    // list queries for this kind and mask find no elements.
    if (!wantList) {
        count = static_cast<std::uint32_t>(seen.size());
        Qxminfo_ns::LogMessage(
            Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
            u"%s Part %s from data-vector(%u) size(%u) NOT cached for queryid(0x%016Lx)",
            Platform::UString(GetUniqueElemsScope), GetName(), kind, count, QueryID(kind, mask));
        return true;
    }
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    bool inserted = false;
    const Bo_ns::TObjectsList* cached = InsertCached(query, std::move(list), inserted);
    // Another thread stored its list between the two locked sections. That one is used, and the
    // log line records the double walk.
    if (!inserted)
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogHwdbDetail | Qxminfo_ns::LogLevelWarning,
                               u"%s Part %s from data-vector(%u) still cached for "
                               u"queryid(0x%016Lx)",
                               Platform::UString(GetUniqueElemsScope), GetName(), kind,
                               QueryID(kind, mask));
    // Copies from the cache entry, because the local list has been moved from. The lock is still
    // held, as the entry is shared.
    result.Assign(*cached);
    count = result.Count();
    return true;
}

// Passing null asks for the count alone; the local list is then only there to bind the reference
// parameter.
std::uint32_t
THWPartInfo::GetUniqueElemsList(std::uint32_t kind, std::uint32_t mask, Bo_ns::TObjectsList* list)
{
    Bo_ns::TObjectsList unused;
    std::uint32_t count = 0;
    (void)GetUniqueElems(kind, mask, list ? *list : unused, list != nullptr, count);
    return count;
}

// A miss is answered through the list form of the query, which walks the blocks once and leaves
// the list in the cache, so the next lookup with the same kind and mask is a plain search. False
// means that no element has the id.
bool THWPartInfo::GetUniqueElement(std::uint32_t kind,
                                   std::uint32_t mask,
                                   std::uint32_t id,
                                   Bo_ns::TListObject& entry)
{
    // Held throughout: the nested query takes the same recursive lock.
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (const Bo_ns::TObjectsList* cached = FindCached({kind, mask, false, 0}))
        return cached->FindById(static_cast<std::int32_t>(id), entry);
    Bo_ns::TObjectsList list(u"HWPI_GTUEM", nullptr);
    (void)GetUniqueElemsList(kind, mask, &list);
    return list.FindById(static_cast<std::int32_t>(id), entry);
}

// Appends the terms filed under the key to the caller's list and returns its total size, including
// what was there before. A caller that wants only this key's count must pass an empty list. Blocks
// whose collection of this kind is not a THWRelations add nothing.
std::uint32_t THWPartInfo::GetUniqueElems(std::uint32_t kind,
                                          Platform::UStringView key,
                                          std::uint32_t mask,
                                          Bo_ns::TObjectsList& list)
{
    if (key.empty())
        return list.Count();
    // Upper-casing first makes the lookup independent of ASCII letter case: "main" and "MAIN" give
    // the same hash. From here on the hash stands for the key, both in the cache query and in
    // GetTerms.
    const std::uint32_t hash = HashText(Platform::UpperCaseAscii(key));
    const TElemQuery query{kind, mask, true, hash};
    // Adds the terms one by one, since Assign would replace what the caller already has.
    const auto append = [&list](const Bo_ns::TObjectsList& terms) {
        for (const Bo_ns::TListObject& term : terms)
            list.Add(term);
        return list.Count();
    };
    {
        const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
        if (const Bo_ns::TObjectsList* cached = FindCached(query))
            return append(*cached);
    }
    ++FElemWalks;
    auto terms = std::make_unique<Bo_ns::TObjectsList>();
    for (std::uint32_t b = 0; b < FFctBlocks.Size(); ++b) {
        auto* block = dynamic_cast<THWFctBlock*>(FFctBlocks.GetByIndex(b));
        if (!block || !Selects(mask, block->GetID()))
            continue;
        if (auto* relations = dynamic_cast<THWRelations*>(block->GetElements(kind)))
            (void)relations->GetTerms(hash, terms.get());
    }
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    bool inserted = false;
    // Whichever list ended up in the cache serves as the result, so the inserted flag is not read.
    // The copy is made while the lock is still held.
    return append(*InsertCached(query, std::move(terms), inserted));
}

// The first selected block with a defined value wins, so block order decides when a name occurs
// twice. The name is upper-cased once, ahead of the loop, and a block without a value passes the
// search on to the next.
Bo_ns::THWConstValue THWPartInfo::GetConst(Platform::UStringView name, std::uint32_t mask)
{
    const Platform::UString upper = Platform::UpperCase(name);
    for (std::uint32_t b = 0; b < FFctBlocks.Size(); ++b) {
        auto* block = dynamic_cast<THWFctBlock*>(FFctBlocks.GetByIndex(b));
        if (!block || !Selects(mask, block->GetID()))
            continue;
        const Bo_ns::THWConstValue value = block->GetConstByName(upper);
        if (value.IsDefined())
            return value;
    }
    return Bo_ns::THWConstValue::NotFound();
}

// Searches the blocks of the default mode and returns the bare value, so a missing constant cannot
// be told from one that equals the value of the not-found record. A caller that needs the
// difference has to use GetConst.
std::int32_t THWPartInfo::GetConstValue(Platform::UStringView name)
{
    return GetConst(name, GetDefaultFctBlockBits()).Value;
}

// Null stands for a port that the masked blocks do not have, and for an entry that is no
// THWInterface.
IHWInterface* THWPartInfo::GetInterface(std::uint32_t port, std::uint32_t mask)
{
    Bo_ns::TListObject entry;
    if (!GetUniqueElement(THWFctBlock::InterfaceKind, mask, port, entry))
        return nullptr;
    return dynamic_cast<THWInterface*>(entry.GetObject<Bo_ns::IHWInfo>());
}

// Blocks with ids 0, 2 and 33 give 1, 4 and 2, together 7. A part without blocks gives 0, which
// selects nothing.
std::uint32_t THWPartInfo::GetAllFctBlockBits()
{
    std::uint32_t bits = 0;
    for (std::uint32_t b = 0; b < FFctBlocks.Size(); ++b)
        if (Bo_ns::IBlockObject* block = FFctBlocks.GetByIndex(b))
            bits |= 1u << (block->GetID() % 32);
    return bits;
}

// An empty default label falls back to the part's name.
Platform::UString THWPartInfo::GetLabel() const
{
    return FDefaultLabel.GetText().empty() ? FName.GetText() : FDefaultLabel.GetText();
}

// A null id, an unknown mode and a mode without an alternative text all fall through to the part's
// own Description.
Platform::UString THWPartInfo::GetDescription(const std::uint32_t* modeID)
{
    if (modeID) {
        if (auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByID(*modeID))) {
            Platform::UString text;
            if (mode->GetAltDescription(text))
                return text;
        }
    }
    return GetPropertyTextOf(u"Description");
}

// Without the default mode the result is 1, the bit of block 0, which is where elements declared
// directly on the part are stored.
std::uint32_t THWPartInfo::GetDefaultFctBlockBits() const
{
    const auto* mode = dynamic_cast<const THWPartMode*>(FPartModes.GetByID(FDefaultMode));
    return mode ? mode->GetActiveFctBlockBits() : 1u;
}

// The first mode that accepts the bits is returned, so the order of the modes matters when several
// match.
IHWPartMode* THWPartInfo::FindModeByFctBlockBits(std::uint32_t bits)
{
    for (std::uint32_t m = 0; m < FPartModes.Size(); ++m) {
        auto* mode = dynamic_cast<THWPartMode*>(FPartModes.GetByIndex(m));
        if (mode && mode->MatchesFctBlockBits(bits))
            return mode;
    }
    return nullptr;
}

Bo_ns::IHWInfo* THWPartInfo::GetView(std::uint32_t id)
{
    return dynamic_cast<Bo_ns::IHWInfo*>(FViews.GetByID(id));
}

// True as soon as one interface of the default mode has a type from the key term list, compared
// without regard to letter case. Without a database or without terms the answer is false, and the
// interface query is not run.
bool THWPartInfo::HasNoInsertConnectInterface()
{
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (!database)
        return false;
    Bo_ns::TObjectsList types;
    if (database->GetKeyTerms(u"No_InsertConnect_IntfTypes", types, GetDSRoot()) == 0)
        return false;
    Bo_ns::TObjectsList interfaces(u"HWPI_ISRTUNT_IFS", nullptr);
    (void)GetUniqueElemsList(THWFctBlock::InterfaceKind, GetDefaultFctBlockBits(), &interfaces);
    for (const Bo_ns::TListObject& entry : interfaces) {
        auto* interfaceInfo = dynamic_cast<THWInterface*>(entry.GetObject<Bo_ns::IHWInfo>());
        if (!interfaceInfo)
            continue;
        const Platform::UString type = interfaceInfo->GetPropertyText(u"IFType", nullptr, u"");
        for (const Bo_ns::TListObject& term : types)
            if (Platform::CompareTextIgnoreCase(type, term.GetCaption()) == 0)
                return true;
    }
    return false;
}

std::uint32_t THWPartInfo::ListInterfacesOfType(Platform::UStringView pattern,
                                                Bo_ns::TObjectsList& list)
{
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (!database) {
        // Cleared so that the list agrees with the returned 0 and keeps no entries of an earlier
        // call.
        list.Clear();
        return 0;
    }
    return database->ListInterfacesOfType(this, GetDefaultFctBlockBits(), pattern, list);
}

void THWPartInfo::CheckFieldValue(const Platform::Xml::TXmlNode& element,
                                  const Platform::UString& propText,
                                  const char16_t* attribute,
                                  std::int32_t value)
{
    // The cast lets one comparison catch negative values too: -1 becomes 4294967295 and lies far
    // above the limit. This method only reports; AddProperty has stored the value before the call.
    if (static_cast<std::uint32_t>(value) <= THWProperty::FieldMax)
        return;
    if (Bo_ns::IHWInfoDB* database = GetHWInfoDB())
        database->AddImportMessage(
            Platform::Format(u"%s Property %s: %s value %d does not fit its 5-bit field", GetName(),
                             propText, Platform::UString(attribute), value),
            element);
}

// The id is the position in the collection, so the third property gets id 2. The numbers and texts
// are stored first, then the part's data word count is raised to cover the property, and its
// nested blocks are read last.
THWProperty* THWPartInfo::AddProperty(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartInfo::AddProperty");
    auto* property = dynamic_cast<THWProperty*>(FProperties.Insert(Bo_ns::END));
    if (!property)
        return nullptr;
    (void)property->SetID(FProperties.Size() - 1, 0);
    // The integer attributes, each stored as its field takes it.
    struct TNumber
    {
        const char16_t* Attribute;
        const char16_t* Property;
        const char16_t* Group;
        // False only for PropDefault, which the range check at the end skips.
        bool Packed;
        std::int32_t Value = 0;
    };
    TNumber numbers[] = {
        {u"type", u"Type", u"PropertyControlType", true},
        {u"PropDefault", u"PropDefault", u"", false},
        {u"DWIndex", u"DWIndex", u"", true},
        {u"BitOfs", u"BitOfs", u"", true},
        {u"BitSize", u"BitSize", u"", true},
    };
    for (TNumber& number : numbers) {
        // The number as read stays in the table because the property may hold a shortened form of
        // it; the check later compares this one with the field limit.
        number.Value = GetXMLIntAttribute(this, element, number.Attribute, 0, number.Group);
        (void)property->SetPropValue(number.Property, static_cast<std::uint32_t>(number.Value));
    }
    // Read back from the property instead of the table, so the word count follows what the field
    // really holds. A BitSize of 8 gives 8 / 32 + 1 = 1 word.
    const auto bitSize = property->GetPropValue<unsigned int>(u"BitSize", false);
    (void)property->SetPropValue(u"DWCount", bitSize / 32 + 1);
    const struct
    {
        const char16_t* Attribute;
        const char16_t* Property;
    } texts[] = {
        {u"Datasource", u"DataSource"}, {u"name", u"PropText"},     {u"Group", u"GroupName"},
        {u"Groupname", u"GroupText"},   {u"linkca", u"LinkCaName"},
    };
    for (const auto& text : texts)
        (void)property->SetPropValue(text.Property,
                                     GetXMLTextAttribute(this, element, text.Attribute));
    // A cut value would silently move the setting to another word or bit.
    const Platform::UString propText = property->GetName();
    for (const TNumber& number : numbers)
        if (number.Packed)
            CheckFieldValue(element, propText, number.Attribute, number.Value);
    // Index plus count is the number of words needed from word 0 on: DWIndex 2 with DWCount 1
    // needs 3. The part keeps the largest such number over its properties.
    const std::uint32_t lastWord = property->GetPropValue<unsigned int>(u"DWIndex", false)
                                   + property->GetPropValue<unsigned int>(u"DWCount", false);
    FMaxDataDWords = std::max(FMaxDataDWords, lastWord);
    if (FMaxDataDWords > MaxDataDWordsLimit) {
        // Only the part's total is cut, while the property keeps its own index: DWIndex 20 with
        // one word asks for 21, the part records 16 and the message names the property.
        FMaxDataDWords = MaxDataDWordsLimit;
        if (Bo_ns::IHWInfoDB* database = GetHWInfoDB())
            database->AddImportMessage(
                Platform::Format(u"%s Property %s: DWORD count is limited to %d", GetName(),
                                 propText, static_cast<int>(MaxDataDWordsLimit)),
                element);
    }
    property->ImportBlocks(element);
    return property;
}

// Each element adds a patch. A missing ID is stored as the not-given value without a message,
// unlike in AddView, and the content is read after the id is set.
THWPatch* THWPartInfo::AddPatch(const Platform::Xml::TXmlNode& element)
{
    auto* patch = dynamic_cast<THWPatch*>(FPatches.Insert(Bo_ns::END));
    if (!patch)
        return nullptr;
    (void)patch->SetID(static_cast<std::uint32_t>(
                           GetXMLIntAttribute(this, element, u"ID", NotGivenAttributeValue)),
                       0);
    patch->ImportPatch(element);
    return patch;
}

}  // namespace Hwinfo_ns
