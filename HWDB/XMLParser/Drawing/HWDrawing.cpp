/*
 * Builds, stores, pools and renders the drawing of a part's view. On import, AddPaintCmd turns an
 * XML element into a command inside the view, and CompletePaintCmd adds its picture file, default
 * colours and hash. PoolPaintCmds later moves the commands into the data set's shared pool, under
 * ids derived from their content, and leaves the view a list of those ids. Pictures live in the
 * data set's metafile collection; a command holds only the file name and, on request, a cached
 * image guarded by the command's lock.
 */
#include "HWDrawing.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <HWDB/XMLParser/Drawing/HWMetafile.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Import/XMLImport.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ImageFactory.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockFilterBase.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Hwinfo_ns {

namespace {

// Coordinates of a DRAW beyond this, either way, are reported.
constexpr std::int32_t CoordinateLimit = 100000;
// Commands of a view are numbered upwards to here, then from the lowest free id.
constexpr std::uint32_t HighestCommandID = 255;
// Tenths of a millimetre per inch.
constexpr double TenthMillimetresPerInch = 254.0;

// The index is the command kind, from 0 for NoCmd to 28 for FaderLevel, so an entry put in the
// middle would rename the kinds after it: 9 is RJ45 and 23 is Image.
constexpr std::array<const char16_t*, 29> NamedKinds = {
    u"NoCmd",     u"Sens",    u"Rect",       u"Line",     u"Elipse",        u"Slot",
    u"Hole",      u"Screw",   u"Bnc",        u"RJ45",     u"Madi",          u"Key",
    u"Display",   u"Speaker", u"Text",       u"Encoder",  u"XLR3",          u"XLR4",
    u"Connector", u"TFT",     u"ToolLine",   u"ToolText", u"NetConnection", u"Image",
    u"view",      u"Fader",   u"TextExport", u"FaderLED", u"FaderLevel",
};

// The values in the order of the stored form; the names are looked up ignoring case.
constexpr const char16_t* StoredValues[] = {
    u"Command",        u"X1",        u"Y1",     u"X2",      u"Y2",     u"PortInfo",
    u"OptionsAll",     u"Text",      u"PColor", u"BColor",  u"MFName", u"Porttype",
    u"RemoteElemtype", u"Condition", u"Hash",   u"MapType",
};

// The port word's fields, then the option word's, in the order of their storages.
struct TWordField
{
    const char16_t* Name;
    Bo_ns::ttyp Type;
    // Chooses the word that holds the field: FOptionWord when true, FPortWord when false.
    bool OptionWord;
    // Counted from the lowest bit. Facing has shift 29 and width 2, Embed shift 31 and width 1, so
    // an option word of 0xA0000000 reads as Facing 1 and Embed 1.
    std::uint8_t Shift;
    std::uint8_t Width;
};

// Must equal the number of entries in WordFields. Raised alone, it leaves a blank entry at the end
// of the table, which the constructor would still bind.
constexpr std::size_t WordFieldCount = 8;
// Where the fields' storages begin: after the command's kind and its four coordinates.
constexpr std::size_t FirstWordField = 5;

// The types are shared by every command's properties; they are never changed after this.
std::array<TWordField, WordFieldCount>& WordFields()
{
    // The fields overlap on purpose: PortInfo spans UnitID and LinkID, and OptionsAll spans the
    // four option fields. UnitID 3 with LinkID 5 reads as PortInfo 0x00050003, and writing
    // PortInfo replaces both. This is why the stored form needs only the two whole words.
    static std::array<TWordField, WordFieldCount> fields{{
        {u"UnitID", UnsignedFieldType16(0xFFFF), false, 0, 16},
        {u"LinkID", UnsignedFieldType16(0xFFFF), false, 16, 16},
        {u"PortInfo", Bo_ns::ttypUInt32(), false, 0, 32},
        {u"Style", UnsignedFieldType8(0xFF), true, 0, 8},
        {u"LEDID", UnsignedFieldType8(0xFF), true, 8, 8},
        {u"Facing", UnsignedFieldType8(3), true, 29, 2},
        {u"Embed", UnsignedFieldType8(1), true, 31, 1},
        {u"OptionsAll", Bo_ns::ttypUInt32(), true, 0, 32},
    }};
    return fields;
}

const TFixedPropertyShapes& PaintCmdShapes()
{
    // Made once, on first use, and shared by the commands. The order of the calls is the order of
    // the storages, so the word fields must come directly after Y2, at positions 5 to 12.
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        made.Value(u"Command", Bo_ns::ttypUInt32())
            .Value(u"X1", Bo_ns::ttypInt32())
            .Value(u"Y1", Bo_ns::ttypInt32())
            .Value(u"X2", Bo_ns::ttypInt32())
            .Value(u"Y2", Bo_ns::ttypInt32());
        for (TWordField& field : WordFields())
            made.Field(field.Name, field.Type);
        made.Text(u"Text", Bo_ns::ttypString4096())
            .Value(u"PColor", Bo_ns::ttypUInt32())
            .Value(u"BColor", Bo_ns::ttypUInt32())
            .Text(u"MFName", Bo_ns::ttypString4096())
            .Text(u"PortType", Bo_ns::ttypString127())
            .Value(u"RemoteElemType", Bo_ns::ttypUInt32())
            .Value(u"MapType", Bo_ns::ttypUInt32())
            .Value(u"RemoteElemID", Bo_ns::ttypUInt32())
            .Text(u"Condition", Bo_ns::ttypString4096())
            .Value(u"Hash", Bo_ns::ttypUInt32());
        return made;
    }();
    return shapes;
}

IHWMetafiles* MetafilesOf(THWInfo& object)
{
    // An object outside a data set has no collection; callers treat null as having no picture
    // files.
    IHWInfoRoot* dataSet = object.GetDSRoot();
    return dataSet ? dataSet->GetMetafiles() : nullptr;
}

}  // namespace

Platform::UString PaintCmdKindName(std::int64_t kind)
{
    if (kind < 0 || kind > static_cast<std::int64_t>(pcMetafile))
        return u"UNKNOWN";
    // Kinds from 29 up have no entry in the table: pcMetafile is named below, and a kind between
    // the table's end and pcMetafile gives "_NO_".
    if (kind < static_cast<std::int64_t>(NamedKinds.size()))
        return NamedKinds[static_cast<std::size_t>(kind)];
    return kind == pcMetafile ? u"Metafile" : u"_NO_";
}

THWPaintCmd::THWPaintCmd(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
{
    // The field types are shared, but each storage must point into this object's own two words, so
    // the storages are bound here before the properties are added.
    const auto& fields = WordFields();
    for (std::size_t i = 0; i < WordFieldCount; ++i) {
        const TWordField& field = fields[i];
        FStorages[FirstWordField + i] =
            Bo_ns::tstor(field.OptionWord ? &FOptionWord : &FPortWord, field.Shift, field.Width);
    }
    PaintCmdShapes().AddTo(*this, FStorages, FWords, FTexts);
}

THWPaintCmd::~THWPaintCmd() = default;

Platform::UString THWPaintCmd::GetName() const
{
    return u"PaintCmd";
}

void THWPaintCmd::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
    // A reset reaches sub-objects only, of which a command has none.
    if (filter->GetIOState() == Bo_ns::ioResetChildren)
        return;
    // A filter that takes the waiting fields streams them as it would stream their
    // properties; for any other the property objects are made.
    auto* fields = dynamic_cast<Bo_ns::TBlockFilterBase*>(filter);
    if (fields && !fields->TakesFieldTexts())
        fields = nullptr;
    for (const char16_t* name : StoredValues) {
        // A field still waiting has no property object yet and is streamed from its shape and
        // storage, so reading a large data set does not create one object per value. Once a
        // property exists, it is streamed instead.
        const TWaitingField waiting = fields ? FindWaitingField(name) : TWaitingField{};
        if (waiting.Shape)
            (void)fields->DoIOField(*waiting.Shape, *waiting.Storage);
        else if (Bo_ns::IQXMProperty* property = FindProperty(name, false))
            (void)filter->DoIOProperty(*property);
    }
}

// Two commands count as the same drawing when these texts are equal, which is how PoolPaintCmds
// finds duplicates. The id and the Hash property are left out, so they do not keep equal commands
// apart. Unit, link, style and the other bit fields are covered by the two words. Changing the
// format changes the ids under which commands are pooled.
Platform::UString THWPaintCmd::GetContentText() const
{
    return Platform::Format(
        u"C(%u)_X1(%d)_Y1(%d)_X2(%d)_Y2(%d)_PortInfo(%08x)_Opt(%08x)_Tx(%s)_PC(%08x)_BC(%08x)_%s_%"
        u"s_"
        u"%08x_%08x_%08x_%s",
        FixedUInt(*this, u"Command"), FixedInt(*this, u"X1"), FixedInt(*this, u"Y1"),
        FixedInt(*this, u"X2"), FixedInt(*this, u"Y2"), FPortWord, FOptionWord,
        GetPropertyTextOf(u"Text"), FixedUInt(*this, u"PColor"), FixedUInt(*this, u"BColor"),
        GetPropertyTextOf(u"MFName"), GetPropertyTextOf(u"PortType"),
        FixedUInt(*this, u"RemoteElemType"), FixedUInt(*this, u"MapType"),
        FixedUInt(*this, u"RemoteElemID"), GetPropertyTextOf(u"Condition"));
}

std::uint32_t THWPaintCmd::GetContentHash()
{
    // The text's characters count as the 8-bit code page holds them.
    return Platform::Crc32Cp1252(GetContentText());
}

// Much narrower than the content text: it covers the kind and coordinates, and for pcNoCmd also
// the port and the embed bit. A changed text or colour therefore leaves this hash as it was. Kinds
// outside the two branches, such as ToolLine (20), are logged and get 0.
std::uint32_t THWPaintCmd::CreateImportHash() const
{
    const std::uint32_t command = FixedUInt(*this, u"Command");
    // %u prints the coordinates of the drawn kinds as unsigned 32-bit words.
    const auto coordinate = [this](const char16_t* name) {
        // An X1 of -5 is printed as 4294967291 here, while the pcNoCmd text prints it as -5.
        return static_cast<std::uint32_t>(FixedInt(*this, name));
    };
    Platform::UString text;
    if (command == pcNoCmd) {
        // The port word is split as its fields are: 0x00050003 gives UNITID(3)LINKID(5).
        text = Platform::Format(
            u"C(%u)_X1(%d)_Y1(%d)_X2(%d)_Y2(%d)_UNITID(%hu)LINKID(%hu)_EMBED(%hhu)", command,
            FixedInt(*this, u"X1"), FixedInt(*this, u"Y1"), FixedInt(*this, u"X2"),
            FixedInt(*this, u"Y2"), static_cast<std::uint16_t>(FPortWord & 0xFFFF),
            static_cast<std::uint16_t>(FPortWord >> 16),
            static_cast<std::uint8_t>(FOptionWord >> 31));
    } else if ((command >= 1 && command <= 19) || command == pcImage || command == pcMetafile) {
        text = Platform::Format(u"C(%u)_X1(%u)_Y1(%u)_X2(%u)_Y2(%u)", command, coordinate(u"X1"),
                                coordinate(u"Y1"), coordinate(u"X2"), coordinate(u"Y2"));
    } else {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               u"Failed to create hash for hw-paintcommand, type(%s) is UNKNOWN!",
                               PaintCmdKindName(command));
        return 0;
    }
    return Platform::Crc32Cp1252(text);
}

// Returns null when the command is not a picture, has no data set, or its file yields no image.
// With cache set, the first image made is kept and handed out again whatever graphics or target
// later calls bring, until ReleaseImage drops it.
std::shared_ptr<Platform::Ui::IBitmap> THWPaintCmd::GetImage(
    const Platform::Ui::IReferenceGraphics* graphics, bool cache, const TImageTarget* target)
{
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    std::shared_ptr<Platform::Ui::IBitmap> image;
    // The reference is taken before the outcome is known, so a cached call that returns null has
    // taken one too. An uncached call neither looks at the kept image nor replaces it.
    if (cache) {
        image = FCachedImage;
        (void)AddRef();
    }
    if (image)
        return image;
    const std::uint32_t command = FixedUInt(*this, u"Command");
    if (command != pcMetafile && command != pcImage)
        return image;
    IHWMetafiles* files = MetafilesOf(*this);
    if (!files)
        return image;
    const Platform::UString name = GetPropertyTextOf(u"MFName");
    const std::int32_t x2 = FixedInt(*this, u"X2");
    const std::int32_t y2 = FixedInt(*this, u"Y2");
    if (command == pcMetafile) {
        double scale = 1.0;
        if (target) {
            // The scale divides by the picture's size: without one there is nothing to draw.
            if (x2 <= 0 || y2 <= 0)
                return image;
            // The larger ratio makes the image cover the target both ways. A 200 by 100 picture
            // for a 400 by 400 target has ratios 2 and 4, so it is rendered at 800 by 400.
            scale = std::max(static_cast<double>(target->Width) / x2,
                             static_cast<double>(target->Height) / y2);
        } else if (cache && graphics) {
            // X2 and Y2 are taken as tenths of a millimetre: at 96 dpi, a width of 254 becomes 96
            // pixels. Without a target, an uncached call or one without graphics uses them
            // unscaled.
            scale = graphics->GetDpiX() / TenthMillimetresPerInch;
        }
        // Adding 0.5 before the cast rounds a positive size to the nearest whole number instead of
        // cutting it off.
        const auto width = static_cast<std::int32_t>(x2 * scale + 0.5);
        const auto height = static_cast<std::int32_t>(y2 * scale + 0.5);
        image = files->GetFileImage(name, graphics, width, height, cache);
    } else {
        // Bitmap pictures take X2 and Y2 as they are; the target and the resolution scale play no
        // part.
        image = files->GetBitmapFileImage(name, graphics, x2, y2, cache);
    }
    if (cache)
        FCachedImage = image;
    return image;
}

// The lock belongs to the metafile, not to this command. It is looked up once and then read
// without locking; the second test under the lock catches a thread that found it in the meantime.
Qxmutil_ns::IQXMSyncObject* THWPaintCmd::GetImageLock()
{
    if (Qxmutil_ns::IQXMSyncObject* kept = FImageLock.load())
        return kept;
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (Qxmutil_ns::IQXMSyncObject* kept = FImageLock.load())
        return kept;
    IHWMetafiles* files = MetafilesOf(*this);
    IHWMetafile* file = files ? files->GetMetafile(GetPropertyTextOf(u"MFName")) : nullptr;
    auto* found = file ? dynamic_cast<Qxmutil_ns::IQXMSyncObject*>(file->AsHWInfo()) : nullptr;
    // A null result is stored as well, but null also means not looked up, so the next call
    // searches again.
    FImageLock.store(found);
    return found;
}

bool THWPaintCmd::ReleaseImage()
{
    // The cached image is the one GetImage hands out under the same lock.
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    // With nothing cached there is nothing to give back, which counts as success; false means only
    // that users remain.
    if (!FCachedImage)
        return true;
    if (FUserCount.load() != 0)
        return false;
    // The collection is told to release its cached image by file name before this command lets go
    // of its own pointer.
    if (IHWMetafiles* files = MetafilesOf(*this))
        (void)files->ReleaseCachedImage(GetPropertyTextOf(u"MFName"));
    FCachedImage.reset();
    return true;
}

// The collection ids 2, 3 and 4 given here are the same ones DoIOObject uses for the three
// members; keep the two places in step.
THWPartView::THWPartView(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FPaintCmds(&ClassID_THWPaintCmd, this, 2, u"HWPaintCmd", 0)
    , FCmdList(this, 4, u"HWCmd", 0)
    , FKeyValues(this, 3, u"KeyValue")
{
    const auto own = [this](const char16_t* name, Bo_ns::ttyp& type) {
        Bo_ns::TQXMPropertyInfoTypesEx info = FixedProperty(name, type);
        (void)AddProperty(info, FixedGroupName);
    };
    own(u"Name", Bo_ns::ttypString127());
    AddFixedProperty(*this, u"Options", Bo_ns::ttypUInt32(), Bo_ns::tstor(&FOptions, 0, 32));
    own(u"BBoxWidth", Bo_ns::ttypUInt32());
    own(u"BBoxHeight", Bo_ns::ttypUInt32());
    own(u"Scale", Bo_ns::ttypFloat());
    own(u"RemoteElemType", Bo_ns::ttypUInt32());
    // Shares bit 31 of FOptions with the Options property: Options 0x80000000 reads as
    // ShowControls 1, and writing Options overwrites the flag.
    AddFixedProperty(*this, u"ShowControls", Bo_ns::ttypUInt32(), Bo_ns::tstor(&FOptions, 31, 1));
    own(u"Hash", Bo_ns::ttypUInt32());
}

THWPartView::~THWPartView() = default;

Platform::UString THWPartView::GetName() const
{
    return GetPropertyTextOf(u"Name");
}

void THWPartView::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
    DoIONamedMembers(filter, {
                                 {u"&PaintCmds", &FPaintCmds, 2},
                                 {u"&KeyValues", &FKeyValues, 3},
                                 {u"&CmdList", &FCmdList, 4},
                             });
}

void THWPartView::UpgradeData(Bo_ns::TBlockFilter& /*filter*/)
{
    // Commands that were read inside the view itself move to the pool here; a view that came with
    // only its id list is left alone.
    PoolPaintCmds();
}

void THWPartView::BeforeIO(Bo_ns::TBlockFilter& /*filter*/)
{
    // Pooling first means the view is streamed with ids in place of its own commands, provided the
    // data set offers a pool.
    PoolPaintCmds();
}

bool THWPartView::IsSubPartHidden(std::uint32_t number)
{
    // The number is looked up as decimal text, so 12 matches the term "12" of the key.
    return FKeyValues.HasTerm(u"HIDDEN_SUBPARTS", Platform::Format(u"%u", number));
}

bool THWPartView::IsOwnItem(std::uint32_t number)
{
    return FKeyValues.HasTerm(u"OWN_ITEMS", Platform::Format(u"%u", number));
}

IHWPartInfo* THWPartView::GetPartInfo()
{
    return VectorOwner<THWPartInfo>();
}

IHWPaintCmd* THWPartView::GetPaintCmd(std::uint32_t id)
{
    return dynamic_cast<THWPaintCmd*>(FPaintCmds.GetByID(id));
}

// Moves the view's commands into the data set's pool, so that equal drawings in different views
// share one object, and records their ids in FCmdList in the order of the commands.
void THWPartView::PoolPaintCmds()
{
    // This makes repeated calls harmless: once pooled, the view has no commands left, and going on
    // would clear the id list that now stands for them.
    if (FPaintCmds.Size() == 0)
        return;
    IHWInfoRoot* dataSet = GetDSRoot();
    Bo_ns::IBOBaseVector* pool = dataSet ? dataSet->GetPaintCmds() : nullptr;
    if (!pool)
        return;
    // Cleared only once a pool is known; without one, the view keeps both its commands and its
    // list.
    FCmdList.Clear();
    // Gathered first, so that no iterator over FPaintCmds is in use while commands get new ids and
    // a new parent.
    std::vector<THWPaintCmd*> commands;
    for (auto it = FPaintCmds.Begin(); it != FPaintCmds.End(); ++it)
        if (auto* command = dynamic_cast<THWPaintCmd*>(*it))
            commands.push_back(command);
    for (THWPaintCmd* command : commands) {
        const Platform::UString content = command->GetContentText();
        std::uint32_t id = Platform::Crc32Cp1252(content);
        // Equal hashes of unequal content would replace one drawing by another: such a
        // command walks up to the next id that is free or holds its equal.
        for (;;) {
            auto* held = dynamic_cast<THWPaintCmd*>(pool->GetByID(id));
            if (!held) {
                (void)command->SetID(id, 0);
                (void)pool->InsertElem(Bo_ns::END, command, true);
                break;
            }
            // Equal content means the pooled command serves this view too, and the view's own copy
            // goes with the Clear below.
            if (held == command || held->GetContentText() == content)
                break;
            // If id 0x10 holds a different drawing and 0x11 holds an equal one, the view lists
            // 0x11. Past 0xFFFFFFFF the unsigned id goes on at 0.
            ++id;
        }
        (void)FCmdList.Insert(FCmdList.Size(), id);
    }
    // The moved commands have the pool as parent now and are only unlinked; the others go.
    FPaintCmds.Clear();
}

// Combines the options, the box size and each command's id and Hash, so the commands' hashes must
// be set first. It walks FPaintCmds and therefore has to run before pooling empties it. A view
// with one command may give O(0)_BBW(100)_BBH(50)_Cmd1(77); the view's name and scale do not
// count.
std::uint32_t THWPartView::UpdateHash()
{
    Platform::UString text =
        Platform::Format(u"O(%u)_BBW(%u)_BBH(%u)", FOptions, FixedUInt(*this, u"BBoxWidth"),
                         FixedUInt(*this, u"BBoxHeight"));
    for (auto it = FPaintCmds.Begin(); it != FPaintCmds.End(); ++it)
        if (auto* command = dynamic_cast<THWPaintCmd*>(*it))
            Platform::AppendFormatV(text, u"_Cmd%u(%u)",
                                    std::array<Platform::TFormatArg, 2>{
                                        command->GetID(), FixedUInt(*command, u"Hash")});
    const std::uint32_t hash = Platform::Crc32Cp1252(text);
    (void)SetPropValue(u"Hash", hash);
    return hash;
}

// Import problems are reported but do not remove the command: it stays in the view and is
// returned, even with an unrecognized kind or a missing picture. Null means only that no command
// could be inserted.
THWPaintCmd* THWPartView::AddPaintCmd(const Platform::Xml::TXmlNode& element)
{
    auto* command = Bo_ns::CachedCast<THWPaintCmd>(FPaintCmds.Insert(Bo_ns::END));
    if (!command)
        return nullptr;
    THWPaintCmd& c = *command;
    (void)c.SetID(FPaintCmds.GetHighestUniqueID(1, HighestCommandID), 0);
    const auto number = [&c, &element](const char16_t* name, const char16_t* typeName = u"") {
        return GetXMLIntAttribute(&c, element, name, 0, typeName);
    };
    (void)c.SetPropValue(u"Command", static_cast<std::uint32_t>(number(u"Type", u"PaintCmd")));
    (void)c.SetPropValue(u"MapType",
                         static_cast<std::uint32_t>(number(u"MapType", u"RemoteControl")));
    (void)c.SetPropValue(u"RemoteElemType",
                         static_cast<std::uint32_t>(number(u"remoteElemType", u"RemoteControl")));
    const IHWPartInfo* part = GetPartInfo();
    // A view outside a part gives null here, and the messages below then carry an empty part name.
    const auto* partInfo = dynamic_cast<const THWPartInfo*>(part);
    const Platform::UString partName = partInfo ? partInfo->GetName() : Platform::UString();
    for (const char16_t* name : {u"X1", u"X2", u"Y1", u"Y2"}) {
        const std::int32_t value = number(name);
        (void)c.SetPropValue(name, value);
        // The limits themselves pass: 100000 is accepted and 100001 reported. The value has been
        // stored either way.
        if (value < -CoordinateLimit || value > CoordinateLimit)
            ReportImportMessage(
                Platform::Format(u"Specified size is invalid: Part: %s view %s cmd %d Value %s!",
                                 partName, GetName(), static_cast<std::int32_t>(c.GetID()),
                                 Platform::UString(name)),
                element);
    }
    (void)c.SetPropValue(u"RemoteElemID",
                         static_cast<std::uint32_t>(number(u"remoteElemID", u"RemoteControl")));
    (void)c.SetPropValue(u"Embed", static_cast<unsigned char>(number(u"embed")));
    (void)c.SetPropValue(u"Text", GetXMLTextAttribute(&c, element, u"text", u"", spfNoFunctions));
    (void)c.SetPropValue(u"PColor", static_cast<std::uint32_t>(number(u"pcolor", u"ColorCode")));
    (void)c.SetPropValue(u"BColor", static_cast<std::uint32_t>(number(u"bcolor", u"ColorCode")));
    (void)c.SetPropValue(u"Facing", static_cast<unsigned char>(number(u"facing")));
    (void)c.SetPropValue(u"Style", static_cast<unsigned char>(number(u"style", u"EncoderStyle")));
    (void)c.SetPropValue(u"PortType",
                         Platform::UpperCase(GetXMLTextAttribute(&c, element, u"porttype")));
    (void)c.SetPropValue(u"Condition",
                         Platform::UpperCase(GetXMLTextAttribute(&c, element, u"condition")));
    (void)c.SetPropValue(u"LEDID", static_cast<unsigned char>(number(u"LEDID", u"faderledid")));
    (void)c.SetPropValue(u"PortInfo", 0u);
    std::vector<std::int32_t> port;
    // ViewID is consulted only when PortID yields no values, so PortID wins when both are present.
    if (GetXMLValueListAttribute(&c, element, u"PortID", port, u'.') == 0)
        (void)GetXMLValueListAttribute(&c, element, u"ViewID", port, u'.');
    // A single number fills the whole port word, while "3.5" sets UnitID 3 and LinkID 5, the same
    // word as the single number 327683. Further parts are ignored, and with no part the word stays
    // 0, which means no port.
    if (port.size() == 1) {
        (void)c.SetPropValue(u"PortInfo", static_cast<std::uint32_t>(port[0]));
    } else if (port.size() >= 2) {
        (void)c.SetPropValue(u"UnitID", static_cast<unsigned short>(port[0]));
        (void)c.SetPropValue(u"LinkID", static_cast<unsigned short>(port[1]));
    }
    if (FixedUInt(c, u"Command") == static_cast<std::uint32_t>(NotGivenAttributeValue))
        ReportImportMessage(
            Platform::Format(u"Unrecognized paint command: Part: %s view %s cmd %d!", partName,
                             GetName(), static_cast<std::int32_t>(c.GetID())),
            element);
    // Comes last because it reads the kind, text, colours and port word set above.
    CompletePaintCmd(c, element);
    return command;
}

// Finishes a command whose attributes are all set. For picture kinds, Text is the file path, and a
// picture that cannot be taken ends the method early, before MFName, the default colours and the
// hash are set.
void THWPartView::CompletePaintCmd(THWPaintCmd& c, const Platform::Xml::TXmlNode& element)
{
    const std::uint32_t kind = FixedUInt(c, u"Command");
    if (kind == pcMetafile || kind == pcImage) {
        const Platform::UString kindText(kind == pcMetafile ? u"METAFILE" : u"IMAGE");
        const Platform::UString path = c.GetPropertyText(u"Text", nullptr, u"");
        if (path.empty()) {
            ReportImportMessage(
                Platform::Format(u"Paint command %s requires file name in 'Text' attribute",
                                 kindText),
                element);
            return;
        }
        // The path is taken from the working directory as written, the source folder named
        // in it, and stored so; but a picture is read only from inside that folder, so that
        // sources a user was sent cannot carry the user's other files into the data set. A
        // FIFO or a device is refused before anything opens it.
        switch (Platform::ResolvePathInFolder(XMLSourceFolder, path)) {
        case Platform::TPathInFolder::RegularFile:
            break;
        case Platform::TPathInFolder::Missing:
            ReportImportMessage(Platform::Format(u"%s not found: %s", kindText, path), element);
            return;
        case Platform::TPathInFolder::Outside:
            ReportImportMessage(
                Platform::Format(u"%s outside the import folder: %s", kindText, path), element);
            return;
        case Platform::TPathInFolder::NoRegularFile:
            ReportImportMessage(Platform::Format(u"%s not loaded: %s", kindText, path), element);
            return;
        }
        // The picture goes into the data set's collection, and MFName is set only after that
        // succeeded, because GetImage and GetImageLock find the file by this name.
        IHWMetafiles* files = MetafilesOf(c);
        IHWMetafile* file = files ? files->AddMetafile(path) : nullptr;
        if (!file) {
            ReportImportMessage(Platform::Format(u"%s not loaded: %s", kindText, path), element);
            return;
        }
        (void)c.SetPropValue(u"MFName", path);
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                               u"%s read: %s (Size = %d bytes)", kindText, path,
                               static_cast<std::int32_t>(file->GetStream()->GetStream().GetSize()));
    }
    const std::uint32_t portInfo = c.GetPortWord();
    // A colour of 0 counts as not given, so an explicit 0 is also replaced when a default exists.
    // Views are left out: their port word can come from ViewID and then names no interface.
    if (portInfo != 0 && kind != pcView
        && (FixedUInt(c, u"PColor") == 0 || FixedUInt(c, u"BColor") == 0)) {
        IHWPartInfo* part = GetPartInfo();
        IHWInterface* port = part ? part->GetInterface(portInfo, 0xFFFFFFFF) : nullptr;
        Bo_ns::IHWInfoDB* database = GetHWInfoDB();
        if (port && database) {
            const Platform::UString type = port->GetTypeName(nullptr, nullptr);
            // The defaults depend on the type of the interface behind the port: a type named XLR
            // would look for COLORCODE.Border_XLR and COLORCODE.Fill_XLR.
            const Platform::UString border = Platform::Format(u"COLORCODE.Border_%s", type);
            const Platform::UString fill = Platform::Format(u"COLORCODE.Fill_%s", type);
            // Each colour is tested on its own, so one given in the XML survives while the other
            // is filled in. Without a define the colour stays 0.
            if (FixedUInt(c, u"PColor") == 0 && database->HasDefine(border))
                (void)c.SetPropValue(u"PColor",
                                     static_cast<std::uint32_t>(c.GetConstValue(border)));
            if (FixedUInt(c, u"BColor") == 0 && database->HasDefine(fill))
                (void)c.SetPropValue(u"BColor", static_cast<std::uint32_t>(c.GetConstValue(fill)));
        }
    }
    (void)c.SetPropValue(u"Hash", c.CreateImportHash());
}

// Fills the relations that IsSubPartHidden and IsOwnItem query, under the keys HIDDEN_SUBPARTS and
// OWN_ITEMS.
void THWPartView::AddKeyValue(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWPartView::AddKeyValue");
    FKeyValues.ImportRelation(element);
}

}  // namespace Hwinfo_ns
