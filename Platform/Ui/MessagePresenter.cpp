/*
 * Keeps the installed message presenter in one process-wide atomic pointer, which does not own it.
 */
#include "MessagePresenter.h"

#include <atomic>

namespace Platform::Ui {

namespace {

std::atomic<IMessagePresenter*> Installed{nullptr};

}  // namespace

void SetMessagePresenter(IMessagePresenter* presenter)
{
    Installed.store(presenter);
}

IMessagePresenter* GetMessagePresenter()
{
    return Installed.load();
}

}  // namespace Platform::Ui
