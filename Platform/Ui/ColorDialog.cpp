#include "ColorDialog.h"

#include <atomic>

namespace Platform::Ui {

namespace {

std::atomic<IColorDialogPresenter*> InstalledColorDialog{nullptr};

}  // namespace

void SetColorDialogPresenter(IColorDialogPresenter* presenter)
{
    InstalledColorDialog.store(presenter);
}

IColorDialogPresenter* GetColorDialogPresenter()
{
    return InstalledColorDialog.load();
}

bool ExecuteColorDialog(TColor& color, std::uint32_t options)
{
    IColorDialogPresenter* presenter = GetColorDialogPresenter();
    return presenter && presenter->Execute(color, options);
}

}  // namespace Platform::Ui
