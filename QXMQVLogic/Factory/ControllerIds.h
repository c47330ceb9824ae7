/*
 * Gives the project's edit controllers fixed 32-bit ids and records in one table which class an id
 * of the factory's range belongs to and whether the factory constructs it. The constants are
 * grouped by that role, not by value, so a number missing from one group may stand in another or
 * have only a bare row in the table. ECID_FactoryFirst and ECID_FactoryLast bound the range and
 * ECID_FactoryCount, derived from them, sizes ControllerIdTable, where an id's row sits at the id
 * minus the first. Inside the range, the constant, its row and the factory's switch have to agree.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Qvlogic_ns {

// Every edit controller of the project is known by a 32-bit type id: 0x01120000 plus a number.
// The values are contracts with the frames, the application and the main window (which folds
// the low 16 bits into its action UIDs), so they never change.

// The ids whose class the factory constructs.
constexpr std::uint32_t ECID_EditControllerPropMan = 0x01120003;
// The numbers 0x04 to 0x19 lie between this id and the one before it, and no constant uses them.
// The table still carries a row for each, with an empty class name, because a row's position is
// computed from the id. This id is expected at index 0x1A - 0x03 = 23; without those 22 rows it
// would sit at index 1.
constexpr std::uint32_t ECID_EditControllerLogicFct = 0x0112001A;
constexpr std::uint32_t ECID_EditControllerLogicFctSrc = 0x0112001B;
constexpr std::uint32_t ECID_EditControllerOutputFct = 0x0112001C;
constexpr std::uint32_t ECID_EditControllerOutputFctConds = 0x0112001D;
constexpr std::uint32_t ECID_EditControllerSelSrcList = 0x0112001E;
constexpr std::uint32_t ECID_EditControllerSelSourceItems = 0x0112001F;
constexpr std::uint32_t ECID_EditControllerVMixers = 0x01120020;
constexpr std::uint32_t ECID_EditControllerFaderChs = 0x01120021;
// 0x01120022 is skipped: its table row is of kind NoClass and the factory's switch has no case for
// it. Giving the number to a class means replacing that row. Inserting a second one would shift
// the later rows and give the array more initializers than it has elements, which does not
// compile.
constexpr std::uint32_t ECID_EditControllerMixing = 0x01120023;
constexpr std::uint32_t ECID_EditControllerTFTViews = 0x01120024;
constexpr std::uint32_t ECID_EditControllerTFTViewElems = 0x01120025;
constexpr std::uint32_t ECID_EditControllerObjGroups = 0x01120026;
constexpr std::uint32_t ECID_EditControllerLevelDetect = 0x01120027;
constexpr std::uint32_t ECID_EditControllerLogicDelay = 0x01120028;
constexpr std::uint32_t ECID_EditControllerClockLogic = 0x01120029;
constexpr std::uint32_t ECID_EditControllerScript = 0x0112002A;
constexpr std::uint32_t ECID_EditControllerSelLogic = 0x0112002B;
constexpr std::uint32_t ECID_EditControllerSwInserts = 0x0112002C;
constexpr std::uint32_t ECID_EditControllerFixedProc = 0x0112002D;
// TEditControllerFixedProcFct publishes this constant as its ControllerTypeID, and the factory's
// case label uses the same constant, so the class and the switch share one definition. Its table
// row is at 0x2E - 0x03 = 43.
constexpr std::uint32_t ECID_EditControllerFixedProcFct = 0x0112002E;
// The number before this one, 0x2F, belongs to a class that the factory does not construct and is
// therefore defined in the second group. Look through both groups and the table before taking a
// number as free.
constexpr std::uint32_t ECID_EditControllerInputPool = 0x01120030;
constexpr std::uint32_t ECID_EditControllerSelector = 0x01120031;
constexpr std::uint32_t ECID_EditControllerPGMRules = 0x01120032;
constexpr std::uint32_t ECID_EditControllerSuperOutputFct = 0x01120034;
constexpr std::uint32_t ECID_EditControllerSOFInput = 0x01120035;
constexpr std::uint32_t ECID_EditControllerSOFConds = 0x01120036;
constexpr std::uint32_t ECID_EditControllerGlobalRes = 0x01120037;
constexpr std::uint32_t ECID_EditControllerGlobalResSub = 0x01120038;
constexpr std::uint32_t ECID_EditControllerAuthGroup = 0x01120039;
constexpr std::uint32_t ECID_EditControllerUser = 0x0112003A;
constexpr std::uint32_t ECID_EditControllerGlobalPot = 0x0112003B;
constexpr std::uint32_t ECID_EditControllerChSnap = 0x0112003C;
constexpr std::uint32_t ECID_EditControllerChSnapPos = 0x0112003D;
constexpr std::uint32_t ECID_EditControllerChMapping = 0x0112003E;
constexpr std::uint32_t ECID_EditControllerMxSnap = 0x0112003F;
constexpr std::uint32_t ECID_EditControllerCombiLogic = 0x01120040;
constexpr std::uint32_t ECID_EditControllerMuteLogic = 0x01120041;
constexpr std::uint32_t ECID_EditControllerTimer = 0x01120042;
// 0x01120043, just below, has a table row but no constant. Looking it up yields an entry with an
// empty class name, so finding a row does not prove that a class exists; the kind or the name has
// to be checked.
constexpr std::uint32_t ECID_EditControllerFixedInsert = 0x01120044;
constexpr std::uint32_t ECID_EditControllerSnapshotLogic = 0x01120045;
constexpr std::uint32_t ECID_EditControllerMixerRestriction = 0x01120046;
constexpr std::uint32_t ECID_EditControllerChParamDefault = 0x01120047;
constexpr std::uint32_t ECID_EditControllerVirtualKey = 0x01120048;
constexpr std::uint32_t ECID_EditControllerPotentiometer = 0x01120049;
constexpr std::uint32_t ECID_EditControllerChAssFCh = 0x0112004A;
constexpr std::uint32_t ECID_EditControllerChAssFader = 0x0112004B;
constexpr std::uint32_t ECID_EditControllerDSPPluginsLayer = 0x0112004C;
constexpr std::uint32_t ECID_EditControllerQVIOUnit = 0x0112004D;
constexpr std::uint32_t ECID_EditControllerConsoles = 0x0112004E;
constexpr std::uint32_t ECID_EditControllerConsoleUnit = 0x0112004F;
// The shorter Ctrl prefix does not tell whether the factory constructs a class. TCtrlHWPartsTree
// and TCtrlPotSourceTree have a case in its switch, whereas TCtrlQVProjectTree or
// TCtrlKeyFunctionTree are of kind ClassWithoutFactory.
constexpr std::uint32_t ECID_CtrlHWPartsTree = 0x01120050;
constexpr std::uint32_t ECID_EditControllerAudioSourceMC = 0x01120051;
constexpr std::uint32_t ECID_EditControllerDownmix = 0x01120052;
constexpr std::uint32_t ECID_EditControllerPotCtrl = 0x01120053;
constexpr std::uint32_t ECID_EditControllerHistoryEdit = 0x01120055;
constexpr std::uint32_t ECID_EditControllerDevice = 0x01120056;
// Of the numbers between 0x56 and this id, 0x57 and 0x58 are defined in the second group and 0x59
// has no class. The table puts them back in order of value: they take the indices 84 to 86 and
// this id follows at 0x5A - 0x03 = 87.
constexpr std::uint32_t ECID_EditControllerTalkback = 0x0112005A;
constexpr std::uint32_t ECID_EditControllerDisplay = 0x0112005D;
constexpr std::uint32_t ECID_EditControllerDisplayLine = 0x0112005E;
constexpr std::uint32_t ECID_EditControllerLogicMonitor = 0x0112005F;
constexpr std::uint32_t ECID_EditControllerLogicMonitorSet = 0x01120060;
// This is the id of a base class, the one TEditControllerFixedProcFct derives from, and it is
// constructed as a controller in its own right too. TEditControllerQVBOBase therefore has to stay
// a concrete class: a pure virtual method left open in it would stop the factory from compiling.
constexpr std::uint32_t ECID_EditControllerQVBOBase = 0x01120066;
// The ids share the upper half 0x0112, so the low 16 bits alone, here 0x006A, still tell them
// apart after the main window has folded them into an action UID. An id with another upper half
// but the same low half would collide there.
constexpr std::uint32_t ECID_EditControllerKeys = 0x0112006A;
constexpr std::uint32_t ECID_CtrlPotSourceTree = 0x0112006C;
constexpr std::uint32_t ECID_EditControllerFEFunctionSet = 0x0112006D;
constexpr std::uint32_t ECID_EditControllerDeviceLinks = 0x0112006F;
constexpr std::uint32_t ECID_EditControllerDeviceLinkPortsTree = 0x01120070;
constexpr std::uint32_t ECID_EditControllerMessages = 0x01120072;
constexpr std::uint32_t ECID_EditControllerAutoMixGroup = 0x01120075;
constexpr std::uint32_t ECID_EditControllerWizard = 0x01120078;
/// TEditControllerValidation answers this id too: it is the clipboard view's, and asking
/// the factory for it gives the clipboard view.
constexpr std::uint32_t ECID_EditControllerClipboardQVData = 0x01120079;
// The four numbers before this one, 0x7A to 0x7D, lie inside the factory's range, yet the factory
// returns null for them because their classes are constructed elsewhere. Being in the range
// therefore does not mean that an id can be created; callers must be ready for null.
constexpr std::uint32_t ECID_EditControllerCategory = 0x0112007E;
constexpr std::uint32_t ECID_EditControllerControlLink = 0x0112007F;
constexpr std::uint32_t ECID_EditControllerControlLinkCondition = 0x01120080;
constexpr std::uint32_t ECID_EditControllerScriptLUA = 0x01120081;
// This is the highest id the factory constructs and equals ECID_FactoryLast, but the two are
// separate literals. A class with a higher number needs ECID_FactoryLast raised and a table row
// for each number added in between.
constexpr std::uint32_t ECID_EditControllerScriptLUATrigger = 0x01120082;

// The ids of classes that only their frames or other controllers construct; the factory gives
// none for them.
constexpr std::uint32_t ECID_EditControllerDSPPluginsAvail = 0x0112002F;
// The switch has no case for this id, so CreateController returns null and does none of its other
// work: it does not update the visualizer, add a controller to a container or announce one. Code
// that constructs such a class directly cannot count on those steps having been done by the
// factory.
constexpr std::uint32_t ECID_EditControllerGlobalLogic = 0x01120033;
constexpr std::uint32_t ECID_EditControllerSearch = 0x01120054;
// In the table's rows that have a class, the class name is the constant's name with ECID_ replaced
// by T, here TQXMEditCtrlIOUnitBrowse. Keep to that when adding a row, as the compiler does not
// compare the text with the class.
constexpr std::uint32_t ECID_QXMEditCtrlIOUnitBrowse = 0x01120057;
constexpr std::uint32_t ECID_QXMEditCtrlOUnitBase = 0x01120058;
constexpr std::uint32_t ECID_QXMEditCtrlOUnitConnect = 0x0112005C;
constexpr std::uint32_t ECID_QXMEditCtrlIOUnitSignals = 0x01120061;
constexpr std::uint32_t ECID_CtrlQVProjectBase = 0x01120064;
constexpr std::uint32_t ECID_CtrlQVProjectTree = 0x01120065;
/// No class of its own: the project frame's property view answers it through its type-id
/// event.
constexpr std::uint32_t ECID_ProjectFramePropertyView = 0x01120069;
// Stands after 0x69 although its value is 0x67. The order of the constants has no effect, unlike
// the order of the table's rows, where this id must be at 0x67 - 0x03 = 100.
constexpr std::uint32_t ECID_CtrlItemIDProvider = 0x01120067;
constexpr std::uint32_t ECID_CtrlKeyFunctionTree = 0x0112006B;
constexpr std::uint32_t ECID_EditControllerEncoders = 0x0112006E;
constexpr std::uint32_t ECID_EditControllerLocation = 0x01120071;
constexpr std::uint32_t ECID_EditControllerFontTypes = 0x01120073;
constexpr std::uint32_t ECID_EditControllerColorCodes = 0x01120074;
constexpr std::uint32_t ECID_EditControllerUnitsLocated = 0x01120076;
constexpr std::uint32_t ECID_EditControllerUnitsUnlocated = 0x01120077;
constexpr std::uint32_t ECID_EditControllerGlobalLabel = 0x0112007A;
constexpr std::uint32_t ECID_EditControllerFlexKeyPositions = 0x0112007B;
constexpr std::uint32_t ECID_EditControllerPalettes = 0x0112007C;
constexpr std::uint32_t ECID_EditControllerFiles = 0x0112007D;

// Classes whose ids lie outside the factory's range.
constexpr std::uint32_t ECID_CtrlItemIDProviderTree = 0x01120002;
// The first number above the factory's range: minus ECID_FactoryFirst it gives 128, which equals
// ECID_FactoryCount and is one past the table's last index. Bringing it into the range would take
// a new ECID_FactoryLast and one more row.
constexpr std::uint32_t ECID_EditControllerTFTDisplayList = 0x01120083;

/// The ids the factory accepts; an index is the id minus the first.
constexpr std::uint32_t ECID_FactoryFirst = 0x01120003;
// The last id is part of the range. Compare an id with both bounds before subtracting the first:
// the arithmetic is unsigned, so ECID_CtrlItemIDProviderTree, 0x01120002, would not give -1 but
// wrap round to 0xFFFFFFFF, far outside the table.
constexpr std::uint32_t ECID_FactoryLast = 0x01120082;
// The 1 is added because both ends belong to the range: 0x82 - 0x03 = 0x7F, plus 1 is 128 entries
// with the indices 0 to 127. Moving either bound changes the size of the table, whose rows then
// have to be adjusted with it.
constexpr std::size_t ECID_FactoryCount = ECID_FactoryLast - ECID_FactoryFirst + 1;

/// What the factory does with an id of its range.
enum class TControllerIdKind : std::uint8_t
{
    /// It constructs the class, once the class exists.
    Constructs,
    /// The id belongs to a class, but the factory constructs nothing for it.
    ClassWithoutFactory,
    /// No class has the id; a frame can still make a controller answer it.
    NoClass,
};

// One row of ControllerIdTable. The rows fill this aggregate by position, so the members must keep
// the order id, class name, kind. The name is a view of a string literal, which lives as long as
// the program, so an entry can be copied at will and owns nothing.
struct TControllerIdEntry
{
    // Repeats what the row's position already says: the entry at index i is meant to hold
    // ECID_FactoryFirst + i. That makes a shifted or missing row detectable by comparing this
    // member with the id that was looked up.
    std::uint32_t ID;
    /// Empty for an id of no class.
    std::string_view ClassName;
    // Describes the factory's behaviour but does not control it: the switch in ConstructController
    // never reads the table, so a new kind here needs the matching case added or removed there.
    // Constructs has the value 0, and std::array zero-fills rows that have no initializer. A row
    // left out would therefore still compile, and the last entry would read as id 0, an empty name
    // and Constructs.
    TControllerIdKind Kind;
};

/// Every id of the factory's range once, in the order of the ids.
inline constexpr std::array<TControllerIdEntry, ECID_FactoryCount> ControllerIdTable{{
    {ECID_EditControllerPropMan, "TEditControllerPropMan", TControllerIdKind::Constructs},
    {0x01120004, "", TControllerIdKind::NoClass},
    {0x01120005, "", TControllerIdKind::NoClass},
    {0x01120006, "", TControllerIdKind::NoClass},
    {0x01120007, "", TControllerIdKind::NoClass},
    {0x01120008, "", TControllerIdKind::NoClass},
    {0x01120009, "", TControllerIdKind::NoClass},
    {0x0112000A, "", TControllerIdKind::NoClass},
    {0x0112000B, "", TControllerIdKind::NoClass},
    {0x0112000C, "", TControllerIdKind::NoClass},
    {0x0112000D, "", TControllerIdKind::NoClass},
    {0x0112000E, "", TControllerIdKind::NoClass},
    {0x0112000F, "", TControllerIdKind::NoClass},
    {0x01120010, "", TControllerIdKind::NoClass},
    {0x01120011, "", TControllerIdKind::NoClass},
    {0x01120012, "", TControllerIdKind::NoClass},
    {0x01120013, "", TControllerIdKind::NoClass},
    {0x01120014, "", TControllerIdKind::NoClass},
    {0x01120015, "", TControllerIdKind::NoClass},
    {0x01120016, "", TControllerIdKind::NoClass},
    {0x01120017, "", TControllerIdKind::NoClass},
    {0x01120018, "", TControllerIdKind::NoClass},
    {0x01120019, "", TControllerIdKind::NoClass},
    {ECID_EditControllerLogicFct, "TEditControllerLogicFct", TControllerIdKind::Constructs},
    {ECID_EditControllerLogicFctSrc, "TEditControllerLogicFctSrc", TControllerIdKind::Constructs},
    {ECID_EditControllerOutputFct, "TEditControllerOutputFct", TControllerIdKind::Constructs},
    {ECID_EditControllerOutputFctConds, "TEditControllerOutputFctConds",
     TControllerIdKind::Constructs},
    {ECID_EditControllerSelSrcList, "TEditControllerSelSrcList", TControllerIdKind::Constructs},
    {ECID_EditControllerSelSourceItems, "TEditControllerSelSourceItems",
     TControllerIdKind::Constructs},
    {ECID_EditControllerVMixers, "TEditControllerVMixers", TControllerIdKind::Constructs},
    {ECID_EditControllerFaderChs, "TEditControllerFaderChs", TControllerIdKind::Constructs},
    {0x01120022, "", TControllerIdKind::NoClass},
    {ECID_EditControllerMixing, "TEditControllerMixing", TControllerIdKind::Constructs},
    {ECID_EditControllerTFTViews, "TEditControllerTFTViews", TControllerIdKind::Constructs},
    {ECID_EditControllerTFTViewElems, "TEditControllerTFTViewElems", TControllerIdKind::Constructs},
    {ECID_EditControllerObjGroups, "TEditControllerObjGroups", TControllerIdKind::Constructs},
    {ECID_EditControllerLevelDetect, "TEditControllerLevelDetect", TControllerIdKind::Constructs},
    {ECID_EditControllerLogicDelay, "TEditControllerLogicDelay", TControllerIdKind::Constructs},
    {ECID_EditControllerClockLogic, "TEditControllerClockLogic", TControllerIdKind::Constructs},
    {ECID_EditControllerScript, "TEditControllerScript", TControllerIdKind::Constructs},
    {ECID_EditControllerSelLogic, "TEditControllerSelLogic", TControllerIdKind::Constructs},
    {ECID_EditControllerSwInserts, "TEditControllerSwInserts", TControllerIdKind::Constructs},
    {ECID_EditControllerFixedProc, "TEditControllerFixedProc", TControllerIdKind::Constructs},
    {ECID_EditControllerFixedProcFct, "TEditControllerFixedProcFct", TControllerIdKind::Constructs},
    {ECID_EditControllerDSPPluginsAvail, "TEditControllerDSPPluginsAvail",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerInputPool, "TEditControllerInputPool", TControllerIdKind::Constructs},
    {ECID_EditControllerSelector, "TEditControllerSelector", TControllerIdKind::Constructs},
    {ECID_EditControllerPGMRules, "TEditControllerPGMRules", TControllerIdKind::Constructs},
    {ECID_EditControllerGlobalLogic, "TEditControllerGlobalLogic",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerSuperOutputFct, "TEditControllerSuperOutputFct",
     TControllerIdKind::Constructs},
    {ECID_EditControllerSOFInput, "TEditControllerSOFInput", TControllerIdKind::Constructs},
    {ECID_EditControllerSOFConds, "TEditControllerSOFConds", TControllerIdKind::Constructs},
    {ECID_EditControllerGlobalRes, "TEditControllerGlobalRes", TControllerIdKind::Constructs},
    {ECID_EditControllerGlobalResSub, "TEditControllerGlobalResSub", TControllerIdKind::Constructs},
    {ECID_EditControllerAuthGroup, "TEditControllerAuthGroup", TControllerIdKind::Constructs},
    {ECID_EditControllerUser, "TEditControllerUser", TControllerIdKind::Constructs},
    {ECID_EditControllerGlobalPot, "TEditControllerGlobalPot", TControllerIdKind::Constructs},
    {ECID_EditControllerChSnap, "TEditControllerChSnap", TControllerIdKind::Constructs},
    {ECID_EditControllerChSnapPos, "TEditControllerChSnapPos", TControllerIdKind::Constructs},
    {ECID_EditControllerChMapping, "TEditControllerChMapping", TControllerIdKind::Constructs},
    {ECID_EditControllerMxSnap, "TEditControllerMxSnap", TControllerIdKind::Constructs},
    {ECID_EditControllerCombiLogic, "TEditControllerCombiLogic", TControllerIdKind::Constructs},
    {ECID_EditControllerMuteLogic, "TEditControllerMuteLogic", TControllerIdKind::Constructs},
    {ECID_EditControllerTimer, "TEditControllerTimer", TControllerIdKind::Constructs},
    {0x01120043, "", TControllerIdKind::NoClass},
    {ECID_EditControllerFixedInsert, "TEditControllerFixedInsert", TControllerIdKind::Constructs},
    {ECID_EditControllerSnapshotLogic, "TEditControllerSnapshotLogic",
     TControllerIdKind::Constructs},
    {ECID_EditControllerMixerRestriction, "TEditControllerMixerRestriction",
     TControllerIdKind::Constructs},
    {ECID_EditControllerChParamDefault, "TEditControllerChParamDefault",
     TControllerIdKind::Constructs},
    {ECID_EditControllerVirtualKey, "TEditControllerVirtualKey", TControllerIdKind::Constructs},
    {ECID_EditControllerPotentiometer, "TEditControllerPotentiometer",
     TControllerIdKind::Constructs},
    {ECID_EditControllerChAssFCh, "TEditControllerChAssFCh", TControllerIdKind::Constructs},
    {ECID_EditControllerChAssFader, "TEditControllerChAssFader", TControllerIdKind::Constructs},
    {ECID_EditControllerDSPPluginsLayer, "TEditControllerDSPPluginsLayer",
     TControllerIdKind::Constructs},
    {ECID_EditControllerQVIOUnit, "TEditControllerQVIOUnit", TControllerIdKind::Constructs},
    {ECID_EditControllerConsoles, "TEditControllerConsoles", TControllerIdKind::Constructs},
    {ECID_EditControllerConsoleUnit, "TEditControllerConsoleUnit", TControllerIdKind::Constructs},
    {ECID_CtrlHWPartsTree, "TCtrlHWPartsTree", TControllerIdKind::Constructs},
    {ECID_EditControllerAudioSourceMC, "TEditControllerAudioSourceMC",
     TControllerIdKind::Constructs},
    {ECID_EditControllerDownmix, "TEditControllerDownmix", TControllerIdKind::Constructs},
    {ECID_EditControllerPotCtrl, "TEditControllerPotCtrl", TControllerIdKind::Constructs},
    {ECID_EditControllerSearch, "TEditControllerSearch", TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerHistoryEdit, "TEditControllerHistoryEdit", TControllerIdKind::Constructs},
    {ECID_EditControllerDevice, "TEditControllerDevice", TControllerIdKind::Constructs},
    {ECID_QXMEditCtrlIOUnitBrowse, "TQXMEditCtrlIOUnitBrowse",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_QXMEditCtrlOUnitBase, "TQXMEditCtrlOUnitBase", TControllerIdKind::ClassWithoutFactory},
    {0x01120059, "", TControllerIdKind::NoClass},
    {ECID_EditControllerTalkback, "TEditControllerTalkback", TControllerIdKind::Constructs},
    {0x0112005B, "", TControllerIdKind::NoClass},
    {ECID_QXMEditCtrlOUnitConnect, "TQXMEditCtrlOUnitConnect",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerDisplay, "TEditControllerDisplay", TControllerIdKind::Constructs},
    {ECID_EditControllerDisplayLine, "TEditControllerDisplayLine", TControllerIdKind::Constructs},
    {ECID_EditControllerLogicMonitor, "TEditControllerLogicMonitor", TControllerIdKind::Constructs},
    {ECID_EditControllerLogicMonitorSet, "TEditControllerLogicMonitorSet",
     TControllerIdKind::Constructs},
    {ECID_QXMEditCtrlIOUnitSignals, "TQXMEditCtrlIOUnitSignals",
     TControllerIdKind::ClassWithoutFactory},
    {0x01120062, "", TControllerIdKind::NoClass},
    {0x01120063, "", TControllerIdKind::NoClass},
    {ECID_CtrlQVProjectBase, "TCtrlQVProjectBase", TControllerIdKind::ClassWithoutFactory},
    {ECID_CtrlQVProjectTree, "TCtrlQVProjectTree", TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerQVBOBase, "TEditControllerQVBOBase", TControllerIdKind::Constructs},
    {ECID_CtrlItemIDProvider, "TCtrlItemIDProvider", TControllerIdKind::ClassWithoutFactory},
    {0x01120068, "", TControllerIdKind::NoClass},
    {0x01120069, "", TControllerIdKind::NoClass},
    {ECID_EditControllerKeys, "TEditControllerKeys", TControllerIdKind::Constructs},
    {ECID_CtrlKeyFunctionTree, "TCtrlKeyFunctionTree", TControllerIdKind::ClassWithoutFactory},
    {ECID_CtrlPotSourceTree, "TCtrlPotSourceTree", TControllerIdKind::Constructs},
    {ECID_EditControllerFEFunctionSet, "TEditControllerFEFunctionSet",
     TControllerIdKind::Constructs},
    {ECID_EditControllerEncoders, "TEditControllerEncoders",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerDeviceLinks, "TEditControllerDeviceLinks", TControllerIdKind::Constructs},
    {ECID_EditControllerDeviceLinkPortsTree, "TEditControllerDeviceLinkPortsTree",
     TControllerIdKind::Constructs},
    {ECID_EditControllerLocation, "TEditControllerLocation",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerMessages, "TEditControllerMessages", TControllerIdKind::Constructs},
    {ECID_EditControllerFontTypes, "TEditControllerFontTypes",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerColorCodes, "TEditControllerColorCodes",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerAutoMixGroup, "TEditControllerAutoMixGroup", TControllerIdKind::Constructs},
    {ECID_EditControllerUnitsLocated, "TEditControllerUnitsLocated",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerUnitsUnlocated, "TEditControllerUnitsUnlocated",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerWizard, "TEditControllerWizard", TControllerIdKind::Constructs},
    {ECID_EditControllerClipboardQVData, "TEditControllerClipboardQVData",
     TControllerIdKind::Constructs},
    {ECID_EditControllerGlobalLabel, "TEditControllerGlobalLabel",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerFlexKeyPositions, "TEditControllerFlexKeyPositions",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerPalettes, "TEditControllerPalettes",
     TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerFiles, "TEditControllerFiles", TControllerIdKind::ClassWithoutFactory},
    {ECID_EditControllerCategory, "TEditControllerCategory", TControllerIdKind::Constructs},
    {ECID_EditControllerControlLink, "TEditControllerControlLink", TControllerIdKind::Constructs},
    {ECID_EditControllerControlLinkCondition, "TEditControllerControlLinkCondition",
     TControllerIdKind::Constructs},
    {ECID_EditControllerScriptLUA, "TEditControllerScriptLUA", TControllerIdKind::Constructs},
    {ECID_EditControllerScriptLUATrigger, "TEditControllerScriptLUATrigger",
     TControllerIdKind::Constructs},
}};

}  // namespace Qvlogic_ns
