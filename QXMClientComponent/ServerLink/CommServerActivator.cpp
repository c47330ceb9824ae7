#include "CommServerActivator.h"

#include <Platform/System/ProgramFile.h>
#include <Platform/System/Registry.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <map>
#include <mutex>
#include <utility>

namespace Qxmcc_ns {

namespace {

struct TGuidLess
{
    bool operator()(const Platform::TGUID& a, const Platform::TGUID& b) const
    {
        return Platform::GuidToString(a) < Platform::GuidToString(b);
    }
};

struct TFactories
{
    std::mutex Lock;
    std::map<Platform::TGUID, TCommServerFactory, TGuidLess> ByClass;
};

TFactories& Factories()
{
    static TFactories factories;
    return factories;
}

TCommServerFactory FindFactory(const Platform::TGUID& clsid)
{
    TFactories& factories = Factories();
    std::lock_guard guard(factories.Lock);
    const auto found = factories.ByClass.find(clsid);
    return found == factories.ByClass.end() ? TCommServerFactory() : found->second;
}

constexpr std::uint32_t ActivationLog = Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelWarning;

// The program registered as the class's local server. A program that someone other than the
// user or root could have written is never started: it is treated as not registered.
HRESULT FindLocalServer(const Platform::TGUID& clsid, Platform::UString& program)
{
    Platform::TRegistry registry(Platform::KEY_READ);
    registry.SetRootKey(Platform::HKEY_CLASSES_ROOT);
    const Platform::UString clsidText = Platform::GuidToString(clsid);
    if (!registry.OpenKeyReadOnly(u"CLSID\\" + clsidText + u"\\LocalServer32")
        || !registry.ValueExists(u""))
        return Platform::Com::REGDB_E_CLASSNOTREG;
    program = registry.ReadString(u"");
    const Platform::TProgramFileCheck check = Platform::CheckProgramFile(program);
    if (check != Platform::TProgramFileCheck::Trusted) {
        Qxminfo_ns::LogMessage(ActivationLog,
                               u"TCommServerActivator::Create - local server %s of %s refused: %s",
                               program, clsidText, Platform::ProgramFileCheckText(check));
        return Platform::Com::REGDB_E_CLASSNOTREG;
    }
    return Platform::Com::S_OK;
}

}  // namespace

HRESULT TCommServerActivator::Create(const Platform::TGUID& clsid,
                                     std::uint32_t context,
                                     Platform::UStringView machine,
                                     std::shared_ptr<ICommServer>& server)
{
    server.reset();
    if (machine.empty() && (context & (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER)) != 0) {
        if (const TCommServerFactory factory = FindFactory(clsid)) {
            server = factory();
            return server ? Platform::Com::S_OK : CO_E_SERVER_EXEC_FAILURE;
        }
    }
    if (!machine.empty() || (context & CLSCTX_LOCAL_SERVER) == 0) {
        // No remote link here: a remote server counts as unreachable.
        Qxminfo_ns::LogMessage(ActivationLog,
                               u"TCommServerActivator::Create - no server reachable on \"%s\"",
                               machine);
        return CO_E_SERVER_EXEC_FAILURE;
    }
    Platform::UString program;
    const HRESULT found = FindLocalServer(clsid, program);
    if (Platform::Com::FAILED(found))
        return found;
    // The socket link to a local server program is not there yet: the registered program
    // cannot be reached.
    Qxminfo_ns::LogMessage(
        ActivationLog, u"TCommServerActivator::Create - local server %s not reachable", program);
    return CO_E_SERVER_EXEC_FAILURE;
}

void TCommServerActivator::RegisterFactory(const Platform::TGUID& clsid, TCommServerFactory factory)
{
    TFactories& factories = Factories();
    std::lock_guard guard(factories.Lock);
    factories.ByClass[clsid] = std::move(factory);
}

void TCommServerActivator::UnregisterFactory(const Platform::TGUID& clsid)
{
    TFactories& factories = Factories();
    std::lock_guard guard(factories.Lock);
    factories.ByClass.erase(clsid);
}

TCommServerFactoryScope::TCommServerFactoryScope(const Platform::TGUID& clsid,
                                                 TCommServerFactory factory)
    : FClsid(clsid)
{
    TCommServerActivator::RegisterFactory(clsid, std::move(factory));
}

TCommServerFactoryScope::~TCommServerFactoryScope()
{
    TCommServerActivator::UnregisterFactory(FClsid);
}

}  // namespace Qxmcc_ns
