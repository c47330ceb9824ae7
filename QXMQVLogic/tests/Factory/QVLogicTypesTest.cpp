/*
 * Checks what RegisterQVLogicTypes leaves in the class broker in four situations: a first call, a
 * repeated call, an id that somebody else has taken, and no broker at all. The fixture's tests
 * work on the one shared broker instance, while the last test avoids the fixture so that no
 * instance exists.
 */
#include <Platform/Diag/DebugOutput.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVLogic/Factory/QVLogicTypes.h>
#include <QXMQVLogic/Keys/FlexKeyPosButtonInfoNode.h>

#include <gtest/gtest.h>

#include <string>

namespace QVLogicTypesTests {

using Qvlogic_ns::ClassID_TFlexKeyPosButtonInfoNode;

class QVLogicTypes : public Testing::TQXMDataTest
{
protected:
    Bo_ns::TQXMClassBroker& Broker() { return Bo_ns::TQXMClassBroker::GetInstance(); }
};

TEST_F(QVLogicTypes, TheButtonNodeIsRegisteredOnceUnderItsQuotedName)
{
    Qvlogic_ns::RegisterQVLogicTypes();
    // The second call must be harmless, as registration can be asked for more than once.
    Qvlogic_ns::RegisterQVLogicTypes();
    ASSERT_TRUE(Broker().IsClassRegistered(&ClassID_TFlexKeyPosButtonInfoNode));
    // The two quote characters are part of the registered name and therefore have to be escaped
    // here.
    EXPECT_EQ(std::string(Broker().GetClassName(&ClassID_TFlexKeyPosButtonInfoNode)),
              "\"\"::TFlexKeyPosButtonInfoNode");
    const auto node = Broker().CreateObject(&ClassID_TFlexKeyPosButtonInfoNode, nullptr, nullptr);
    EXPECT_NE(dynamic_cast<Qvlogic_ns::TFlexKeyPosButtonInfoNode*>(node.get()), nullptr);
}

// Exists for its address, which tells whose create function is registered; the test does not call
// it.
std::unique_ptr<Bo_ns::IQXMClass> CreateOther(Bo_ns::IBlockObject*, Bo_ns::TQXMClassInfo**)
{
    return nullptr;
}

TEST_F(QVLogicTypes, AClassIdTakenAlreadyStaysAsItWas)
{
    // Has to come before the registration under test, which must then leave both name and function
    // alone.
    Broker().RegisterClass(&ClassID_TFlexKeyPosButtonInfoNode, &CreateOther, "Other");
    Qvlogic_ns::RegisterQVLogicTypes();
    EXPECT_EQ(std::string(Broker().GetClassName(&ClassID_TFlexKeyPosButtonInfoNode)), "Other");
    EXPECT_EQ(Broker().GetCreateFunction(&ClassID_TFlexKeyPosButtonInfoNode), &CreateOther);
}

TEST(QVLogicTypesWithoutBroker, TellTheDebuggerAndRegisterNothing)
{
    // Fails early if a broker is still alive, since the message would then not be expected.
    ASSERT_FALSE(Bo_ns::TQXMClassBroker::InstanceExists());
    Platform::TDebugOutputCapture capture;
    Qvlogic_ns::RegisterQVLogicTypes();
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines().front(),
              u"Class Broker need to be initialized before register QVLogic types!");
}

}  // namespace QVLogicTypesTests
