/*
 * Derives the application's mode from a text in the current user's registry settings. The text is
 * compared, ignoring case, with three unlock texts, each a built-in default unless the machine
 * settings replace it. The position of the match, 1 to 3, or 0 without one, goes to SetQXMMode.
 */
#include <Platform/System/Registry.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMUtil/App/QXMApp.h>

#include <array>

namespace Qxmutil_ns {

namespace {

// The texts that unlock modes 1 to 3 are a machine setting, so an installation can change
// them without a new program; these defaults are the texts the program always knew.
constexpr Platform::UStringView ModeTextKey = u"Software\\QXM\\QN8600\\Definition";
constexpr std::array<Platform::UStringView, 3> ModeTextValues = {u"ModeText1", u"ModeText2",
                                                                 u"ModeText3"};
constexpr std::array<Platform::UStringView, 3> DefaultModeTexts = {u"RIRO", u"BUNSOT", u"WAXEL"};

std::array<Platform::UString, 3> ModeTexts()
{
    std::array<Platform::UString, 3> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = Platform::UString(DefaultModeTexts[i]);
    Platform::TRegistry machine(Platform::KEY_READ);
    machine.SetRootKey(Platform::HKEY_LOCAL_MACHINE);
    if (!machine.OpenKeyReadOnly(ModeTextKey))
        return texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // A value of another type, a missing one or an empty text leaves that slot's default in
        // place, so the three texts can be replaced independently.
        if (machine.GetValueType(ModeTextValues[i]) == Platform::REG_SZ) {
            if (Platform::UString text = machine.ReadString(ModeTextValues[i]); !text.empty())
                texts[i] = std::move(text);
        }
    }
    return texts;
}

}  // namespace

void TQXMAppBase::ReadQXMMode()
{
    Platform::TRegistry registry(Platform::KEY_ALL_ACCESS);
    registry.SetRootKey(Platform::HKEY_CURRENT_USER);
    for (const Platform::UStringView key : {u"Software", u"QXM", u"QN8600", u"Definition"})
        registry.OpenKey(key, true);
    const Platform::UString text = Platform::UpperCase(registry.ReadString(u"Riro"));
    std::int32_t mode = 0;
    // An empty user text means mode 0, and the machine settings are then not read at all.
    if (!text.empty()) {
        const auto texts = ModeTexts();
        // The loop ends at the first match, so if two slots hold the same text the lower mode
        // wins. With the defaults, "bunsot" matches index 1 and gives mode 2.
        for (std::size_t i = 0; i < texts.size() && mode == 0; ++i)
            if (text == Platform::UpperCase(texts[i]))
                mode = static_cast<std::int32_t>(i + 1);
    }
    SetQXMMode(mode);
}

}  // namespace Qxmutil_ns
