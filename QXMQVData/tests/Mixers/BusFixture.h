#pragma once

// A family device of a new project with its audio system, on the compiled-in fixture database
// whose value lists name the buses' formats, types, signal types and numbers; and a second
// project whose device of the same number reads what the first one wrote.

#include "../Project/ProjectFixture.h"

#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Project/QVProject.h>

#include <cstdint>
#include <memory>

namespace Testing {

class BusFixture : public ProjectFixture
{
protected:
    static constexpr std::uint32_t DeviceNumber = 64;

    /// The audio system of a new family device of the project.
    static Qvd_ns::TAudio& AddAudio(Qvd_ns::TQVProject& project);
    /// Appends an element to the list.
    static Bo_ns::IBlockObject& Append(Qvd_ns::IQVObjectVec& list);

    bool CompiledIn = UseCompiledInDatabase();
    std::unique_ptr<Qvd_ns::TQVProject> Project = NewProject();
    Qvd_ns::TAudio& Audio = AddAudio(*Project);
    std::unique_ptr<Qvd_ns::TQVProject> Copy = NewProject(2);
    Qvd_ns::TAudio& Target = AddAudio(*Copy);

private:
    bool UseCompiledInDatabase();
};

}  // namespace Testing
