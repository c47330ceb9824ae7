#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace Aboutdlg {

/// One support file as the components page lists it.
struct TAboutComponent
{
    Platform::UString Name;
    std::uint32_t Version = 0;
    Platform::UString Location;
};

/// The support files of the installer service; nothing when there is no service. The
/// program that owns the installer installs it; without one the page stays hidden.
using TAboutComponentSource = std::function<std::optional<std::vector<TAboutComponent>>()>;
void SetAboutComponentSource(TAboutComponentSource source);
std::optional<std::vector<TAboutComponent>> AboutComponents();

/// "Version: %d.%d.%d " of the packed version, with "  (data spec. %d.%d.%d)" after it when
/// the version of the data format is above 0.
Platform::UString AboutVersionLine(std::uint32_t packedVersion, std::int32_t dataSpecVersion);
/// "Rev. A" to "Rev. Y" for a build byte of 1 to 25, else empty.
Platform::UString AboutRevisionText(std::uint32_t packedVersion);
/// The three high bytes, "%d.%d.%d".
Platform::UString ThreePartVersionText(std::uint32_t packedVersion);
/// All four bytes, "%d.%d.%d.%d".
Platform::UString PackedVersionText(std::uint32_t packedVersion);
/// The running program file's packed version; 0 when it has none.
std::uint32_t ProgramPackedVersion();

/// Opens the about box modally.
class TAboutDlg
{
public:
    /// The components page stays hidden whatever the installer lists.
    bool HideComponents = false;

    /// The modal result. The installer version is the caller's record only.
    int Execute(const Platform::UString& date,
                const Platform::UString& time,
                const Platform::UString& info,
                std::int32_t installerVersion,
                std::int32_t dataSpecVersion,
                QWidget* owner = nullptr);
};

}  // namespace Aboutdlg
