#include "RegistryIniFile.h"

#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>

namespace Platform {

TRegistryIniFile::TRegistryIniFile(UStringView fileName, REGSAM access)
    : TRegistryIniFile(HKEY_CURRENT_USER, fileName, access)
{}

TRegistryIniFile::TRegistryIniFile(HKEY root, UStringView fileName, REGSAM access)
    : FRegistry(access)
    , FFileName(fileName)
{
    FRegistry.SetRootKey(root);
    OpenBase();
}

void TRegistryIniFile::OpenBase()
{
    FRegistry.OpenKey(u"\\" + FFileName, true);
}

UString TRegistryIniFile::SectionPath(UStringView section) const
{
    return u"\\" + FFileName + u"\\" + UString(section);
}

bool TRegistryIniFile::OpenSection(UStringView section, bool create)
{
    if (section.empty())
        return false;
    if (FRegistry.OpenKey(SectionPath(section), create))
        return true;
    return !create && FRegistry.OpenKeyReadOnly(SectionPath(section));
}

// A value that cannot serve the read (another type, a dword of another size) costs that value
// only: the read answers its fallback and the warning tells which value was passed over.
UString TRegistryIniFile::ReadString(UStringView section, UStringView ident, UStringView fallback)
{
    if (!OpenSection(section, false) || !FRegistry.ValueExists(ident))
        return UString(fallback);
    try {
        if (FRegistry.GetDataType(ident) == TRegDataType::rdInteger)
            return Format(u"%d", FRegistry.ReadInteger(ident));
        return FRegistry.ReadString(ident);
    } catch (const ERegistryException& error) {
        WarnUnreadableRegistryValue(FRegistry, error);
        return UString(fallback);
    }
}

std::int32_t
TRegistryIniFile::ReadInteger(UStringView section, UStringView ident, std::int32_t fallback)
{
    if (!OpenSection(section, false) || !FRegistry.ValueExists(ident))
        return fallback;
    try {
        if (FRegistry.GetDataType(ident) == TRegDataType::rdString)
            return StrToIntDef(FRegistry.ReadString(ident), fallback);
        return FRegistry.ReadInteger(ident);
    } catch (const ERegistryException& error) {
        WarnUnreadableRegistryValue(FRegistry, error);
        return fallback;
    }
}

bool TRegistryIniFile::ReadBool(UStringView section, UStringView ident, bool fallback)
{
    return ReadInteger(section, ident, fallback ? 1 : 0) != 0;
}

void TRegistryIniFile::WriteString(UStringView section, UStringView ident, UStringView value)
{
    if (!OpenSection(section, true))
        throw ERegistryException(Format(u"Failed to create key '%s'", SectionPath(section)));
    FRegistry.WriteString(ident, value);
}

void TRegistryIniFile::WriteInteger(UStringView section, UStringView ident, std::int32_t value)
{
    if (!OpenSection(section, true))
        throw ERegistryException(Format(u"Failed to create key '%s'", SectionPath(section)));
    FRegistry.WriteInteger(ident, value);
}

void TRegistryIniFile::WriteBool(UStringView section, UStringView ident, bool value)
{
    WriteInteger(section, ident, value ? 1 : 0);
}

void TRegistryIniFile::ReadSection(UStringView section, std::vector<UString>& names)
{
    names.clear();
    if (OpenSection(section, false))
        FRegistry.GetValueNames(names);
}

void TRegistryIniFile::ReadSections(std::vector<UString>& names)
{
    names.clear();
    if (FRegistry.OpenKeyReadOnly(u"\\" + FFileName))
        FRegistry.GetKeyNames(names);
}

void TRegistryIniFile::ReadSectionValues(UStringView section, std::vector<UString>& lines)
{
    lines.clear();
    std::vector<UString> names;
    ReadSection(section, names);
    for (const UString& name : names) {
        const TRegDataType type = FRegistry.GetDataType(name);
        try {
            if (type == TRegDataType::rdString || type == TRegDataType::rdExpandString)
                lines.push_back(name + u"=" + FRegistry.ReadString(name));
            else if (type == TRegDataType::rdInteger)
                lines.push_back(name + Format(u"=%d", FRegistry.ReadInteger(name)));
        } catch (const ERegistryException& error) {
            WarnUnreadableRegistryValue(FRegistry, error);
        }
    }
}

bool TRegistryIniFile::SectionExists(UStringView section)
{
    return !section.empty() && FRegistry.KeyExists(SectionPath(section));
}

bool TRegistryIniFile::ValueExists(UStringView section, UStringView ident)
{
    return OpenSection(section, false) && FRegistry.ValueExists(ident);
}

void TRegistryIniFile::EraseSection(UStringView section)
{
    if (!section.empty())
        FRegistry.DeleteKey(SectionPath(section));
}

void TRegistryIniFile::DeleteKey(UStringView section, UStringView ident)
{
    if (OpenSection(section, false))
        FRegistry.DeleteValue(ident);
}

void TRegistryIniFile::UpdateFile()
{
    FRegistry.CloseKey();
    OpenBase();
}

}  // namespace Platform
