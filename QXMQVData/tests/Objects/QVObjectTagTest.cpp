/*
 * Checks how a TQVObject reaches its tag through the tag manager of its project, when a tag is
 * created and which call may remove it. The fixture starts an application object and registers the
 * project there as root, because tags look up their objects by path. Creating a tag is also
 * recorded in the project's undo manager, which the first test inspects.
 */
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/ObjectTag.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMUtil/App/DataFramework.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qvd_ns;

class TTagProject : public Testing::TTestProject
{
public:
    // Undo belongs to the base class and so exists already when the tag manager is given it.
    TTagProject()
        : Manager(this, 40, Undo)
    {}
    // With WithTags off there is a project but no tag manager, a case of its own beside having no
    // project.
    Bo_ns::IObjectTagManager* GetTagManager() override { return WithTags ? &Manager : nullptr; }

    Bo_ns::TObjectTagManager Manager;
    bool WithTags = true;
};

// Tags find their objects by path through the application object, so the project is filed
// as the root there.
class QVObjectTagTest : public Testing::TQXMDataTest
{
protected:
    QVObjectTagTest()
    {
        // The framework is set before the application starts, and the project is registered once
        // both are there.
        Qxmutil_ns::SetQXMDataFramework(&Bo_ns::QXMDataFramework());
        FApp.Startup();
        Project = std::make_unique<TTagProject>();
        Bo_ns::QXMDataObjects->RegisterRoot(Project.get(), true);
    }
    ~QVObjectTagTest() override
    {
        // Taken down in the reverse order of the constructor: the project goes while the
        // application still runs, and the framework is cleared last.
        Project.reset();
        FApp.Shutdown();
        Qxmutil_ns::SetQXMDataFramework(nullptr);
    }

    // The class id decides whether an object can have a tag. Given this one it can, while a plain
    // TQVObject cannot.
    static void MakeKey(TQVObject& object)
    {
        object.SetClassID(&ClassID_TKey, Bo_ns::TQXMVarParam());
    }

    Qxmutil_ns::TQXMAppBase FApp;
    std::unique_ptr<TTagProject> Project;
};

TEST_F(QVObjectTagTest, GetObjectTagCreatesOnlyWhenAskedAndOnlyForTaggableClasses)
{
    TTagProject& project = *Project;
    TQVObject key(&project, 1, false, 0);
    MakeKey(key);
    EXPECT_TRUE(key.IsTaggable());
    // Asking without creating must leave no trace, neither a tag nor an undo step.
    EXPECT_EQ(key.GetObjectTag(false), nullptr);
    EXPECT_EQ(project.Undo.GetLastStep(), nullptr);

    Bo_ns::IObjectTag* tag = key.GetObjectTag(true);
    ASSERT_NE(tag, nullptr);
    ASSERT_NE(project.Undo.GetLastStep(), nullptr);
    // The key is saved once in the step, so undo can return to the state before the tag.
    EXPECT_EQ(project.Undo.GetLastStep()->CountSaved(&key), 1);
    EXPECT_EQ(key.GetObjectTag(false), tag);

    TQVObject plain(&project, 3, false, 0);
    EXPECT_FALSE(plain.IsTaggable());
    // The request to create does not override the class: an object that is not taggable still gets
    // null.
    EXPECT_EQ(plain.GetObjectTag(true), nullptr);
}

TEST_F(QVObjectTagTest, EmptyAndFilledTagsAreRemovedByTheirOwnOperation)
{
    TTagProject& project = *Project;
    TQVObject key(&project, 1, false, 0);
    MakeKey(key);
    EXPECT_FALSE(key.HasObjectTag());
    EXPECT_FALSE(key.RemoveEmptyObjectTag());
    EXPECT_FALSE(key.DeleteObjectTag());

    // A tag that exists but is empty does not count as one for HasObjectTag. DeleteObjectTag
    // refuses it, and RemoveEmptyObjectTag takes it away.
    ASSERT_NE(key.GetObjectTag(true), nullptr);
    EXPECT_FALSE(key.HasObjectTag());
    EXPECT_FALSE(key.DeleteObjectTag());
    EXPECT_TRUE(key.RemoveEmptyObjectTag());
    EXPECT_EQ(key.GetObjectTag(false), nullptr);

    Bo_ns::IObjectTag* tag = key.GetObjectTag(true);
    ASSERT_NE(tag, nullptr);
    // One group makes the tag filled and swaps the roles: now RemoveEmptyObjectTag refuses and
    // DeleteObjectTag removes it.
    ASSERT_TRUE(tag->AddGroup(1));
    EXPECT_TRUE(key.HasObjectTag());
    EXPECT_FALSE(key.RemoveEmptyObjectTag());
    EXPECT_TRUE(key.DeleteObjectTag());
    EXPECT_EQ(key.GetObjectTag(false), nullptr);
}

TEST_F(QVObjectTagTest, WithoutProjectOrTagManagerNothingIsFound)
{
    TQVObject loose(nullptr, 1, false, 0);
    MakeKey(loose);
    // The class allows a tag, but no project can be reached, so even a request to create gives
    // null.
    EXPECT_EQ(loose.GetObjectTag(true), nullptr);
    EXPECT_FALSE(loose.HasObjectTag());
    EXPECT_FALSE(loose.DeleteObjectTag());

    TTagProject& project = *Project;
    project.WithTags = false;
    TQVObject key(&project, 1, false, 0);
    MakeKey(key);
    EXPECT_EQ(key.GetObjectTag(true), nullptr);
    EXPECT_FALSE(key.RemoveEmptyObjectTag());
}

}  // namespace
