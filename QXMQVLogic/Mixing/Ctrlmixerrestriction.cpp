/*
 * Lists the functions the hardware database gives for a keyword and shows and edits which user
 * groups are restricted from them in one mixer. The context supplies the mixer, the keyword
 * supplies the rows, and the selection of the master controller supplies the groups. Each row
 * carries a feature number, which the text column, the check box and the write all use to ask the
 * mixer, so no restriction state is kept here. Until both a mixer and a keyword are set, the list
 * stays empty.
 */
#include "Ctrlmixerrestriction.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <array>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

/// The groups in the order column 1 names them; position 8 names the group of all groups.
constexpr std::array<std::uint32_t, 9> RestrictionGroupOrder = {0, 1, 2, 3, 4, 5, 6, 7, 15};

// Walks from the mixer over its object, project and global data; a missing link anywhere gives
// null, which callers have to expect.
Qvd_ns::IAdministration* AdministrationOf(Qvd_ns::IVirtualMixer& mixer)
{
    Qvd_ns::IQVObject* object = mixer.AsQVO();
    Qvd_ns::IQVProject* project = object ? object->GetProject() : nullptr;
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    return global ? global->GetAdministration() : nullptr;
}

// An object that is a provider itself wins over one that merely hands one out. A null object gives
// null, since dynamic_cast of a null pointer yields null.
Bo_ns::IItemIDProvider* ProviderOf(Bo_ns::IQXMEditObject* object)
{
    if (auto* provider = dynamic_cast<Bo_ns::IItemIDProvider*>(object))
        return provider;
    auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(object);
    return providing ? providing->GetItemIDProvider() : nullptr;
}

}  // namespace

TEditControllerMixerRestriction::TEditControllerMixerRestriction(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    // A change of a check box is written for each selected function, so selecting several rows has
    // to be possible; IsActionEnabled still ties it to a keyword.
    FEnabledActions.Include(ecaMultiSelect);
}

TEditControllerMixerRestriction::~TEditControllerMixerRestriction() = default;

// The handler's id counts only when the handler returns true. It works on a local copy, so
// whatever it wrote before returning false is dropped and the class's own id is returned.
std::uint32_t TEditControllerMixerRestriction::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void TEditControllerMixerRestriction::InitOptions()
{
    // The base sets its options first, so that the one added below is not overwritten by it.
    TEditControllerQVBOBase::InitOptions();
    // The selection keeps copies of the function objects, which a rebuild destroys.
    FOptions.Include(ecoOwnListObjects);
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerMixerRestriction::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                             Bo_ns::IBlockObject*& context)
{
    // Cleared first, so that an old value in the caller's variable cannot pass for a found mixer.
    context = nullptr;
    Bo_ns::TListObject* first = remote ? remote->GetFirstSelectedLO() : nullptr;
    if (first) {
        context = remote->GetElementOfListObject(first);
        if (!dynamic_cast<Qvd_ns::IVirtualMixer*>(context))
            context = nullptr;
    }
    if (!context) {
        // The master lists groups: the mixer is the one whose frame the project tree shows.
        Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
        // Whatever the tree has selected is taken here without a type test; InitContext casts it
        // and ends up with no mixer if it is something else.
        context = app ? app->GetTreeSelection(true) : nullptr;
    }
    // The answer is whether the context differs from the present one, not whether one was found:
    // losing a context also returns true.
    return context != GetContext();
}

// Returns true for a new mixer, for the same mixer again and for the loss of one; only going from
// no mixer to no mixer returns false. The base's own answer is not used.
bool TEditControllerMixerRestriction::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // Read after the base call, so that the cast sees the context as the base leaves it.
    auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(GetContext());
    const bool changed = mixer != FMixer;
    FMixer = mixer;
    return changed || FMixer;
}

void TEditControllerMixerRestriction::SetRestrictionKeyword(const UString& keyword)
{
    // Stored even while the controller is off, so that a later fill uses it; only the rebuild is
    // held back. The same keyword set again rebuilds the list too.
    FKeyword = keyword;
    if (GetControllerMode() != TQXMControllerMode::cmOff)
        UpdateObjectsList();
}

// ---- Elements ------------------------------------------------------------------------------

void TEditControllerMixerRestriction::FillElementList(Bo_ns::TObjectsList* list,
                                                      Bo_ns::TListObject* /*parent*/,
                                                      std::int32_t level)
{
    // The list is flat: only level 0 gets entries, so no function has children.
    if (!list || !FMixer || FKeyword.empty() || level != 0)
        return;
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database)
        return;
    Bo_ns::TObjectsList terms(u"RestrictionTerms", nullptr);
    (void)database->GetKeyTerms(FKeyword, terms, nullptr);
    // Each entry owns its function object: clearing the list destroys them, while the
    // selection keeps copies of its own.
    for (const Bo_ns::TListObject& term : terms) {
        // Takes over the term's caption, id and data. The feature number that the other methods
        // pass to the mixer is read back from this object with GetFirstValue.
        Bo_ns::TQXMEditObjectDummy function(term.GetCaption(), term.GetID(),
                                            static_cast<std::intptr_t>(term.GetData()));
        list->Add(Bo_ns::TListObject(&term, &function, true));
    }
}

// Column 0 gives the translated function name, column 1 the names of the restricted groups, and
// other columns stay empty. Objects that are not function rows give an empty text.
UString TEditControllerMixerRestriction::GetElementText(Bo_ns::IQXMEditObject* object,
                                                        std::int32_t column,
                                                        std::int32_t& /*index*/)
{
    auto* function = dynamic_cast<Bo_ns::TQXMEditObjectDummy*>(object);
    if (!function)
        return UString();
    if (column == 0) {
        // Without a database the label is shown untranslated rather than left blank.
        Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        return database ? database->Translate(function->GetLabel()) : function->GetLabel();
    }
    if (column != 1 || !FMixer)
        return UString();
    Qvd_ns::IAdministration* administration = AdministrationOf(*FMixer);
    const auto feature = static_cast<std::uint32_t>(function->GetFirstValue());
    UString names;
    for (std::uint32_t position = 0; position < RestrictionGroupOrder.size(); ++position) {
        // The mixer is asked by group number, the administration by position. With groups 0, 2 and
        // 15 restricted, positions 0, 2 and 8 match, and the text is the names at 0, 2 and 8
        // joined by commas. Passing 15 on as a position would ask for the wrong name.
        if (!FMixer->GetUserRestriction(feature, RestrictionGroupOrder[position]))
            continue;
        if (!names.empty())
            names += u", ";
        // With no administration nothing is ever appended, so the text stays empty and no stray
        // commas appear.
        if (administration)
            names += administration->GetAuthGroupName(position);
    }
    return names;
}

// ---- Check boxes ---------------------------------------------------------------------------

std::int32_t TEditControllerMixerRestriction::GetCheckType(Bo_ns::IQXMEditObject* /*object*/)
{
    return CheckBoxType;
}

// The group number is written before it is checked, so a caller may use it only when the result is
// true.
bool TEditControllerMixerRestriction::GroupOfMasterObject(TQXMEditControllerBase& master,
                                                          const Bo_ns::TListObject& entry,
                                                          std::uint32_t& group)
{
    auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(
        master.GetElementOfListObject(const_cast<Bo_ns::TListObject*>(&entry)));
    // The element the master resolves goes first; the entry's own edit object is the fallback when
    // that is no edit object.
    Bo_ns::IItemIDProvider* provider = ProviderOf(object ? object : entry.GetEditObject());
    if (!provider)
        return false;
    group = provider->GetIDValue();
    // The mixer would take any number modulo its word; only the groups there are count.
    return group < GroupCount || group == AllGroupsNumber;
}

// False without a master, without a selection, or when the first selected entry names no valid
// group; later entries are not tried.
bool TEditControllerMixerRestriction::FirstSelectedGroup(std::uint32_t& group)
{
    TQXMEditControllerBase* master = GetECSelect();
    Bo_ns::TListObject* first = master ? master->GetFirstSelectedLO() : nullptr;
    return first && GroupOfMasterObject(*master, *first, group);
}

// Shows the state for the first selected group only, although a change is written to all selected
// groups. With groups 1 and 2 selected and only 2 restricted, the box is clear, and ticking it
// restricts both.
std::int32_t TEditControllerMixerRestriction::GetCheckState(Bo_ns::IQXMEditObject* object)
{
    auto* function = dynamic_cast<Bo_ns::TQXMEditObjectDummy*>(object);
    std::uint32_t group = 0;
    if (!function || !FMixer || !FirstSelectedGroup(group))
        return 0;
    return FMixer->GetUserRestriction(static_cast<std::uint32_t>(function->GetFirstValue()), group)
               ? CheckedState
               : 0;
}

void TEditControllerMixerRestriction::DoOnCheckStateChanged(Platform::WPARAM value)
{
    TQXMEditControllerBase* master = GetECSelect();
    // While the display is being updated, check-state changes do not come from the user and must
    // not be written back to the mixer.
    if (!FMixer || !master || IsGUIUpdating())
        return;
    // Any value other than the checked state lifts the restriction.
    const bool restricted = static_cast<std::int32_t>(value) == CheckedState;
    Bo_ns::IUndoManager* undo = GetUndoManager();
    // Begin and end bracket the whole double loop, so 2 groups and 3 functions make six settings
    // but one edit operation. No return may be put between them, or the operation would stay open.
    if (undo)
        undo->BeginEditOperation();
    for (const Bo_ns::TListObject& groupEntry : *master->GetSelectedList()) {
        std::uint32_t group = 0;
        // An entry without a valid group is skipped; the other selected groups are still written.
        if (!GroupOfMasterObject(*master, groupEntry, group))
            continue;
        for (const Bo_ns::TListObject& entry : *GetSelectedList()) {
            if (auto* function = dynamic_cast<Bo_ns::TQXMEditObjectDummy*>(entry.GetEditObject()))
                (void)FMixer->SetUserRestriction(
                    static_cast<std::uint32_t>(function->GetFirstValue()), group, restricted);
        }
    }
    if (undo)
        undo->EndEditOperation(u"Update Mixer Restriction");
    // Comes after all writes, so that the check boxes and the group column read the final state
    // from the mixer.
    RefreshObjectGUI(false);
}

bool TEditControllerMixerRestriction::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                      TQXMEditCtrlDragObject* params)
{
    // Without a keyword the list has no rows, so there is nothing to select; other actions are
    // left to the base.
    if (actionID == ecaMultiSelect)
        return !FKeyword.empty();
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

}  // namespace Qvlogic_ns
