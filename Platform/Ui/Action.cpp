#include <Platform/Ui/Action.h>
#include <Platform/Ui/ImageFactory.h>

#include <algorithm>

namespace Platform::Ui {

TImageList::TImageList(std::int32_t width, std::int32_t height)
    : FWidth(width)
    , FHeight(height)
{}

void TImageList::SetSize(std::int32_t width, std::int32_t height)
{
    // Pictures of the former size would not fit the widgets that show the list.
    if (width != FWidth || height != FHeight)
        FImages.clear();
    FWidth = width;
    FHeight = height;
}

std::int32_t TImageList::Add(std::shared_ptr<IBitmap> image)
{
    FImages.push_back(std::move(image));
    return Count() - 1;
}

std::shared_ptr<IBitmap> TImageList::Get(std::int32_t index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FImages[static_cast<std::size_t>(index)];
}

void TImageList::Clear()
{
    FImages.clear();
}

TAction::~TAction()
{
    Notify(TActionChange::Destroyed);
}

template <class T>
void TAction::Assign(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    Changed();
}

void TAction::Changed()
{
    Notify(TActionChange::State);
}

void TAction::Notify(TActionChange change)
{
    // The walk runs over a copy, so a watcher may remove itself; one that another watcher
    // removed meanwhile (a binding released with its widget) is skipped, not called late.
    const auto watchers = FWatchers;
    for (const auto& [id, watcher] : watchers) {
        const bool present =
            std::any_of(FWatchers.begin(), FWatchers.end(),
                        [id = id](const auto& entry) { return entry.first == id; });
        if (present)
            watcher(*this, change);
    }
}

void TAction::UncheckGroupOthers()
{
    if (!FChecked || FGroupIndex <= 0 || FActionList == nullptr)
        return;
    for (std::int32_t i = 0; i < FActionList->Count(); ++i) {
        TAction* other = FActionList->GetAction(i);
        if (other != this && other->FGroupIndex == FGroupIndex)
            other->SetChecked(false);
    }
}

void TAction::SetName(const UString& name)
{
    Assign(FName, name);
}

void TAction::SetCaption(const UString& caption)
{
    Assign(FCaption, caption);
}

void TAction::SetHint(const UString& hint)
{
    Assign(FHint, hint);
}

void TAction::SetTag(std::int32_t tag)
{
    Assign(FTag, tag);
}

void TAction::SetShortCut(TShortCut shortCut)
{
    Assign(FShortCut, shortCut);
}

void TAction::SetImageIndex(std::int32_t index)
{
    Assign(FImageIndex, index);
}

void TAction::SetCategory(const UString& category)
{
    Assign(FCategory, category);
}

void TAction::SetEnabled(bool enabled)
{
    Assign(FEnabled, enabled);
}

void TAction::SetChecked(bool checked)
{
    if (checked == FChecked)
        return;
    FChecked = checked;
    // A checked member of a group unchecks the others of its list.
    UncheckGroupOthers();
    Changed();
}

void TAction::SetAutoCheck(bool autoCheck)
{
    Assign(FAutoCheck, autoCheck);
}

void TAction::SetGroupIndex(std::int32_t groupIndex)
{
    if (groupIndex == FGroupIndex)
        return;
    FGroupIndex = groupIndex;
    // Joining a group checked leaves it the group's one checked member.
    UncheckGroupOthers();
    Changed();
}

void TAction::SetVisible(bool visible)
{
    Assign(FVisible, visible);
}

bool TAction::Execute()
{
    Update();
    if (!FEnabled || !OnExecute)
        return false;
    // Running a group's checked member again keeps it chosen: the group never ends up empty.
    if (FAutoCheck && !(FChecked && FGroupIndex > 0))
        SetChecked(!FChecked);
    OnExecute(this);
    return true;
}

void TAction::Update()
{
    bool handled = false;
    if (FActionList != nullptr && FActionList->OnUpdate)
        FActionList->OnUpdate(this, handled);
    if (!handled && OnUpdate)
        OnUpdate(this);
}

std::uint32_t TAction::AddWatcher(TWatcher watcher)
{
    const std::uint32_t id = FNextWatcher++;
    FWatchers.emplace_back(id, std::move(watcher));
    return id;
}

void TAction::RemoveWatcher(std::uint32_t id)
{
    std::erase_if(FWatchers, [id](const auto& entry) { return entry.first == id; });
}

TActionList::~TActionList()
{
    // Actions go in reverse order, each telling its bindings while the list still exists.
    while (!FActions.empty())
        FActions.pop_back();
}

TAction* TActionList::Add(std::unique_ptr<TAction> action)
{
    action->FActionList = this;
    FActions.push_back(std::move(action));
    return FActions.back().get();
}

TAction* TActionList::GetAction(std::int32_t index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FActions[static_cast<std::size_t>(index)].get();
}

void TActionList::Update()
{
    for (std::size_t i = 0; i < FActions.size(); ++i)
        FActions[i]->Update();
}

namespace {

IActionBinder*& InstalledBinder()
{
    static IActionBinder* binder = nullptr;
    return binder;
}

}  // namespace

void SetActionBinder(IActionBinder* binder)
{
    InstalledBinder() = binder;
}

IActionBinder* GetActionBinder()
{
    return InstalledBinder();
}

}  // namespace Platform::Ui
