/*
 * Feeds the messages view from two sources: results that AddResult appends to the project's result
 * list, and devices whose Fitting messages a test fills in. The constructor hooks the fixture's
 * Extra and Devices into the project, so both must be in place before MakeMessages puts a
 * controller on it. The time zone is process-wide state, which the constructor saves and the
 * destructor restores for the tests that follow.
 */
#include "MessagesFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Results/ResultInfos.h>

#include <cstdlib>
#include <ctime>

namespace Testing {

void TFittedDevice::GetHWFittingMessageText(Bo_ns::TObjectsList* messages)
{
    // Starting from an empty list keeps a repeated query from adding the same messages twice.
    messages->Clear();
    for (const TMessage& message : Fitting)
        messages->Add(
            message.Element
                ? Bo_ns::TListObject(message.Element, message.Value, message.Text, message.Code)
                : Bo_ns::TListObject(message.Value, message.Text, message.Code));
}

TPaneMessages::TPaneMessages()
    : TEditControllerMessages(nullptr, nullptr)
{
    FEnabledActions.Include(Qxm_ctrls::ecaMultiSelect);
}

MessagesFixture::MessagesFixture()
{
    // The time texts are local: the zone is fixed, whatever the machine's.
    if (const char* zone = std::getenv("TZ")) {
        // A flag is kept beside the text because TZ may be set but empty, which must be restored
        // as such and not unset. The text is copied, since the pointer from getenv may not survive
        // the setenv below.
        FHadZone = true;
        FSavedZone = zone;
    }
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Project.ExtraData = &Extra;
    Project.AllDevices = &Devices;
}

MessagesFixture::~MessagesFixture()
{
    // Each device takes itself off Devices when it is destroyed, so the devices must go while that
    // listing still exists.
    OwnedDevices.clear();
    if (FHadZone)
        ::setenv("TZ", FSavedZone.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

Bo_ns::TQXMResultInfo& MessagesFixture::AddResult(Bo_ns::IBlockObject* object,
                                                  std::int32_t severity,
                                                  std::int32_t type,
                                                  const char16_t* property,
                                                  const char16_t* message)
{
    Bo_ns::TBOBaseVector* list = Extra.GetResultInfos()->GetObjectVector()->GetBaseVector();
    // Inserting at Size() appends. The ID is then the zero-based position, Size() - 1: the first
    // result gets 0, the second 1.
    auto* result = dynamic_cast<Bo_ns::TQXMResultInfo*>(list->Insert(list->Size()));
    EXPECT_NE(result, nullptr);
    (void)result->SetID(list->Size() - 1, 0);
    (void)result->SetResult(severity, message);
    (void)result->SetDataOpType(type);
    (void)result->SetPropertyName(property);
    result->GetTimeStamp() = Stamp;
    // With a null object the reference stays as the new result has it.
    if (object)
        result->GetReference()->SetObject(dynamic_cast<Bo_ns::IDataID*>(object));
    return *result;
}

std::unique_ptr<Qvlogic_ns::TEditControllerMessages> MessagesFixture::MakeMessages()
{
    std::unique_ptr<Qvlogic_ns::TEditControllerMessages> controller =
        std::make_unique<TPaneMessages>();
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller->SetContext(&Project, true, nullptr);
    return controller;
}

std::vector<std::string> MessagesFixture::Rows(Qvlogic_ns::TEditControllerMessages& controller)
{
    std::vector<std::string> rows;
    const std::int32_t count = controller.GetElementCount(nullptr, false, true);
    // No row is left out here, so a position in the result is also the index SelectRows takes.
    for (std::int32_t index = 0; index < count; ++index) {
        std::int32_t column = 0;
        rows.push_back(Platform::UStringToUtf8(
            controller.GetElementText(controller.GetElementObject(nullptr, index), 1, column)));
    }
    return rows;
}

void MessagesFixture::SelectRows(Qvlogic_ns::TEditControllerMessages& controller,
                                 const std::vector<std::int32_t>& indices)
{
    (void)controller.ClearSelection(false);
    Qxm_ctrls::TECIndexSet set;
    for (std::int32_t index : indices)
        set.insert(index);
    (void)controller.SelectIndices(set, true, false);
}

TFittedDevice& MessagesFixture::AddDevice()
{
    // Read before the device is added: the first one gets number 2, the second 3. The number also
    // serves as its ID.
    const auto number = static_cast<std::uint32_t>(OwnedDevices.size() + 2);
    OwnedDevices.push_back(std::make_unique<TFittedDevice>(number, &Project));
    TFittedDevice& device = *OwnedDevices.back();
    (void)device.SetID(number, 0);
    // A device enters the project's listing itself when it is made there.
    if (Devices.GetIndexOf(&device) < 0)
        (void)Devices.InsertElem(Devices.Size(), &device, false);
    return device;
}

std::uint32_t MessagesFixture::ResultCount()
{
    return Extra.GetResultInfos()->GetObjectVector()->GetBaseVector()->Size();
}

}  // namespace Testing
