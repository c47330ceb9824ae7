#pragma once

#include <Platform/Text/UString.h>
#include <Quorvel/Frames/SubFrameList.h>

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>

class QTabBar;
class QWidget;

namespace Quorvel_ns {

class TBaseFrame;

/// Lays the tabs of a frame's sub-frames above the area they show in, edge to edge, filling
/// the host; with a panel, the panel fills the frame and hosts them.
void LayOutSubFrameTabs(QWidget& host, QTabBar& tabs, QWidget& pages);
void LayOutSubFrameTabs(QWidget& frame, QWidget& panel, QTabBar& tabs, QWidget& pages);

/// Shows one of several sub-frames of a frame under a row of tabs, one tab per frame class;
/// only the sub-frame of the selected tab exists, and it is made anew each time its tab is
/// chosen. Held by value in the owning frame, which constructs it in its constructor, lists
/// the tabs in FillSubFrameList, answers it from GetSubFrameManager and destroys it in its
/// destructor. Main thread only.
class TSubFrameManager
{
public:
    /// The tab bar and the host (where sub-frames are placed) must be given; no sub-frame is
    /// made yet.
    TSubFrameManager(TBaseFrame* owner, Platform::UStringView name, QTabBar* tabs, QWidget* host);
    ~TSubFrameManager();
    TSubFrameManager(const TSubFrameManager&) = delete;
    TSubFrameManager& operator=(const TSubFrameManager&) = delete;

    /// Shows the sub-frame of the tab (0 past the last one); the sub-frame already shown is
    /// only attached and enabled again.
    void SwitchFrame(int index);
    void ShowActiveFrame() { SwitchFrame(FActiveIndex); }
    /// Shows the active tab's sub-frame, then enables it once more.
    void EnableActiveFrame();
    void DisableActiveFrame();
    /// Gives the sub-frame up; the active index stays.
    void HideActiveFrame();
    TBaseFrame* GetActiveFrame() const;
    int GetActiveIndex() const { return FActiveIndex; }
    /// The tab bar's change.
    void TabControlChange();
    /// Gives the sub-frame up and asks the owner for its tabs again; the first one becomes
    /// the active tab, its sub-frame is made when the owner shows one next.
    void ReloadSubFrames();

    const Platform::UString& GetName() const { return FName; }
    const TSubFrameList& GetSubFrames() const { return FSubFrames; }
    /// The process-wide number the next sub-frame gets.
    static std::int32_t NextSubFrameNumber();

private:
    void CreateSubFrame(int index);
    /// The owner's list and one tab per entry.
    void FillTabs();
    static std::int32_t& SubFrameCounter();

    Platform::UString FName;
    TSubFrameList FSubFrames;
    TBaseFrame* FOwner;
    QPointer<QTabBar> FTabControl;
    QPointer<QWidget> FHostControl;
    QPointer<TBaseFrame> FActiveFrame;
    int FActiveIndex = 0;
    /// Hides the sub-frame before the tab bar moves its selection.
    std::unique_ptr<QObject> FChangingFilter;
};

}  // namespace Quorvel_ns
