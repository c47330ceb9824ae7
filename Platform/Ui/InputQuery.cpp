/*
 * Keeps the installed text prompt in an atomic pointer and forwards queries to it.
 */
#include "InputQuery.h"

#include <atomic>

namespace Platform::Ui {

namespace {

std::atomic<IInputQueryPresenter*> InstalledInputQuery{nullptr};

}  // namespace

void SetInputQueryPresenter(IInputQueryPresenter* presenter)
{
    InstalledInputQuery.store(presenter);
}

IInputQueryPresenter* GetInputQueryPresenter()
{
    return InstalledInputQuery.load();
}

bool ExecuteInputQuery(const UString& caption, const UString& prompt, UString& text)
{
    // Loaded once, so the null test and the call use the same presenter even if another is
    // installed meanwhile.
    IInputQueryPresenter* presenter = GetInputQueryPresenter();
    return presenter && presenter->Execute(caption, prompt, text);
}

}  // namespace Platform::Ui
