// The console's group and type: the two combo boxes of the console frame, filled from the
// groups of console types the console edit controller found, and the actions they run.

#include "CtrlConsoleUnit.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <Platform/Text/Format.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVLogic/QVControls/Console/ConsoleEditCtrlr.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

/// The group whose filter narrows to consoles of no particular kind.
constexpr std::uint32_t FilteredGroup = 1;

// Sorts by ascending group ID, so groups 5, 1 and 3 end up as 1, 3, 5. There is no tie-break, so
// with std::sort two groups of equal ID come in no defined order.
bool GroupBefore(const TConsoleGroup& a, const TConsoleGroup& b)
{
    return a.GetGroupID() < b.GetGroupID();
}

/// The database's text of the group term, in the database's language.
UString Translated(const UString& text)
{
    // The cast gives null both without a database and for one that offers no translation; the term
    // is then shown untranslated.
    auto* language = dynamic_cast<Bo_ns::IQXMLanguageProvider*>(Hwinfo_ns::GlobalHWInfoDB());
    return language ? language->TranslateWithWildcard(text, u"") : text;
}

// Reads the bits from the mode's property record. Without a mode, hardware info or record the
// result is 0, which then equals the bits of a console whose own mode bits are 0.
std::uint32_t ActiveBlockBits(Hwinfo_ns::IHWPartMode* mode)
{
    Bo_ns::TQXMPropertyManager* record =
        mode && mode->AsHWInfo() ? mode->AsHWInfo()->AsPropertyManager() : nullptr;
    return record ? record->GetPropValue<std::uint32_t>(u"ActiveFctBlockBits", false) : 0;
}

}  // namespace

// Runs when the edit controller reports the console groups it found. The first pass fills the
// group combo and looks for the group holding the console's current type and mode; the second
// fills the type combo from that group alone. Without both combos nothing is stored or shown.
void TEditControllerConsoleUnit::FillConsoleTypeCombos(const TConsoleGroups& groups)
{
    if (!FGroupCombo || !FTypeCombo)
        return;
    // The groups are copied into the member and sorted before the loop, because current points
    // into this vector and must stay valid until the type combo is filled.
    FConsoleGroups = groups;
    std::sort(FConsoleGroups.begin(), FConsoleGroups.end(), GroupBefore);
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Qvd_ns::IIOUnit* consoleUnit = FConsole ? FConsole->GetIOUnit() : nullptr;
    const auto type = consoleUnit ? static_cast<std::int32_t>(consoleUnit->GetTypeID()) : 0;
    const std::uint32_t mode = consoleUnit ? consoleUnit->GetModeID() : 0;

    const TConsoleGroup* current = nullptr;
    std::int32_t currentIndex = -1;
    FGroupCombo->BeginUpdate();
    FGroupCombo->Clear();
    for (const TConsoleGroup& group : FConsoleGroups) {
        // The group number is the fallback caption: group 7 reads "7" unless the database groups
        // have an entry with ID 7.
        UString text = Platform::Format(u"%u", group.GetGroupID());
        for (const Bo_ns::TListObject& entry : FDatabaseGroups)
            if (static_cast<std::uint32_t>(entry.GetID()) == group.GetGroupID())
                text = Translated(entry.GetCaption());
        FGroupCombo->AddItem(text, group.GetGroupID());
        // Once the console's group is found the search stops, but the remaining groups are still
        // added to the combo. If several groups hold the type and mode, the one with the lowest ID
        // wins.
        if (current)
            continue;
        for (const Bo_ns::TListObject& member : group) {
            if (consoleUnit && member.GetID() == type
                && static_cast<std::uint32_t>(member.GetData()) == mode) {
                current = &group;
                currentIndex = FGroupCombo->GetItemCount() - 1;
                break;
            }
        }
    }
    FGroupCombo->SetItemIndex(currentIndex);
    FGroupCombo->SetEnabled(current != nullptr);
    FGroupCombo->EndUpdate();

    FTypeCombo->BeginUpdate();
    FTypeCombo->Clear();
    FTypeCombo->SetEnabled(current != nullptr);
    FGroupTypes.Clear();
    if (current) {
        std::int32_t typeIndex = -1;
        // Dereferencing consoleUnit needs no check here, since current is set only when there is a
        // console unit.
        const std::uint32_t activeBits = consoleUnit->GetModeBits();
        for (const Bo_ns::TListObject& member : *current) {
            Hwinfo_ns::IHWPartInfo* part =
                database ? database->GetPart(static_cast<std::uint32_t>(member.GetID())) : nullptr;
            // The search lists only known parts; a stray member is left out.
            if (!part)
                continue;
            const auto modeID = static_cast<std::uint32_t>(member.GetData());
            Hwinfo_ns::IHWPartMode* partMode = database->GetPartMode(part, modeID);
            // The text is built from the parts that exist: name "A", mode "B" and description "C"
            // give "A (B), C"; without a mode name it is "A, C".
            UString text = part->GetPartName();
            const UString modeName =
                partMode && partMode->AsHWInfo() ? partMode->AsHWInfo()->GetName() : UString();
            if (!modeName.empty())
                text += Platform::Format(u" (%s)", modeName.c_str());
            const UString description = part->GetDescription(&modeID);
            if (!description.empty())
                text += Platform::Format(u", %s", description.c_str());
            // The combo item carries the position in FGroupTypes, not in the group. With members
            // X, a stray one and Y, Y gets position 1, and OnConsoleTypeChange looks it up there.
            FGroupTypes.Add(member);
            FTypeCombo->AddItem(text, static_cast<std::int64_t>(FGroupTypes.Count() - 1));
            // The preselected entry is matched by part type and active block bits, not by mode ID
            // as in the group search above. The first match is kept, and without one the index
            // stays -1.
            if (typeIndex < 0 && member.GetID() == type && ActiveBlockBits(partMode) == activeBits)
                typeIndex = FTypeCombo->GetItemCount() - 1;
        }
        FTypeCombo->SetItemIndex(typeIndex);
    } else {
        FTypeCombo->SetItemIndex(-1);
        FTypeCombo->SetText(u"filter consoles ...");
    }
    FTypeCombo->EndUpdate();
}

// Turns the user's choice into a ChangeGroupAction, so that the change takes the controller's
// action path; DoOnAction hands it to ChangeConsoleGroup. The item object holds the group ID set
// in FillConsoleTypeCombos.
void TEditControllerConsoleUnit::OnConsoleGroupChange()
{
    const std::int32_t index = FGroupCombo ? FGroupCombo->GetItemIndex() : -1;
    if (index < 0)
        return;
    TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), this);
    (void)params.SetParam<std::uint32_t>(
        u"GroupID", static_cast<std::uint32_t>(FGroupCombo->GetItemObject(index)));
    (void)PerformAction(ChangeGroupAction, &params);
}

// Accepts only a group listed in FDatabaseGroups; its caption, untranslated, becomes the root of
// the filter tree. An unknown ID changes nothing and returns false.
bool TEditControllerConsoleUnit::ChangeConsoleGroup(TQXMEditCtrlDragObject* params)
{
    TQXMConsoleEditCtrlr* editor = GetConsoleEditController();
    if (!params || !editor)
        return false;
    const auto groupID = params->GetParam<std::uint32_t>(u"GroupID");
    for (const Bo_ns::TListObject& entry : FDatabaseGroups) {
        if (static_cast<std::uint32_t>(entry.GetID()) != groupID)
            continue;
        // The switching is set before the new filter root, and it is on for group 1 and off for
        // the others.
        SetConsoleGroupFilter(groupID == FilteredGroup);
        (void)editor->SetFilterTreeRoot(entry.GetCaption(), false);
        return true;
    }
    return false;
}

// Reads the chosen entry back from FGroupTypes and sends its type and mode as a ChangeTypeAction,
// which ends in ChangeConsoleType.
void TEditControllerConsoleUnit::OnConsoleTypeChange()
{
    const std::int32_t index = FTypeCombo ? FTypeCombo->GetItemIndex() : -1;
    if (index < 0 || !GetUnitEditController(false))
        return;
    const auto member = static_cast<std::uint32_t>(FTypeCombo->GetItemObject(index));
    // The unsigned cast lets this one test also reject a negative item object.
    if (member >= FGroupTypes.Count())
        return;
    const Bo_ns::TListObject& type = FGroupTypes[member];
    TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), this);
    (void)params.SetParam<std::uint32_t>(u"TypeID", static_cast<std::uint32_t>(type.GetID()));
    (void)params.SetParam<std::uint32_t>(u"ModeID", static_cast<std::uint32_t>(type.GetData()));
    (void)PerformAction(ChangeTypeAction, &params);
}

// Both values are read before the locked section, and changed is filled by the lambda, so
// RunLocked has to run it before returning.
bool TEditControllerConsoleUnit::ChangeConsoleType(TQXMEditCtrlDragObject* params)
{
    if (!params)
        return false;
    const auto typeID = params->GetParam<std::uint32_t>(u"TypeID");
    const auto modeID = params->GetParam<std::uint32_t>(u"ModeID");
    bool changed = false;
    RunLocked(*this, [&] {
        // DoChangeUnitType clears the source objects of the drag object it is given. A new object
        // with just the two values keeps the caller's params untouched.
        TQXMEditCtrlDragObject change(Platform::Ui::TControlHandle(), this);
        (void)change.SetParam<std::uint32_t>(u"TypeID", typeID);
        (void)change.SetParam<std::uint32_t>(u"ModeID", modeID);
        changed = DoChangeUnitType(&change);
    });
    return changed;
}

void TEditControllerConsoleUnit::SetConsoleGroupFilter(bool on)
{
    // The chosen group is the automatic type switching: only the group of no particular kind
    // lets a dragged module pick the console's type.
    if (TQXMConsoleEditCtrlr* editor = GetConsoleEditController())
        editor->SetACTSEnabled(on);
}

}  // namespace Qvlogic_ns
