/*
 * Builds the projects and devices that the audio tests share and gives them helpers to fill lists,
 * read ids and see what an object stores. Helpers that cannot deliver an object throw instead of
 * returning null, so callers get references they can use at once.
 */
#include "AudioFixture.h"

#include <Platform/Text/CaseMapping.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace Testing {

// The members are set up by their initializers in declaration order, each project before the
// reference to the audio system inside it.
AudioFixture::AudioFixture() = default;

Qvd_ns::TAudio& AudioFixture::AddAudio(Qvd_ns::TQVProject& project, std::uint32_t number)
{
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(project.GetNetDevices()->Insert(Bo_ns::END));
    if (!device)
        throw std::runtime_error("no family device");
    (void)device->AsQVO()->AsBO()->SetID(number, 0);
    auto* audio = dynamic_cast<Qvd_ns::TAudio*>(device->GetAudio());
    if (!audio)
        throw std::runtime_error("a family device without audio system");
    return *audio;
}

Bo_ns::IBlockObject& AudioFixture::Append(Qvd_ns::IQVObjectVec& list, std::uint32_t id)
{
    Bo_ns::IBlockObject* element = list.AsVector()->Insert(Bo_ns::END);
    if (!element)
        throw std::runtime_error("the list made no element");
    // An id of 0 means that the element keeps the one it got on insertion.
    if (id != 0)
        (void)element->SetID(id, 0);
    return *element;
}

std::vector<std::uint32_t> AudioFixture::IDsOf(Qvd_ns::IQVObjectVec& list)
{
    std::vector<std::uint32_t> ids;
    const Bo_ns::TBOBaseVector& vector = *list.AsVector();
    for (std::uint32_t index = 0; index < vector.Size(); ++index)
        ids.push_back(vector.GetByIndex(index)->GetID());
    return ids;
}

std::vector<std::u16string> AudioFixture::Stored(Bo_ns::IBlockObject& object, std::uint16_t flags)
{
    TTapeFilter tape(Bo_ns::ioWrite);
    tape.SetFlags(flags);
    Bo_ns::TBlockFilter* filter = &tape;
    // The object prepares itself for the filter before it writes, and the flags are set ahead of
    // both calls so that both see them.
    object.BeforeIO(tape);
    object.DoIOObject(filter);
    std::vector<std::u16string> names;
    for (const TTapeEntry& entry : tape.Tape)
        names.push_back(Platform::UpperCase(entry.Name));
    return names;
}

}  // namespace Testing
