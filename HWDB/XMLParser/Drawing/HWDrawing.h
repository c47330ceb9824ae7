#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Parts/HWRelations.h>
#include <Platform/Text/UString.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/VarString2.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace Platform::Ui {
class IBitmap;
class IReferenceGraphics;
}  // namespace Platform::Ui

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Qxmutil_ns {
class IQXMSyncObject;
}  // namespace Qxmutil_ns

namespace Hwinfo_ns {

class IHWPartInfo;

// The kinds of paint command the database itself treats apart.
constexpr std::uint32_t pcNoCmd = 0;
constexpr std::uint32_t pcImage = 23;
constexpr std::uint32_t pcView = 24;
constexpr std::uint32_t pcMetafile = 100;

/// The name of a paint command kind: the table's name from 0 to 100 ("_NO_" from 29 to 99),
/// "UNKNOWN" outside it.
Platform::UString PaintCmdKindName(std::int64_t kind);

/// A rectangle to draw a picture into, in pixels.
struct TImageTarget
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

/// One drawing command of a part view.
class IHWPaintCmd
{
public:
    virtual ~IHWPaintCmd() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    /// The command's picture as a bitmap, or null; with cache the command's cached bitmap and
    /// one user more, else a bitmap of the caller's own.
    virtual std::shared_ptr<Platform::Ui::IBitmap>
    GetImage(const Platform::Ui::IReferenceGraphics* graphics,
             bool cache,
             const TImageTarget* target) = 0;
    /// The stored picture file as lock object, found on first use and kept; null without one.
    virtual Qxmutil_ns::IQXMSyncObject* GetImageLock() = 0;
    virtual std::int32_t Release() = 0;
    virtual std::int32_t AddRef() = 0;
    /// Gives the cached bitmap back to the file cache once nobody uses it; true when the
    /// command holds none afterwards.
    virtual bool ReleaseImage() = 0;
    /// The CRC-32 of the text of every stored value and RemoteElemID.
    virtual std::uint32_t GetContentHash() = 0;
};

/// One drawing command: a rectangle, a line, a connector, a key, a text, a picture and so
/// on, in tenths of a millimetre of the part. UnitID and LinkID are the halves of the port
/// word PortInfo; Style (bits 0-7), LEDID (8-15), Facing (29-30) and Embed (31) are bits of
/// the option word OptionsAll. For pictures Text is the file's path, MFName the name it is
/// stored under and X2, Y2 the picture's size.
///
/// Stored form: "Values" (block id 1) with "Command", "X1", "Y1", "X2", "Y2", "PortInfo",
/// "OptionsAll", "Text", "PColor", "BColor", "MFName", "PortType", "RemoteElemType",
/// "Condition", "Hash" and "MapType", in this order; RemoteElemID is not stored.
class THWPaintCmd : public THWInfo, public IHWPaintCmd
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWPaintCmd")

    explicit THWPaintCmd(Bo_ns::IBlockObject* parent);
    ~THWPaintCmd() override;

    /// "PaintCmd".
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    std::shared_ptr<Platform::Ui::IBitmap>
    GetImage(const Platform::Ui::IReferenceGraphics* graphics,
             bool cache,
             const TImageTarget* target) override;
    Qxmutil_ns::IQXMSyncObject* GetImageLock() override;
    std::int32_t Release() override { return --FUserCount; }
    std::int32_t AddRef() override { return ++FUserCount; }
    bool ReleaseImage() override;
    std::uint32_t GetContentHash() override;

    /// The text the content hash is taken of; equal texts are equal commands.
    Platform::UString GetContentText() const;
    /// The import hash of the kinds with a drawing of their own; 0, with a log line, for the
    /// others.
    std::uint32_t CreateImportHash() const;

    std::uint32_t GetPortWord() const { return FPortWord; }
    std::uint32_t GetOptionWord() const { return FOptionWord; }
    std::int32_t GetUserCount() const { return FUserCount.load(); }
    const std::shared_ptr<Platform::Ui::IBitmap>& GetCachedImage() const { return FCachedImage; }

private:
    std::uint32_t FPortWord = 0;
    std::uint32_t FOptionWord = 0;
    // Every command of a database holds its values itself until its properties are asked for
    // as objects: the numbers in words, the texts in slots, the port and option words' fields
    // in their members.
    std::array<Bo_ns::tstor, 23> FStorages{};
    std::array<std::uint64_t, 11> FWords{};
    std::array<Bo_ns::TFieldText, 4> FTexts{};
    std::shared_ptr<Platform::Ui::IBitmap> FCachedImage;
    std::atomic<Qxmutil_ns::IQXMSyncObject*> FImageLock{nullptr};
    std::atomic<std::int32_t> FUserCount{0};
};

/// One drawing view of a part.
class IHWPartView
{
public:
    virtual ~IHWPartView() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    /// Whether the "HIDDEN_SUBPARTS" key value names the sub-part number.
    virtual bool IsSubPartHidden(std::uint32_t number) = 0;
    /// Whether the "OWN_ITEMS" key value names the item number: the view draws that item
    /// itself, so an embedded view of it is not expanded.
    virtual bool IsOwnItem(std::uint32_t number) = 0;
    /// The part that holds the view.
    virtual IHWPartInfo* GetPartInfo() = 0;
    /// The command of the id among the view's own commands (none after pooling), or null.
    virtual IHWPaintCmd* GetPaintCmd(std::uint32_t id) = 0;
};

/// A drawing of a part: its bounding box, scale and options, and its paint commands in
/// drawing order. Once pooled the commands live in the data set's "HWPaintCmd" vector under
/// their content hashes and the view keeps the ordered list of those ids. ShowControls is
/// bit 31 of Options.
///
/// Stored form: "Values" (block id 1) with the property list "Name", "Options", "BBoxWidth",
/// "BBoxHeight", "Scale", "RemoteElemType", "ShowControls" and "Hash"; then, unless the filter
/// carries bffValuesOnly, "&PaintCmds" (2), "&KeyValues" (3) and "&CmdList" (4).
class THWPartView : public THWInfo, public IHWPartView
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWPartView")

    /// The name of a view whose VIEW element names none.
    static constexpr char16_t DefaultViewName[] = u"(default view)";

    explicit THWPartView(Bo_ns::IBlockObject* parent);
    ~THWPartView() override;

    /// The Name text.
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// A view read from a stream pools what it read.
    void UpgradeData(Bo_ns::TBlockFilter& filter) override;
    /// A view pools its commands before it is written.
    void BeforeIO(Bo_ns::TBlockFilter& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    bool IsSubPartHidden(std::uint32_t number) override;
    bool IsOwnItem(std::uint32_t number) override;
    IHWPartInfo* GetPartInfo() override;
    IHWPaintCmd* GetPaintCmd(std::uint32_t id) override;

    /// Moves the view's commands into the data set's "HWPaintCmd" vector under their content
    /// hashes, or drops them where an equal command is there, and lists their ids in drawing
    /// order. A hash held by a command of other content takes the next free id above it.
    void PoolPaintCmds();
    /// Hash := CRC-32 of "O(..)_BBW(..)_BBH(..)" and "_Cmd<id>(<Hash>)" of each command the
    /// view still holds; answers it.
    std::uint32_t UpdateHash();

    /// A DRAW element: a new command, read with its defaults and checks; problems go to the
    /// import messages.
    THWPaintCmd* AddPaintCmd(const Platform::Xml::TXmlNode& element);
    /// A RELATION element inside the view adds to its key values.
    void AddKeyValue(const Platform::Xml::TXmlNode& element);

    THWDBObjectVector& GetPaintCmds() { return FPaintCmds; }
    THWRelations& GetKeyValues() { return FKeyValues; }
    Bo_ns::TBVVector<std::uint32_t>& GetCmdList() { return FCmdList; }

private:
    /// Steps 16 to 18 of a DRAW: the picture file, the default colours, the import hash.
    void CompletePaintCmd(THWPaintCmd& command, const Platform::Xml::TXmlNode& element);

    std::uint32_t FOptions = 0;
    // Destroyed in reverse: the key values, the hash list, then the commands.
    THWDBObjectVector FPaintCmds;
    Bo_ns::TBVVector<std::uint32_t> FCmdList;
    THWRelations FKeyValues;
};

}  // namespace Hwinfo_ns
