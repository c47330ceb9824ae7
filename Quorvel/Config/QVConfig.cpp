/*
 * Holds the program's settings in plain fields, offers them as properties and keeps them in a
 * registry-backed ini store. Construction registers the properties, which gives the fields their
 * defaults, and then opens the store; stored values arrive only with Load. Save writes the fields
 * back and flushes, and AddLRUFile saves after each change of the recent files list. FStore is the
 * shared switch: it is null when the store could not be opened, and the settings then work in
 * memory for this run. Failures of the store are logged and not passed on to the callers of Save
 * or WriteVersion.
 */
#include "QVConfig.h"

#include "QVConfigLayout.h"

#include <Platform/Base/Exception.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/System/Registry.h>
#include <Platform/System/RegistryIniFile.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <cassert>
#include <climits>
#include <iterator>

namespace Quorvel_ns {

using namespace Bo_ns;
using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::int32_t NoLimit = INT_MAX;

/// The value types of the settings: each default is the setting's initial value, which the
/// property writes into its field when it is made.
struct TConfigTypes
{
    // The values after the variant type are default, minimum and maximum. The defaults of stored
    // settings must agree with the fallbacks in Load, such as 5 for the auto-save interval, or a
    // missing entry would change the setting on loading.
    ttyp Integer{Platform::VT_I4, 0, INT_MIN, NoLimit};
    ttyp AutoSaveInterval{Platform::VT_I4, 5, INT_MIN, NoLimit};
    ttyp LRUFileCount{Platform::VT_I4, 0, 0, LRUFilesLimit};
    ttyp LRUFileList{Platform::VT_I4, 1, 0, LRUFilesLimit};
    ttyp ItemFilter{Platform::VT_I4, 3, INT_MIN, NoLimit};
    ttyp FlagOff{Platform::VT_BOOL, static_cast<unsigned char>(0), static_cast<unsigned char>(0),
                 static_cast<unsigned char>(1)};
    ttyp FlagOn{Platform::VT_BOOL, static_cast<unsigned char>(1), static_cast<unsigned char>(0),
                static_cast<unsigned char>(1)};
    ttyp LRUFilesMax{Platform::VT_UI1, static_cast<unsigned char>(LRUFilesLimit),
                     static_cast<unsigned char>(0), static_cast<unsigned char>(LRUFilesLimit)};
};

const TConfigTypes& ConfigTypes()
{
    // Built on the first call and kept until the program ends, so references to these types stay
    // valid for every TQVConfig.
    static const TConfigTypes types;
    return types;
}

// The integer settings are signed; their bits live in the field as a 32-bit member.
tstor Whole(std::int32_t& field)
{
    // Access through the unsigned counterpart of a signed type is allowed by the language; a
    // setting of -1 is seen as 0xFFFFFFFF.
    return tstor(reinterpret_cast<std::uint32_t*>(&field), 0, 32);
}

// A registry file that exists but cannot be read would be replaced by this run's settings at
// the first save, so the settings then keep away from the store altogether.
bool IsRegistryFileReadable(const UString& fileName)
{
    // A missing file counts as readable: nothing can be lost, and a first run may create it.
    if (!Platform::PathExists(fileName))
        return true;
    // Something other than a regular file, such as a folder of that name, is refused before an
    // attempt to open it.
    if (Platform::ResolvePathInFolder(Platform::RegistryFolder(), fileName)
        == Platform::TPathInFolder::NoRegularFile)
        return false;
    try {
        // Opening is the whole test. Nothing is read, and the stream closes when the scope ends.
        const Platform::TFileStream probe(fileName, Platform::fmOpenRead);
        return true;
    } catch (const Platform::Exception&) {
        return false;
    }
}

UString LRUEntryName(std::size_t index)
{
    // Recent files are stored under their plain decimal position: "0", "1", "2" and so on.
    return Platform::Format(u"%u", static_cast<unsigned>(index));
}

}  // namespace

TQVConfig::TQVConfig()
    : TQXMPropertyManager(nullptr)
    , FBackupDir(nullptr, 4096, u"", 0, nullptr)
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    // Before the store is opened and long before Load, because making a property writes its
    // default into the field and would overwrite a loaded value.
    AddConfigProperties();
    OpenStore();
}

TQVConfig::~TQVConfig()
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    // Erased at the very end, so whatever was written to these sections during the run goes too.
    // The flush has to follow, or the erasure would not reach the file.
    if (FResetViews != 0) {
        (void)EraseSection(SectionWindows);
        (void)EraseSection(SectionTreeColumns);
        (void)EraseSection(SectionSplitters);
    }
    FlushStore();
}

void TQVConfig::AddConfigProperties()
{
    const TConfigTypes& types = ConfigTypes();
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
    };
    // Numeric storage is given as field, first bit and number of bits. The four search settings
    // share FSearchFlags at bits 0 to 3; all switched on give 1 + 2 + 4 + 8 = 15, the fallback
    // Load uses for the whole word.
    const TRow rows[] = {
        {u"BackupLevels", types.Integer, Whole(FBackupLevels)},
        {u"AutoSave", types.Integer, Whole(FAutoSave)},
        {u"AutoSaveInterval", types.AutoSaveInterval, Whole(FAutoSaveInterval)},
        {u"HideUnlabeled", types.Integer, Whole(FHideUnlabeled)},
        {u"LRUFileCount", types.LRUFileCount, Whole(FLRUFileCount)},
        {u"LRUFileList", types.LRUFileList, Whole(FLRUFileList)},
        {u"FollowNavigator", types.Integer, Whole(FFollowNavigator)},
        {u"AutoSelectNext", types.Integer, Whole(FAutoSelectNext)},
        {u"PrintScaleOffset", types.Integer, Whole(FPrintScaleOffset)},
        {u"ItemFilter", types.ItemFilter, Whole(FItemFilter)},
        {u"RenderSoftware", types.FlagOff, tstor(&FRenderOptions, 0, 1)},
        {u"ResetViews", types.FlagOff, tstor(&FResetViews, 0, 8)},
        {u"LRUFilesMax", types.LRUFilesMax, tstor(&FLRUFilesMax, 0, 8)},
        {u"SearchInName", types.FlagOn, tstor(&FSearchFlags, 0, 1)},
        {u"SearchInData", types.FlagOn, tstor(&FSearchFlags, 1, 1)},
        {u"SearchInDoc", types.FlagOn, tstor(&FSearchFlags, 2, 1)},
        {u"SearchInAllDevs", types.FlagOn, tstor(&FSearchFlags, 3, 1)},
        {u"BackupDir", ttypString4096(), tstor(static_cast<IQXMClass*>(&FBackupDir))},
    };
    ReserveProperties(std::size(rows));
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, taccReadWrite(),
                                     tpresDefault());
        (void)AddProperty(info, FixedGroupName);
    }
}

void TQVConfig::OpenStore()
{
    try {
        // Checked before the store object is made, so that an unreadable file is never opened for
        // writing by it.
        if (IsRegistryFileReadable(Platform::RegistryFileName(Platform::HKEY_CURRENT_USER))) {
            auto store = std::make_unique<Platform::TRegistryIniFile>(Platform::HKEY_CURRENT_USER,
                                                                      ConfigRegistryKey);
            if (store->RegIniFile().HasCurrentKey()) {
                // Assigned only once the key is known to be open. The other methods test nothing
                // but this pointer.
                FStore = std::move(store);
                return;
            }
        }
    } catch (const Platform::Exception&) {
        // Reported below, as every other reason the store cannot be used.
    }
    // Reached in three ways: the file is unreadable, the key is not available, or opening threw.
    // FStore is null in each case.
    Qxminfo_ns::LogMessage(LogConfig, NoPermissionText, UStringView(ConfigRegistryKey));
}

void TQVConfig::Load()
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    Qxminfo_ns::TFunctionProf profile(u"TQVConfig::Load");
    // Without a store the fields keep their present values, which are the defaults unless
    // something has changed them.
    if (!FStore) {
        Qxminfo_ns::LogMessage(LogConfig, NoStoreText);
        return;
    }
    // The assignments below write straight into the fields behind the properties, so the
    // properties show the loaded values without further steps.
    Platform::TRegistryIniFile& store = *FStore;
    FLRUFileList = store.ReadInteger(SectionLRUFiles, KeyLRUFileList, 1);
    // The menu never offers more entries than the limit, whatever a file says.
    FLRUFileCount =
        std::clamp(store.ReadInteger(SectionLRUFiles, KeyLRUFileCount, 0), 0, LRUFilesLimit);
    FBackupLevels = store.ReadInteger(SectionFiles, KeyBackupLevels, 0);
    FAutoSave = store.ReadInteger(SectionFiles, KeyAutoSave, 0);
    FAutoSaveInterval = store.ReadInteger(SectionFiles, KeyAutoSaveInterval, 5);
    FHideUnlabeled = store.ReadInteger(SectionView, KeyHideUnlabeled, 0);
    FFollowNavigator = store.ReadInteger(SectionView, KeyFollowNavigator, 0);
    FAutoSelectNext = store.ReadInteger(SectionView, KeyAutoSelectNext, 0);
    // Read as a whole word, although only bit 0 has a property here; the other bits survive a Load
    // followed by a Save.
    FRenderOptions = static_cast<std::uint32_t>(store.ReadInteger(SectionView, KeyRenderOption, 0));
    FPrintScaleOffset = store.ReadInteger(SectionPrint, KeyPrintScaleOffset, 0);
    FSearchFlags = static_cast<std::uint32_t>(store.ReadInteger(SectionSearch, KeyFlags, 15));
    (void)FBackupDir.SetText(store.ReadString(SectionFiles, KeyBackupDir, u""));
    // A second load (the main window loads again after the application did) rebuilds the list.
    FLRUList.clear();
    // FLRUFileCount is how many entries may be kept, not how many exist, so empty ones are
    // skipped. With a count of 4 and only "0" and "2" filled, the list gets two paths, and the
    // next Save stores them as "0" and "1".
    for (std::int32_t i = 0; i < FLRUFileCount; ++i) {
        UString path =
            store.ReadString(SectionLRUFiles, LRUEntryName(static_cast<std::size_t>(i)), u"");
        if (!path.empty())
            FLRUList.push_back(std::move(path));
    }
}

void TQVConfig::Save()
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    if (!FStore) {
        Qxminfo_ns::LogMessage(LogConfig, NoStoreText);
        return;
    }
    Platform::TRegistryIniFile& store = *FStore;
    // A write that throws skips all writes after it, while the flush below still runs. A failed
    // erase is milder: it leaves out the recent files section only, and the other settings are
    // written.
    try {
        // Entries beyond the new count must not survive, so the list is written whole.
        if (EraseSection(SectionLRUFiles)) {
            store.WriteInteger(SectionLRUFiles, KeyLRUFileList, FLRUFileList);
            store.WriteInteger(SectionLRUFiles, KeyLRUFileCount, FLRUFileCount);
            // The negative case is cut off before the cast, since -1 would turn into a huge
            // unsigned number. A count of 4 with two paths writes two entries; a count of -1
            // writes none.
            const std::size_t count =
                std::min(static_cast<std::size_t>(std::max(FLRUFileCount, 0)), FLRUList.size());
            for (std::size_t i = 0; i < count; ++i)
                store.WriteString(SectionLRUFiles, LRUEntryName(i), FLRUList[i]);
        }
        store.WriteInteger(SectionFiles, KeyBackupLevels, FBackupLevels);
        store.WriteInteger(SectionFiles, KeyAutoSave, FAutoSave);
        store.WriteInteger(SectionFiles, KeyAutoSaveInterval, FAutoSaveInterval);
        store.WriteInteger(SectionView, KeyHideUnlabeled, FHideUnlabeled);
        store.WriteInteger(SectionView, KeyFollowNavigator, FFollowNavigator);
        store.WriteInteger(SectionView, KeyAutoSelectNext, FAutoSelectNext);
        store.WriteInteger(SectionView, KeyRenderOption, static_cast<std::int32_t>(FRenderOptions));
        store.WriteInteger(SectionPrint, KeyPrintScaleOffset, FPrintScaleOffset);
        store.WriteInteger(SectionSearch, KeyFlags, static_cast<std::int32_t>(FSearchFlags));
        store.WriteString(SectionFiles, KeyBackupDir, FBackupDir.GetText());
    } catch (const Platform::Exception& error) {
        // The values stay in memory; the next save tries again.
        Qxminfo_ns::LogMessage(LogConfig, SaveFailedText, error.Message());
    }
    FlushStore();
}

void TQVConfig::AddLRUFile(UStringView path)
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    // Paths that differ only in case are the same file here, so reopening one moves its entry
    // instead of adding another.
    const auto same = std::find_if(FLRUList.begin(), FLRUList.end(), [path](const UString& entry) {
        return Platform::CompareTextIgnoreCase(entry, path) == 0;
    });
    if (same != FLRUList.end())
        FLRUList.erase(same);
    // The newest path goes first, in the spelling just given. With a count of 3, adding "B" to a,
    // b, c gives B, a, c; adding "d" to a, b, c gives d, a, b and drops c.
    FLRUList.insert(FLRUList.begin(), UString(path));
    // A count of 0 or less empties the list, the path just inserted included.
    const std::size_t kept = static_cast<std::size_t>(std::max(FLRUFileCount, 0));
    if (FLRUList.size() > kept)
        FLRUList.resize(kept);
    // Writes all stored settings, not just the list, so other changes made in memory are stored
    // along with it.
    Save();
}

void TQVConfig::WriteVersion(std::int32_t version)
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    if (!FStore)
        return;
    try {
        // The version is no property and Save does not write it, so it is stored and flushed here
        // on its own.
        FStore->WriteInteger(SectionCommon, KeyVersion, version);
    } catch (const Platform::Exception& error) {
        Qxminfo_ns::LogMessage(LogConfig, SaveFailedText, error.Message());
    }
    FlushStore();
}

std::int32_t TQVConfig::ReadVersion()
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    // 0 stands both for a missing entry and for a missing store; callers cannot tell the two
    // apart.
    return FStore ? FStore->ReadInteger(SectionCommon, KeyVersion, 0) : 0;
}

bool TQVConfig::EraseSection(UStringView section)
{
    if (!FStore) {
        Qxminfo_ns::LogMessage(LogConfig, EraseNoStoreText, section);
        return false;
    }
    // Every exception ends as a log line and false, because the destructor calls this and Save
    // needs the answer to decide about the list. The catch-all comes last and has no message text
    // to log.
    try {
        FStore->EraseSection(section);
        return true;
    } catch (const Platform::Exception& error) {
        Qxminfo_ns::LogMessage(LogConfig, EraseFailedText, section, error.Message());
    } catch (const std::exception& error) {
        Qxminfo_ns::LogMessage(LogConfig, EraseFailedText, section,
                               Platform::Utf8ToUString(error.what()));
    } catch (...) {
        Qxminfo_ns::LogMessage(LogConfig, EraseUnknownText, section);
    }
    return false;
}

void TQVConfig::FlushStore()
{
    // Silent, because OpenStore has already logged that there is no store.
    if (!FStore)
        return;
    try {
        FStore->UpdateFile();
    } catch (const Platform::Exception& error) {
        // A save that fails has been reported by the store; this run keeps its values.
        Qxminfo_ns::LogMessage(LogConfig, SaveFailedText, error.Message());
    }
}

}  // namespace Quorvel_ns
