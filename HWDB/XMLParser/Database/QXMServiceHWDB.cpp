/*
 * Owns the application's hardware database through a service object. SetHWDBSources finds that
 * service in the application and sets bits in its source set, StartService builds the database
 * from the set, and StopService or the destructor releases it. The set is read only at the start,
 * so a source chosen later has no effect on a database that already exists.
 */
#include "QXMServiceHWDB.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <exception>

namespace Hwinfo_ns {

namespace {

constexpr std::uint32_t LogServiceError = Qxminfo_ns::LogCallStack | Qxminfo_ns::LogLevelError;

Platform::UString MessageOf(const std::exception& error)
{
    // Platform exceptions carry their text as a UString already; for others the narrow what() text
    // is read as UTF-8.
    if (const auto* own = dynamic_cast<const Platform::Exception*>(&error))
        return own->Message();
    return Platform::Utf8ToUString(error.what());
}

}  // namespace

const Platform::TGUID ClassID_TQXMServiceHWDB{
    0x4A74EEA4, 0x73F9, 0x41B6, {0xB7, 0x08, 0x94, 0xD3, 0xF7, 0xA4, 0x1E, 0xC6}};

TQXMServiceHWDB* TQXMServiceHWDB::Create()
{
    try {
        return new TQXMServiceHWDB;
    } catch (const std::exception& error) {
        Qxminfo_ns::LogMessage(LogServiceError, u"Could not create TQXMServiceHWDB: %s",
                               MessageOf(error));
    }
    return nullptr;
}

bool TQXMServiceHWDB::Delete(TQXMServiceHWDB* service)
{
    if (!service)
        return true;
    try {
        delete service;
    } catch (const std::exception& error) {
        Qxminfo_ns::LogMessage(LogServiceError, u"Could not delete IQXMAppService(%p): %s",
                               static_cast<const void*>(service), MessageOf(error));
        return false;
    }
    return true;
}

TQXMServiceHWDB::TQXMServiceHWDB() = default;

// A service stopped by nobody still leaves no database behind.
TQXMServiceHWDB::~TQXMServiceHWDB()
{
    if (FHWInfoDB)
        (void)ReleaseHWDB();
}

bool TQXMServiceHWDB::StartService(Qxmutil_ns::IQXMApp* /*app*/, const Platform::TGUID& /*classID*/)
{
    FHWInfoDB = CreateHWDB(FSources, DefaultExternalFile);
    (void)AddClassID(ClassID_TQXMServiceHWDB);
    return true;
}

bool TQXMServiceHWDB::StopService(Qxmutil_ns::IQXMApp* /*app*/, const Platform::TGUID& /*classID*/)
{
    (void)ReleaseHWDB();
    // Cleared so that the destructor, which tests this pointer, does not release the database a
    // second time.
    FHWInfoDB = nullptr;
    return true;
}

void TQXMServiceHWDB::SetSource(std::uint8_t member, bool include)
{
    if (member > 4)
        return;
    // Each member is one bit: member 2 gives 1 << 2 = 4, so including it turns a set of 1 into 5
    // and excluding it turns 5 back into 1.
    const auto bit = static_cast<std::uint8_t>(1u << member);
    FSources = include ? static_cast<std::uint8_t>(FSources | bit)
                       : static_cast<std::uint8_t>(FSources & ~bit);
}

void SetHWDBSources(Qxmutil_ns::IQXMApp& app, bool xml, bool compiledIn, bool externalFile)
{
    const Platform::TGUID& classID = ClassID_TQXMServiceHWDB;
    Qxmutil_ns::IQXMAppService* component = app.GetService(classID, false);
    // The cast gives null for a null component as well as for a service of another kind, so both
    // leave the sources untouched.
    if (auto* hwdb = dynamic_cast<IQXMServiceHWDB*>(component)) {
        hwdb->SetSource(hsrcXML, xml);
        hwdb->SetSource(hsrcCompiledIn, compiledIn);
        hwdb->SetSource(hsrcExternalFile, externalFile);
    }
    (void)app.ReleaseService(component, classID);
}

}  // namespace Hwinfo_ns
