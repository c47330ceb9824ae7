/*
 * Implements a device and a project root that answer from fields set by the test, and helpers that
 * read back the labels of an undo step. Several lookups store what they were asked before
 * answering, so a test can check the question as well as the result. Units, mixers and devices are
 * held as plain pointers that the test keeps alive.
 */
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMUtil/App/QXMApp.h>

#include <algorithm>
#include <cstdint>

namespace Testing {

std::vector<std::string> LastUndoLabels(Bo_ns::IUndoManager& undo)
{
    std::vector<std::string> labels;
    // The cast is unchecked, so the manager has to hand out steps of type TUndoStep. Without a
    // last step the loop is skipped and the list stays empty.
    if (const auto* step = static_cast<const Bo_ns::TUndoStep*>(undo.GetLastStep())) {
        for (const auto& record : step->Records)
            labels.push_back(Platform::UStringToUtf8(record->Label));
    }
    return labels;
}

std::vector<std::string> EditStepLabels(Bo_ns::IUndoManager& undo,
                                        const std::function<void()>& edit)
{
    undo.BeginEditOperation();
    edit();
    undo.EndEditOperation(u"Edit");
    return LastUndoLabels(undo);
}

TTestDevice::TTestDevice(std::uint32_t number, std::int32_t kind, Bo_ns::IBlockObject* parent)
    : TBaseDevice(parent, number, 0)
    , Kind(kind)
{}

Qvd_ns::IAudioIDProvider* TTestDevice::GetOutputIDProvider()
{
    return OutputAllocator ? OutputAllocator : TBaseDevice::GetOutputIDProvider();
}

Qvd_ns::IAudioIDProvider* TTestDevice::GetInputIDProvider()
{
    return InputAllocator ? InputAllocator : TBaseDevice::GetInputIDProvider();
}

Qvd_ns::IIOUnit* TTestDevice::GetIOUnit(std::uint32_t number)
{
    return number == 1 ? FirstUnit : nullptr;
}

Qvd_ns::IVirtualMixer* TTestDevice::GetVirtualMixer(std::uint8_t number)
{
    // Numbers are positions counted from 0: with two mixers added, 0 and 1 find one and 2 answers
    // null.
    return number < Mixers.size() ? Mixers[number] : nullptr;
}

void TTestDevice::AddMixer(Qvd_ns::IVirtualMixer& mixer)
{
    // The mixer goes into two lists: GetVirtualMixer reads this one, while the device's own
    // collection holds the mixer's block object. ClearMixers has to undo both.
    Mixers.push_back(&mixer);
    (void)GetVirtualMixers().InsertElem(Bo_ns::END, mixer.AsBO(), false);
}

void TTestDevice::ClearMixers()
{
    // Mixers tells which entries to take out of the collection, so it is emptied only after the
    // loop.
    for (Qvd_ns::IVirtualMixer* mixer : Mixers)
        (void)GetVirtualMixers().Remove(*mixer->AsBO());
    Mixers.clear();
}

Platform::UString TTestDevice::GetConfigPartName(bool qualified) const
{
    return Name.empty() ? TQVObject::GetConfigPartName(qualified) : Name;
}

bool TTestDevice::IsWizardLogicVisible(std::uint32_t number) const
{
    return Excluded.count(number) == 0;
}

bool TTestDevice::IsAllowedTFTKeyLogic(std::uint32_t value) const
{
    // An empty KeyList allows every value; once it holds just 5, 5 passes and 6 does not.
    return KeyList.empty() || KeyList.count(value) > 0;
}

std::int32_t TTestDevice::ListPortSignals(const Qvd_ns::TUnitItemIdent& /*ident*/,
                                          std::uint32_t filter,
                                          Bo_ns::TObjectsList* /*list*/,
                                          bool /*flag*/)
{
    // The list is left untouched, so the count answered comes without entries.
    AskedSignalFilters.push_back(filter);
    return PortSignals;
}

std::uint32_t TTestDevice::ListResourceUnits(Qvd_ns::IIOUnit& /*unit*/,
                                             Platform::UStringView resource,
                                             Bo_ns::TObjectsList& list)
{
    // The units are appended without clearing the list first; the result counts ResourceUnits, not
    // the entries the list ends up with.
    AskedResources.emplace_back(resource);
    for (Bo_ns::IBlockObject* unit : ResourceUnits)
        list.Add(Bo_ns::TListObject(unit, static_cast<std::int32_t>(unit->GetID()), u"", 0));
    return static_cast<std::uint32_t>(ResourceUnits.size());
}

void TTestDevice::ExportIDNames(Platform::TStringList& lines)
{
    for (const Platform::UString& line : IDNames)
        (void)lines.Add(line);
}

void TTestDevice::ExportIDLists(Platform::TStringList& lines)
{
    for (const Platform::UString& line : IDLists)
        (void)lines.Add(line);
}

TTestProject::TTestProject(std::uint32_t id)
    : TAllocProvider(nullptr, id, 0)
    , Undo(this)
{}

TTestProject::~TTestProject()
{
    // The owned objects go after this body, while the project still answers its interface.
    FDestroying = true;
}

Qvd_ns::IIOUnit* TTestProject::FindUnit(const Qvd_ns::TUnitItemIdent& ident)
{
    AskedIdent = ident;
    return Unit;
}

Qvd_ns::IIOUnit* TTestProject::FindUnit(const Qvd_ns::TUnitItemIdent& ident) const
{
    // Casting the const away lets this overload record AskedIdent too, which requires that the
    // project object itself is not declared const.
    return const_cast<TTestProject*>(this)->FindUnit(ident);
}

void TTestProject::AddAfterLoadProc(std::uint32_t key, const Qvd_ns::TAfterLoadProc& proc)
{
    AfterLoadProcs[key].push_back(proc);
}

void TTestProject::AddAfterLoadProcOnce(std::uint32_t key, const Qvd_ns::TAfterLoadProc& proc)
{
    Qvd_ns::TAfterLoadProcList& list = AfterLoadProcs[key];
    // Only the list of this key is searched, so an equal procedure may still be queued under
    // another key.
    if (std::find(list.begin(), list.end(), proc) == list.end())
        list.push_back(proc);
}

void TTestProject::RemoveAfterLoadProcs(const void* object)
{
    // Owned is destroyed after the destructor body, so calls its objects make while going find the
    // flag set and leave the queue alone; it goes with the project anyway.
    if (!FDestroying)
        Qvd_ns::RemoveAfterLoadProcsOf(AfterLoadProcs, object);
}

Qvd_ns::IBaseDevice* TTestProject::GetDevice(std::uint32_t number)
{
    // Using find keeps an unknown number from being entered in the map as a null device.
    const auto found = Devices.find(number);
    return found == Devices.end() ? nullptr : found->second;
}

Bo_ns::TValueRegister* TTestProject::GetRegisteredValues(std::int32_t kind)
{
    // Kinds 1 to 4 map to indexes 0 to 3; 0 and 5 answer null.
    return kind >= 1 && kind <= 4 ? &RegisteredValues[static_cast<std::size_t>(kind - 1)] : nullptr;
}

void TTestProject::NotifyApplication(std::int32_t code, const void* data)
{
    if (FDestroying)
        return;
    if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp())
        (void)Platform::SendMessage(app->GetHandle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED,
                                    static_cast<Platform::WPARAM>(code),
                                    reinterpret_cast<Platform::LPARAM>(data));
}

}  // namespace Testing
