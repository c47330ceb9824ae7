/*
 * Manages the list of palettes and keeps their colour codes in step: a colour is added to or
 * deleted from all palettes together, so that one id means the same colour in each. The palette
 * with id 0 is the default that the others lean on, and EnsureDefaultPalette creates it in an
 * empty list. SelectPalette decides which palette the project's colour references resolve against
 * by setting the context of every reference in the item register.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMQVData/ProjectData/ColorPalette.h>

#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Colour references come in two kinds, a single id and a set of id bits, which share no common
// access to their reference base. Null means any other kind of value.
IItemIDRefBase* ColorRefBaseOf(IRegisteredValue& value)
{
    if (auto* single = dynamic_cast<IItemID*>(&value))
        return single->GetRefBase();
    if (auto* bits = dynamic_cast<IItemIDBits*>(&value))
        return bits->GetRefBase();
    return nullptr;
}

}  // namespace

TColorPalettes::TColorPalettes(IBlockObject* parent)
    : TQVObjectVec(&ClassID_TColorPalette, parent, ChildID, u"ColorPalette", 0)
{
    SetClassID(&ClassID_TColorPalettes, TQXMVarParam());
}

TColorPalettes::~TColorPalettes() = default;

std::unique_ptr<IQXMClass> TColorPalettes::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TColorPalettes>(parent);
}

// Null while the list has no palette 0, which a palette under construction takes as the sign to
// use the built-in colours.
IColorPalette* TColorPalettes::GetDefaultPalette()
{
    return dynamic_cast<IColorPalette*>(GetByID(0));
}

const IColorPalette* TColorPalettes::GetDefaultPalette() const
{
    return dynamic_cast<const IColorPalette*>(GetByID(0));
}

void TColorPalettes::EnsureDefaultPalette()
{
    if (Size() != 0)
        return;
    // Resize makes the palette, whose constructor fills in the built-in colours; the id 0 that
    // marks it as the default is set only afterwards.
    Resize(1);
    auto* palette = dynamic_cast<TColorPalette*>(GetByIndex(0));
    if (!palette)
        return;
    (void)palette->SetID(0, 0);
    (void)palette->GetLabelValue()->SetText(u"(Default)");
    SelectPalette(palette->GetItemIDProvider());
}

// The default palette's new code is returned because it is the one that keeps label, flag and
// export id for all palettes. Insert(END) puts it at the back, so it is the last element.
IColorCode* TColorPalettes::AddColor()
{
    for (std::uint32_t index = 0; index < Size(); ++index)
        if (auto* palette = dynamic_cast<IColorPalette*>(GetByIndex(index)))
            (void)palette->GetColors()->Insert(END);
    IColorPalette* palette = GetDefaultPalette();
    IBOBaseVector* colors = palette ? palette->GetColors() : nullptr;
    if (!colors || colors->Size() == 0)
        return nullptr;
    return dynamic_cast<IColorCode*>(colors->GetByIndex(colors->Size() - 1));
}

// A palette that lacks the id is passed over, and the result is true even if none had it.
bool TColorPalettes::DeleteColor(std::uint32_t id)
{
    for (std::uint32_t index = 0; index < Size(); ++index) {
        auto* palette = dynamic_cast<IColorPalette*>(GetByIndex(index));
        IBOBaseVector* colors = palette ? palette->GetColors() : nullptr;
        if (IBlockObject* code = colors ? colors->GetByID(id) : nullptr)
            colors->DeleteElem(code);
    }
    return true;
}

void TColorPalettes::SelectPalette(IItemIDProvider* provider)
{
    IQVProject* project = GetProject();
    TItemRegister* items = project ? project->AsIR() : nullptr;
    if (!provider || provider->GetIDValue() == TColorPalette::NoPaletteID) {
        // The own default palette: another palette list in the project (a TFT export's) holds
        // a palette 0 as well.
        auto* palette = dynamic_cast<IItemIDProviding*>(GetByID(0));
        provider = palette ? palette->GetItemIDProvider() : nullptr;
        // The search across the whole register is the last resort, for a list without a palette 0
        // of its own.
        if (!provider && items) {
            const std::uint32_t defaultID = 0;
            provider =
                items->FindProvider(GetIDScheme(TColorPalette::SchemeNumber), nullptr, defaultID);
        }
    }
    // The references are registered under the colour scheme (34), not the palette scheme (35):
    // they hold colour ids, and the palette is merely their context.
    TValueRegister* values =
        items ? items->GetRegisteredValues(GetIDScheme(TColorCode::SchemeNumber)) : nullptr;
    if (!values)
        return;
    ForEachStillRegistered(*values, [provider](IRegisteredValue& value) {
        // The provider can still be null here if no palette 0 was found anywhere; the references
        // then get a null context.
        if (IItemIDRefBase* reference = ColorRefBaseOf(value))
            (void)reference->SetContext(provider);
        return true;
    });
}

}  // namespace Qvd_ns
