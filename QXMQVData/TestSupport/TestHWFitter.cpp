/*
 * Puts a scripted fitter in place of the registered hardware fitter, so that a test decides the
 * outcome of a fitting run. TTestFitterClass makes a script current and registers the factory;
 * each fitter created after that takes the current script, records its input there and answers
 * from it. Destroying the TTestFitterClass object brings the table's registration back. The script
 * has to outlive that object.
 */
#include "TestHWFitter.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>

#include <cassert>

namespace Testing {

namespace {

// The factory's parameters have no room for a script, so it reaches the fitter's constructor
// through this pointer, which is set only while a TTestFitterClass lives.
TTestFitting* CurrentScript = nullptr;

std::unique_ptr<Bo_ns::IQXMClass> CreateTestFitter(Bo_ns::IBlockObject* parent,
                                                   Bo_ns::TQXMClassInfo** /*info*/)
{
    auto fitter = std::make_unique<TTestHWFitter>(parent);
    fitter->GetClassInfo()->SetClassID(&Hwinfo_ns::ClassID_THWFitter);
    return fitter;
}

}  // namespace

void TTestFitting::SetLinkAmount(std::uint32_t unit,
                                 std::uint32_t port,
                                 std::uint32_t otherUnit,
                                 std::uint32_t otherPort,
                                 Platform::UStringView resource,
                                 std::int32_t value,
                                 Bo_ns::TResourceKind kind)
{
    // The amount is stored for both ends of the link, so either end finds it: linking unit 1 port
    // 2 to unit 3 port 4 fills both keys. A later call for the same end and resource overwrites
    // it.
    const Bo_ns::TResourceValue amount{value, kind};
    Amounts[{unit, port, Platform::UString(resource)}] = amount;
    Amounts[{otherUnit, otherPort, Platform::UString(resource)}] = amount;
}

TTestHWFitter::TTestHWFitter(Bo_ns::IBlockObject* parent)
    : THWFitter(parent)
    , FScript(CurrentScript)
{
    assert(FScript);
    ++FScript->Alive;
    // A new fitter starts with empty input records, whereas Runs is kept and so collects the runs
    // of successive fitters.
    FScript->Parts.clear();
    FScript->Connections.clear();
    FScript->Ignored.clear();
}

// The pointers are compared before the script is touched, so a fitter that outlives its
// TTestFitterClass leaves the count alone.
TTestHWFitter::~TTestHWFitter()
{
    // The database may outlive the test that scripted its fitters.
    if (FScript == CurrentScript)
        --FScript->Alive;
}

void TTestHWFitter::AddPart(Bo_ns::IHWConfigPart* part)
{
    FScript->Parts.push_back(part);
}

void TTestHWFitter::AddConnection(const Hwinfo_ns::THWConfigConnect* connect)
{
    // The connection is copied, unlike the parts, which are kept as pointers.
    if (connect)
        FScript->Connections.push_back(*connect);
}

void TTestHWFitter::SetIgnoredResources(const Bo_ns::TObjectsList* resources)
{
    FScript->Ignored.clear();
    if (!resources)
        return;
    for (const Bo_ns::TListObject& entry : *resources)
        FScript->Ignored.push_back(entry.GetCaption());
}

std::int32_t TTestHWFitter::DoFit(bool scenarios)
{
    // The run is recorded before OnRun is called and Result is read after it, so the callback sees
    // its own run and can still set the answer.
    FScript->Runs.push_back(scenarios ? 1 : 0);
    if (FScript->OnRun)
        FScript->OnRun();
    return FScript->Result;
}

void TTestHWFitter::GetResultList(Bo_ns::TObjectsList& list)
{
    for (const Platform::UString& text : FScript->Messages)
        list.Add(Bo_ns::TListObject(text));
}

Bo_ns::TResourceValue TTestHWFitter::GetInterfaceCapacity(std::int32_t partID,
                                                          std::int32_t interfaceNumber,
                                                          Platform::UStringView name)
{
    // The key has the form SetLinkAmount stores; an amount that was not scripted reads as 0 of
    // kind rkNone.
    const auto found = FScript->Amounts.find({static_cast<std::uint32_t>(partID),
                                              static_cast<std::uint32_t>(interfaceNumber),
                                              Platform::UString(name)});
    return found == FScript->Amounts.end() ? Bo_ns::TResourceValue{0, Bo_ns::TResourceKind::rkNone}
                                           : found->second;
}

Bo_ns::TResourceValue
TTestHWFitter::GetPartValue(std::int32_t partID, Platform::UStringView name, std::int32_t /*flags*/)
{
    const auto found =
        FScript->Infos.find({static_cast<std::uint32_t>(partID), Platform::UString(name)});
    return found == FScript->Infos.end() ? Bo_ns::TResourceValue{0, Bo_ns::TResourceKind::rkNone}
                                         : found->second;
}

TTestFitterClass::TTestFitterClass(TTestFitting& script)
{
    // Only one script can be current, so two TTestFitterClass objects must not overlap.
    assert(!CurrentScript);
    CurrentScript = &script;
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    (void)broker.UnregisterClass(&Hwinfo_ns::ClassID_THWFitter);
    broker.RegisterClass(&Hwinfo_ns::ClassID_THWFitter, &CreateTestFitter, "Hwinfo_ns::THWFitter");
}

TTestFitterClass::~TTestFitterClass()
{
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    (void)broker.UnregisterClass(&Hwinfo_ns::ClassID_THWFitter);
    // The regular factory and name are taken from the class table, so the constructor need not
    // save the entry it removed.
    for (const Hwinfo_ns::THWInfoClass& entry : Hwinfo_ns::HWInfoClasses()) {
        if (entry.ClassID == &Hwinfo_ns::ClassID_THWFitter)
            broker.RegisterClass(entry.ClassID, entry.Create, entry.Name);
    }
    CurrentScript = nullptr;
}

}  // namespace Testing
