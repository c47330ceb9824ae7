#pragma once

// Helpers of the project manager's operations on whole projects.

#include <Platform/Text/UString.h>
#include <QXMData/Filters/Walks/BlockFilterRefSystem.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/Project/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <cstdint>

namespace Qvd_ns {

/// The flags of the reference walk that links a project's references after a read or copy.
inline constexpr std::uint16_t ManagerRefSystemFlags = 16;

/// Links the references of the whole project, the walk named by the text.
inline void EnableReferences(IQVProject& project, Platform::UStringView name)
{
    Bo_ns::TBlockFilterRefSystem references(ManagerRefSystemFlags, true);
    (void)references.Write(name, project.AsQVO()->AsBO());
}

/// The project's id checks stay off exactly as long as the scope lasts, or until it resumes
/// them; the register counts, so scopes nest.
class TNoIDCheckScope
{
public:
    explicit TNoIDCheckScope(IQVProject& project)
        : FRegister(project.AsIR())
    {
        if (FRegister)
            FRegister->SetNoIDCheck(true);
    }
    ~TNoIDCheckScope() { Resume(); }
    TNoIDCheckScope(const TNoIDCheckScope&) = delete;
    TNoIDCheckScope& operator=(const TNoIDCheckScope&) = delete;

    void Resume()
    {
        if (FRegister)
            FRegister->SetNoIDCheck(false);
        FRegister = nullptr;
    }

private:
    Bo_ns::TItemRegister* FRegister;
};

}  // namespace Qvd_ns
