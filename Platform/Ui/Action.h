#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform::Ui {

class IBitmap;
class TActionList;

/// A key with its modifiers as menus show it: the virtual key in the low byte, the modifiers
/// as the bits below; 0 for none.
using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

/// Pictures of one size that actions and buttons name by their position.
class TImageList
{
public:
    TImageList(std::int32_t width = 16, std::int32_t height = 16);

    std::int32_t GetWidth() const { return FWidth; }
    std::int32_t GetHeight() const { return FHeight; }
    void SetSize(std::int32_t width, std::int32_t height);
    std::int32_t Count() const { return static_cast<std::int32_t>(FImages.size()); }
    /// Appends the picture (a null one keeps its place empty); answers its index.
    std::int32_t Add(std::shared_ptr<IBitmap> image);
    /// Null outside the list.
    std::shared_ptr<IBitmap> Get(std::int32_t index) const;
    void Clear();

private:
    std::int32_t FWidth;
    std::int32_t FHeight;
    std::vector<std::shared_ptr<IBitmap>> FImages;
};

/// What a watcher of an action hears.
enum class TActionChange
{
    State,      // a property changed
    Destroyed,  // the action is going; its watchers must let it go
};

/// A command a user runs from a menu, a button or a key, as the core sees it. The toolkit's
/// layer binds it to its widgets and watches it, so what the action says the widgets show. The
/// tag names what it runs (an edit controller puts the element-action id there).
class TAction
{
public:
    using TWatcher = std::function<void(TAction& action, TActionChange change)>;

    TAction() = default;
    TAction(const TAction&) = delete;
    TAction& operator=(const TAction&) = delete;
    virtual ~TAction();

    const UString& GetName() const { return FName; }
    void SetName(const UString& name);
    const UString& GetCaption() const { return FCaption; }
    void SetCaption(const UString& caption);
    const UString& GetHint() const { return FHint; }
    void SetHint(const UString& hint);
    std::int32_t GetTag() const { return FTag; }
    void SetTag(std::int32_t tag);
    TShortCut GetShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut shortCut);
    /// The picture in the action list's images; -1 for none.
    std::int32_t GetImageIndex() const { return FImageIndex; }
    void SetImageIndex(std::int32_t index);
    const UString& GetCategory() const { return FCategory; }
    void SetCategory(const UString& category);
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool checked);
    /// Running the action toggles its check mark; a checked member of a group stays checked.
    bool GetAutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool autoCheck);
    /// Checked actions of one group above 0 exclude each other, also when one joins a group.
    std::int32_t GetGroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(std::int32_t groupIndex);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool visible);

    TActionList* GetActionList() const { return FActionList; }

    std::function<void(TAction* sender)> OnExecute;
    std::function<void(TAction* sender)> OnUpdate;

    /// Brings the state up to date first; a disabled action or one without handler does not
    /// run. Answers whether it ran.
    bool Execute();
    /// The list's update handler, then the action's own unless the list's handled it.
    void Update();

    /// The toolkit's bindings; the id given back removes the watcher again.
    std::uint32_t AddWatcher(TWatcher watcher);
    void RemoveWatcher(std::uint32_t id);

private:
    friend class TActionList;

    template <class T>
    void Assign(T& field, const T& value);
    void Changed();
    void Notify(TActionChange change);
    void UncheckGroupOthers();

    UString FName;
    UString FCaption;
    UString FHint;
    std::int32_t FTag = 0;
    TShortCut FShortCut = 0;
    std::int32_t FImageIndex = -1;
    UString FCategory;
    bool FEnabled = true;
    bool FChecked = false;
    bool FAutoCheck = false;
    std::int32_t FGroupIndex = 0;
    bool FVisible = true;
    TActionList* FActionList = nullptr;
    std::vector<std::pair<std::uint32_t, TWatcher>> FWatchers;
    std::uint32_t FNextWatcher = 1;
};

/// The actions of one owner in the order they were added; it owns them. Its images are the
/// pictures the actions' image indices name (not owned).
class TActionList
{
public:
    TActionList() = default;
    TActionList(const TActionList&) = delete;
    TActionList& operator=(const TActionList&) = delete;
    ~TActionList();

    TAction* Add(std::unique_ptr<TAction> action);
    std::int32_t Count() const { return static_cast<std::int32_t>(FActions.size()); }
    /// Null outside the list.
    TAction* GetAction(std::int32_t index) const;

    TImageList* GetImages() const { return FImages; }
    void SetImages(TImageList* images) { FImages = images; }

    /// Asked for each action when its state is brought up to date; a handler that set handled
    /// keeps the action's own OnUpdate from running.
    std::function<void(TAction* action, bool& handled)> OnUpdate;
    /// Brings every action up to date, in order.
    void Update();

private:
    std::vector<std::unique_ptr<TAction>> FActions;
    TImageList* FImages = nullptr;
};

/// The picture a button shows, as the toolkit knows it: the list it is from and its index
/// there; none when the list is null or the index negative.
struct TControlImage
{
    TImageList* Images = nullptr;
    std::int32_t Index = -1;
};

/// The state of a menu item before an action is bound to it.
struct TMenuItemState
{
    std::int32_t GroupIndex = 0;
    bool AutoCheck = false;
    bool Checked = false;
};

/// Binds actions to the toolkit's widgets, installed by the toolkit's layer. A bound widget
/// shows the action's state from then on and runs the action when clicked. Each operation
/// answers false for a control it cannot bind (none, or of another kind).
class IActionBinder
{
public:
    virtual ~IActionBinder() = default;

    /// A push button, or a tool button on a tool bar; image receives the picture it showed
    /// before (a push button's own, a tool button's from its tool bar's list).
    virtual bool BindControl(TAction& action, TControlHandle control, TControlImage& image) = 0;
    /// A flat speed button; hasGlyph receives whether it shows a picture of its own.
    virtual bool BindSpeedButton(TAction& action, TControlHandle control, bool& hasGlyph) = 0;
    /// A menu item; state receives what the item said before it was bound.
    virtual bool BindMenuItem(TAction& action, TControlHandle item, TMenuItemState& state) = 0;
    /// Clears the caption a widget shows for its action (speed buttons with a picture).
    virtual void ClearCaption(TControlHandle control) = 0;
};

/// Installs the binder (null: none, so nothing binds); the caller keeps it alive.
void SetActionBinder(IActionBinder* binder);
IActionBinder* GetActionBinder();

}  // namespace Platform::Ui
