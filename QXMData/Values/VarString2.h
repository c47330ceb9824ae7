#pragma once

#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Values/BaseString.h>
#include <QXMData/Values/BlockValue.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {

class IBlockObject;
class ICharFilter;
class IQXMPropertyManager;
class TBaseQXMDataTypeDef;

/// The class id of the string value of properties.
extern const TQXMClassID ClassID_TBVarString2;

/// The string value of block objects: the label of every project object and most text
/// members. Its options (vso* bits) and its character filter come from a data-type definition
/// through the class function, and stay as they are; only the text changes.
///
/// - The text is kept at most the maximum length long, and without NUL (Trim).
/// - A change is told to the application (message QXM_WM_QV5APP_OBJECT_CHANGED with the owner) when
///   NotifyOnChange is set.
/// - Written to a binary stream the text goes through the character filter ("_" for what it
///   refuses, logged), in one of three forms: a fixed field of the maximum length (FixedSize),
///   a two-byte count (BigSize) or a one-byte count; narrow forms are Windows-1252 or, with
///   UTF8, UTF-8; the wide form UTF-16LE. The stored text keeps the refused characters.
class TBVarString2 : public IQXMClass, public IBlockValue, public TBBaseStringIntf
{
public:
    static constexpr std::uint16_t DefaultMaxLength = 255;

    /// The class broker's form: text, maximum length, option word and filter from the class
    /// info's parameters 0 to 3 where it has them (else empty, 255, none, the default filter).
    TBVarString2(IBlockObject* owner, TQXMClassInfo** classInfo);
    /// Empty, 255 characters, no options, the default filter.
    explicit TBVarString2(IBlockObject* owner = nullptr);
    /// A null filter is the default filter ("CharsAllValid").
    TBVarString2(IBlockObject* owner,
                 std::uint16_t maxLength,
                 Platform::UStringView text,
                 std::int32_t options,
                 const ICharFilter* filter);
    /// The same with a NUL-terminated text; null is empty.
    TBVarString2(IBlockObject* owner,
                 std::uint16_t maxLength,
                 const char16_t* text,
                 std::int32_t options,
                 const ICharFilter* filter);
    /// Without owner, with the default filter.
    TBVarString2(Platform::UStringView text, std::uint16_t maxLength, std::int32_t options);
    /// Filter, maximum length, options, owner and text, with a class info of its own.
    TBVarString2(const TBVarString2& other);
    /// What the copy takes, without notice of the change; the class info stays this value's.
    /// Value vectors of texts move their elements this way.
    TBVarString2& operator=(const TBVarString2& other);
    ~TBVarString2() override;

    static std::unique_ptr<IQXMClass> Create(IBlockObject* owner, TQXMClassInfo** classInfo);
    /// Fills the class info's four parameters from a TQXMVarStringDef. Attributes of an XML
    /// definition can add options ("FixedSize", "BigSize", "NotifyOnChange", "IsObjectLabel",
    /// "UTF8", never remove one) and set "MaxLength" and "Value".
    static bool ApplyClassFunction(const TBaseQXMDataTypeDef* definition,
                                   IQXMClass* owner,
                                   IQXMPropertyManager* attributes,
                                   TQXMClassInfo* classInfo);
    /// The one empty value of the program, the shared label value of edit objects without one.
    static TBVarString2& GetEmpty();

    // The class identity.
    /// Takes the text of another TBVarString2; false for anything else.
    bool Assign(const IQXMClass& source) override;
    /// A new value with this one's maximum length, filter, FixedSize, BigSize and UTF8 and its
    /// text, made through the class broker; no owner, no NotifyOnChange or IsObjectLabel.
    std::unique_ptr<IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }

    /// Empties the text and tells the change, also when it was empty.
    void Clear() override;
    bool IsEqual(const IBlockValue& other) const override;
    /// "TBVarString2[<maximum length>]".
    Platform::UString GetTypeName() const override;
    /// Trims, then the text.
    Platform::UString GetAsText() override;
    Platform::UString GetAsText(bool /*applicationMode*/) override { return GetAsText(); }
    /// The text evaluated as an expression with no context object; 0 when it fails.
    std::int32_t AsNumber();
    /// The text as an integer; 0x80000000 when it is none.
    std::int32_t AsInteger() const override;
    /// Stores and trims the text; tells the change and answers true when the stored text is
    /// now another. The character filter is not applied here.
    bool SetText(Platform::UStringView text) override;
    bool SetFromText(Platform::UStringView text) override { return SetText(text); }
    bool SetTextRef(Platform::UString& text) override { return SetText(text); }
    /// SetText of the other's text; false for null.
    bool AssignText(TBBaseStringIntf* other);
    /// SetText, then the stored text.
    Platform::UString SetTextValue(Platform::UStringView text) override;
    void SetFromWide(const char16_t* chars, std::size_t count) override;
    void SetFromAnsi(const char* chars, std::size_t count) override;
    std::string GetAnsiText() const override;
    /// The trimmed text as an integer; false when it is none.
    bool TryGetInt(std::int32_t& value);
    /// Replaces the text by the formatted one, without trimming or telling the change.
    template <class... TArgs>
    void Format(Platform::UStringView format, const TArgs&... args)
    {
        FText = Platform::Format(format, args...);
        FPlainMark = PlainUnknown;
    }
    std::int32_t GetLength() const override { return static_cast<std::int32_t>(FText.size()); }
    std::uint16_t GetMaxLength() const { return FMaxLength; }
    bool HasWordLength() const override { return FBigSize; }
    bool IsObjectLabel() const override { return FIsObjectLabel; }
    const Platform::UString& GetText() const override { return FText; }
    const char16_t* GetWideChars() const override { return FText.c_str(); }
    /// The text as its holder may change it at any later time: from then on the text is
    /// looked at again at every write.
    Platform::UString& GetStringRef() override
    {
        FTextLent = true;
        FPlainMark = PlainUnknown;
        return FText;
    }
    const Platform::UString& GetStringRef() const override { return FText; }
    /// Cuts the text to the maximum length, or before its first NUL; answers whether its
    /// length changed.
    bool Trim();

    // The value side.
    bool Reset() override;
    std::int32_t GetKind() const override { return 0; }
    std::int32_t GetCount() const override { return -1; }
    std::uint8_t* GetBinary(TBlockFilter* filter,
                            bool wide,
                            std::uint8_t& allocated,
                            std::uint8_t* buffer,
                            std::size_t bufferSize) override;
    /// Reading takes the text from the image without telling a change; nothing is read beyond
    /// the buffer GetBinary handed out, whatever count a damaged file holds.
    void SetBinary(TBlockFilter* filter,
                   bool wide,
                   std::uint8_t allocated,
                   bool reading,
                   const std::uint8_t* image) override;
    void AfterRead(TBlockFilter* /*filter*/) override {}
    /// -1 unless FixedSize; else the maximum length, doubled in the wide form.
    std::int32_t GetSize(TBlockFilter* filter, bool wide) const override;

    /// The vso* bits of the options.
    std::int32_t GetOptions() const;
    /// The filter, never null.
    const ICharFilter& GetCharFilter() const;
    IBlockObject* GetOwner() const { return FOwner; }
    void SetOwner(IBlockObject* owner) { FOwner = owner; }

    friend bool operator==(const TBVarString2& a, const TBVarString2& b)
    {
        return a.FText == b.FText;
    }

private:
    void SetOptions(std::int32_t options);
    /// Sends the object-changed message for the owner when NotifyOnChange is set and the
    /// application object exists.
    void NotifyChange();
    /// The filtered and encoded text of a narrow form into out, at most limit bytes; answers
    /// the bytes written. plainKnown: the caller found every unit in 1 to 0x7F.
    std::size_t NarrowImage(std::uint8_t* out, std::size_t limit, bool plainKnown) const;
    /// Whether every unit of the text lies in 1 to 0x7F and the character filter passes it
    /// whole: the text is its own narrow image. Kept until the text changes, as most texts are
    /// written far more often than they change.
    bool IsPlainPassing() const;
    /// Logs a text that its binary form cannot hold whole.
    void LogCut(std::size_t kept, std::size_t length, const char16_t* unit) const;

    const ICharFilter* FFilter = nullptr;
    std::uint16_t FMaxLength = DefaultMaxLength;
    bool FFixedSize = false;
    bool FBigSize = false;
    bool FNotifyOnChange = false;
    bool FIsObjectLabel = false;
    bool FUTF8 = false;
    /// Between GetBinary and SetBinary of a write: the text was within its maximum and every
    /// unit in 1 to 0x7F, so that neither has anything to trim.
    bool FPlainImage = false;
    /// What IsPlainPassing found for the text as it is, or that it has not looked yet.
    enum : std::uint8_t
    {
        PlainUnknown,
        PlainYes,
        PlainNo
    };
    mutable std::uint8_t FPlainMark = PlainUnknown;
    /// GetStringRef handed the text out for changes this value does not see.
    bool FTextLent = false;
    IBlockObject* FOwner = nullptr;
    Platform::UString FText;
    /// The image block of a fixed field larger than the filter's buffer, and the size of the
    /// buffer handed out, both only between GetBinary and SetBinary.
    std::unique_ptr<std::uint8_t[]> FImage;
    std::size_t FImageSize = 0;
};

}  // namespace Bo_ns
