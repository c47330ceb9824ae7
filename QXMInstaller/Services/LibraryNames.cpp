/*
 * Turns a logical library name into its Linux file name by comparing the stem with a small table,
 * ignoring ASCII case. The folder and any version part keep their original spelling.
 */
#include <Platform/Text/CaseMapping.h>
#include <QXMInstaller/Services/LibraryNames.h>

namespace Inst_ns {

namespace {

struct TLibraryName
{
    const char16_t* Logical;  // the name's stem before "." or "-"
    const char16_t* Linux;
};

// The one table of libraries whose file names differ here.
constexpr TLibraryName LibraryNames[] = {
    {u"QXMTFT", u"libQXMTFT"},
};

constexpr Platform::UStringView LogicalSuffix = u".DLL";
constexpr Platform::UStringView LinuxSuffix = u".so";

}  // namespace

Platform::UString LinuxLibraryName(Platform::UStringView logical)
{
    const std::size_t slash = logical.find_last_of(u"/\\");
    const std::size_t start = slash == Platform::UStringView::npos ? 0 : slash + 1;
    const Platform::UStringView file = logical.substr(start);
    const Platform::UString upper = Platform::UpperCaseAscii(file);
    // A bare ".dll" has no stem and is returned as it came; the length test also keeps the
    // subtraction from wrapping around.
    if (upper.size() <= LogicalSuffix.size()
        || Platform::UStringView(upper).substr(upper.size() - LogicalSuffix.size())
               != LogicalSuffix)
        return Platform::UString(logical);
    for (const TLibraryName& name : LibraryNames) {
        const Platform::UString stem = Platform::UpperCaseAscii(name.Logical);
        if (upper.compare(0, stem.size(), stem) != 0)
            continue;
        // The index is in range, since the name still has its suffix after the stem.
        const char16_t next = upper[stem.size()];
        if (next != u'.' && next != u'-')
            continue;
        // For "QXMTFT-1-1-22-1.dll" this is 19 - 6 - 4 = 9, the length of "-1-1-22-1"; for
        // "QXMTFT.dll" it is 0.
        const std::size_t middle = file.size() - stem.size() - LogicalSuffix.size();
        Platform::UString result(logical.substr(0, start));
        result += name.Linux;
        result += file.substr(stem.size(), middle);
        result += LinuxSuffix;
        return result;
    }
    return Platform::UString(logical);
}

}  // namespace Inst_ns
