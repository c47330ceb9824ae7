/*
 * Sets up a files view whose file manager gives the answers a test stores in it. A test fills
 * Codes, ExtraFiles or ContentBytes on the manager, gets a view from MakeFiles, creates files with
 * WriteFile and hands their paths to an action through NamesParams. Labels then tells what the
 * view lists, and Fills how many times its rows were built.
 */
#include "FilesFixture.h"

#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <Testing/TestFolder.h>

#include <fstream>

namespace Testing {

std::int32_t TTestFileManager::AnalyzeFile(const Platform::UString& path)
{
    // The key is the whole path as passed in, so an entry must use the path WriteFile returns, not
    // the bare name. A path without an entry is accepted.
    const auto code = Codes.find(path);
    return code == Codes.end() ? Qvd_ns::rfsOK : code->second;
}

std::uint32_t TTestFileManager::GetFileCount()
{
    return TQVFileManager::GetFileCount() + ExtraFiles;
}

void TCountingFiles::FillElementList(Bo_ns::TObjectsList* list,
                                     Bo_ns::TListObject* parent,
                                     std::int32_t level)
{
    ++Fills;
    TEditControllerFiles::FillElementList(list, parent, level);
}

FilesFixture::TClasses::TClasses()
{
    Qvd_ns::RegisterQVTypes();
    (void)Qvlogic_ns::RegisterQVLogicMessages();
}

FilesFixture::TClasses::~TClasses()
{
    Qvd_ns::UnregisterQVTypes();
}

// Manager is declared after Classes, so the types are registered before it is built and stay
// registered until it is gone.
FilesFixture::FilesFixture()
    : Manager(std::make_unique<TTestFileManager>(&Project, 40))
{
    App.Provider.PropertyCaptions[u"STR_RFS_EXCEEDS_CONTAINER_MAXITEMS"] = u"Too many files.";
    App.Provider.PropertyCaptions[u"STR_RFS_EXCEEDS_CONTAINER_MAXSIZE"] = u"Too many bytes.";
    App.Provider.PropertyCaptions[u"STR_RFS_UNSUPPORTED_FILE"] = u"Not a picture.";
}

FilesFixture::~FilesFixture() = default;

std::unique_ptr<TCountingFiles> FilesFixture::MakeFiles()
{
    auto view = std::make_unique<TCountingFiles>(nullptr, nullptr);
    view->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    view->SetContext(Manager.get(), true, nullptr);
    return view;
}

Platform::UString FilesFixture::WriteFile(const std::string& name, std::size_t bytes)
{
    const std::string path = TestFolder() + name;
    std::ofstream file(path, std::ios::binary);
    const std::string signature = "\x89PNG\r\n\x1a\n";
    // A size below the signature's 8 bytes cuts it: 3 bytes give its first three, 20 give all 8
    // and twelve 'x', 0 gives an empty file.
    std::string content = signature.substr(0, std::min(bytes, signature.size()));
    content.resize(bytes, 'x');
    file << content;
    return Platform::Utf8ToUString(path);
}

Qxm_ctrls::TQXMEditCtrlDragObject*
FilesFixture::NamesParams(TCountingFiles& view,
                          Qxm_ctrls::TQXMEditControllerAction actionID,
                          const std::vector<Platform::UString>& names)
{
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        view.CreateActionParams(actionID, Platform::Ui::TControlHandle(), false, false);
    EXPECT_NE(params, nullptr);
    std::int32_t index = 0;
    for (const Platform::UString& name : names)
        params->GetSrcObjects().Add(Bo_ns::TListObject(index++, name, 0));
    return params;
}

std::vector<std::string> FilesFixture::Labels(TCountingFiles& view)
{
    std::vector<std::string> labels;
    std::int32_t index = 0;
    for (const Bo_ns::TListObject& row : *view.GetContextList())
        labels.push_back(
            Platform::UStringToUtf8(view.GetElementText(row.GetEditObject(), 1, index)));
    return labels;
}

}  // namespace Testing
