/*
 * Sets up a family device that lists the channels of its test units, and gives the tests its audio
 * system, its units and the labels of recorded undo steps. The device is placed in the fixture's
 * first project beside the ordinary one, so both share one undo manager. The references to the
 * device and its audio system are valid only as long as that project exists.
 */
#include "AudioOperationsFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Audio/FaderCh.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace Testing {

namespace {

constexpr std::uint32_t ListedOutputs = 0x80000000;
constexpr std::uint32_t ListedInputs = 0x40000000;
constexpr std::uint32_t ListedAudio = 0x1;

// The device is constructed here and handed to the list, because letting the list make its own
// element would not give this test class. Its parent is the list's block object, and the number is
// set once it is inserted.
TListingDevice& NewListingDevice(Qvd_ns::TQVProject& project, std::uint32_t number)
{
    auto& devices = dynamic_cast<Bo_ns::TBOBaseVector&>(*project.GetNetDevices());
    auto* device = new TListingDevice(devices.GetBlockObject());
    (void)devices.InsertElem(Bo_ns::END, device, false);
    (void)device->SetID(number, 0);
    return *device;
}

Qvd_ns::TAudio& AudioOf(Qvd_ns::IBaseDevice& device)
{
    auto* audio = dynamic_cast<Qvd_ns::TAudio*>(device.GetAudio());
    if (!audio)
        throw std::runtime_error("a family device without audio system");
    return *audio;
}

}  // namespace

TListingDevice::TListingDevice(Bo_ns::IBlockObject* parent)
    : TNetDevice(parent, 0)
{}

std::int32_t TListingDevice::ListPortSignals(const Qvd_ns::TUnitItemIdent& ident,
                                             std::uint32_t filter,
                                             Bo_ns::TObjectsList* list,
                                             bool /*flag*/)
{
    if ((filter & ListedAudio) == 0)
        return 0;
    std::int32_t count = 0;
    Qvd_ns::TQVObjectVec& units = GetIOUnits();
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        auto* unit = dynamic_cast<TTestUnit*>(units.GetByIndex(index));
        // Unit 0 in the ident stands for every unit; any other number must equal the unit's id.
        // Units of another class are passed over.
        if (!unit || (ident.Unit != 0 && unit->GetID() != ident.Unit))
            continue;
        for (const auto& channel : unit->IOChannels) {
            const bool listed =
                channel->IsOutput() ? (filter & ListedOutputs) != 0 : (filter & ListedInputs) != 0;
            if (!listed)
                continue;
            ++count;
            // The list is optional: without one the caller still gets the count.
            if (list)
                list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMClass*>(channel.get()),
                                             0x80000001, u"psfAudio/IQVChannel", 0));
        }
    }
    return count;
}

AudioOperationsFixture::AudioOperationsFixture()
    : Listing(NewListingDevice(*Project, ListingDeviceNumber))
    , ListingAudio(AudioOf(Listing))
{}

// The test units go with the project while their class is still the registered one.
AudioOperationsFixture::~AudioOperationsFixture()
{
    // Members are destroyed only after this body, and the project belongs to a base class, so
    // without the reset it would outlive the class registration held in Classes. Derived
    // destructors run earlier and can still use the device.
    Project.reset();
}

std::vector<std::string> AudioOperationsFixture::Recorded(const std::function<void()>& action)
{
    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    // The last step is remembered because an action that records nothing may leave an older step
    // on top; comparing the two keeps that step's labels out of the result.
    const Bo_ns::IUndoStep* before = undo.GetLastStep();
    undo.BeginEditOperation();
    action();
    undo.EndEditOperation(u"step");
    std::vector<std::string> labels;
    const auto* step = static_cast<const Bo_ns::TUndoStep*>(undo.GetLastStep());
    if (step && step != before)
        for (const auto& record : step->Records)
            labels.push_back(Platform::UStringToUtf8(record->Label));
    return labels;
}

Qvd_ns::TFaderCh& AudioOperationsFixture::NewFaderCh(Qvd_ns::TAudio& audio)
{
    auto* channel = dynamic_cast<Qvd_ns::TFaderCh*>(&Append(*audio.GetFaderChs()));
    if (!channel)
        throw std::runtime_error("no fader channel");
    return *channel;
}

bool AudioOperationsFixture::SetSource(Qvd_ns::TFaderCh& channel, std::uint32_t signal)
{
    // The id is a local that ends with this call. Success is judged by reading the source back,
    // not by the result of the property call.
    Qvd_ns::TAudioID id(channel.GetProject(), signal);
    (void)channel.SetPropValue(u"Source", static_cast<Bo_ns::IQXMClass*>(&id));
    return SourceOf(channel) == signal;
}

std::uint32_t AudioOperationsFixture::SourceOf(Qvd_ns::TFaderCh& channel)
{
    const Qvd_ns::TAudioID* source = channel.GetSource();
    // No source reads as 0, the same as a source whose value is 0.
    return source ? source->GetValue() : 0;
}

TTestUnit& AudioOperationsFixture::AddUnit(std::uint32_t id)
{
    // The cast succeeds only while the test unit class is the registered one, so Classes must
    // exist before units are added.
    auto* unit = dynamic_cast<TTestUnit*>(Listing.InsertIOUnit(1, id, 0, 0));
    if (!unit)
        throw std::runtime_error("no test unit");
    return *unit;
}

}  // namespace Testing
