#include "../Project/ProjectFixture.h"

#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Project/QVProject.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qvd_ns;

class KeyRegisterTest : public Testing::ProjectFixture
{};

TEST_F(KeyRegisterTest, EveryKeyOfTheProjectIsListedWhileItLives)
{
    auto project = NewProject();
    Bo_ns::IBOBaseVector& keys = *project->GetXMLDataVector();
    ASSERT_EQ(keys.Size(), 0u);
    auto first = std::make_unique<TKey>(project.get());
    {
        TKey second(project.get());
        ASSERT_EQ(keys.Size(), 2u);
        EXPECT_EQ(dynamic_cast<TKey*>(keys.GetByIndex(0)), first.get());
        EXPECT_EQ(dynamic_cast<TKey*>(keys.GetByIndex(1)), &second);
        // The register only lists the keys; their owner stays who made them.
        EXPECT_EQ(second.GetParent(), static_cast<Bo_ns::IBlockObject*>(project.get()));
    }
    ASSERT_EQ(keys.Size(), 1u);
    EXPECT_EQ(dynamic_cast<TKey*>(keys.GetByIndex(0)), first.get());
    first.reset();
    EXPECT_EQ(keys.Size(), 0u);

    // A key of no project is in no register.
    TKey loose(nullptr);
    EXPECT_EQ(keys.Size(), 0u);
}

}  // namespace
