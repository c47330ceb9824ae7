#include "FakeCommServer.h"

#include <Platform/Io/SocketStream.h>
#include <Platform/System/Registry.h>
#include <QXMCSLib/CommAuth.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMUtil/TestSupport/RegistryFiles.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace Qxmcc_ns {

namespace {

class CommServerActivatorTest : public testing::Test
{
protected:
    static void RegisterLocalServer(const Platform::TGUID& clsid, const Platform::UString& program)
    {
        Platform::TRegistry registry;
        registry.SetRootKey(Platform::HKEY_CLASSES_ROOT);
        ASSERT_TRUE(registry.OpenKey(
            u"CLSID\\" + Platform::GuidToString(clsid) + u"\\LocalServer32", true));
        registry.WriteString(u"", program);
    }

    static Platform::UString Absolute(const char* name)
    {
        return Platform::Utf8ToUString((fs::current_path() / name).string());
    }

    TCleanRegistryFolder FRegistry;
    TTraceTestFormatter FFormatter{u"-debug:0x8006"};
};

}  // namespace

TEST_F(CommServerActivatorTest, TypeLibraryIdentitiesKeepTheirTextForm)
{
    const struct
    {
        Platform::TGUID Guid;
        const char16_t* Text;
    } cases[] = {
        {Qxmcs_tlb::LIBID_QXMCS, u"{316DC4DC-30ED-4318-9026-459B9AEA8C42}"},
        {Qxmcs_tlb::IID_IQXMCSIntfV3, u"{7D397188-C980-4F91-8771-D3F01CE3AD71}"},
        {Qxmcs_tlb::CLSID_QXMCSIntfV3, u"{FB9C7125-4993-40B9-A03F-237D7856DE07}"},
        {Qxmcs_tlb::IID_IQXMCSIntfV4, u"{7D397188-C980-4F91-8771-D3F01CE3AD04}"},
        {Qxmcs_tlb::CLSID_QXMCSIntfV4, u"{C6B7D95B-7002-4A7A-94D1-6478A7CCD204}"},
        {Qxmcs_tlb::IID_IQXMCSIntfV5, u"{7E2BC17A-970C-4CEA-90AC-769495FD0B5A}"},
        {Qxmcs_tlb::CLSID_QXMCSIntfV5, u"{82977848-57CA-42D1-B686-640C2A649233}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::GuidToString(c.Guid), c.Text);
}

TEST_F(CommServerActivatorTest, ServesAFactoryRegisteredInThisProcess)
{
    auto fake = std::make_shared<TFakeCommServer>();
    std::shared_ptr<ICommServer> server;
    {
        TCommServerFactoryScope scope(Qxmcs_tlb::CLSID_QXMCSIntfV5,
                                      [fake] { return fake->MakeProxy(); });
        EXPECT_EQ(TCommServerActivator::Create(Qxmcs_tlb::CLSID_QXMCSIntfV5, CLSCTX_LOCAL_SERVER,
                                               u"", server),
                  Platform::Com::S_OK);
        ASSERT_NE(server, nullptr);
        std::int32_t state = -1;
        EXPECT_EQ(server->CloseConnection(9, state), Platform::Com::S_OK);
        ASSERT_EQ(fake->CountOf(TCommServerSlot::CloseConnection), 1u);
        EXPECT_EQ(fake->Calls()[0].Handle, 9u);
        // Another class is not served by it.
        EXPECT_EQ(TCommServerActivator::Create(Qxmcs_tlb::CLSID_QXMCSIntfV4, CLSCTX_LOCAL_SERVER,
                                               u"", server),
                  Platform::Com::REGDB_E_CLASSNOTREG);
        EXPECT_EQ(server, nullptr);
    }
    EXPECT_EQ(TCommServerActivator::Create(Qxmcs_tlb::CLSID_QXMCSIntfV5, CLSCTX_LOCAL_SERVER, u"",
                                           server),
              Platform::Com::REGDB_E_CLASSNOTREG);
}

TEST_F(CommServerActivatorTest, RefusesLocalServersOthersCouldHaveWritten)
{
    std::ofstream("shared-server") << "x";
    fs::permissions("shared-server", fs::perms::owner_all | fs::perms::group_write);
    const struct
    {
        Platform::UString Program;
        const char16_t* Reason;
    } cases[] = {
        {Absolute("shared-server"), u"writable by group or others"},
        {u"qxmcs-standin", u"not an absolute path"},
        {Absolute("missing-server"), u"no such file"},
    };
    for (const auto& c : cases) {
        FFormatter.Clear();
        RegisterLocalServer(Qxmcs_tlb::CLSID_QXMCSIntfV5, c.Program);
        std::shared_ptr<ICommServer> server;
        EXPECT_EQ(TCommServerActivator::Create(Qxmcs_tlb::CLSID_QXMCSIntfV5, CLSCTX_LOCAL_SERVER,
                                               u"", server),
                  Platform::Com::REGDB_E_CLASSNOTREG);
        EXPECT_EQ(server, nullptr);
        EXPECT_TRUE(FFormatter.HasLineContaining(c.Reason)) << Platform::UStringToUtf8(c.Program);
    }
}

TEST_F(CommServerActivatorTest, ARemoteMachineIsNotReachable)
{
    // With a usable key and nobody listening at the port.
    const fs::path key = Platform::UStringToUtf8(Qxmcslib_ns::CommAuth::KeyPath());
    std::ofstream(key, std::ios::binary) << std::string(32, 'k');
    fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
    auto listener = Platform::TSocketListener::ListenTcp(u"127.0.0.1", 0);
    ASSERT_NE(listener, nullptr);
    const std::string port = std::to_string(listener->Port());
    listener.reset();
    setenv("QXM_CS_PORT", port.c_str(), 1);
    std::shared_ptr<ICommServer> server;
    EXPECT_EQ(TCommServerActivator::Create(Qxmcs_tlb::CLSID_QXMCSIntfV5, CLSCTX_REMOTE_SERVER,
                                           u"127.0.0.1", server),
              CO_E_SERVER_EXEC_FAILURE);
    unsetenv("QXM_CS_PORT");
    EXPECT_EQ(server, nullptr);
    // A name needs the remote context.
    EXPECT_EQ(TCommServerActivator::Create(Qxmcs_tlb::CLSID_QXMCSIntfV5, CLSCTX_LOCAL_SERVER,
                                           u"127.0.0.1", server),
              Platform::Com::E_INVALIDARG);
}

}  // namespace Qxmcc_ns
