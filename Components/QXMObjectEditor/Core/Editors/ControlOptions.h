#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Properties/PropertyManager.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Bo_ns {
class TObjectsList;
}

namespace Qxm_ctrls {

/// The group every editor option belongs to, and its number.
constexpr char16_t CtrlOptionsGroup[] = u"CTRL_OPTIONS";
constexpr std::uint16_t CtrlOptionsGroupIndex = 1000;
/// The longest text option; a longer assignment is cut to it.
constexpr std::size_t MaxOptionTextLength = 127;
/// The log flags of an "Options" text that does not parse.
constexpr std::uint32_t LogOptionsParseError = 0x2003;

/// The value types an option can have.
enum class TOptionType : std::uint8_t
{
    otByteFlag,  // VT_UI1, 0 to 255
    otTruth,     // VT_BOOL, 0 to 255
    otUnsigned,  // VT_UI4
    otSigned,    // VT_I4
    otText,      // a text value of at most MaxOptionTextLength characters
};

/// One row of an editor's option table.
struct TOptionDecl
{
    const char16_t* Name;
    TOptionType Type;
};

/// The option set of one property editor: the options its class understands, which a GUI
/// definition's "Options" text assigns (an expression evaluated on this set alone, so it can
/// reach no other object). Names ignore case. Options start at 0 or empty.
class TControlOptions : public Bo_ns::TQXMPropertyManager, public Bo_ns::IQXMClass
{
public:
    TControlOptions();
    ~TControlOptions() override;

    /// Declares the option in the group (defining the group as number 1000 first); false for
    /// a name already declared.
    bool DeclareOption(Platform::UStringView name, TOptionType type);
    bool DeclareByteFlag(Platform::UStringView name)
    {
        return DeclareOption(name, TOptionType::otByteFlag);
    }
    bool DeclareTruth(Platform::UStringView name)
    {
        return DeclareOption(name, TOptionType::otTruth);
    }
    bool DeclareUnsigned(Platform::UStringView name)
    {
        return DeclareOption(name, TOptionType::otUnsigned);
    }
    bool DeclareSigned(Platform::UStringView name)
    {
        return DeclareOption(name, TOptionType::otSigned);
    }
    bool DeclareText(Platform::UStringView name)
    {
        return DeclareOption(name, TOptionType::otText);
    }
    /// Declares the rows in table order; the number declared.
    std::int32_t DeclareOptions(std::span<const TOptionDecl> table);

    /// Removes the group with all its options.
    void RemoveOptions();
    bool HasOption(Platform::UStringView name);
    /// The number of declared options; 0: nothing declared.
    std::int32_t CountOptions();

    // Reads of a declared option; an option that is not declared answers the fallback, so an
    // editor without a definition sees every option as not set.
    std::uint8_t ReadByte(Platform::UStringView name, std::uint8_t fallback = 0);
    bool ReadTruth(Platform::UStringView name, bool fallback = false);
    std::uint32_t ReadUnsigned(Platform::UStringView name, std::uint32_t fallback = 0);
    std::int32_t ReadSigned(Platform::UStringView name, std::int32_t fallback = 0);
    Platform::UString ReadText(Platform::UStringView name, Platform::UStringView fallback = u"");
};

/// Declares an editor's options on the set.
using TDeclareOptions = std::function<void(TControlOptions&)>;
/// Receives the names an "Options" text referred to (the entries' captions).
using TApplyOptions = std::function<void(const Bo_ns::TObjectsList& assigned)>;

/// The options every editor with a definition has, in this order: "ForceVisible" (byte
/// flag, read as truth value), "MSGID" (unsigned), "PickProperty" (unsigned, 0xFFFFFFFF:
/// no picking), "LabelSize" (signed, -1: the standard width), "UseLabelData" (text).
void DeclareBaseOptions(TControlOptions& options);

/// What an editor runs each time its definition is set: the group is removed, the declare
/// functions run in order (the base's first), and a non-empty options text is evaluated on
/// the set; apply then receives the names the text referred to. A text that does not parse
/// assigns nothing, is logged once with the definition's unique id, and reaches no apply. A
/// name the editor did not declare changes nothing.
void InitControlOptions(TControlOptions& options,
                        const std::vector<TDeclareOptions>& declare,
                        Platform::UStringView optionsText,
                        std::uint32_t uniqueID,
                        const TApplyOptions& apply);

/// Whether the list of referred names holds the name, ignoring case.
bool IsOptionAssigned(const Bo_ns::TObjectsList& assigned, Platform::UStringView name);

}  // namespace Qxm_ctrls
