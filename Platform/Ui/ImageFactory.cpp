/*
 * Keeps the installed image factory in one process-wide atomic pointer; replacing it does not
 * delete the former one.
 */
#include "ImageFactory.h"

#include <atomic>

namespace Platform::Ui {

namespace {

std::atomic<IImageFactory*> InstalledImageFactory{nullptr};

}  // namespace

void SetImageFactory(IImageFactory* factory)
{
    InstalledImageFactory.store(factory);
}

IImageFactory* GetImageFactory()
{
    return InstalledImageFactory.load();
}

}  // namespace Platform::Ui
