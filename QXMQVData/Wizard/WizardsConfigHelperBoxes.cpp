/*
 * Builds and rearranges the I/O hardware around the wizard's core unit: numbered boxes, the
 * 19-inch frames that hold them, and optional audio modules. UpdateMultiIOBox decides between
 * changing, adding and removing a box, and each path that gets through its own step lays out the
 * frames afresh with Reconnect19InchFrames. Units are inserted and deleted through FDevice while
 * FData remembers them for the wizard, so both have to change together. Box number n sits at index
 * n - 1 of FData's box list, and a null entry marks a free number. Interlink boxes are left out of
 * the frames.
 */
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVData/Wizard/WizardsConfigSupport.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>

namespace Qvd_ns {

namespace {

using namespace WizardConfig;

constexpr std::uint32_t BoxLogLevel = 0x2006;
constexpr std::uint32_t OptionLogLevel = 0x2005;
constexpr std::uint32_t PartTypeEmber = 8642;
constexpr std::uint32_t EmberPort = 254;
constexpr std::uint32_t EmberCorePort = 500;
constexpr std::uint32_t PartType19InchFrame = 6219;
/// The port by which a unit stands in its 19-inch frame.
constexpr std::uint32_t FramePort = 255;

void LabelBox(IIOUnit* box, std::uint32_t number)
{
    SetLabel(box, u"Box-" + Platform::Format(u"%u", number));
}

}  // namespace

bool TWizardsConfigHelper::IsInterlinkBox(IIOUnit* unit) const
{
    IQVObject* device = FDevice ? FDevice->AsQVO() : nullptr;
    if (!unit || !device)
        return false;
    const std::int32_t interlink = device->GetConst(u"$PARTTYPE.INTERLINK_ETH", nullptr, 0);
    return interlink > 0 && unit->GetTypeID() == static_cast<std::uint32_t>(interlink);
}

// Adds the core ports that now lead to an interlink box to the list in FData and returns the
// length of the whole list, not the number of new entries. Nothing is taken out here, so a port
// found by an earlier call stays listed after its box has gone.
std::size_t TWizardsConfigHelper::CollectInterlinkPorts()
{
    std::vector<std::uint32_t>& ports = FData.GetInterlinkPorts();
    IIOUnit* core = FData.GetCoreUnit();
    const std::uint32_t highest = FData.GetModIOMaxNumber();
    for (std::uint32_t number = 1; core && number <= highest; ++number) {
        const std::uint32_t port = FData.GetModIOPort(number);
        if (port != 0 && IsInterlinkBox(core->GetConnectedUnit(port))
            && std::find(ports.begin(), ports.end(), port) == ports.end())
            ports.push_back(port);
    }
    return ports.size();
}

// Sets the sync slot and source of the DSP frame when an interlink box is about to leave its core
// port. It has to run while the box is still connected and has its old type, since the type test
// and GetPortOf would not recognise it later. UpdateMultiIOBox therefore calls it before SetTypeID
// and RemoveMultiIOBox before DeleteIOUnit.
void TWizardsConfigHelper::ReleaseInterlinkSync(IIOUnit* box)
{
    if (!FDevice || !IsInterlinkBox(box) || CollectInterlinkPorts() == 0)
        return;
    auto* core = dynamic_cast<TIOUnit*>(FData.GetCoreUnit());
    auto* boxUnit = dynamic_cast<TIOUnit*>(box);
    const std::uint32_t port = core && boxUnit ? core->GetPortOf(*boxUnit) : 0;
    const std::vector<std::uint32_t>& ports = FData.GetInterlinkPorts();
    if (port == 0 || std::find(ports.begin(), ports.end(), port) == ports.end())
        return;
    TDSPFrame& settings = FDevice->GetDSPFrame();
    (void)settings.SetPropValue(u"SyncSlot1", std::uint8_t{1});
    (void)settings.SetPropValue(u"SyncSource1", std::uint8_t{0});
}

// Cuts the known frames loose and mounts the core and the boxes again in list order. The core
// takes slot 1 of the first frame, the boxes fill the slots after it, and the next frame is used
// when one is full. If Capacity were 2, the first box would go to frame 0 slot 2, the second to
// frame 1 slot 1 and the third to frame 1 slot 2.
bool TWizardsConfigHelper::Reconnect19InchFrames()
{
    Qxminfo_ns::LogMessage(BoxLogLevel, u"Wizard: Reconnect MultiIO Box(es) to 19Inch Frame.");
    IIOUnit* core = FData.GetCoreUnit();
    if (!FDevice || !core)
        return false;
    T19IFrmInfos& frames = FData.Get19IFrmInfos();
    frames.ClearUnits();
    for (std::size_t i = 0; i < frames.Count(); ++i) {
        IIOUnit* frame = frames.At(i)->Frame;
        if (auto* unit = dynamic_cast<TIOUnit*>(FDevice->GetIOUnit(IDOf(frame))))
            unit->RemoveConnects();
    }
    const auto mount = [&](IIOUnit* unit, std::size_t index, std::uint32_t slot) {
        T19InchFrmInfo* record = frames.At(index);
        if (!record)
            return false;
        (void)frames.AddUnit(record->Frame, unit);
        return FDevice->ConnectTwoPartsInterfaces(unit, record->Frame, slot, 0) != 0;
    };
    bool ok = mount(core, 0, 1);
    std::size_t index = 0;
    std::uint32_t slot = 1;
    for (IIOUnit* box : FData.GetMultiIOUnits()) {
        // Entries skipped here use up no slot: free numbers, boxes the device no longer knows and
        // interlink boxes.
        if (!box || !FDevice->GetIOUnit(IDOf(box)) || IsInterlinkBox(box))
            continue;
        if (slot < T19IFrmInfos::Capacity) {
            ++slot;
        } else {
            ++index;
            slot = 1;
            // Frames of the earlier layout are used again; a new one is inserted only when the
            // list has none at this index.
            if (!frames.At(index)) {
                // New frames take the mode-2 frame type whatever the mode.
                const Bo_ns::TResourceValue type =
                    FDatabase ? FDatabase->GetConstByName(u"WIZARDTYPE.WizMode2_Inch19Frame")
                              : Bo_ns::TResourceValue{};
                IIOUnit* frame =
                    Bo_ns::IsDefinedResourceValue(type) && type.Value > 0
                        ? FDevice->InsertIOUnit(static_cast<std::uint32_t>(type.Value), 0, 0, 0)
                        : nullptr;
                if (!frame)
                    return false;
                FitAgain(*FDevice);
                (void)frames.AddFrame(frame);
            }
        }
        // The mount stands to the left of ok so that it still runs after an earlier failure; one
        // bad box does not keep the others out of their frames.
        ok = mount(box, index, slot) && ok;
    }
    // The last frame in use is at index, so index + 1 frames are kept. A surplus frame that has no
    // id or is unknown to the device is merely dropped from the list.
    while (frames.Count() > index + 1) {
        if (const std::uint32_t id = IDOf(frames.Last()->Frame);
            id != 0 && FDevice->GetIOUnit(id)) {
            (void)FDevice->DeleteIOUnit(id);
            FitAgain(*FDevice);
        }
        frames.RemoveLast();
    }
    return ok;
}

// Reads the existing connections into FData's frame records and rebuilds the layout only if the
// core has no frame. A box without a frame is passed over and does not change the result, whereas
// a box whose frame record is already full makes it false.
bool TWizardsConfigHelper::Check19InchFrames()
{
    IIOUnit* core = FData.GetCoreUnit();
    if (!FDevice || !core)
        return false;
    T19IFrmInfos& frames = FData.Get19IFrmInfos();
    bool result = true;
    if (IIOUnit* frame = core->GetConnectedUnit(FramePort)) {
        (void)frames.AddFrame(frame, core);
    } else {
        Qxminfo_ns::LogMessage(
            OptionLogLevel,
            u"Wizard Warning: GMCore not connected to a 19\" frame. Try to reconnect...");
        // A frame with an open port is preferred to a new one. It is recorded before the rebuild,
        // because Reconnect19InchFrames mounts the core in the first record and fails without one.
        frame = FindFree19InchFrame();
        if (!frame) {
            frame = FDevice->InsertIOUnit(PartType19InchFrame, 0, 0, 0);
            if (!frame)
                return false;
            Qxminfo_ns::LogMessage(OptionLogLevel,
                                   u"Wizard Warning: Couldn't not reconnect, create a new 19\" "
                                   u"frame and connecting again.");
        }
        (void)FDevice->ConnectPartsInterfaces(frame, core, u"", 0);
        (void)frames.AddFrame(frame, core);
        result = Reconnect19InchFrames();
        // After a successful rebuild the records already hold the layout. After a failed one the
        // scan below still runs, but the result stays false because nothing there sets it back to
        // true.
        if (result)
            return result;
    }
    for (IIOUnit* box : FData.GetMultiIOUnits()) {
        if (!box || !FDevice->GetIOUnit(IDOf(box)) || IsInterlinkBox(box))
            continue;
        IIOUnit* frame = box->GetConnectedUnit(FramePort);
        if (!frame)
            continue;
        if (T19InchFrmInfo* record = frames.FindFrame(frame)) {
            if (!T19IFrmInfos::HasRoom(*record))
                result = false;
            else
                (void)frames.AddUnit(frame, box);
        } else {
            (void)frames.AddFrame(frame, box);
            Qxminfo_ns::LogMessage(BoxLogLevel, u"Wizard: Found 19InchFrame Unit %d.",
                                   static_cast<std::int32_t>(frame->GetTypeID()));
        }
    }
    return result;
}

// Returns the first 19-inch frame in device order that has nothing connected at port 1 or at port
// 2; one open port is enough. Null means that there is no such frame or no device.
IIOUnit* TWizardsConfigHelper::FindFree19InchFrame()
{
    TQVObjectVec* units = FDevice ? &FDevice->GetIOUnits() : nullptr;
    for (std::uint32_t i = 0; units && i < units->Size(); ++i) {
        auto* unit = dynamic_cast<IIOUnit*>(units->GetByIndex(i));
        if (unit && unit->GetTypeID() == PartType19InchFrame
            && (!unit->GetConnectedUnit(1) || !unit->GetConnectedUnit(2)))
            return unit;
    }
    return nullptr;
}

// Brings the numbered box to partType, where 0 stands for no box. An existing box of another type
// is changed in place, a type without a box adds one, and type 0 removes the box. The result is
// also false when there is nothing to do, for example if the box already has the requested type.
bool TWizardsConfigHelper::UpdateMultiIOBox(std::uint32_t number,
                                            std::uint32_t partType,
                                            std::int32_t answerMode)
{
    Qxminfo_ns::LogMessage(BoxLogLevel, u"Wizard: Update Multi IOBox Nr %d to type K7-%d.",
                           static_cast<std::int32_t>(number), static_cast<std::int32_t>(partType));
    // With a maximum of 3, number 4 raises the question unless answerMode has settled it. Any
    // answer but yes returns before something is changed.
    if (FData.GetModIOMaxNumber() < number) {
        if (answerMode == AnswersNo)
            return false;
        if (answerMode != AnswersYes) {
            const std::int32_t answer =
                ShowMessage(QV_MSG_CORE_MAX_8_FADERS, u"YN", u"GMCore option");
            if (answer == Platform::Ui::MessageAnswerNo)
                return false;
            if (answer != Platform::Ui::MessageAnswerYes)
                return false;
        }
        (void)FData.SetPropValue(u"DSPControllerType", PartTypeCore2471);
    }
    IIOUnit* box = FData.GetMultiIOUnit(number);
    if (partType != 0 && box && box->GetTypeID() != partType) {
        ReleaseInterlinkSync(box);
        if (FDevice)
            (void)AssignFixedProcessingChannel(*FDevice);
        (void)box->SetTypeID(partType, 0, 0, 0);
        if (FDevice)
            (void)CleanSweeper(*FDevice);
        (void)AddUnitChannelsToInputPool(*box);
        const bool result = Reconnect19InchFrames();
        LabelBox(box, number);
        return result;
    }
    if (partType != 0 && !box) {
        const bool result = AddMultiIOBox(partType, number);
        if (FDevice)
            (void)UpdateChannelAssignment(*FDevice);
        return result;
    }
    if (partType == 0 && box)
        return RemoveMultiIOBox(number);
    return false;
}

// Enters the box in FData only after it is connected to the core port of its number, so a failed
// connection leaves no entry in the box list. If just the frame rebuild at the end fails, the
// result is false although the box stays.
bool TWizardsConfigHelper::AddMultiIOBox(std::uint32_t partType, std::uint32_t number)
{
    Qxminfo_ns::LogMessage(BoxLogLevel, u"Wizard: Add new Multi IOBox with type %d.",
                           static_cast<std::int32_t>(partType));
    IIOUnit* core = FData.GetCoreUnit();
    IIOUnit* box =
        FDevice && core && number != 0 ? FDevice->InsertIOUnit(partType, 0, 0, 0) : nullptr;
    if (!box)
        return false;
    FitAgain(*FDevice);
    const std::uint32_t port = FData.GetModIOPort(number);
    if (port == 0 || FDevice->ConnectTwoPartsInterfaces(box, core, port, 0) == 0) {
        // A box the core cannot take would stand unconnected: it goes again.
        (void)FDevice->DeleteIOUnit(IDOf(box));
        FitAgain(*FDevice);
        return false;
    }
    std::vector<IIOUnit*>& boxes = FData.GetMultiIOUnits();
    // Numbers may be filled out of order: box 3 added to a list of one entry makes the list three
    // long with null at index 1. The number is at least 1 here, as 0 would have given no box, so
    // number - 1 cannot wrap.
    if (boxes.size() < number)
        boxes.resize(number, nullptr);
    boxes[number - 1] = box;
    (void)FData.SetPropValue(FData.GetMultiIOTypePropertyName(number), box->GetTypeID());
    LabelBox(box, number);
    (void)AddUnitChannelsToInputPool(*box);
    return Reconnect19InchFrames();
}

// Clears the slot and the stored type first, even if the unit itself turns out to be gone, in
// which case the result is false.
bool TWizardsConfigHelper::RemoveMultiIOBox(std::uint32_t number)
{
    Qxminfo_ns::LogMessage(BoxLogLevel, u"Wizard: Remove Multi IOBox Nr %d.",
                           static_cast<std::int32_t>(number));
    std::vector<IIOUnit*>& boxes = FData.GetMultiIOUnits();
    IIOUnit* box = number != 0 && number <= boxes.size() ? boxes[number - 1] : nullptr;
    if (number != 0 && number <= boxes.size())
        boxes[number - 1] = nullptr;
    (void)FData.SetPropValue(FData.GetMultiIOTypePropertyName(number), std::uint32_t{0});
    if (!box || !FDevice || !FDevice->GetIOUnit(IDOf(box)))
        return false;
    ReleaseInterlinkSync(box);
    // The slot is null by now, so the rebuild passes over this box and closes the gap it leaves.
    // The unit is deleted only once the frames no longer hold it.
    const bool result = Reconnect19InchFrames();
    (void)FDevice->DeleteIOUnit(IDOf(box));
    FitAgain(*FDevice);
    (void)CleanSweeper(*FDevice);
    return result;
}

// Moves a box to another number and core port without rebuilding the frames. Mode 0 means the
// current wizard mode, and port 0 means the port that belongs to the target number. The box
// entries and stored types change only after the new connection stands.
bool TWizardsConfigHelper::MoveMultiIOBox(std::uint32_t from,
                                          std::uint32_t to,
                                          std::uint32_t port,
                                          std::uint8_t mode)
{
    if (mode == 0)
        mode = FData.GetWizMode();
    std::vector<IIOUnit*>& boxes = FData.GetMultiIOUnits();
    if (boxes.size() < std::max(from, to))
        boxes.resize(std::max(from, to), nullptr);
    IIOUnit* box = from != 0 ? boxes[from - 1] : nullptr;
    auto* core = dynamic_cast<TIOUnit*>(FData.GetCoreUnit());
    auto* boxUnit = dynamic_cast<TIOUnit*>(box);
    if (!boxUnit || !core || !FDevice || to == 0)
        return false;
    // The loop allows for several connections between the box and the core by asking for the port
    // again after each disconnection. The break avoids an endless loop when a port cannot be
    // disconnected, and the test that follows then gives up.
    for (std::uint32_t held = core->GetPortOf(*boxUnit); held != 0;
         held = core->GetPortOf(*boxUnit)) {
        if (!core->DisconnectPort(held))
            break;
    }
    if (core->GetPortOf(*boxUnit) != 0)
        return false;
    if (port == 0)
        port = FData.GetModIOPort(to, false, mode);
    if (port == 0 || FDevice->ConnectTwoPartsInterfaces(box, core, port, 0) == 0)
        return false;
    // The old place is cleared before the new one is written. If from and to are equal, the
    // reverse order would erase the box just entered; the type properties below follow the same
    // order.
    boxes[from - 1] = nullptr;
    boxes[to - 1] = box;
    if (FData.GetModIOMaxNumber(mode) >= from)
        (void)FData.SetPropValue(FData.GetMultiIOTypePropertyName(from, mode), std::uint32_t{0});
    (void)FData.SetPropValue(FData.GetMultiIOTypePropertyName(to, mode), box->GetTypeID());
    return true;
}

// ---- Optional audio modules -------------------------------------------------------------

bool TWizardsConfigHelper::SetAudioModuleOption(const TAudioModuleOption& option, bool use)
{
    // Serves the options that differ only in constant, label, log text and the FData accessors
    // passed as member pointers. Switching on inserts a unit, connects it to the core and stores
    // it; a unit that cannot be connected is deleted again.
    IIOUnit* core = FData.GetCoreUnit();
    if (!core || !FDevice || !FDevice->GetIOUnit(IDOf(core)) || !FDatabase)
        return false;
    Qxminfo_ns::LogMessage(OptionLogLevel, option.LogText, use ? 1 : 0);
    IIOUnit* present = (FData.*option.Get)();
    if (use) {
        const std::int32_t type = DefineValue(option.Define);
        IIOUnit* unit =
            type > 0 ? FDevice->InsertIOUnit(static_cast<std::uint32_t>(type), 0, 0, 0) : nullptr;
        if (!unit)
            return false;
        if (FDevice->ConnectPartsInterfaces(core, unit, u"", 0) == 0) {
            (void)FDevice->DeleteIOUnit(IDOf(unit));
            return false;
        }
        (FData.*option.Set)(unit);
        SetLabel(unit, option.Label);
        (void)AddUnitChannelsToInputPool(*unit);
        return true;
    }
    // The stored unit must still be known to the device. FData drops the pointer before the unit
    // is deleted, so it does not keep a pointer to a deleted unit.
    if (!present || !FDevice->GetIOUnit(IDOf(present)))
        return false;
    (FData.*option.Set)(nullptr);
    (void)FDevice->DeleteIOUnit(IDOf(present));
    FitAgain(*FDevice);
    (void)CleanSweeper(*FDevice);
    return true;
}

bool TWizardsConfigHelper::SetGigabitAudioOption(bool use)
{
    return SetAudioModuleOption({u"GigabitAudioModule", u"Gigabit Audio",
                                 u"Wizard: Change Gigabit Audio Option to %d",
                                 &TWizardData::GetGigabitModule, &TWizardData::SetGigabitModule},
                                use);
}

bool TWizardsConfigHelper::SetMADIOption(bool use)
{
    return SetAudioModuleOption({u"SubMod_MADI", u"MADI", u"Wizard: Change MADI Option to %d",
                                 &TWizardData::GetMADIModule, &TWizardData::SetMADIModule},
                                use);
}

bool TWizardsConfigHelper::SetDanteAudioOption(bool use)
{
    return SetAudioModuleOption({u"DanteAudioModule", u"Dante Audio",
                                 u"Wizard: Change Dante Audio Option to %d",
                                 &TWizardData::GetDanteModule, &TWizardData::SetDanteModule},
                                use);
}

bool TWizardsConfigHelper::SetAES67AudioOption(bool use)
{
    return SetAudioModuleOption({u"AES67AudioModule", u"AES67 Audio",
                                 u"Wizard: Change AES67 Audio Option to %d",
                                 &TWizardData::GetAES67Module, &TWizardData::SetAES67Module},
                                use);
}

// Works through the core's USBSupport property instead of inserting a unit. The result is false if
// the property is missing or already has the wanted value.
bool TWizardsConfigHelper::SetUSB16AudioOption(bool use)
{
    Qxminfo_ns::LogMessage(OptionLogLevel, u"Wizard: Change USB 16 Channel Audio Option to %d",
                           use ? 1 : 0);
    IIOUnit* core = FData.GetCoreUnit();
    IQVObject* object = core && FDevice && FDevice->GetIOUnit(IDOf(core)) ? core->AsQVO() : nullptr;
    Bo_ns::IQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    if (!properties || !FDatabase || !properties->HasProperty(u"USBSupport", false))
        return false;
    if (properties->GetPropValue<bool>(u"USBSupport", false) == use)
        return false;
    if (!use) {
        (void)properties->SetPropValue(u"USBSupport", std::uint8_t{0});
        FData.SetUSB16Module(nullptr);
        (void)CleanSweeper(*FDevice);
        return true;
    }
    (void)properties->SetPropValue(u"USBSupport", std::uint8_t{1});
    // The module is looked up only after the property is on. If the core has none, the property
    // goes back to 0 and FData holds null, so support does not stay on without a module.
    IIOUnit* unit = UnitAtCore(core, u"USB16ChsAudioModule");
    FData.SetUSB16Module(unit);
    if (unit) {
        (void)AddUnitChannelsToInputPool(*unit);
        return true;
    }
    (void)properties->SetPropValue(u"USBSupport", std::uint8_t{0});
    return false;
}

// No pointer to the Ember unit is stored here; removal finds it by what is connected at the core's
// port.
bool TWizardsConfigHelper::SetEmberOption(bool use)
{
    auto* core = dynamic_cast<TIOUnit*>(FData.GetCoreUnit());
    if (!core || !FDevice)
        return false;
    if (!use) {
        // Without a unit at the port nothing is deleted.
        IIOUnit* ember = core->GetConnectedUnit(EmberCorePort);
        return ember && FDevice->DeleteIOUnit(IDOf(ember));
    }
    IIOUnit* ember = FDevice->InsertIOUnit(PartTypeEmber, 0, 0, 0);
    if (!ember)
        return false;
    const bool result = ember->ConnectPart(EmberPort, *core, EmberCorePort, 0);
    SetLabel(ember, u"Ember");
    if (!result)
        (void)FDevice->DeleteIOUnit(IDOf(ember));
    return result;
}

// Switches the TFT unit between its default type and the PC view type, in wizard modes 4 and 5
// only. The PC view gives up the TFT's core port, which a box may then take over. If neither
// branch applies because the type already fits, the result is false and the stored type is not
// written.
bool TWizardsConfigHelper::SetPCTFTViewOption(bool use)
{
    IIOUnit* tft = FData.GetTFTUnit();
    auto* core = dynamic_cast<TIOUnit*>(FData.GetCoreUnit());
    auto* tftUnit = dynamic_cast<TIOUnit*>(tft);
    const std::uint8_t mode = FData.GetWizMode();
    if (!tftUnit || !core || !FDevice || (mode != 4 && mode != 5))
        return false;
    const std::vector<IIOUnit*>& consoles = FData.GetConsoleUnits();
    IIOUnit* lastConsole = consoles.empty() ? nullptr : consoles.back();
    const auto connectConsole = [&] {
        // A missing console is left out.
        auto* console = dynamic_cast<TIOUnit*>(lastConsole);
        if (console && tftUnit->GetPortOf(*console) == 0)
            (void)FDevice->ConnectPartsInterfaces(lastConsole, tft, u"", 0);
    };
    bool result = false;
    if (use && tft->GetTypeID() != TWizardData::PartTypePCTFTView) {
        const std::uint32_t highest = FData.GetModIOMaxNumber();
        const std::uint32_t port = core->GetPortOf(*tftUnit);
        if (port != 0)
            (void)core->DisconnectPort(port);
        (void)tft->SetTypeID(TWizardData::PartTypePCTFTView, 0, 0, 0);
        connectConsole();
        result = tft->GetTypeID() == TWizardData::PartTypePCTFTView;
        // The last box but one moves up to the port the TFT had: with a maximum of 8, box 7
        // becomes box 8. If the TFT had no port, the 0 passed on makes MoveMultiIOBox look up the
        // port of the target number.
        if (highest > 1 && FData.GetMultiIOUnit(highest - 1)
            && FData.GetPropValue<bool>(u"PCTftViewON_AutoMoveIOMode", false))
            (void)MoveMultiIOBox(highest - 1, highest, port, 0);
    } else if (!use && tft->GetTypeID() == TWizardData::PartTypePCTFTView) {
        const std::uint32_t type = FData.GetDefaultTFTViewID();
        (void)tft->SetTypeID(type, 0, 0, 0);
        const std::uint32_t free = FData.GetFirstFreeMultiIONumber();
        // The box listed for the TFT's port has to move to a free number before the TFT is
        // reconnected to the core.
        const std::uint32_t from = FData.GetMultiIONumberOfProperty(u"TFTPort_MultiIOMod_Type");
        if (free != 0)
            (void)MoveMultiIOBox(from, free, 0, 0);
        else
            (void)FData.ClearTFTPortMultiIOType();
        (void)ReconnectUnitToCorePort(tft, u"TFT");
        connectConsole();
        result = type != 0 && tft->GetTypeID() == type;
    }
    if (result)
        (void)FData.SetPropValue(u"TFTModuleType", tft->GetTypeID());
    return result;
}

}  // namespace Qvd_ns
