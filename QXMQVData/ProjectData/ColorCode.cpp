/*
 * Implements one colour of a palette, where the colour value belongs to each palette but the name,
 * the options and the export id are shared. GetMaster finds the code with the same id in the
 * default palette, and the label, "Preferred" and "FunctionTag" accessors work on that master. The
 * constructor registers the properties with static callbacks that receive the object's address,
 * then activates the id provider. A change of "RGBValue" redraws the cached bitmap.
 */
#include "ColorCode.h"

#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ColorValues.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t CodeValuesID = 1;
// Ids 1 to 15 have a fixed colour in every palette; 16 to 31 only in the default one.
constexpr std::uint32_t AlwaysFixedColorID = 15;
constexpr std::uint32_t DefaultPaletteFixedColorID = 31;

// Accepts null, so that several steps up the tree can be chained without a test after each.
IBlockObject* CodeParentOf(const IBlockObject* object)
{
    return object ? object->GetParent() : nullptr;
}

// The parent of the colour vector is the palette; its id provider becomes the parent provider of
// the code's own.
IItemIDProvider* CodePaletteProvider(IBlockObject* colors)
{
    auto* providing = dynamic_cast<IItemIDProviding*>(CodeParentOf(colors));
    return providing ? providing->GetItemIDProvider() : nullptr;
}

// A property that cannot be read gives an empty text, which GetExportHash treats the same as an
// empty export id.
Platform::UString CodeText(TQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    return object.GetPropertyValue(name, value) ? value.ToString() : Platform::UString();
}

}  // namespace

bool IsQXMModeOn()
{
    // Without an application object the mode counts as off.
    const Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app && app->GetQXMMode() > 0;
}

TColorCode::TColorCode(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"CLASS_QV5_COLORCODE")
{
    SetClassID(&ClassID_TColorCode, TQXMVarParam());
    IQVProject* project = GetProject();
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, CodePaletteProvider(parent), project ? project->AsIR() : nullptr,
        GetIDScheme(SchemeNumber), dynamic_cast<IIDSpace*>(parent));
    // The properties are in place before the provider is activated.
    AddFixedProperties();
    FItemIDProvider->Activate();
}

TColorCode::~TColorCode()
{
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TColorCode::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TColorCode>(parent);
}

void TColorCode::AddFixedProperties()
{
    // The callbacks are static, so the object's address travels with them as an integer and Self
    // turns it back. The properties are therefore bound to this one instance.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    const TQXMVarParam none;
    const ttyp rgbType(Platform::VT_UI4, DefaultRGBValue, 0u, 0xFFFFFFFFu);
    // There is no read or write callback here: the property stores the value itself and just
    // reports changes to RGBChanged.
    const tacc rgbAccess(nullptr, 0, &TColorCode::RGBChanged, self);
    const tacc label(&TColorCode::ReadLabel, self, none, &TColorCode::WriteLabel, self, none);
    // A null write callback is passed for the flags that are computed on reading: "IsFixName",
    // "IsFixColor" and "QXMMode".
    const tacc fixName(&TColorCode::ReadIsFixName, self, none, nullptr, 0, none);
    const tacc fixColor(&TColorCode::ReadIsFixColor, self, none, nullptr, 0, none);
    const tacc qxmMode(&TColorCode::ReadQXMMode, self, none, nullptr, 0, none);
    const tacc preferred(&TColorCode::ReadPreferred, self, none, &TColorCode::WritePreferred, self,
                         none);
    const tacc functionTag(&TColorCode::ReadFunctionTag, self, none, &TColorCode::WriteFunctionTag,
                           self, none);
    // Type and Access are references to descriptors, so the rows are meant for use within this
    // call only.
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tacc& Access;
    };
    const TRow rows[] = {
        {u"RGBValue", rgbType, tstorProperty(), rgbAccess},
        {u"Label", ttypString127(), tstorProperty(), label},
        {u"IsFixName", ttypBool(), tstorProperty(), fixName},
        {u"IsFixColor", ttypBool(), tstorProperty(), fixColor},
        {u"QXMMode", ttypBool(), tstorProperty(), qxmMode},
        {u"options", ttypUInt32(), tstor(&FOptions, 0, 32), taccReadWrite()},
        {u"Preferred", ttypUInt32(), tstorProperty(), preferred},
        {u"ExportID", ttypString127(), tstorProperty(), taccReadWrite()},
        {u"FunctionTag", ttypString127(), tstorProperty(), functionTag},
    };
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TColorCode::AssignNewItemID()
{
    FItemIDProvider->AllocateID();
}

void TColorCode::ClearItemIDReferences()
{
    FItemIDProvider->Release();
}

void TColorCode::SetDefaults()
{
    // A colour code added to a palette takes the next free user id.
    AssignNewItemID();
}

IColorPalette* TColorCode::GetPalette() const
{
    // Two steps up: the direct parent is the colour vector, and the vector's parent is the
    // palette.
    return dynamic_cast<IColorPalette*>(CodeParentOf(GetParent()));
}

bool TColorCode::IsInDefaultPalette() const
{
    const IColorPalette* palette = GetPalette();
    // The default palette is recognised by its block id 0.
    return palette && const_cast<IColorPalette*>(palette)->AsQVO()->AsBO()->GetID() == 0;
}

// There are three outcomes. A code in the default palette, or one for which no default palette can
// be found, is its own master. Otherwise the code with the same id is looked up: code 20 of
// palette 2 leads to code 20 of the default palette. If that palette has no such id the result is
// null, so callers must test it.
TColorCode* TColorCode::GetMaster()
{
    IBlockObject* paletteObject = CodeParentOf(GetParent());
    auto* palettes = dynamic_cast<IColorPalettes*>(CodeParentOf(paletteObject));
    IColorPalette* defaultPalette = palettes ? palettes->GetDefaultPalette() : nullptr;
    if (!defaultPalette)
        return this;
    if (defaultPalette->AsQVO()->AsBO() == paletteObject)
        return this;
    IBOBaseVector* colors = defaultPalette->GetColors();
    return colors ? dynamic_cast<TColorCode*>(colors->GetByID(GetID())) : nullptr;
}

std::uint32_t TColorCode::GetRGBValue() const
{
    TQXMPropertyData value;
    return const_cast<TColorCode*>(this)->GetPropertyValue(u"RGBValue", value) ? value.AsUInt()
                                                                               : DefaultRGBValue;
}

// Hashes the master's export id, so codes with the same id in different palettes agree. When that
// text is empty or there is no master, this code's own colour is used as a decimal number:
// 0x00FF0000 is hashed as "16711680", and the palettes may then differ.
std::uint32_t TColorCode::GetExportHash()
{
    TColorCode* master = GetMaster();
    Platform::UString text = master ? CodeText(*master, u"ExportID") : Platform::UString();
    if (text.empty())
        text = Platform::Format(u"%u", GetRGBValue());
    return Platform::Crc32Utf16Le(text);
}

const Platform::Ui::TPixelImage& TColorCode::GetBitmap()
{
    // Drawn on first use; later changes of the colour keep it up to date through RGBChanged.
    if (!FBitmap)
        UpdateBitmap();
    return *FBitmap;
}

void TColorCode::UpdateBitmap()
{
    using namespace Platform::Ui;
    // The image is allocated once and then redrawn in place, so a reference obtained from
    // GetBitmap stays valid while the code lives.
    if (!FBitmap)
        FBitmap = std::make_unique<TPixelImage>(BitmapSize, BitmapSize);
    TPixelImage& image = *FBitmap;
    // The drawing coordinates are written out for a 16 by 16 image and do not follow BitmapSize.
    // Clearing everything first leaves row 0 and column 0 transparent.
    image.FillRect(0, 0, 16, 16, image.GetTransparentColor());
    const TColor color = ARGBToColor(GetRGBValue());
    image.FillRect(1, 1, 15, 15, ScaleColorBrightness(color, -10));
    const TColor dark = ScaleColorBrightness(color, -30);
    image.Line(15, 1, 15, 16, dark);
    image.Line(1, 15, 16, 15, dark);
    // The light edges come last and win where they meet the dark ones, at (15, 1) and (1, 15).
    const TColor light = ScaleColorBrightness(color, 20);
    image.Line(1, 1, 16, 1, light);
    image.Line(1, 1, 1, 16, light);
}

void TColorCode::DoIOObject(TBlockFilter*& filter)
{
    // This scope stays open to the end of the method, so everything below lies inside "Values".
    const TBlockIOScope values(*this, filter, ValuesElemName, CodeValuesID, 0);
    if (IQXMProperty* rgb = FindProperty(u"RGBVALUE", false))
        (void)filter->DoIOProperty(*rgb);
    // A code of another palette stores its colour only. Its name, options and export id are found
    // through the master, and writing them here would duplicate them.
    if (!IsInDefaultPalette())
        return;
    (void)filter->DoIO(u"ObjectLabel", dynamic_cast<IBlockValue&>(*TQVXMLObject::GetLabelValue()),
                       nullptr);
    (void)filter->DoIO(u"Options", FOptions);
    if (IQXMProperty* exportID = FindProperty(u"ExportID", false))
        (void)filter->DoIOProperty(*exportID);
}

TBBaseStringIntf* TColorCode::GetLabelValue() const
{
    // The call on the master ends after one step, because a master is its own master. Without a
    // master the code's own label value is returned, whereas SetLabel refuses in that case.
    TColorCode* master = const_cast<TColorCode*>(this)->GetMaster();
    return master && master != this ? master->GetLabelValue() : TQVXMLObject::GetLabelValue();
}

bool TColorCode::SetLabel(Platform::UStringView label)
{
    TColorCode* master = GetMaster();
    if (!master)
        return false;
    return master == this ? TQVXMLObject::SetLabel(label) : master->SetLabel(label);
}

bool TColorCode::GetSearchProperties(TObjectsList& /*list*/)
{
    return false;
}

bool TColorCode::ReadLabel(std::uintptr_t self, TQXMPropertyData& value, const TQXMVarParam&)
{
    TColorCode* master = Self(self).GetMaster();
    if (!master)
        return false;
    // The base class version is named explicitly, which reads the master's stored text without
    // going through the override and its search for a master again.
    value = TQXMPropertyData(master->TQVXMLObject::GetLabelValue()->GetText());
    return true;
}

bool TColorCode::WriteLabel(std::uintptr_t self, TQXMPropertyData& value, const TQXMVarParam&)
{
    TColorCode* master = Self(self).GetMaster();
    // False reports that the default palette has no code with this id, so there is nowhere to keep
    // the name.
    if (!master)
        return false;
    (void)master->TQVXMLObject::GetLabelValue()->SetText(value.ToString());
    return true;
}

bool TColorCode::ReadIsFixName(std::uintptr_t self, TQXMPropertyData& value, const TQXMVarParam&)
{
    const TColorCode& code = Self(self);
    const IColorPalette* palette = code.GetPalette();
    // Which ids are built in is the palette's decision; a code outside a palette has no fixed
    // name.
    value = TQXMPropertyData(palette != nullptr && palette->IsBuiltInColorID(code.GetID()));
    return true;
}

bool TColorCode::ReadIsFixColor(std::uintptr_t self, TQXMPropertyData& value, const TQXMVarParam&)
{
    const TColorCode& code = Self(self);
    const std::uint32_t id = code.GetID();
    // Id 20 is fixed in the default palette but free in the others. Id 0 and ids from 32 on are
    // not fixed anywhere.
    const bool fixed =
        (id >= 1 && id <= AlwaysFixedColorID)
        || (code.IsInDefaultPalette() && id >= 1 && id <= DefaultPaletteFixedColorID);
    value = TQXMPropertyData(fixed);
    return true;
}

bool TColorCode::ReadQXMMode(std::uintptr_t, TQXMPropertyData& value, const TQXMVarParam&)
{
    value = TQXMPropertyData(IsQXMModeOn());
    return true;
}

bool TColorCode::ReadPreferred(std::uintptr_t self, TQXMPropertyData& value, const TQXMVarParam&)
{
    TColorCode* master = Self(self).GetMaster();
    if (!master)
        return false;
    // The value is the masked bit as it stands in the options, not a 0 or 1 made from it.
    value = TQXMPropertyData(master->FOptions & PreferredBit);
    return true;
}

bool TColorCode::WritePreferred(std::uintptr_t self, TQXMPropertyData& value, const TQXMVarParam&)
{
    TColorCode* master = Self(self).GetMaster();
    if (!master)
        return false;
    // A code that is not the master passes the value on to the master's own "Preferred" property.
    // That calls this method a second time with the master as object, which then reaches the
    // assignment below.
    if (&Self(self) != master)
        return master->SetPropValue(u"Preferred", value.AsUInt()) >= 0;
    // Only the preferred bit is taken from the value; the other options keep their state, and
    // other bits in the value are dropped.
    master->FOptions = (master->FOptions & ~PreferredBit) | (value.AsUInt() & PreferredBit);
    return true;
}

bool TColorCode::ReadFunctionTag(std::uintptr_t self, TQXMPropertyData& value, const TQXMVarParam&)
{
    TColorCode* master = Self(self).GetMaster();
    if (!master)
        return false;
    // "FunctionTag" has no storage of its own: it shows the master's "ExportID". Writing it
    // therefore also changes what GetExportHash returns for the codes that share this master.
    value = TQXMPropertyData(CodeText(*master, u"ExportID"));
    return true;
}

bool TColorCode::WriteFunctionTag(std::uintptr_t self, TQXMPropertyData& value, const TQXMVarParam&)
{
    TColorCode* master = Self(self).GetMaster();
    if (!master)
        return false;
    // A negative result from SetPropValue means failure and is turned into false.
    return master->SetPropValue(u"ExportID", value.ToString()) >= 0;
}

void TColorCode::RGBChanged(std::uintptr_t self,
                            IQXMProperty* /*property*/,
                            const TQXMPropertyData& /*oldValue*/,
                            const TQXMPropertyData& /*newValue*/,
                            std::int32_t phase)
{
    // UpdateBitmap fetches the colour through GetRGBValue and not from the new value passed in, so
    // it relies on the property already holding that value in phase 2. It also creates the bitmap
    // if nobody has asked for it yet.
    if (phase == 2)
        Self(self).UpdateBitmap();
}

}  // namespace Qvd_ns
