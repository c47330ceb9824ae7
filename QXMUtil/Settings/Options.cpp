#include "Options.h"

#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoCS.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <exception>
#include <vector>

namespace Qxmutil_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr UStringView OptionsProbeValue = u"TestWrite";

}  // namespace

TQXMOptions::TQXMOptions(std::int32_t rootSelector, UStringView key, UStringView subKey)
    : FRoot(RootOf(rootSelector))
    , FKey(key)
    , FSubKey(subKey)
    , FValues(std::make_unique<TOptionsList>())
{
    Load();
}

TQXMOptions::~TQXMOptions()
{
    const Qxminfo_ns::TQXMFI trace(u"~TQXMOptions::TQXMOptions");
    FValues.reset();
}

Platform::HKEY TQXMOptions::RootOf(std::int32_t rootSelector)
{
    return rootSelector == OptionsLocalMachine ? Platform::HKEY_LOCAL_MACHINE
                                               : Platform::HKEY_CURRENT_USER;
}

bool TQXMOptions::KeyExists(UStringView key, std::int32_t rootSelector)
{
    Platform::TRegistry registry(Platform::KEY_ALL_ACCESS);
    registry.SetRootKey(RootOf(rootSelector));
    // One reading of the file (each open reads it again): the open refuses what full access
    // refuses, and the key is looked up in that reading, relative to the program's key as a
    // further open would take it.
    return registry.OpenKey(u"Software\\QXM", false) && registry.KeyExists(key);
}

void TQXMOptions::Load()
{
    const Qxminfo_ns::TQXMInfoCS lock(FLock, "OptionsCS");
    auto values = std::make_unique<TOptionsList>();
    try {
        Platform::TRegistry registry(Platform::KEY_ALL_ACCESS);
        registry.SetRootKey(FRoot);
        bool opened = registry.OpenKey(u"Software", true);
        opened = opened && registry.OpenKey(u"QXM", true);
        opened = opened && registry.OpenKey(FKey, true);
        if (opened && !FSubKey.empty())
            opened = registry.OpenKey(FSubKey, true);
        try {
            registry.WriteInteger(OptionsProbeValue, 1);
            registry.DeleteValue(OptionsProbeValue);
        } catch (const Platform::ERegistryException&) {
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
                                   u"Registry path is readonly (%s)", registry.CurrentPath());
        }
        if (opened)
            ReadValues(registry, *values);
    } catch (const std::exception&) {
        Qxminfo_ns::LogMessage(
            Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
            u"Exception while writing options to registry. Insufficient rights?");
        return;
    }
    FValues = std::move(values);
}

void TQXMOptions::ReadValues(Platform::TRegistry& registry, TOptionsList& values)
{
    std::vector<UString> names;
    registry.GetValueNames(names);
    for (const UString& name : names) {
        // A malformed value (a dword that is not 4 bytes) costs that value only, never the
        // others of the key. The warning goes to the debugger output, since this load may be
        // the one that sets up the trace log.
        try {
            ReadValue(registry, name, values);
        } catch (const Platform::ERegistryException& error) {
            Platform::WarnUnreadableRegistryValue(registry, error);
        }
    }
}

void TQXMOptions::ReadValue(Platform::TRegistry& registry,
                            const UString& name,
                            TOptionsList& values)
{
    switch (registry.GetDataType(name)) {
    case Platform::TRegDataType::rdString:
        values[name] = Platform::Com::TVariant(registry.ReadString(name));
        break;
    case Platform::TRegDataType::rdInteger:
        values[name] = Platform::Com::TVariant(registry.ReadInteger(name));
        break;
    case Platform::TRegDataType::rdUnknown:
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
                               u"Unknown data type for : %s", name);
        break;
    case Platform::TRegDataType::rdExpandString:
    case Platform::TRegDataType::rdBinary:
        break;
    }
}

std::int32_t TQXMOptions::GetInt(UStringView name)
{
    const Qxminfo_ns::TQXMInfoCS lock(FLock, "OptionsCS");
    const auto found = FValues->find(UString(name));
    return found == FValues->end() ? 0 : Platform::Com::VarToInt(found->second);
}

UString TQXMOptions::GetString(UStringView name)
{
    const Qxminfo_ns::TQXMInfoCS lock(FLock, "OptionsCS");
    const auto found = FValues->find(UString(name));
    return found == FValues->end() ? UString() : Platform::Com::VarToStr(found->second);
}

}  // namespace Qxmutil_ns
