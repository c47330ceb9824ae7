#pragma once

// A project's file manager whose acceptance answers, stored count and stored size the tests
// set, the files view on it, and files written into the test's folder.

#include "../Base/QVBOBaseFixture.h"

#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVLogic/Views/EditControllerFiles.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/ScriptedPresenter.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

class TTestFileManager : public Qvd_ns::TQVFileManager
{
public:
    using TQVFileManager::TQVFileManager;

    /// The code of the file's name, else 1.
    std::int32_t AnalyzeFile(const Platform::UString& path) override;
    /// The files it holds and the ones the test adds.
    std::uint32_t GetFileCount() override;
    std::uint64_t GetContentSize() override { return ContentBytes; }

    std::map<Platform::UString, std::int32_t> Codes;
    std::uint32_t ExtraFiles = 0;
    std::uint64_t ContentBytes = 0;
};

/// The files view, counting how often it fills its rows.
class TCountingFiles : public Qvlogic_ns::TEditControllerFiles
{
public:
    using TEditControllerFiles::TEditControllerFiles;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;

    int Fills = 0;
};

class FilesFixture : public QVBOBaseFixture
{
protected:
    FilesFixture();
    ~FilesFixture() override;

    /// A view on the file manager, in cmEdit.
    std::unique_ptr<TCountingFiles> MakeFiles();
    /// A file of the test's folder with that many bytes (a PNG signature first); its path.
    static Platform::UString WriteFile(const std::string& name, std::size_t bytes);
    /// A parameter object of the view naming the files.
    static Qxm_ctrls::TQXMEditCtrlDragObject*
    NamesParams(TCountingFiles& view,
                Qxm_ctrls::TQXMEditControllerAction actionID,
                const std::vector<Platform::UString>& names);
    /// The labels of the listed files, in order.
    static std::vector<std::string> Labels(TCountingFiles& view);

    struct TClasses
    {
        TClasses();
        ~TClasses();
        TClasses(const TClasses&) = delete;
        TClasses& operator=(const TClasses&) = delete;
    };
    /// The warnings of the file checks pass its mask.
    TCapturedFormatter Formatter{{u"-debug:0x2003"}};
    TScriptedPresenter Presenter;
    TClasses Classes;
    std::unique_ptr<TTestFileManager> Manager;
};

}  // namespace Testing
