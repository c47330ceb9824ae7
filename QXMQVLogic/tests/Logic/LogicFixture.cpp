/*
 * Builds real logic functions, sources and controllers on a device, so that tests act on live
 * objects. The helpers reach the container through Logic(), where a null device means the
 * fixture's own. A setup step that fails throws, so a test stops there instead of going on with a
 * null pointer. Both controllers are made on the shared Owner, whose clipboard the constructor
 * sets, so it is in place before a controller exists. A source controller needs a list controller
 * first, because it takes the list as its master.
 */
#include "LogicFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Logic/Ctrllogicfct.h>
#include <QXMQVLogic/Logic/Ctrllogicfctsources.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Messages/MessageTable.h>

#include <iterator>
#include <stdexcept>
#include <string>

namespace Testing {

// Formatter is constructed before the body runs, so it exists when the two message tables are
// registered.
TLogicFixture::TLogicFixture()
    : Formatter({})
{
    (void)Qvlogic_ns::RegisterQVLogicMessages();
    (void)Qxminfo_ns::InfoFormatter->RegisterMessages(
        Qvd_ns::QVProjectMessages, static_cast<int>(std::size(Qvd_ns::QVProjectMessages)));
    Owner.Clipboard = &Clipboard;
}

// The body runs while the members and the base fixture still exist, so clipboard entries and
// address ranges go before the objects they were made with.
TLogicFixture::~TLogicFixture()
{
    Clipboard.Clear();
    FTakenRanges.clear();
}

Qvd_ns::ILogic& TLogicFixture::Logic(Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::ILogic* logic = (device ? device : Device)->GetLogic();
    if (!logic)
        throw std::runtime_error("no logic container");
    return *logic;
}

Qvd_ns::TLogicFct& TLogicFixture::AddFct(std::initializer_list<std::uint32_t> sources,
                                         Qvd_ns::IBaseDevice* device)
{
    auto* function =
        dynamic_cast<Qvd_ns::TLogicFct*>(Logic(device).GetLogicFcts()->Insert(Bo_ns::END));
    if (!function)
        throw std::runtime_error("no logic function");
    // Numbered from 1 as the list numbers them, so each function's objects have a UID of
    // their own for the undo to find.
    (void)function->SetID(Logic(device).GetLogicFcts()->Size(), 0);
    for (const std::uint32_t value : sources) {
        // Sources are appended one by one, so they keep the order of the argument list. An empty
        // list gives a function without sources.
        auto* source = dynamic_cast<Qvd_ns::TLogicID*>(function->Sources().InsertNew(Bo_ns::END));
        if (!source)
            throw std::runtime_error("no source");
        source->ReInit(value);
    }
    return *function;
}

std::uint32_t
TLogicFixture::SystemLogic(std::uint32_t offset, std::uint32_t flank, Qvd_ns::IBaseDevice* device)
{
    auto* logic = dynamic_cast<Qvd_ns::TLogic*>(&Logic(device));
    if (!logic)
        throw std::runtime_error("no logic container");
    // The offset counts from the first id of the system range. The flank goes into the bits from
    // FlankShift upwards, so the sum must leave those bits clear; flank 0 returns the plain id.
    return (logic->GetSystemFctsRange().GetLogicID() + offset)
           | (flank << Qvd_ns::TLogicID::FlankShift);
}

std::unique_ptr<Qvlogic_ns::TEditControllerLogicFct>
TLogicFixture::MakeList(Qvd_ns::IBaseDevice* device)
{
    // With an init record the controller takes the container's clipboard.
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    auto controller = std::make_unique<Qvlogic_ns::TEditControllerLogicFct>(&Owner, &init);
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    // The context is the vector of functions, not the logic container that owns it.
    auto* vector = dynamic_cast<Bo_ns::IBlockObject*>(Logic(device).GetLogicFcts());
    controller->SetContext(vector, true, nullptr);
    return controller;
}

std::unique_ptr<Qvlogic_ns::TEditControllerLogicFctSrc>
TLogicFixture::MakeSources(Qvlogic_ns::TEditControllerLogicFct& list)
{
    const Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogic init(Platform::Ui::TControlHandle(), nullptr);
    auto controller = std::make_unique<Qvlogic_ns::TEditControllerLogicFctSrc>(&Owner, &init);
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    // The source controller gets no context of its own here; it follows the list. Callers declare
    // the list first, so it is destroyed after the controller that points to it.
    controller->SetECSelect(&list);
    return controller;
}

void TLogicFixture::ExhaustLogicAddresses(Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::IQVObject* logic = Logic(device).AsQVO();
    Qvd_ns::IAllocProvider* addresses = logic->GetAllocProvider();
    while (addresses->CanAllocateLogicRanges(1, 1)) {
        // Blocks of 256 are taken while one fits, then single addresses, which keeps the number of
        // ranges small. With 258 left and a block still fitting, that is three ranges rather than
        // 258.
        const std::uint16_t size = addresses->CanAllocateLogicRanges(256, 1) ? 256 : 1;
        FTakenRanges.push_back(std::make_unique<Qvd_ns::TLogicProviderID>(
            logic, Qvd_ns::TLogicFct::LogicKind, size, false, addresses));
        // Ends the loop with an error if new ranges do not use up the addresses, as it would
        // otherwise never finish.
        if (FTakenRanges.size() > 10000)
            throw std::runtime_error("the addresses do not run out");
    }
}

void TLogicFixture::SelectOnly(Qxm_ctrls::TQXMEditControllerBase& controller,
                               std::initializer_list<std::int32_t> indices)
{
    (void)controller.ClearSelection(true);
    // The old selection is already cleared, so the rows do not add to it; without indices nothing
    // stays selected. A row that cannot be selected is an error, since the test would go on with
    // the wrong selection.
    for (const std::int32_t index : indices) {
        if (!controller.SelectIndex(index))
            throw std::runtime_error("no row " + std::to_string(index));
    }
}

// Keeps the order in which the messages were requested, repeats included, so a test can also
// notice a message shown twice.
std::vector<std::uint32_t> TLogicFixture::ShownIds() const
{
    std::vector<std::uint32_t> ids;
    for (const auto& request : Presenter.Requests())
        ids.push_back(request.Id);
    return ids;
}

std::vector<std::uint32_t> TLogicFixture::Values(Qvd_ns::TLogicFct& function)
{
    std::vector<std::uint32_t> values;
    Bo_ns::IBVBaseVector* sources = function.GetSources();
    for (std::uint32_t index = 0; index < sources->Size(); ++index)
        values.push_back(sources->GetUInt(index));
    return values;
}

}  // namespace Testing
