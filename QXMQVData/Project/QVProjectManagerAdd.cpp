#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Project/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Project/QVProjectManager.h>

namespace Qvd_ns {

using Platform::UString;

// --- Adding devices ---

namespace {

struct TAddedKind
{
    std::int32_t Kind;
    const char16_t* UndoText;
    /// Recorded in the active project's undo history, whatever project receives it.
    bool ActiveUndo;
    bool WithAfterAdded;
    bool Wizard;
};

constexpr TAddedKind AddedKinds[] = {
    {6, u"Add 3rd party Device", false, true, false},
    {7, u"Add JF Device", true, true, false},
    {8, u"Add PV", false, false, true},
    {9, u"Add ZJ", false, false, true},
    {10, u"Add HN", true, true, false},
    {12, u"Add Clone Device", false, false, false},
    {13, u"Add Vazeravire", false, false, true},
};

Bo_ns::IBOBaseVector* VectorOfKind(IQVProject& project, std::int32_t kind)
{
    switch (kind) {
    case 6:
        return project.GetThirdPartyDevices();
    case 12:
        return project.GetCloneDevices();
    default:
        return project.GetNetDevices();
    }
}

}  // namespace

IBaseDevice* TQVProjectManager::AddDevice(std::int32_t kind, IQVProject* project)
{
    const TAddedKind* added = nullptr;
    for (const TAddedKind& entry : AddedKinds) {
        if (entry.Kind == kind)
            added = &entry;
    }
    IQVProject* target = project ? project : FActiveProject.get();
    if (!added || !target)
        return nullptr;
    // Filling a wizard device from its base configuration is not built yet: the program
    // carries none, and a device without one is not added.
    if (added->Wizard)
        return nullptr;
    Bo_ns::IBOBaseVector* vector = VectorOfKind(*target, kind);
    IQVProject* undoProject = added->ActiveUndo && FActiveProject ? FActiveProject.get() : target;
    if (Bo_ns::IUndoManager* undo = undoProject->GetUndoManager())
        undo->SaveObject(dynamic_cast<Bo_ns::IBlockObject*>(vector), added->UndoText, u"", u"");
    auto* device = dynamic_cast<IBaseDevice*>(vector->Insert(Bo_ns::END));
    if (!device)
        return nullptr;
    if (added->WithAfterAdded)
        device->AfterAdded();
    Bo_ns::TQXMPropertyManager* properties = device->AsQVO()->AsPropertyManager();
    if (kind == 10)
        (void)properties->SetPropValue(u"SendLogicControl", true);
    if (kind == 12) {
        // A device without an id of its own leaves the project's title as it is.
        const UString id = properties->GetPropertyText(u"ProjectID", nullptr, u"");
        if (!id.empty())
            (void)target->AsQVO()->AsEditObject()->SetLabel(id);
    }
    return device;
}

}  // namespace Qvd_ns
