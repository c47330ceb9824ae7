#pragma once

// A family device of a new project with its audio system, and a second project whose device
// of the same number reads what the first one wrote.

#include "../Project/ProjectFixture.h"

#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Project/QVProject.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

class AudioFixture : public ProjectFixture
{
protected:
    static constexpr std::uint32_t DeviceNumber = 64;

    AudioFixture();

    /// The audio system of a new family device of the project.
    static Qvd_ns::TAudio& AddAudio(Qvd_ns::TQVProject& project,
                                    std::uint32_t number = DeviceNumber);
    /// Appends an element to the list; its id when one is given.
    static Bo_ns::IBlockObject& Append(Qvd_ns::IQVObjectVec& list, std::uint32_t id = 0);
    /// The ids of the list's elements, in order.
    static std::vector<std::uint32_t> IDsOf(Qvd_ns::IQVObjectVec& list);
    /// The names the object writes with the filter flags, in order, upper-cased.
    static std::vector<std::u16string> Stored(Bo_ns::IBlockObject& object, std::uint16_t flags);

    std::unique_ptr<Qvd_ns::TQVProject> Project = NewProject();
    Qvd_ns::TAudio& Audio = AddAudio(*Project);
    std::unique_ptr<Qvd_ns::TQVProject> Copy = NewProject(2);
    Qvd_ns::TAudio& Target = AddAudio(*Copy);
};

}  // namespace Testing
