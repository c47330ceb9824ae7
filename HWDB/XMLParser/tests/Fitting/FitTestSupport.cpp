/*
 * Builds small hardware databases, fake units and a table-driven fitter for the fitting tests, and
 * runs the fit loop over them. A test first adds parts, blocks, ports and resources to the data
 * set, then units whose type picks their part, then fit parts, and connections last, because a
 * connection finds its ends in the fitter's table that FitPart fills. Round resets and steps
 * everything until nothing changes, and CheckAll gathers the reports. The fixture's vectors own
 * the units, connections and fit parts, so references handed out stay valid while more are added.
 */
#include "FitTestSupport.h"

#include <HWDB/XMLParser/Fitting/HWConfigConnect.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Properties/StandardDescriptors.h>

#include <gtest/gtest.h>

namespace FitTesting {

using Bo_ns::TResourceValue;

// The tables start empty: until a test fills them nothing is ignored or traced, a category ranks
// -1, and no define or fit part is found.
TFakeFitter::TFakeFitter()
    : THWFitter(nullptr)
{}

bool TFakeFitter::IsResourceIgnored(std::uint32_t resourceID)
{
    return Ignored.contains(resourceID);
}

bool TFakeFitter::IsPartTraced(std::uint32_t partID)
{
    return Traced.contains(partID);
}

std::int32_t TFakeFitter::GetCategoryRank(std::int32_t category)
{
    // Looked up with find, since operator[] would enter a missing category with rank 0; -1 keeps
    // "not listed" apart from a listed rank 0.
    const auto found = Ranks.find(category);
    return found == Ranks.end() ? -1 : found->second;
}

TResourceValue TFakeFitter::GetDefine(std::uint32_t resourceID)
{
    const auto found = Defines.find(resourceID);
    return found == Defines.end() ? TResourceValue{} : found->second;
}

Hwinfo_ns::IHWFitPart* TFakeFitter::FindFitPart(Bo_ns::IHWConfigPart* part)
{
    // The key is the address of the unit's configuration part base. A unit without a fit part, or
    // a null part, gives null.
    const auto found = Parts.find(part);
    return found == Parts.end() ? nullptr : found->second;
}

namespace {

Bo_ns::TQXMPropertyInfoTypesEx* UnitProperties()
{
    // Static, because the pointer handed out must outlive the call; the units share this one
    // table.
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        Hwinfo_ns::FixedProperty(u"LOAD", Bo_ns::ttypInt32()),
    };
    return table;
}

}  // namespace

TFakeUnit::TFakeUnit(std::uint32_t id, std::uint32_t type, Platform::UStringView name)
    : THWInfo(nullptr, id)
    , Type(type)
    , Name(name)
{
    // The 1 is the number of entries in the table and must grow with it.
    AddProperties(UnitProperties(), 1, FixedGroupName);
}

Platform::UString TFakeUnit::GetInterfaceText(std::int32_t number)
{
    return Platform::Format(u"Port%d", number);
}

std::int32_t TFakeUnit::GetConst(Platform::UStringView /*name*/,
                                 Bo_ns::IQXMClass* /*object*/,
                                 std::uint32_t /*options*/)
{
    return 0;
}

// The prefix makes the two forms differ, "Left" against "short Left", so a text built from the
// wrong one fails its comparison.
Platform::UString TFakeUnit::GetUnitName(bool qualified) const
{
    return qualified ? Name : Platform::UString(u"short ") + Name;
}

Platform::UString TFakeUnit::GetPortLabel(std::uint32_t /*port*/)
{
    return {};
}

Platform::UString TFakeUnit::GetConnectedPortLabel(std::uint32_t /*port*/)
{
    return {};
}

std::int32_t TFakeUnit::GetTextValue(Platform::UStringView /*text*/)
{
    return 0;
}

Hwinfo_ns::IUnitPortManager* TFakeUnit::GetConnectedPortManager(std::uint32_t /*port*/)
{
    return nullptr;
}

std::uint32_t TFakeUnit::ListInterfacesOfType(Platform::UStringView /*pattern*/,
                                              Bo_ns::TObjectsList& /*list*/)
{
    return 0;
}

std::int32_t TFakeUnit::GetDeviceValue(Platform::UStringView /*name*/)
{
    return 0;
}

std::string Show(const TResourceValue& value)
{
    std::string text;
    // The sentinels are ordinary integers, so they are picked out before the number is printed.
    switch (value.Value) {
    case Bo_ns::VALUE_UNDEFINED:
        text = "UNDEF";
        break;
    case Bo_ns::VALUE_NOT_APPLICABLE:
        text = "NA";
        break;
    case Bo_ns::VALUE_EMPTY:
        text = "EMPTY";
        break;
    default:
        text = std::to_string(value.Value);
    }
    // Indexed by the kind's numeric value, so the names must keep the order of the enumerators: a
    // value of -6 with kind 1 reads "-6 sum".
    static const char* const kinds[] = {"none", "sum", "rule", "capacity", "define"};
    // As an unsigned index a negative kind would become huge, so the single bound below turns a
    // kind outside the table into "?".
    const auto kind = static_cast<std::size_t>(value.Kind);
    return text + " " + (kind < std::size(kinds) ? kinds[kind] : "?");
}

THWFitTest::THWFitTest(std::uint32_t sources)
    : Database(std::make_unique<Hwinfo_ns::THWInfoDBImpl>(sources, sources ? u"" : u"HWInfo.qhi"))
{
    // With sources DataSet stays null, so AddPart, which goes through it, is only for fixtures
    // built without sources.
    if (sources != 0)
        return;
    DataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
    Hwinfo_ns::THWInfoRootInfo info;
    // The same number is passed to SelectDataSet below; the two must agree for this data set to
    // become the active one.
    info.Version = 0x01020304;
    (void)DataSet->SetRootInfo(info);
    (void)Database->SelectDataSet(0x01020304);
}

// Members are destroyed in reverse order of declaration: fit parts, connections, units, then the
// fitter and the database.
THWFitTest::~THWFitTest() = default;

std::uint32_t THWFitTest::Id(Platform::UStringView name)
{
    return Database->GetStringHash(name);
}

Hwinfo_ns::THWPartInfo& THWFitTest::AddPart(std::uint32_t type, std::uint32_t unitClass)
{
    auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(DataSet->GetParts().Insert(Bo_ns::END));
    (void)part->SetID(type, 0);
    // The type is the link to a fake unit, which must be added with the same number to find this
    // definition.
    part->SetTypeID(type);
    part->SetClass(unitClass);
    part->SetName(u"Part");
    return *part;
}

Hwinfo_ns::THWFctBlock& THWFitTest::Block(Hwinfo_ns::THWPartInfo& part, std::uint32_t id)
{
    // A second call with the same id returns the existing block, so tests can add to it in several
    // steps.
    if (Hwinfo_ns::THWFctBlock* block = part.GetDefaultFctBlock(id))
        return *block;
    auto* block = dynamic_cast<Hwinfo_ns::THWFctBlock*>(part.GetFctBlocks().Insert(Bo_ns::END));
    (void)block->SetID(id, 0);
    return *block;
}

Hwinfo_ns::THWResource& THWFitTest::AddResource(Hwinfo_ns::THWDBObjectVector& vector,
                                                Platform::UStringView name,
                                                std::int32_t value,
                                                Platform::UStringView condition)
{
    // The id is the size after the insert, so resources count 1, 2, 3 in the order added, and two
    // of the same name stay separate entries.
    auto* resource = Bo_ns::CachedCast<Hwinfo_ns::THWResource>(vector.Insert(Bo_ns::END));
    (void)resource->SetID(vector.Size(), 0);
    (void)resource->SetPropValue(u"Name", Platform::UpperCase(name));
    (void)resource->SetPropValue(u"Value", value);
    (void)resource->SetPropValue(u"Condition", Platform::UString(condition));
    return *resource;
}

Hwinfo_ns::THWInterface&
THWFitTest::AddPort(Hwinfo_ns::THWFctBlock& block, std::uint32_t id, Platform::UStringView name)
{
    auto* port = dynamic_cast<Hwinfo_ns::THWInterface*>(block.GetInterfaces().Insert(Bo_ns::END));
    (void)port->SetID(id, 0);
    (void)port->SetPropValue(u"Name", Platform::UString(name));
    return *port;
}

TFakeUnit& THWFitTest::AddUnit(std::uint32_t id, std::uint32_t type, Platform::UStringView name)
{
    Units.push_back(std::make_unique<TFakeUnit>(id, type, name));
    return *Units.back();
}

Hwinfo_ns::THWFitPart& THWFitTest::FitPart(TFakeUnit& unit)
{
    Parts.push_back(std::make_unique<Hwinfo_ns::THWFitPart>(&Fitter));
    Hwinfo_ns::THWFitPart& part = *Parts.back();
    part.Assign(&unit);
    // Must happen before Connect, whose Init fails for a unit that is not in this table. The order
    // of FitPart calls is also the order in which Round steps the parts.
    Fitter.Parts[&unit] = &part;
    return part;
}

Hwinfo_ns::THWFitConnect& THWFitTest::Connect(TFakeUnit* a,
                                              std::uint32_t interfaceA,
                                              TFakeUnit* b,
                                              std::uint32_t interfaceB,
                                              bool* initialised)
{
    // Stored before Init runs, so a connection whose Init fails is still owned here and still
    // takes part in Round and CheckAll.
    Connections.push_back(std::make_unique<Hwinfo_ns::THWFitConnect>(&Fitter));
    Hwinfo_ns::THWFitConnect& connect = *Connections.back();
    const bool done = connect.Init(Hwinfo_ns::THWConfigConnect(a, b, interfaceA, interfaceB));
    if (initialised)
        *initialised = done;
    (void)connect.SetID(static_cast<std::uint32_t>(Connections.size()), 0);
    return connect;
}

std::int32_t THWFitTest::Round()
{
    for (const auto& connect : Connections)
        connect->Reset();
    for (const auto& part : Parts)
        part->Reset();
    // The last step, which changes nothing, is counted too: a fit that changes anything answers at
    // least 2. The limit of 50 ends a fit that never settles.
    for (std::int32_t steps = 1; steps <= 50; ++steps) {
        std::int32_t total = 0;
        for (const auto& part : Parts)
            total += part->Evaluate();
        if (total == 0)
            return steps;
    }
    // ADD_FAILURE lets the test run on; the 0 cannot be mistaken for a step count, which starts at
    // 1.
    ADD_FAILURE() << "the round does not end";
    return 0;
}

std::deque<Hwinfo_ns::TIOUnitFitResult> THWFitTest::CheckAll()
{
    // The checks append to this one queue, and the counts they return are dropped.
    std::deque<Hwinfo_ns::TIOUnitFitResult> results;
    for (const auto& part : Parts)
        (void)part->Check(false, results);
    for (const auto& connect : Connections)
        (void)connect->Check(results);
    return results;
}

}  // namespace FitTesting
