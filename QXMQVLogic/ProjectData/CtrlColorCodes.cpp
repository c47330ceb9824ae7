// The colour-code table: codes of every palette in one list, one row per code, the current
// palette's code behind each selected row, and the header's palette columns.

#include "CtrlColorCodes.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMQVData/ProjectData/ColorPalette.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

/// The columns before any palette names them: "Pal1" to "Pal9" wait for palettes 1 to 9.
const TEditControllerColorCodes::THeaderTable ColorCodeHeaderInfo{{
    {u"#", 40, 0},
    {u"Name", 100, 0},
    {u"Default", 75, 0},
    {u"Pal1", 75, 0},
    {u"Pal2", 75, 0},
    {u"Pal3", 75, 0},
    {u"Pal4", 75, 0},
    {u"Pal5", 75, 0},
    {u"Pal6", 75, 0},
    {u"Pal7", 75, 0},
    {u"Pal8", 75, 0},
    {u"Pal9", 75, 0},
}};

// Asks the project object for its edit view instead of casting the block across. Null, or a block
// that is no project object, gives null.
Bo_ns::IQXMEditObject* EditObjectOf(Bo_ns::IBlockObject* block)
{
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(block);
    return object ? object->AsEditObject() : nullptr;
}

// Both limits belong to the range.
bool IsUserColorID(std::uint32_t id)
{
    return id >= Qvd_ns::IColorPalette::FirstUserColorID
           && id <= Qvd_ns::IColorPalette::LastUserColorID;
}

}  // namespace

// FHeader is this controller's own copy of the table, so BuildHeader can overwrite captions and
// widths without touching the shared constants.
TEditControllerColorCodes::TEditControllerColorCodes(IQXMEC_Container* owner,
                                                     const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FHeader(ColorCodeHeaderInfo)
{
    // This makes the actions available in principle; IsActionEnabled still decides on each for the
    // current state.
    for (const TQXMEditControllerAction action : {ecaAdd, ecaDelete, ecaDeleteKey, ecaMultiSelect})
        FEnabledActions.Include(action);
}

TEditControllerColorCodes::~TEditControllerColorCodes() = default;

std::uint32_t TEditControllerColorCodes::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerColorCodes::GetCaption()
{
    return u"Color Type Configuration";
}

UString TEditControllerColorCodes::GetElementTypeName()
{
    return u"Color Code";
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerColorCodes::ResolveContext(Bo_ns::IBlockObject*& context,
                                               TQXMEditControllerBase* /*remote*/)
{
    // A missing link anywhere in the chain ends in a null context, which InitContext turns into a
    // controller without palettes.
    Qvd_ns::IQVProject* project = GetActiveProject();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    Qvd_ns::IColorPalettes* palettes = global ? global->GetColorPalettes() : nullptr;
    Bo_ns::IBOBaseVector* vector = palettes ? palettes->AsBOBaseVector() : nullptr;
    context = vector ? vector->GetBlockObject() : nullptr;
    // Compared with the context still in force, so the result says whether this one is new.
    return context != FContext;
}

bool TEditControllerColorCodes::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* palettes = dynamic_cast<Qvd_ns::IColorPalettes*>(FContext);
    const bool changed = palettes != FPalettes;
    FPalettes = palettes;
    // The default palette goes with its project. IsElementVisible and PrepareSelect would
    // otherwise work with a pointer to the old one.
    if (!FPalettes)
        FDefaultPalette = nullptr;
    // The current index survives a change of context if it still fits, and a choice made while
    // there were no palettes is applied now. Index 3 stays with five palettes and falls back to 0
    // with two.
    if (FPalettes && FCurrentPalette < PaletteCount())
        (void)SetCurrentPalette(FPendingPalette);
    else
        FCurrentPalette = 0;
    return changed;
}

void TEditControllerColorCodes::InitOptions()
{
    FOptions.Include(ecoAutoSelectFirst);
    // The palette columns are painted: their swatches are no text.
    FOptions.Include(ecoOwnerDrawElements);
}

std::uint32_t TEditControllerColorCodes::PaletteCount() const
{
    // Without palettes the count is 0, so loops and range tests that use it need no null check of
    // their own.
    const Bo_ns::IBOBaseVector* vector = FPalettes ? FPalettes->AsBOBaseVector() : nullptr;
    return vector ? vector->Size() : 0;
}

Qvd_ns::IColorPalette* TEditControllerColorCodes::PaletteAt(std::uint32_t index) const
{
    Bo_ns::IBOBaseVector* vector = FPalettes ? FPalettes->AsBOBaseVector() : nullptr;
    // An index past the end is an ordinary case, answered with null; callers must test the result.
    if (!vector || index >= vector->Size())
        return nullptr;
    return dynamic_cast<Qvd_ns::IColorPalette*>(vector->GetByIndex(index));
}

// ---- Lists ---------------------------------------------------------------------------------

void TEditControllerColorCodes::FillElementList(Bo_ns::TObjectsList* list,
                                                Bo_ns::TListObject* /*parent*/,
                                                std::int32_t /*level*/)
{
    // Fetched before the visibility test depends on it, and again on each fill, since the default
    // palette can change with the palettes.
    FDefaultPalette = FPalettes ? FPalettes->GetDefaultPalette() : nullptr;
    if (list) {
        // The order of entries, palette by palette, is a rule: PrepareSelect works out a code's
        // position from its row. With three palettes of 40 codes, rows 0 to 39 belong to the
        // first, 40 to 79 to the second and 80 to 119 to the third.
        for (std::uint32_t index = 0; index < PaletteCount(); ++index) {
            Qvd_ns::IColorPalette* palette = PaletteAt(index);
            Bo_ns::IBOBaseVector* colors = palette ? palette->GetColors() : nullptr;
            for (std::uint32_t position = 0; colors && position < colors->Size(); ++position) {
                Bo_ns::IBlockObject* code = colors->GetByIndex(position);
                Bo_ns::IQXMEditObject* element = EditObjectOf(code);
                if (!element)
                    continue;
                const auto id = static_cast<std::int32_t>(code->GetID());
                // The id is stored with the entry because DoDeleteElement needs it after the entry
                // has let go of its object.
                list->Add(Bo_ns::TListObject(element, id, element->GetLabel(), id));
            }
        }
    }
    // IsActionEnabled answers from this value, so it is as fresh as the last fill. Without a
    // default palette adding is off.
    FAddAllowed = FDefaultPalette && FDefaultPalette->GetFreeUserColorCount() != 0;
    // Runs even without a list, so the columns follow the palettes in each case.
    BuildHeader();
}

bool TEditControllerColorCodes::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    auto* code = dynamic_cast<Qvd_ns::TColorCode*>(object);
    // Codes of the other palettes stay in the list but hidden, which leaves one row per code: of
    // 120 entries from three palettes of 40, 40 show.
    return code && FDefaultPalette && code->GetPalette() == FDefaultPalette;
}

UString TEditControllerColorCodes::GetElementText(Bo_ns::IQXMEditObject* object,
                                                  std::int32_t column,
                                                  std::int32_t& /*index*/)
{
    auto* code = dynamic_cast<Qvd_ns::TColorCode*>(object);
    if (!code)
        return UString();
    if (column == 0)
        return Platform::Format(u"%u", code->GetID());
    if (column == 1)
        return object->GetLabel();
    // Palette columns have no text; DrawElementText paints them.
    return UString();
}

void TEditControllerColorCodes::DrawElementText(Bo_ns::IQXMEditObject* object,
                                                ICellCanvas* canvas,
                                                std::int32_t column,
                                                const UString& /*text*/,
                                                const Platform::Ui::TRect& rect,
                                                bool& defaultDraw)
{
    auto* code = dynamic_cast<Qvd_ns::TColorCode*>(object);
    // Leaving early keeps defaultDraw as it was, so the columns before the palettes get their
    // normal text.
    if (!canvas || !code || column < static_cast<std::int32_t>(FirstPaletteColumn))
        return;
    // Set before the lookup, so a cell whose palette lacks the code stays blank.
    defaultDraw = false;
    // The test above keeps the subtraction from wrapping. Column FirstPaletteColumn + 2 shows
    // palette 2.
    Qvd_ns::IColorPalette* palette =
        PaletteAt(static_cast<std::uint32_t>(column) - FirstPaletteColumn);
    Bo_ns::IBOBaseVector* colors = palette ? palette->GetColors() : nullptr;
    // Matched by id and not by position, so the swatch is right even if a palette keeps its codes
    // in another order.
    auto* same =
        colors ? dynamic_cast<Qvd_ns::TColorCode*>(colors->GetByID(code->GetID())) : nullptr;
    if (same)
        canvas->DrawPixelImage(same->GetBitmap(), rect.Left, rect.Top);
}

// ---- Selection -----------------------------------------------------------------------------

bool TEditControllerColorCodes::PrepareSelect(Bo_ns::IQXMEditObject*& object)
{
    // Replaces the element of a row by the current palette's code at the same position. The
    // caller's pointer changes on success alone; each refusal leaves it as it was.
    if (!object || !FPalettes)
        return false;
    const Bo_ns::IBOBaseVector* defaults = FDefaultPalette ? FDefaultPalette->GetColors() : nullptr;
    const std::int32_t row = IndexOfElement(object);
    // A default palette without codes (a broken project) has no rows to map onto.
    if (!defaults || defaults->Size() == 0 || row < 0)
        return false;
    Qvd_ns::IColorPalette* current = PaletteAt(FCurrentPalette);
    Bo_ns::IBOBaseVector* colors = current ? current->GetColors() : nullptr;
    // The row counts hidden entries too, and the remainder removes the palettes before it. With 40
    // default codes, row 85 gives position 5, and with palette 1 current the result is that
    // palette's code at position 5. This holds while the palettes have equally many codes in the
    // same order.
    const std::uint32_t position = static_cast<std::uint32_t>(row) % defaults->Size();
    // A current palette shorter than the default one may have nothing at this position.
    Bo_ns::IQXMEditObject* code =
        colors && position < colors->Size() ? EditObjectOf(colors->GetByIndex(position)) : nullptr;
    if (!code)
        return false;
    object = code;
    return true;
}

bool TEditControllerColorCodes::FindInSelection(Bo_ns::IQXMEditObject* object)
{
    // The same mapping as for selecting, so the visible default row reads as selected while the
    // selection holds the current palette's code. The unmapped element would not be found there.
    Bo_ns::IQXMEditObject* mapped = object;
    if (!PrepareSelect(mapped))
        return false;
    return TEditControllerQVBOBase::FindInSelection(mapped);
}

bool TEditControllerColorCodes::SetCurrentPalette(std::uint32_t index)
{
    // The index cannot be checked yet, so it is kept until InitContext has palettes.
    if (!FPalettes) {
        FPendingPalette = index;
        return false;
    }
    // Cleared before the range test: a kept index that turns out too large is dropped and not
    // tried again.
    FPendingPalette = NoPendingPalette;
    // False means that nothing changed, be it the same palette or an index out of range.
    if (index == FCurrentPalette || index >= PaletteCount())
        return false;
    // Must be set before Select below, because PrepareSelect reads it to find the new code.
    FCurrentPalette = index;
    BuildHeader();
    // The old code is remembered, then selected again, and its row leads to the same position in
    // the new palette: position 5 of palette 0 becomes position 5 of palette 2. Of a multiple
    // selection just the first is carried over.
    Bo_ns::IQXMEditObject* first = GetFirstSelected();
    (void)ClearSelection(first == nullptr);
    if (first)
        (void)Select(first, true);
    return true;
}

// ---- Header --------------------------------------------------------------------------------

void TEditControllerColorCodes::BuildHeader()
{
    // Without a visualizer, or with one of another kind, there are no columns to build.
    auto* tree = dynamic_cast<IVSTTreeView*>(FVisualizer.get());
    if (!tree || !tree->IsFilterableTree())
        return;
    const std::uint32_t palettes = PaletteCount();
    const std::size_t room = HeaderEntryCount - FirstPaletteColumn;
    // The header is rebuilt on each fill and palette switch, so the flag keeps the warning to one
    // per controller.
    if (palettes > room && !FColumnsOverflowLogged) {
        // A project may bring more palettes than the table has columns: the others stay
        // reachable through the palette box.
        FColumnsOverflowLogged = true;
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogLevelWarning,
                               u"TEditControllerColorCodes: %u palettes, columns for %u", palettes,
                               static_cast<std::uint32_t>(room));
    }
    // Both updates stay open while the columns are removed and set again, and are closed in
    // reverse order. A return added in between would leave the tree locked.
    tree->BeginTreeUpdate();
    tree->BeginColumnsUpdate();
    // Bounded by room as well, so that surplus palettes cannot write past the end of FHeader.
    for (std::uint32_t index = 0; index < palettes && index < room; ++index) {
        Qvd_ns::IColorPalette* palette = PaletteAt(index);
        Qvd_ns::IQVObject* object = palette ? palette->AsQVO() : nullptr;
        Bo_ns::IQXMEditObject* named = object ? object->AsEditObject() : nullptr;
        TVSTHeaderInfo& entry = FHeader[FirstPaletteColumn + index];
        entry.Caption = named ? named->GetLabel() : UString();
        // A palette without a name gets an empty caption and a column as wide as the margin.
        entry.Width = tree->GetTextWidth(entry.Caption) + PaletteColumnMargin;
    }
    // Entries past this count may hold captions of earlier palettes but are not shown. Four
    // palettes give FirstPaletteColumn + 4 columns, if the table has that many.
    const std::size_t columns =
        std::min<std::size_t>(FirstPaletteColumn + palettes, HeaderEntryCount);
    // The old columns go first, or that of a deleted palette would remain.
    tree->RemoveColumns();
    for (std::size_t column = 0; column < columns; ++column)
        tree->SetColumn(static_cast<std::int32_t>(column), FHeader[column].Caption,
                        FHeader[column].Width, FHeader[column].Options);
    tree->SetHeaderVisible(true);
    tree->EndColumnsUpdate();
    tree->EndTreeUpdate();
}

// ---- Actions -------------------------------------------------------------------------------

bool TEditControllerColorCodes::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return FAddAllowed;
    case ecaDelete: {
        // Codes 0 to 31 are the built-in ones every palette keeps.
        Bo_ns::TObjectsList* selected = GetSelectedList();
        // An empty selection has nothing to remove; without this test the loop would pass and
        // delete would be on.
        if (!selected || selected->Count() == 0)
            return false;
        for (const Bo_ns::TListObject& entry : *selected) {
            auto* code = dynamic_cast<Bo_ns::IBlockObject*>(entry.GetEditObject());
            // One code outside the user range blocks the whole selection: ids 5 and 40 together
            // cannot be removed, because 5 is built in.
            if (!code || !IsUserColorID(code->GetID()))
                return false;
        }
        return true;
    }
    case ecaDeleteKey:
    case ecaMultiSelect:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

void TEditControllerColorCodes::InitActions()
{
    (void)AddAction(ecaAdd, ECActionNameAdd, u"Add", nullptr, 0, u"");
    (void)AddAction(ecaDelete, ECActionNameDelete, u"Remove", nullptr, 0, u"");
    (void)AddAction(ecaNone, ECActionNameDummy, u"-", nullptr, 0, u"");
}

bool TEditControllerColorCodes::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                TQXMEditCtrlDragObject* /*params*/,
                                                Bo_ns::IQXMEditObject* /*source*/)
{
    // IsActionEnabled takes the action by reference, so it needs a variable.
    TQXMEditControllerAction add = ecaAdd;
    if (!FPalettes || !IsActionEnabled(add, nullptr))
        return false;
    // Called on the palettes as a whole and not on the current one. If it gives no code, newObject
    // becomes null and the result is false.
    Qvd_ns::IColorCode* code = FPalettes->AddColor();
    Qvd_ns::IQVObject* object = code ? code->AsQVO() : nullptr;
    newObject = object ? object->AsEditObject() : nullptr;
    return newObject != nullptr;
}

bool TEditControllerColorCodes::DoDeleteElement(Bo_ns::TListObject* listObject)
{
    if (!listObject || !FPalettes
        || !dynamic_cast<Qvd_ns::IColorCode*>(listObject->GetEditObject()))
        return false;
    // The id is read first, then the entry gives up its object, and then the code is deleted. In
    // another order the entry could still refer to a code that is gone.
    const auto id = static_cast<std::uint32_t>(listObject->GetID());
    listObject->ReleaseObject();
    return FPalettes->DeleteColor(id);
}

void TEditControllerColorCodes::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                      TQXMEditControllerBase* sender,
                                                      TQXMEditControllerAction actionID,
                                                      TQXMECActionState state,
                                                      TQXMEditCtrlDragObject* params)
{
    // Other senders, and other actions of the palettes controller, leave the lists alone.
    if (sender && sender != this && sender->GetControllerTypeID() == ECID_EditControllerPalettes
        && (actionID == ecaAdd || actionID == ecaDelete)) {
        // The palettes' codes are about to change under the lists: nothing may point at them.
        if (state == eatActionEnter) {
            (void)ClearSelection(false);
            // The selection is dropped before the lists it was made from, and the view is
            // refreshed last, so that it draws the empty lists.
            ClearObjectLists();
            RefreshObjectGUI(true);
        } else if (state == eatActionDone) {
            // The lists have been empty since eatActionEnter, so they are filled again here
            // however the action ended. This leads to FillElementList, which also brings the
            // default palette and the header up to date.
            UpdateObjectsList();
            RefreshObjectGUI(true);
        }
    }
    // The base hears of each state, after the lists have been brought in line.
    TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

}  // namespace Qvlogic_ns
