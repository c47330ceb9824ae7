/*
 * Builds output functions and their conditions straight in the data model of the fixture's device,
 * and hands out controllers that edit that same model, so a test can act through a controller and
 * check the vectors underneath. The usual order is data first with AddFct, then MakeList on top of
 * it, and MakeConditions last because it needs a list to follow. Helpers that return references
 * throw when the model gives no usable object, so a broken setup ends the test at once.
 */
#include "OutputFctsFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/SwitchInsert.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Logic/Ctrloutputfctconds.h>
#include <QXMQVLogic/Logic/Ctrloutputfcts.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Messages/MessageTable.h>

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>

namespace Testing {

OutputFctsFixture::OutputFctsFixture()
    : Formatter({})
{
    (void)Qvlogic_ns::RegisterQVLogicMessages();
    (void)Qxminfo_ns::InfoFormatter->RegisterMessages(
        Qvd_ns::QVProjectMessages, static_cast<int>(std::size(Qvd_ns::QVProjectMessages)));
    // Clipboard is declared before Owner and so is destroyed after it, which keeps this pointer
    // valid for as long as Owner exists.
    Owner.Clipboard = &Clipboard;
}

OutputFctsFixture::~OutputFctsFixture()
{
    // Runs while all members and the base fixture are still alive, so copied content goes before
    // anything it might refer to.
    Clipboard.Clear();
}

Qvd_ns::IQVObjectVec& OutputFctsFixture::Functions()
{
    Qvd_ns::IQVObjectVec* functions = Device->GetAudio()->GetOutputFcts();
    if (!functions)
        throw std::runtime_error("no output functions");
    return *functions;
}

Qvd_ns::TOutputFct& OutputFctsFixture::AddFct(const char16_t* label, std::uint32_t conditions)
{
    Bo_ns::TBOBaseVector* vector = Functions().AsVector();
    // The cast gives null both for a failed insert and for an element of another type, so the one
    // check below covers both.
    auto* function = dynamic_cast<Qvd_ns::TOutputFct*>(vector->Insert(Bo_ns::END));
    if (!function)
        throw std::runtime_error("no output function");
    vector->RecalcIDs(0);
    (void)function->SetLabel(label);
    // A new function may come with its default condition: the count is made exact.
    function->GetConditions()->Clear();
    // Counts up from the emptied vector: 2 adds two conditions, 0 leaves none. AddCondition throws
    // when an insert fails, so the loop cannot spin without progress.
    while (function->GetConditions()->Size() < conditions)
        (void)AddCondition(*function);
    return *function;
}

Qvd_ns::TOFCondition& OutputFctsFixture::ConditionOf(Qvd_ns::TOutputFct& function,
                                                     std::uint32_t index)
{
    auto* condition =
        dynamic_cast<Qvd_ns::TOFCondition*>(function.GetConditions()->GetByIndex(index));
    if (!condition)
        throw std::runtime_error("no condition at the index");
    return *condition;
}

Qvd_ns::TOFCondition& OutputFctsFixture::AddCondition(Qvd_ns::TOutputFct& function)
{
    auto* condition =
        dynamic_cast<Qvd_ns::TOFCondition*>(function.GetConditions()->Insert(Bo_ns::END));
    if (!condition)
        throw std::runtime_error("no condition");
    function.GetConditions()->RecalcIDs(0);
    return *condition;
}

// Each call puts one more switchable insert into the device, so a test that needs the same signal
// twice has to keep the returned address.
std::uint32_t OutputFctsFixture::StereoSignal()
{
    Bo_ns::IBlockObject* element =
        Device->GetAudio()->GetSwitchInserts()->AsVector()->Insert(Bo_ns::END);
    auto* insert = dynamic_cast<Qvd_ns::TSwitchInsert*>(element);
    if (!insert)
        throw std::runtime_error("no switchable insert");
    (void)element->SetID(1, 0);
    return insert->GetProvider(0)->GetDataAddr();
}

std::unique_ptr<Qvlogic_ns::TEditControllerOutputFct> OutputFctsFixture::MakeList()
{
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    auto controller = std::make_unique<Qvlogic_ns::TEditControllerOutputFct>(&Owner, &init);
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    // The context is the live vector of the device, not a copy: what the list adds shows up in
    // Functions(), and the tests rely on that.
    controller->SetContext(Functions().AsVector(), true, nullptr);
    return controller;
}

std::unique_ptr<Qvlogic_ns::TEditControllerOutputFctConds>
OutputFctsFixture::MakeConditions(Qvlogic_ns::TEditControllerOutputFct& list)
{
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    auto controller = std::make_unique<Qvlogic_ns::TEditControllerOutputFctConds>(&Owner, &init);
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    // No context is set here, unlike in MakeList; the controller is given the list instead.
    controller->SetECSelect(&list);
    return controller;
}

bool OutputFctsFixture::Enabled(Qxm_ctrls::TQXMEditControllerBase& controller, std::uint32_t action)
{
    Qxm_ctrls::TQXMEditControllerAction id = action;
    return controller.IsActionEnabled(id, nullptr);
}

// Row and column count from 0. The row is first turned into its element, because the text is
// looked up by element and not by row number.
std::string OutputFctsFixture::Text(Qxm_ctrls::TQXMEditControllerBase& controller,
                                    std::int32_t row,
                                    std::int32_t column)
{
    std::int32_t index = 0;
    return Platform::UStringToUtf8(
        controller.GetElementText(controller.GetElementObject(nullptr, row), column, index));
}

// Rows add up after the clearing: {0, 1} leaves both selected, and an empty list leaves nothing
// selected. A refused row throws, so no test goes on with a partial selection.
void OutputFctsFixture::SelectOnly(Qxm_ctrls::TQXMEditControllerBase& controller,
                                   std::initializer_list<std::int32_t> rows)
{
    (void)controller.ClearSelection(true);
    for (const std::int32_t row : rows) {
        if (!controller.SelectIndex(row))
            throw std::runtime_error("no row " + std::to_string(row));
    }
}

// Keeps the order of the requests, so back() is the latest message. The result is a snapshot and
// has to be fetched again after a further action.
std::vector<std::uint32_t> OutputFctsFixture::ShownIds() const
{
    std::vector<std::uint32_t> ids;
    for (const auto& request : Presenter.Requests())
        ids.push_back(request.Id);
    return ids;
}

}  // namespace Testing
