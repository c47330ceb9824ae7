/*
 * Keeps fixed tables that tie frames to the rest of the program. The first maps the class ID of a
 * data object to a frame class and a caption, and RegisterFrames hands its rows to the application
 * object. Beside it stand two parallel arrays, indexed by TSpecialFrame, that give a frame's name
 * and frame class without going through a data object. The tables are constant and hold literals
 * and addresses, so they need no set-up at program start, and the accessors return views of them
 * that stay valid for the whole run.
 */
#include "FrameRegistry.h"

#include <QXMQVData/Manager/QV5AppIntf.h>
#include <Quorvel/Frames/Console/ConsoleNetFrm.h>
#include <Quorvel/Frames/Device/AudioSystemFrm.h>
#include <Quorvel/Frames/Device/DeviceFrm.h>
#include <Quorvel/Frames/Device/DeviceLinkFrm.h>
#include <Quorvel/Frames/Device/DummyDeviceFrm.h>
#include <Quorvel/Frames/Device/HWDefFrm.h>
#include <Quorvel/Frames/FrameClass.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>
#include <Quorvel/Frames/Lists/PotControlFrm.h>
#include <Quorvel/Frames/Lists/VirtualKeysFrm.h>
#include <Quorvel/Frames/Tft/TFTCfgCtnFrm.h>
#include <Quorvel/FunctionFrames/ChannelAssignmentFrame.h>
#include <Quorvel/FunctionFrames/ControlLinkFrame.h>
#include <Quorvel/FunctionFrames/DownMixFrame.h>
#include <Quorvel/FunctionFrames/FaderChannelFrame.h>
#include <Quorvel/FunctionFrames/FixedProcFrame.h>
#include <Quorvel/FunctionFrames/TalkbackFrame.h>
#include <Quorvel/FunctionFrames/VirtualMixerFrame.h>
#include <Quorvel/LogicFrames/ClockLogicFrame.h>
#include <Quorvel/LogicFrames/LevelDetectFrame.h>
#include <Quorvel/LogicFrames/LogicDelayFrame.h>
#include <Quorvel/LogicFrames/LogicFctsFrame.h>
#include <Quorvel/LogicFrames/OutputFctsFrame.h>
#include <Quorvel/LogicFrames/ScriptFrame.h>
#include <Quorvel/LogicFrames/ScriptLUAFrame.h>
#include <Quorvel/LogicFrames/SelectorLogicFrame.h>
#include <Quorvel/Panes/MessageFrm.h>
#include <Quorvel/Panes/ProjectFrm.h>
#include <Quorvel/SystemFrames/AdministrationFrame.h>
#include <Quorvel/SystemFrames/GeneralSettingsFrame.h>
#include <Quorvel/SystemFrames/GlobalControlFrame.h>
#include <Quorvel/WizardFrms/CloneDeviceFrame.h>
#include <Quorvel/WizardFrms/WizardFrame.h>

#include <array>

namespace Quorvel_ns {

namespace {

// A frame built later puts its frame class into its rows; until then the rows hold none.
constexpr std::array<TFrameRegistryRow, 42> Rows = {{
    {{0x052976A7, 0x92F8, 0x4357, {0xBA, 0xF7, 0x87, 0x3C, 0x8D, 0xE8, 0x55, 0xAB}},
     u"TIOUnit",
     u"THWDefFrm",
     &FrameClass_THWDefFrm,
     u"Hardware"},
    {{0xFB485BBE, 0x8DF3, 0x4A04, {0x9F, 0x1F, 0x9F, 0x42, 0x01, 0xBC, 0xD5, 0x4B}},
     u"TLogicFct",
     u"TLogicFctsFrm",
     &FrameClass_TLogicFctsFrm,
     u"Logic Functions"},
    {{0xE70FBFC7, 0x6C40, 0x4A63, {0x9C, 0xE0, 0xF9, 0xAA, 0xCC, 0xBF, 0x39, 0xD6}},
     u"TClockLogic",
     u"TClockLogicFrm",
     &FrameClass_TClockLogicFrm,
     u"Clock Logics"},
    {{0xB9054D7D, 0xD70A, 0x4488, {0xBF, 0x0C, 0xEA, 0xBD, 0xF4, 0x16, 0x05, 0x39}},
     u"TLogicDelay",
     u"TLogicDelayFrm",
     &FrameClass_TLogicDelayFrm,
     u"Logic Delays"},
    {{0xFD9B0A7D, 0x4DFB, 0x40B4, {0x84, 0x13, 0xFD, 0xD1, 0x9A, 0x6D, 0xF1, 0x20}},
     u"TLevelDetect",
     u"TLevelDetectFrm",
     &FrameClass_TLevelDetectFrm,
     u"Level Detects"},
    {{0x950543EF, 0x839C, 0x4341, {0x8F, 0xEA, 0xC7, 0x6E, 0x6A, 0xB0, 0x20, 0x0C}},
     u"TScript",
     u"TScriptFrm",
     &FrameClass_TScriptFrm,
     u"Scripts"},
    {{0xBB8CC117, 0xE8A9, 0x471D, {0x96, 0xE0, 0x9D, 0x70, 0x01, 0x86, 0x28, 0x88}},
     u"TSelectorLogic",
     u"TSelectorLogicFrm",
     &FrameClass_TSelectorLogicFrm,
     u"Selector Logics"},
    {{0xC4E4A73E, 0xFDBE, 0x486A, {0xA7, 0xCD, 0x97, 0xD4, 0xBE, 0x1B, 0x26, 0xAB}},
     u"TOutputFct",
     u"TOutputFctsFrm",
     &FrameClass_TOutputFctsFrm,
     u"Output Functions"},
    {{0xE6DD2E0B, 0xA118, 0x441D, {0xBA, 0x92, 0xAD, 0x98, 0x34, 0xE1, 0x18, 0x43}},
     u"TOFCondition",
     u"TOutputFctsFrm",
     &FrameClass_TOutputFctsFrm,
     u"Super Output Functions"},
    {{0x6854FC20, 0xE1B7, 0x4C72, {0x99, 0x43, 0x70, 0xEC, 0x1E, 0x46, 0x03, 0xF1}},
     u"TFixedProc",
     u"TFixedProcFrm",
     &FrameClass_TFixedProcFrm,
     u"Fixed Processing"},
    {{0xE4554BEC, 0x7FD8, 0x41C3, {0x81, 0x5E, 0x13, 0xA9, 0x6E, 0xCF, 0x45, 0x1C}},
     u"TSuperOutputFct",
     u"TSOFsFrm",
     &FrameClass_TSOFsFrm,
     u"Super Output Functions"},
    {{0x2B04C8EF, 0xA873, 0x44C4, {0xBB, 0xD5, 0xD2, 0x9E, 0x4B, 0x8C, 0xF3, 0xEC}},
     u"TSOFSource",
     u"TSOFsFrm",
     &FrameClass_TSOFsFrm,
     u"Super Output Functions"},
    {{0x872AEC88, 0x12D4, 0x4228, {0x9A, 0x3A, 0xF6, 0xCA, 0xAB, 0xA1, 0xC7, 0x08}},
     u"TFaderCh",
     u"TFaderChannelFrm",
     &FrameClass_TFaderChannelFrm,
     u"Fader Channels"},
    {{0x6BB58F80, 0x0100, 0x4C36, {0xA4, 0xCE, 0x19, 0xF5, 0x4B, 0xE7, 0x51, 0xF3}},
     u"TFader",
     u"TChannelAssignmentFrm",
     &FrameClass_TChannelAssignmentFrm,
     u"Channel Assignment"},
    {{0x0E25402B, 0xAFE2, 0x46CD, {0xBC, 0xE3, 0x0B, 0xD6, 0xE8, 0xCD, 0xA7, 0x76}},
     u"TPotControl",
     u"TPotControlFrm",
     &FrameClass_TPotControlFrm,
     u"Potentiometer Control"},
    {{0x7637B53B, 0xD1CD, 0x4F71, {0x9E, 0xFF, 0x99, 0xDD, 0x3A, 0x78, 0xD0, 0x10}},
     u"TDeviceLink",
     u"TDeviceLinkFrm",
     &FrameClass_TDeviceLinkFrm,
     u"Linked Devices"},
    {{0x60C53CE4, 0xC880, 0x47C6, {0xAB, 0xC8, 0x79, 0x5F, 0xF5, 0xF4, 0xCC, 0x48}},
     u"TConsoleNet",
     u"TConsoleNetFrm",
     &FrameClass_TConsoleNetFrm,
     u"Console"},
    {{0x06574271, 0x6E4D, 0x4CFD, {0xA4, 0x7C, 0x17, 0x8F, 0x38, 0x4A, 0x78, 0x39}},
     u"TDownmix",
     u"TDownMixFrm",
     &FrameClass_TDownMixFrm,
     u"5.1 Downmix"},
    {{0xB2E58762, 0x4108, 0x49E0, {0xBB, 0x60, 0xC6, 0xEA, 0xA6, 0x9A, 0x5F, 0x53}},
     u"TQVProject",
     u"TProjectFrm",
     &FrameClass_TProjectFrm,
     u""},
    {{0xA871E7E5, 0x1F30, 0x45D4, {0x89, 0xD4, 0xB6, 0x51, 0x13, 0x02, 0x3D, 0x8F}},
     u"TIOConfig",
     u"TIOConfigFrm",
     &FrameClass_TIOConfigFrm,
     u""},
    {{0xC3E556BA, 0x06F5, 0x49B8, {0x85, 0xBD, 0x89, 0xFF, 0x20, 0x68, 0x4E, 0x65}},
     u"TIOChannel",
     u"TIOConfigFrm",
     &FrameClass_TIOConfigFrm,
     u""},
    {{0x25E1711C, 0x710F, 0x4342, {0x8D, 0xC5, 0xFF, 0x9C, 0xCC, 0xF3, 0x1F, 0xA3}},
     u"TOutputRouting",
     u"TIOConfigFrm",
     &FrameClass_TIOConfigFrm,
     u""},
    {{0x82931791, 0x1DB0, 0x48C5, {0x9C, 0x9C, 0x76, 0x42, 0x58, 0x6E, 0xF7, 0x45}},
     u"TGlobalData",
     u"TGlobalControlFrm",
     &FrameClass_TGlobalControlFrm,
     u""},
    {{0xE0AE1541, 0x31DD, 0x4932, {0x99, 0x94, 0x61, 0xA2, 0xBB, 0x4F, 0x1B, 0x82}},
     u"TTalkbackSystem",
     u"TTalkbackFrm",
     &FrameClass_TTalkbackFrm,
     u""},
    {{0x0F68B697, 0x54E2, 0x4DA8, {0xAE, 0xFD, 0xCD, 0xCA, 0x12, 0x20, 0x93, 0xD5}},
     u"TTalkbackMember",
     u"TTalkbackFrm",
     &FrameClass_TTalkbackFrm,
     u""},
    {{0xE2C849A0, 0xD2C7, 0x4976, {0x8F, 0xE6, 0x8D, 0x63, 0xC0, 0x02, 0x16, 0x30}},
     u"TDeviceLinks",
     u"TDeviceLinkFrm",
     &FrameClass_TDeviceLinkFrm,
     u""},
    {{0x41B7F251, 0x9CE9, 0x4AC7, {0xAC, 0xFC, 0x90, 0x41, 0xE4, 0x8B, 0x66, 0xAA}},
     u"TVirtualMixer",
     u"TVirtualMixerFrm",
     &FrameClass_TVirtualMixerFrm,
     u""},
    {{0xFA7719CC, 0x5060, 0x41EB, {0x8B, 0x2C, 0x32, 0x3D, 0x4A, 0xAD, 0xAD, 0x80}},
     u"TRDConsoleNets",
     u"TConsoleNetFrm",
     &FrameClass_TConsoleNetFrm,
     u""},
    {{0xDA9C93AF, 0xCFA1, 0x43FC, {0x8B, 0x52, 0x83, 0xF0, 0xD0, 0x3D, 0x7C, 0x61}},
     u"TAudio",
     u"TAudioSystemFrm",
     &FrameClass_TAudioSystemFrm,
     u""},
    {{0x0D06EB53, 0xE28F, 0x4EEC, {0xBC, 0x8D, 0x88, 0x70, 0x86, 0xE1, 0x1B, 0x18}},
     u"TTFTScheme",
     u"TTFTCfgCtnFrm",
     &FrameClass_TTFTCfgCtnFrm,
     u""},
    {{0x1F6CA289, 0x17FE, 0x46B2, {0xA1, 0x65, 0xDC, 0x35, 0xE9, 0xE5, 0x89, 0x44}},
     u"TTFTControl",
     u"TTFTCfgCtnFrm",
     &FrameClass_TTFTCfgCtnFrm,
     u""},
    {{0x0530ACD5, 0x558B, 0x4FF1, {0x98, 0x83, 0x14, 0xE1, 0xD7, 0x42, 0x67, 0xBD}},
     u"TTFTView",
     u"TTFTCfgCtnFrm",
     &FrameClass_TTFTCfgCtnFrm,
     u""},
    {{0xEDB3400E, 0xE4C6, 0x4324, {0x94, 0xBB, 0x61, 0x12, 0xED, 0x2A, 0x7B, 0x1E}},
     u"TAdministration",
     u"TAdministrationFrm",
     &FrameClass_TAdministrationFrm,
     u""},
    {{0xF4F225B3, 0x1434, 0x4421, {0x95, 0xC9, 0xE7, 0x85, 0x62, 0x62, 0x4C, 0x23}},
     u"TKeyCarrierCollector",
     u"TVirtualKeysFrm",
     &FrameClass_TVirtualKeysFrm,
     u""},
    {{0xA7247358, 0x4B54, 0x42AB, {0xB2, 0xBD, 0x01, 0x33, 0x93, 0xEC, 0xF1, 0xA9}},
     u"TThirdPartyDevice",
     u"TDummyDeviceFrm",
     &FrameClass_TDummyDeviceFrm,
     u""},
    {{0x02A3B7EE, 0x17CC, 0x4667, {0x9C, 0x2A, 0x11, 0x2B, 0x1C, 0x4F, 0xE2, 0x93}},
     u"TUnsupportedDevice",
     u"TDummyDeviceFrm",
     &FrameClass_TDummyDeviceFrm,
     u""},
    {{0xB7975316, 0xCB69, 0x48EF, {0x92, 0x42, 0x7C, 0x4D, 0xFA, 0x61, 0x19, 0xEC}},
     u"TCloneDevice",
     u"TCloneDeviceFrm",
     &FrameClass_TCloneDeviceFrm,
     u""},
    {{0x885DBAE8, 0x8A24, 0x4FDB, {0x88, 0x49, 0xCD, 0xAE, 0x08, 0x0C, 0x2F, 0xEF}},
     u"TQXMResultInfo",
     u"TMessageFrm",
     &FrameClass_TMessageFrm,
     u""},
    {{0x0C601171, 0x1DB5, 0x4A6E, {0x8D, 0xD8, 0x4D, 0x4F, 0x1D, 0xA7, 0x80, 0xE7}},
     u"TGeneralData",
     u"TGeneralSettingsFrm",
     &FrameClass_TGeneralSettingsFrm,
     u"General2"},
    {{0x7A3FBBC1, 0x0A07, 0x4763, {0xB8, 0xD7, 0xBE, 0x67, 0x79, 0x4C, 0x66, 0xC9}},
     u"TVirtualKeysCarrier",
     u"TVirtualKeysFrm",
     &FrameClass_TVirtualKeysFrm,
     u"Virtual Keys"},
    {{0x81E5F9CF, 0xEA68, 0x4AF1, {0x91, 0x30, 0xE9, 0x61, 0xD1, 0xB4, 0xCA, 0x5E}},
     u"TControlLink",
     u"TControlLinkFrm",
     &FrameClass_TControlLinkFrm,
     u"Control Links"},
    {{0x514A1743, 0x93B4, 0x4AFA, {0xBE, 0x23, 0xCB, 0x9B, 0x87, 0x44, 0xFE, 0x57}},
     u"TScriptLUA",
     u"TScriptLUAFrm",
     &FrameClass_TScriptLUAFrm,
     u"Custom Functions"},
}};

// This array and SpecialClasses below are matched by position alone: index 3 gives "TIOConfigFrm"
// here and FrameClass_TIOConfigFrm there. A new special frame therefore needs its enumerator, its
// name and its class at the same index; swapping two entries in one array would pair names with
// the wrong classes, and the compiler would not notice. More entries than TSpecialFrame::Count do
// not compile, while missing ones become null pointers at the end. TDeviceFrm and TWizardFrm have
// no row in the table above, so in these tables they are found through the special arrays alone.
constexpr std::array<const char16_t*, static_cast<std::size_t>(TSpecialFrame::Count)> SpecialNames =
    {u"TDeviceFrm",    u"TWizardFrm",      u"TConsoleNetFrm", u"TIOConfigFrm",
     u"TTFTCfgCtnFrm", u"TVirtualKeysFrm", u"TScriptLUAFrm",  u"TDummyDeviceFrm"};

// In the order of the names; a frame built later fills its place.
constexpr std::array<const Qvd_ns::TQVFrameClass*, static_cast<std::size_t>(TSpecialFrame::Count)>
    SpecialClasses = {&FrameClass_TDeviceFrm,     &FrameClass_TWizardFrm,
                      &FrameClass_TConsoleNetFrm, &FrameClass_TIOConfigFrm,
                      &FrameClass_TTFTCfgCtnFrm,  &FrameClass_TVirtualKeysFrm,
                      &FrameClass_TScriptLUAFrm,  &FrameClass_TDummyDeviceFrm};

}  // namespace

// Gives callers a view of the table itself, not a copy. The array has static storage, so the span
// may be kept, and its rows are read-only. A search for a single row has to go by class ID or
// class name, because frames and captions repeat: TIOConfigFrm stands in three rows, for
// TIOConfig, TIOChannel and TOutputRouting, and the caption "Super Output Functions" stands in
// three rows that use two different frames. Many rows have an empty caption, so a reader must be
// ready for that.
std::span<const TFrameRegistryRow> FrameRegistryRows()
{
    return Rows;
}

// Class ID, frame class and caption go to the application; the two name columns do not, so a
// change to them shows in FrameRegistryRows but not in what is registered. The special frames are
// not registered from their own arrays. A new data class needs a row and a larger array size: one
// row too many for the size does not compile, while a size that is too large adds blank rows,
// which this loop would register too.
void RegisterFrames(Qvd_ns::IQxmQV5App& app)
{
    // The row is bound by reference so that &row.ClassID points into the static table; with a copy
    // it would point at a local that is gone after each pass. The frame class goes over as a
    // pointer, so several IDs can share one: TTalkbackSystem and TTalkbackMember both register
    // FrameClass_TTalkbackFrm. The caption becomes a new UString for each call, and an empty one
    // is passed on as empty text.
    for (const TFrameRegistryRow& row : Rows)
        app.RegisterFrameInfo(&row.ClassID, {row.FrameClass, Platform::UString(row.Caption)});
}

// The span has TSpecialFrame::Count elements, so an enumerator cast to std::size_t can serve as
// the index. The names are string literals and, like the array, last for the whole run.
std::span<const char16_t* const> SpecialFrameNames()
{
    return SpecialNames;
}

// Takes the same index as SpecialFrameNames, so a name found there at position 5,
// "TVirtualKeysFrm", leads to its frame class at position 5 here. The elements are pointers to the
// frame class objects that the table rows also use, so a frame present in both places has one
// identity and can be compared by address.
std::span<const Qvd_ns::TQVFrameClass* const> SpecialFrameClasses()
{
    return SpecialClasses;
}

}  // namespace Quorvel_ns
