#pragma once

// Helpers of the project manager's operations on whole projects.

#include <Platform/Text/UString.h>
#include <QXMData/Filters/Walks/BlockFilterRefSystem.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cstdint>

namespace Bo_ns {
class IUndoManager;
}  // namespace Bo_ns

namespace Qvd_ns {

class IBaseDevice;

/// The flags of the reference walk that links a project's references after a read or copy.
inline constexpr std::uint16_t ManagerRefSystemFlags = 16;

/// Links the references of the whole project, the walk named by the text. A project read
/// under another block id than its root was saved under is given that id: the paths that
/// begin there lead into the project, not into another one that has the id now.
inline void
EnableReferences(IQVProject& project, Platform::UStringView name, std::uint32_t savedRootID = 0)
{
    Bo_ns::IBlockObject* root = project.AsQVO()->AsBO();
    Bo_ns::TBlockFilterRefSystem references(ManagerRefSystemFlags, true);
    if (savedRootID != 0)
        references.MoveSavedRoot(savedRootID, root->GetID());
    (void)references.Write(name, root);
}

/// What a project read into the temporary project needs before its data is used: its
/// references linked, its audio ids re-initialised and its after-load procedures run.
inline void SettleReadProject(IQVProject& project)
{
    EnableReferences(project, u"Project");
    project.ReInitAllAudioIDs();
    project.RunAfterLoadProcs();
}

/// Shows the message of the id through the installed formatter; 0, no button chosen, while
/// none is installed.
template <class... TArgs>
std::int32_t ShowMessage(std::uint32_t id, Platform::UStringView letters, const TArgs&... args)
{
    return Qxminfo_ns::InfoFormatter
               ? Qxminfo_ns::InfoFormatter->ShowMessageByID(id, letters, args...)
               : 0;
}

/// The variable holds the value for as long as the scope lasts and is 0 again afterwards,
/// however the scope ends: the IO word that tells a project's objects what a walk is for,
/// the mode of an automatic save.
template <class T>
class TZeroOnExit
{
public:
    TZeroOnExit(T& variable, T during)
        : FVariable(variable)
    {
        FVariable = during;
    }
    ~TZeroOnExit() { FVariable = 0; }
    TZeroOnExit(const TZeroOnExit&) = delete;
    TZeroOnExit& operator=(const TZeroOnExit&) = delete;

private:
    T& FVariable;
};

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

/// Drops the records of the open edit operation that came after the first `savedBefore`.
void DiscardSavedObjectsSince(Bo_ns::IUndoManager& undo, std::int32_t savedBefore);

/// A device being added to a project. Unless the add is kept, the end of the scope takes the
/// device out of its vector again and drops the records the add saved in the open edit
/// operation, so that a failed or interrupted add leaves project and undo step as before.
class TDeviceAddition
{
public:
    /// Counts the records of the open edit operation; an idle manager, or none, takes none.
    explicit TDeviceAddition(Bo_ns::IUndoManager* undo);
    ~TDeviceAddition();
    TDeviceAddition(const TDeviceAddition&) = delete;
    TDeviceAddition& operator=(const TDeviceAddition&) = delete;

    /// The undo manager the add records into; null while no edit operation is open.
    Bo_ns::IUndoManager* Recording() const { return FUndo; }
    /// The device the add put into its vector.
    void Added(IBaseDevice& device) { FDevice = &device; }
    /// The add succeeded: nothing is taken back.
    void Keep();

private:
    Bo_ns::IUndoManager* FUndo;
    std::int32_t FSavedBefore;
    IBaseDevice* FDevice = nullptr;
};

}  // namespace Qvd_ns
