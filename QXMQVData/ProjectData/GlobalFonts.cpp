// The global data's font table: the built-in font types and the fonts of a TFT import.

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/ProjectData/FontInfo.h>
#include <QXMQVData/ProjectData/FontList.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// One row of the built-in font table, holding the values CreateDefaultFonts writes to a new font's
// properties. The id is not stored, since it follows from the row's position, so inserting or
// reordering rows changes which font an id gets.
struct TBuiltInFont
{
    // In pixels at Resolution, not in points; the "Points" property is calculated from both.
    std::uint32_t Height;
    std::uint32_t Resolution;
    const char16_t* Type;
    std::uint32_t Bold;
    std::uint32_t Italic;
    std::uint32_t Flags;
    const char16_t* Label;
};

// Row k is the font of id k. Flags 1: a fixed screen font; 3: a fixed key-cap font.
constexpr TBuiltInFont BuiltInFonts[] = {
    {10, 120, u"Arial", 0, 0, 1, u"TFT 1"},          {12, 120, u"Arial", 0, 0, 1, u"TFT 2"},
    {18, 120, u"Arial", 0, 0, 1, u"TFT 3"},          {24, 120, u"Arial", 0, 0, 1, u"TFT 4"},
    {36, 120, u"Arial", 0, 0, 1, u"TFT 5"},          {50, 120, u"Arial", 0, 0, 1, u"TFT 6"},
    {100, 120, u"Arial", 0, 0, 1, u"TFT 7"},         {150, 120, u"Arial", 0, 0, 1, u"TFT 8"},
    {7, 72, u"Arial", 0, 0, 3, u"Cons. Small Key"},  {9, 72, u"Arial", 0, 0, 3, u"Cons. Big Key"},
    {11, 72, u"Arial", 0, 0, 3, u"Cons. Fader Key"},
};

}  // namespace

// Runs through the ids 1 to 11 and fills only the gaps, so it can be called again on a project
// that already has some or all of these fonts.
void TGlobalData::CreateDefaultFonts()
{
    for (std::uint32_t id = 1; id <= std::size(BuiltInFonts); ++id) {
        if (FFontList->GetByID(id))
            continue;
        auto* font = dynamic_cast<TFontInfo*>(FFontList->Insert(END));
        if (!font)
            continue;
        // The row's id: under the next free id the row would stay missing and be made again
        // on every load.
        (void)font->SetID(id, 0);
        // Ids start at 1 and rows at 0. Id 2 takes row 1, whose 12 pixels at 120 give 12 * 72.0 /
        // 120 = 7.2, stored as 7 points.
        const TBuiltInFont& row = BuiltInFonts[id - 1];
        // Truncated toward zero, as the pixel heights were measured for their resolution.
        const auto points =
            static_cast<unsigned int>(static_cast<double>(row.Height) * 72.0 / row.Resolution);
        (void)font->SetPropValue(u"Points", points);
        (void)font->SetPropValue(u"Type", Platform::UString(row.Type));
        (void)font->SetPropValue(u"fontbold", row.Bold);
        (void)font->SetPropValue(u"fontitalic", row.Italic);
        (void)font->SetPropValue(u"Flags", row.Flags);
        (void)font->SetLabel(row.Label);
    }
}

// Works in two steps: it first indexes the project's own fonts by id and content hash, then
// settles each imported font by the state the control holds for it. The result passed back carries
// the final state and the own font that stands for the imported one, or null when there is none.
void TGlobalData::UpdateFontTypes(IFontList* exported, ITFTImportExportControl& control)
{
    auto* source = exported ? dynamic_cast<TQVObjectVec*>(exported->AsBOBaseVector()) : nullptr;
    if (!source)
        return;
    using TControl = ITFTImportExportControl;
    const auto limit = static_cast<std::uint32_t>(GetConst(u"$MAX_FONT_TYPES", nullptr, 0));
    TObjectsList imports;
    source->GetObjectList(&imports);
    // The own fonts with their content keys in the data words.
    TObjectsList own;
    // The index is built once, before anything is inserted, so fonts added by the loop below are
    // not candidates for a merge or keep.
    for (std::uint32_t index = 0; index < FFontList->Size(); ++index) {
        IBlockObject* element = FFontList->GetByIndex(index);
        auto* font = dynamic_cast<TFontInfo*>(element);
        own.Add(TListObject(element, static_cast<std::int32_t>(element ? element->GetID() : 0), u"",
                            font ? static_cast<std::int32_t>(FontContentHash(*font)) : 0));
    }
    for (const TListObject& element : imports) {
        auto* imported = dynamic_cast<TFontInfo*>(element.GetObject<IBlockObject>());
        if (!imported)
            continue;
        const auto id = static_cast<std::uint32_t>(element.GetID());
        std::int32_t state = TControl::ActionImport;
        // A font the control has no entry for is skipped and gets no result.
        if (!control.GetElem(TControl::RefTypeFont, id, state))
            continue;
        // The state is overwritten below with the outcome, so the decision is kept apart for the
        // keep test.
        const std::int32_t decided = state;
        IQVObject* target = nullptr;
        // A merge looks for equal content whatever the id. Without a match it becomes an import
        // while the list is below the limit, and otherwise ends as ActionNone.
        if (state == TControl::ActionMerge) {
            TListObject match;
            if (own.FindByData(static_cast<std::int32_t>(FontContentHash(*imported)), match))
                target = dynamic_cast<IQVObject*>(match.GetObject<IBlockObject>());
            else
                state = FFontList->Size() < limit ? TControl::ActionImport : TControl::ActionNone;
        }
        // Fonts are inserted in the import phase only; in other phases an import is reported with
        // a null target and the list stays unchanged.
        if (state == TControl::ActionImport && control.GetPhase() == TControl::PhaseImport) {
            auto* font = dynamic_cast<TFontInfo*>(FFontList->Insert(END));
            if (font) {
                (void)font->AssignFrom(*imported);
                target = font;
            } else {
                state = TControl::ActionNone;
            }
        }
        // A kept font is found by the imported id, not by its content. If the project has no font
        // of that id, the outcome is reported as an import without a target.
        if (decided == TControl::ActionKeep) {
            TListObject kept;
            if (own.FindById(static_cast<std::int32_t>(id), kept))
                target = dynamic_cast<IQVObject*>(kept.GetObject<IBlockObject>());
            else
                state = TControl::ActionImport;
        }
        (void)control.SetResult(TControl::RefTypeFont, id, state, target);
    }
}

}  // namespace Qvd_ns
