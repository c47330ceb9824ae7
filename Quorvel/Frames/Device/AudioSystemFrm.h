#pragma once

#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/SubFrameManager.h>

class QTabBar;

namespace Quorvel_ns {

/// The editor frame of a family device's audio system: a row of tabs over its pages, turned
/// to the page of a selected selector, selector source, switchable insert or pot.
class TAudioSystemFrm : public TBaseFrame
{
public:
    // The tabs SelectObject turns to.
    static constexpr int SelectorsPage = 0;
    static constexpr int SelectorSourcesPage = 1;
    static constexpr int PotentiometerPage = 4;
    static constexpr int SwitchableInsertsPage = 6;

    explicit TAudioSystemFrm(QWidget* owner);
    ~TAudioSystemFrm() override;

    void FillSubFrameList(TSubFrameList& list) override;
    TSubFrameManager* GetSubFrameManager() override { return &FManager; }
    void SelectObject(Bo_ns::IBlockObject* object) override;
    void InitFrame() override;

    QTabBar* AudioTabControl = nullptr;
    QWidget* Panel2 = nullptr;

private:
    TSubFrameManager FManager;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TAudioSystemFrm;

/// The page SelectObject turns to for the object; -1 keeps the current one.
int AudioSystemPageOf(Bo_ns::IBlockObject* object);

}  // namespace Quorvel_ns
