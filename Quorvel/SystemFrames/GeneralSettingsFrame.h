#pragma once

#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/SubFrameManager.h>

class QTabBar;

namespace Quorvel_ns {

/// The project-wide settings that belong to no device, one page each: fonts, colours, object
/// tags, locations, resource files and, for expert users, categories.
class TGeneralSettingsFrm : public TBaseFrame
{
public:
    explicit TGeneralSettingsFrm(QWidget* owner);
    ~TGeneralSettingsFrm() override;

    /// "Categories" only when the user level is above 0 now.
    void FillSubFrameList(TSubFrameList& list) override;
    TSubFrameManager* GetSubFrameManager() override { return &FManager; }
    /// Traces a live object; the page stays.
    void SelectObject(Bo_ns::IBlockObject* object) override;

    QWidget* Panel1 = nullptr;
    QTabBar* GeneralSettingTabControl = nullptr;
    QWidget* MainTabPanel = nullptr;

private:
    TSubFrameManager FManager;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TGeneralSettingsFrm;

}  // namespace Quorvel_ns
