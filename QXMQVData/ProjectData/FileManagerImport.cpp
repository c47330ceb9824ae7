// The file manager's part in a TFT configuration import.

#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

namespace Qvd_ns {

namespace {

// The merge of the files without copying: what the merge finds equal stands for the file.
class TTFTFileImport : public IQVFileMergeCallback
{
public:
    explicit TTFTFileImport(ITFTImportExportControl& control)
        : FControl(control)
    {}

    bool AskItem(std::int32_t /*kind*/, TQVFileRessourceInfo& item, std::int32_t& decision) override
    {
        // A decision made before stays.
        if (std::int32_t action = 0;
            !FControl.GetElem(ITFTImportExportControl::RefTypeFile, item.GetID(), action))
            (void)FControl.SetElem(ITFTImportExportControl::RefTypeFile, item.GetID(),
                                   ITFTImportExportControl::ActionMerge);
        decision = ITFTImportExportControl::ActionMerge;
        // The analysis only records.
        return FControl.GetPhase() != ITFTImportExportControl::PhaseAnalyse;
    }
    std::int32_t GetMode() const override { return 0; }
    void
    ItemMerged(TQVFileRessourceInfo& item, std::int32_t /*decision*/, IQVObject* result) override
    {
        (void)FControl.SetResult(ITFTImportExportControl::RefTypeFile, item.GetID(),
                                 ITFTImportExportControl::ActionMerge, result);
    }

private:
    ITFTImportExportControl& FControl;
};

}  // namespace

std::uint32_t TQVFileManager::GetFileCount()
{
    return FFileDB.GetFiles().Size();
}

bool TQVFileManager::ImportFiles(IQVFileManager& exported, ITFTImportExportControl& control)
{
    TTFTFileImport import(control);
    (void)MergeFiles(exported, import);
    return true;
}

}  // namespace Qvd_ns
