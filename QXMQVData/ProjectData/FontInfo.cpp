/*
 * Implements a font entry whose data lives in named properties and whose identity is an item id
 * from FItemIDProvider. The constructor activates the provider, SetDefaults draws an id from it,
 * and Reset releases the references before the base class clears the object. Copying works on the
 * stored properties only, so the target keeps its own id. The two free functions reduce a font to
 * a key and a hash for comparing content.
 */
#include "FontInfo.h"

#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ItemIDRelease.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The bit views "fontbold", "fontitalic", "Fixed" and "Intention" follow their words.
constexpr const char16_t* StoredFontProperties[] = {u"Label", u"Points", u"Type", u"__fontoptions",
                                                    u"Flags"};

}  // namespace

TFontInfo::TFontInfo(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"CLASS_QV5_FONT")
{
    SetClassID(&ClassID_TFontInfo, TQXMVarParam());
    IQVProject* project = GetProject();
    // A parent that is no IIDSpace, or a missing project, is passed on as null.
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, nullptr, project ? project->AsIR() : nullptr, GetIDScheme(SchemeNumber),
        dynamic_cast<IIDSpace*>(parent));
    FItemIDProvider->Activate();
}

TFontInfo::~TFontInfo()
{
    // The provider was given this object, so it is destroyed while the TFontInfo part is still
    // whole, not after this body.
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TFontInfo::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TFontInfo>(parent);
}

void TFontInfo::AssignNewItemID()
{
    FItemIDProvider->AllocateID();
}

void TFontInfo::ClearItemIDReferences()
{
    ReleaseItemIDWithUndo(*FItemIDProvider, GetUndoManager());
}

void TFontInfo::Reset()
{
    ClearItemIDReferences();
    TQVXMLObject::Reset();
}

void TFontInfo::SetDefaults()
{
    AssignNewItemID();
}

TBBaseStringIntf* TFontInfo::GetLabelValue() const
{
    TQXMPropertyData value;
    if (const_cast<TFontInfo*>(this)->GetPropertyValue(u"Label", value))
        if (auto* label = dynamic_cast<TBBaseStringIntf*>(value.AsObject()))
            return label;
    return TQVXMLObject::GetLabelValue();
}

bool TFontInfo::Assign(const IQXMClass& source)
{
    return AssignFrom(source);
}

// True is also the answer for another class or for the font itself; in both cases nothing is
// copied. A property the source cannot deliver is skipped, and this font keeps its own value.
bool TFontInfo::AssignFrom(const IQXMClass& source)
{
    auto* other = dynamic_cast<TFontInfo*>(const_cast<IQXMClass*>(&source));
    if (!other || other == this)
        return true;
    for (const char16_t* name : StoredFontProperties) {
        TQXMPropertyData value;
        if (!other->GetPropertyValue(name, value))
            continue;
        // A text is an object of the property set: its text is copied, not the object.
        if (const auto* text = dynamic_cast<const TBBaseStringIntf*>(value.AsObject())) {
            TQXMPropertyData own;
            if (GetPropertyValue(name, own))
                if (auto* target = dynamic_cast<TBBaseStringIntf*>(own.AsObject()))
                    (void)target->SetText(text->GetText());
            continue;
        }
        (void)SetPropertyValue(name, value);
    }
    return true;
}

bool TFontInfo::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(u"Label");
    return true;
}

// Points 12, type "Sans" and options 1 give "Pts(12)_Type(Sans)_Opt(1)". Label and flags are left
// out, so fonts that differ only there share a key.
Platform::UString FontContentKey(TFontInfo& font)
{
    return Platform::Format(u"Pts(%u)_Type(%s)_Opt(%u)",
                            font.GetPropValue<unsigned int>(u"Points", false),
                            font.GetPropertyText(u"Type", nullptr, u""),
                            font.GetPropValue<unsigned int>(u"__fontoptions", false));
}

// Equal keys give equal hashes, but different keys can collide, so only the key proves equality.
std::uint32_t FontContentHash(TFontInfo& font)
{
    return Platform::Crc32Utf16Le(FontContentKey(font));
}

}  // namespace Qvd_ns
