#pragma once

#include <Platform/Xml/XmlNode.h>
#include <QXMData/Filters/BlockFilterBase.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Bo_ns {

/// The flag of the XML view pane, which only shows the document: streams are written as a
/// preview of their first 256 bytes and texts keep only the characters of SupportedTextChars.
constexpr std::uint16_t bffXmlView = 0x0008;

/// The XML form of a tree: a UTF-16 document with the root "QXM", the file header values as
/// its first children (unless bffNoHeader), then the top object. Every object block is an
/// element named after the block whose first child "BlockInfo" holds its "ID" and
/// "BlockOption"; every value is a child element holding the value's text. Names keep only
/// their ASCII letters and digits. A block with option bit 0 has no element of its own: its
/// values go into the enclosing element.
///
/// Reading finds elements by name: the first of the name, the next not yet taken inside a
/// block with option bit 0, and in a list the following siblings. A document that does not
/// parse is refused with 999 before anything is read. Children come from the XML filter
/// cache; compressed blocks, CRC trailers and wide strings do not exist in this form.
class TXMLFilter : public TBlockFilterBase
{
public:
    TXMLFilter(Platform::TStream* stream, std::uint16_t flags, const TBlockFilterVersion* version);
    TXMLFilter(const Platform::UString& fileName,
               std::uint16_t flags,
               const TBlockFilterVersion* version);
    /// The filter of one block of the parent; it starts at the parent's current element.
    explicit TXMLFilter(TXMLFilter& parent);
    /// A child still open (a walk left by an exception) goes back to the cache.
    ~TXMLFilter() override;

    Platform::UString GetFilterName() const override { return u"TXMLFilter"; }

    /// A stylesheet processing instruction before the root element; off unless set.
    void SetStylesheet(bool on) { FStylesheet = on; }
    bool GetStylesheet() const { return FStylesheet; }

    TFilterResult Read(Platform::UStringView name, IBlockObject* object) override;
    TFilterResult Write(Platform::UStringView name, IBlockObject* object) override;

    TFilterResult DoIO(const char16_t* name, IBlockValue& value, const void* key) override;
    TFilterResult DoIO(const char16_t* name, unsigned char& value) override;
    TFilterResult DoIO(const char16_t* name, unsigned short& value) override;
    TFilterResult DoIO(const char16_t* name, unsigned int& value) override;
    TFilterResult DoIO(const char16_t* name, char& value) override;
    TFilterResult DoIO(const char16_t* name, char16_t& value) override;
    TFilterResult DoIO(const char16_t* name, short& value) override;
    TFilterResult DoIO(const char16_t* name, int& value) override;
    TFilterResult DoIO(const char16_t* name, std::int64_t& value) override;
    /// 15 significant digits and "." where they give the value back, else as many as it
    /// takes; reading takes "," as well as ".".
    TFilterResult DoIO(const char16_t* name, double& value) override;
    TFilterResult DoIO(const char16_t* name, bool& value) override;
    /// The size under the name with "Size" appended, then every byte of the stream as two
    /// upper-case hex digits (the view pane: the first 256). Reading appends every pair.
    TFilterResult DoIO(const char16_t* name, Platform::TStream& stream) override;
    TFilterResult
    DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id) override;

    /// checkID makes the block optional: a missing element gives 1 instead of 100, and 1
    /// goes back to 0 when the block ends. fixedSize and big do not matter here.
    void BeginBlock(TBlockFilter*& current,
                    const char16_t* name,
                    std::uint32_t& id,
                    std::uint32_t& option,
                    bool checkID,
                    std::int32_t fixedSize,
                    bool big) override;
    std::int32_t EndBlock(TBlockFilter*& current, std::uint32_t option) override;
    void BeginCompressedBlock(TBlockFilter*& /*current*/) override {}
    void EndCompressedBlock(TBlockFilter*& /*current*/) override {}
    void BeginList() override;
    /// Reading: the "ID" in the "BlockInfo" of the element after the one taken last in the
    /// current element (its first when none was taken); 0 when that element is no block or
    /// there is none.
    std::uint32_t PeekBlockID() override;
    /// Reading: whether an element of the current element is the block with the ID; the
    /// element is found by its name when it is read, and the next peek looks at it.
    bool SeekToBlock(std::uint32_t id) override;

    /// Reads or writes the "BlockInfo" of the block this child filter stands for; nothing
    /// for a block with option bit 0. The id read is not compared with the one expected.
    void DoBlockHeader(const char16_t* name, std::uint32_t& id, std::uint32_t& option);
    /// Forgets the block's name and object.
    void DoBlockFooter();

    /// Reading: the child element of the name under the parent (see the class). Null with
    /// result 100 for a missing parent or element, 1 for a missing optional one, and 3 when
    /// a list has no further element (which ends the list).
    Platform::Xml::TXmlNode
    FindChildElement(Platform::Xml::TXmlNode parent, const char16_t* name, bool optional);
    /// Reading: the text of the value element under the current element; false when it is
    /// missing, or holds elements instead of text (1005).
    bool ReadText(const char16_t* name, Platform::UString& text);
    /// Writing: a value element under the current element.
    void WriteText(const char16_t* name, Platform::UStringView text);

private:
    struct TWalk;
    // A text read before the value could stand for it: the value's owner by its UID, the
    // value's name, the text and the context it was read in.
    struct TDeferredText
    {
        Platform::UString Owner;
        Platform::UString Name;
        Platform::UString Text;
        Platform::UString Context;
    };

    template <class T>
    TFilterResult DoHexValue(const char16_t* name, T& value);
    // WriteText for a text this filter made of characters that go into XML as they are
    // (numbers, hex digits, "true" and "false"), which neither escaping nor the view pane
    // changes.
    void WritePlainText(const char16_t* name, Platform::UStringView text);
    TFilterResult ParseDocument();
    // Reading: keeps a text the value cannot stand for yet, to be read once the whole tree
    // is; false where the value cannot be found again (it is no property of its owner).
    bool DeferText(const char16_t* name, IBlockValue& value, Platform::UStringView text);
    // After the tree's loading: links its references and reads the kept texts into their
    // values; a text that still stands for nothing, or a value gone, is reported.
    void ReadDeferredTexts(Platform::UStringView name, IBlockObject* top);
    // The result 1012, with its message in the context of the text's value.
    void ReportUnreadableText(Platform::UStringView context, Platform::UStringView text);
    // The "ID" of the element's "BlockInfo"; none for an element that is no block.
    static std::optional<std::uint32_t> BlockIDOf(const Platform::Xml::TXmlNode& element);
    TXMLFilter* GetParentXMLFilter() const;
    bool IsViewPane() const { return (GetFlags() & bffXmlView) != 0; }

    // The document and writer of one Read or Write, owned by the top-level filter and shared
    // by its children.
    std::unique_ptr<TWalk> FOwnWalk;
    TWalk* FWalk = nullptr;
    Platform::Xml::TXmlNode FCurrentNode;
    Platform::Xml::TXmlNode FSavedNode;
    Platform::Xml::TXmlNode FLastListNode;
    // The element taken last under the current element, where the next block is peeked.
    Platform::Xml::TXmlNode FLastTaken;
    // The texts of the read in progress, read after its tree's loading.
    std::vector<TDeferredText> FDeferredTexts;
    TXMLFilter* FOpenChild = nullptr;
    bool FStylesheet = false;
    bool FInline = false;  // the filter of a block with option bit 0
};

}  // namespace Bo_ns
