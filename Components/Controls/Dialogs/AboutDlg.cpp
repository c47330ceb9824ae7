/*
 * Builds the texts of the about box from packed version numbers and opens the form. A packed
 * version holds four numbers, one per byte, with the first in the highest byte. The list of
 * support files comes from a callback held in one process-wide slot, which has to be set before
 * the form is built, as the form reads it once in its constructor.
 */
#include "AboutDlg.h"

#include "AboutForm.h"

#include <Platform/System/ProcessInfo.h>
#include <QXMUtil/Files/VersionInfo.h>

#include <utility>

namespace Aboutdlg {

namespace {

TAboutComponentSource& ComponentSource()
{
    // Created on first use, so a source can be set even while other static objects are still being
    // initialised.
    static TAboutComponentSource source;
    return source;
}

Platform::UString Number(std::uint32_t value)
{
    const std::string text = std::to_string(value);
    return Platform::UString(text.begin(), text.end());
}

}  // namespace

// Example: 0x03020105 gives "3.2.1"; the lowest byte, 5, is left out.
Platform::UString ThreePartVersionText(std::uint32_t packed)
{
    return Number(packed >> 24) + u"." + Number((packed >> 16) & 0xFF) + u"."
           + Number((packed >> 8) & 0xFF);
}

void SetAboutComponentSource(TAboutComponentSource source)
{
    ComponentSource() = std::move(source);
}

std::optional<std::vector<TAboutComponent>> AboutComponents()
{
    // Calling an empty std::function would throw, so a missing source is answered here.
    if (!ComponentSource())
        return std::nullopt;
    return ComponentSource()();
}

Platform::UString AboutVersionLine(std::uint32_t packedVersion, std::int32_t dataSpecVersion)
{
    Platform::UString line = u"Version: " + ThreePartVersionText(packedVersion) + u" ";
    if (dataSpecVersion > 0)
        line += u"  (data spec. "
                + ThreePartVersionText(static_cast<std::uint32_t>(dataSpecVersion)) + u")";
    return line;
}

Platform::UString AboutRevisionText(std::uint32_t packedVersion)
{
    const std::uint32_t build = packedVersion & 0xFF;
    if (build < 1 || build > 25)
        return Platform::UString();
    return Platform::UString(u"Rev. ") + static_cast<char16_t>(u'A' + build);
}

Platform::UString PackedVersionText(std::uint32_t packedVersion)
{
    return ThreePartVersionText(packedVersion) + u"." + Number(packedVersion & 0xFF);
}

std::uint32_t ProgramPackedVersion()
{
    const Qxmutil_ns::TFileInfoProvider info(Platform::GetModuleFileName());
    std::uint32_t version = 0;
    info.GetFileVersion(version);
    return version;
}

int TAboutDlg::Execute(const Platform::UString& date,
                       const Platform::UString& time,
                       const Platform::UString& info,
                       std::int32_t /*installerVersion*/,
                       std::int32_t dataSpecVersion,
                       QWidget* owner)
{
    TAboutForm form(owner, date, time, info, dataSpecVersion, ProgramPackedVersion());
    // The form has already filled its list in the constructor, so it can be asked here;
    // HideComponents can hide a filled page but not bring up an empty one.
    form.SetComponentsVisible(form.HasComponents() && !HideComponents);
    return form.exec();
}

}  // namespace Aboutdlg
