/*
 * Brings the palettes and colours of one palette list into another, led by an import control that
 * holds a decision per element and takes back the outcome. ImportPalettes walks the source
 * palettes and, in the import pass, hands a merged or newly added one to MergeColors, which
 * settles its colours one by one. Outside the import pass both methods just work out states and
 * results and change no palette or colour. Merging matches by export hash, because ids may differ
 * between the two lists; keeping looks up the id itself.
 */
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMQVData/ProjectData/ColorPalette.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

#include <utility>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

using TColorImportControl = ITFTImportExportControl;

// The control is asked by kind and id together, so colour 1 and palette 1 are two separate
// elements.
constexpr std::int32_t ColorKind = TColorImportControl::RefTypeColor;
constexpr std::int32_t PaletteKind = TColorImportControl::RefTypeColorPalette;

bool IsImportPass(const TColorImportControl& control)
{
    return control.GetPhase() == TColorImportControl::PhaseImport;
}

// A decision made before stays; an element without one gets the proposed state.
void ProposeColorState(TColorImportControl& control,
                       std::int32_t kind,
                       std::uint32_t id,
                       std::int32_t state)
{
    std::int32_t decided = 0;
    if (!control.GetElem(kind, id, decided))
        (void)control.SetElem(kind, id, state);
}

// A property that cannot be read gives an empty text, which the callers write to the new element
// like any other.
Platform::UString ImportedText(IQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    return object.AsPropertyManager()->GetPropertyValue(name, value) ? value.ToString()
                                                                     : Platform::UString();
}

// Takes the hashes once, before the caller's loop changes anything. Elements of another type are
// left out.
template <class T>
std::vector<std::pair<T*, std::uint32_t>> WithExportHashes(IBOBaseVector& vector)
{
    std::vector<std::pair<T*, std::uint32_t>> listed;
    for (std::uint32_t index = 0; index < vector.Size(); ++index)
        if (auto* element = dynamic_cast<T*>(vector.GetByIndex(index)))
            listed.emplace_back(element, element->GetExportHash());
    return listed;
}

// With equal hashes the first element in vector order wins.
template <class T>
T* WithExportHash(const std::vector<std::pair<T*, std::uint32_t>>& listed, std::uint32_t hash)
{
    for (const auto& [element, own] : listed)
        if (own == hash)
            return element;
    return nullptr;
}

}  // namespace

// The return value is true whatever happens to the colours; the outcome of each handled colour
// goes to the control through SetResult.
bool TColorPalette::MergeColors(IColorPalette& source, ITFTImportExportControl& control)
{
    // A colour added or recoloured further down does not change this list. Two source colours with
    // the same unmatched hash therefore both count as new.
    const auto own = WithExportHashes<TColorCode>(FColors);
    IBOBaseVector& colors = *source.GetColors();
    const bool importing = IsImportPass(control);
    for (std::uint32_t index = 0; index < colors.Size(); ++index) {
        auto* color = dynamic_cast<TColorCode*>(colors.GetByIndex(index));
        if (!color)
            continue;
        const std::uint32_t id = color->GetID();
        std::int32_t state = TColorImportControl::ActionMerge;
        ProposeColorState(control, ColorKind, id, state);
        // The proposal goes in and the control's decision comes back in the same variable, so an
        // earlier decision overrides ActionMerge here.
        if (!control.GetElem(ColorKind, id, state))
            continue;
        IQVObject* result = nullptr;
        if (state == TColorImportControl::ActionMerge) {
            TColorCode* found = WithExportHash(own, color->GetExportHash());
            if (!found) {
                state = TColorImportControl::ActionImport;
            } else if (GetFreeUserColorCount() == 0) {
                state = TColorImportControl::ActionNone;
            } else {
                // A merge takes over the ARGB value alone; label and function tag of the matched
                // colour stay as they are.
                result = found;
                if (importing)
                    (void)SetColor(found->GetID(), color->GetRGBValue());
            }
        }
        // A separate test, not an else branch: a merge that found no match has just become an
        // import and must be carried out in this same call.
        if (state == TColorImportControl::ActionImport) {
            auto* palettes = dynamic_cast<IColorPalettes*>(GetParent());
            // A full palette takes no colour, whatever the pass.
            if (GetFreeUserColorCount() == 0 || !palettes) {
                state = TColorImportControl::ActionNone;
            } else if (importing) {
                // AddColor extends every palette of the list but returns the default palette's
                // code. Label and function tag are set on that code, while SetColor writes the
                // value to the code with the same id in this palette.
                auto* added = dynamic_cast<TColorCode*>(palettes->AddColor());
                if (!added) {
                    state = TColorImportControl::ActionNone;
                } else {
                    result = added;
                    (void)added->SetLabel(ImportedText(*color, u"Label"));
                    (void)added->SetPropValue(u"FunctionTag", ImportedText(*color, u"FunctionTag"));
                    (void)SetColor(added->GetID(), color->GetRGBValue());
                }
            }
        } else if (state == TColorImportControl::ActionKeep) {
            // Keeping relies on the source id being present here. If it is not, the colour is
            // reported as to be imported, but nothing is added in this call.
            result = FindColor(id);
            if (!result)
                state = TColorImportControl::ActionImport;
        }
        (void)control.SetResult(ColorKind, id, state, result);
    }
    return true;
}

bool TColorPalettes::ImportPalettes(IColorPalettes& source, ITFTImportExportControl& control)
{
    IQVProject* project = GetProject();
    IQVObject* constants = project ? project->AsQVO() : nullptr;
    // Without a project the limit is 0, and then no palette can be added.
    const auto limit = static_cast<std::uint32_t>(
        constants ? constants->GetConst(u"MAX_COLOR_PALETTES", nullptr, 0) : 0);
    const auto own = WithExportHashes<TColorPalette>(*this);
    IBOBaseVector& palettes = *source.AsBOBaseVector();
    const bool importing = IsImportPass(control);
    for (std::uint32_t index = 0; index < palettes.Size(); ++index) {
        auto* palette = dynamic_cast<TColorPalette*>(palettes.GetByIndex(index));
        if (!palette)
            continue;
        const std::uint32_t id = palette->GetID();
        std::int32_t state = TColorImportControl::ActionImport;
        // Unlike colours, palettes get no proposed state: one without an element in the control is
        // skipped and no result is set for it.
        if (!control.GetElem(PaletteKind, id, state))
            continue;
        IQVObject* result = nullptr;
        if (state == TColorImportControl::ActionMerge) {
            TColorPalette* found = WithExportHash(own, palette->GetExportHash());
            if (found) {
                result = found;
                if (importing)
                    (void)found->MergeColors(*palette, control);
            } else {
                // Reported as to be imported; this pass adds none.
                state = Size() < limit ? TColorImportControl::ActionImport
                                       : TColorImportControl::ActionNone;
            }
        } else if (state == TColorImportControl::ActionImport) {
            // The size is read afresh for each palette. With a limit of 4 and 3 palettes present,
            // the first import fits and the next one ends as ActionNone.
            if (Size() >= limit) {
                state = TColorImportControl::ActionNone;
            } else if (importing) {
                auto* added = dynamic_cast<TColorPalette*>(Insert(END));
                if (!added) {
                    state = TColorImportControl::ActionNone;
                } else {
                    // The new palette already holds the colours its constructor put in, so
                    // MergeColors has something to match the source colours against.
                    result = added;
                    (void)added->SetLabel(ImportedText(*palette, u"Label"));
                    (void)added->SetPropValue(u"ExportID", ImportedText(*palette, u"ExportID"));
                    (void)added->MergeColors(*palette, control);
                }
            }
        } else if (state == TColorImportControl::ActionKeep) {
            result = dynamic_cast<IQVObject*>(GetByID(id));
            if (!result)
                state = TColorImportControl::ActionImport;
        }
        (void)control.SetResult(PaletteKind, id, state, result);
    }
    // Colour references are pointed at palette 0 once all palettes are in. A null provider is
    // fine, as SelectPalette then looks for the default palette itself.
    if (importing) {
        auto* palette = dynamic_cast<IItemIDProviding*>(GetByID(0));
        SelectPalette(palette ? palette->GetItemIDProvider() : nullptr);
    }
    return true;
}

}  // namespace Qvd_ns
