#include <Platform/Ui/FileDialogs.h>
#include <QXMInstaller/Services/QXMServiceDialogs.h>

#include <gtest/gtest.h>

#include <optional>

using namespace Qxmsvc_dialogs;
using Platform::UString;

namespace {

// Dialogs that answer as scripted and keep what the last one was given.
class TScriptedFileDialogs : public Platform::Ui::IFileDialogs
{
public:
    // What the last dialog was given.
    struct TSeen
    {
        UString FileName, Filter, DefaultExt, Title;
        std::int32_t FilterIndex = 0;
        std::uint32_t Options = 0;
    };

    std::optional<UString> Answer;
    TSeen Seen;
    int Freed = 0;

    std::unique_ptr<Platform::Ui::TOpenDialog> CreateOpenDialog() override
    {
        return std::make_unique<TDialog>(*this);
    }

private:
    class TDialog : public Platform::Ui::TOpenDialog
    {
    public:
        explicit TDialog(TScriptedFileDialogs& owner)
            : FOwner(owner)
        {}
        ~TDialog() override { ++FOwner.Freed; }
        bool Execute() override
        {
            FOwner.Seen.FileName = FileName;
            FOwner.Seen.Filter = Filter;
            FOwner.Seen.FilterIndex = FilterIndex;
            FOwner.Seen.DefaultExt = DefaultExt;
            FOwner.Seen.Title = Title;
            FOwner.Seen.Options = Options;
            if (!FOwner.Answer)
                return false;
            FileName = *FOwner.Answer;
            return true;
        }

    private:
        TScriptedFileDialogs& FOwner;
    };
};

class ServiceDialogsTest : public testing::Test
{
protected:
    ServiceDialogsTest() { Platform::Ui::SetFileDialogs(&FDialogs); }
    ~ServiceDialogsTest() override { Platform::Ui::SetFileDialogs(nullptr); }

    TScriptedFileDialogs FDialogs;
    TQXMServiceDialogs FService;
};

}  // namespace

TEST_F(ServiceDialogsTest, AConfirmedDialogCopiesThePath)
{
    FDialogs.Answer = u"/home/user/show.qp8";
    UString name = u"a.qp8";
    EXPECT_TRUE(FService.OpenFileDialog(name, u"Projects|*.qp8|All|*.*", 0x1004, u"Open", 2));
    EXPECT_EQ(name, u"/home/user/show.qp8");
    EXPECT_EQ(FDialogs.Seen.FileName, u"a.qp8");
    EXPECT_EQ(FDialogs.Seen.Filter, u"Projects|*.qp8|All|*.*");
    EXPECT_EQ(FDialogs.Seen.FilterIndex, 2);
    EXPECT_EQ(FDialogs.Seen.DefaultExt, u".qp8");
    EXPECT_EQ(FDialogs.Seen.Title, u"Open");
    EXPECT_EQ(FDialogs.Seen.Options, 0x1004u);
    EXPECT_EQ(FDialogs.Freed, 1);
}

TEST_F(ServiceDialogsTest, ACancelledDialogLeavesTheName)
{
    UString name = u"a.qp8";
    EXPECT_FALSE(FService.OpenFileDialog(name, u"", 0, u"", 1));
    EXPECT_EQ(name, u"a.qp8");
    EXPECT_EQ(FDialogs.Freed, 1);
}

TEST_F(ServiceDialogsTest, TheDefaultExtensionIsTheGivenNamesWithItsDot)
{
    const struct
    {
        const char16_t* Name;
        const char16_t* Extension;
    } cases[] = {
        {u"a.qp8", u".qp8"},
        {u"/x/show.tar.gz", u".gz"},
        {u"/x.d/readme", u""},
        {u"", u""},
    };
    for (const auto& c : cases) {
        UString name = c.Name;
        (void)FService.OpenFileDialog(name, u"", 0, u"", 1);
        EXPECT_EQ(FDialogs.Seen.DefaultExt, c.Extension) << Platform::UStringToUtf8(c.Name);
    }
}

TEST(ServiceDialogsHeadlessTest, WithoutInstalledDialogsTheAnswerIsCancelled)
{
    TQXMServiceDialogs service;
    UString name = u"b.qp8";
    EXPECT_FALSE(service.OpenFileDialog(name, u"", 0, u"", 1));
    EXPECT_EQ(name, u"b.qp8");
    EXPECT_TRUE(service.StartService(nullptr, ClassID_TQXMServiceDialogs));
    EXPECT_TRUE(service.SupportsClassID(ClassID_TQXMServiceDialogs));
    EXPECT_EQ(service.GetObject(), &service);
    EXPECT_TRUE(service.StopService(nullptr, ClassID_TQXMServiceDialogs));
}
