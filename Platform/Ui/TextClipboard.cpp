/*
 * Routes clipboard text to an installed hook, or else to a mutex-guarded string in the process.
 * Text kept there stays unchanged while a hook is installed and is readable again once the hook is
 * removed.
 */
#include "TextClipboard.h"

#include <atomic>
#include <mutex>

namespace Platform::Ui {

namespace {

std::atomic<ITextClipboardHook*> InstalledClipboardHook{nullptr};

struct TKeptClipboardText
{
    std::mutex Lock;
    UString Text;
};

TKeptClipboardText& KeptClipboardText()
{
    static TKeptClipboardText kept;
    return kept;
}

}  // namespace

void SetTextClipboardHook(ITextClipboardHook* hook)
{
    InstalledClipboardHook.store(hook);
}

void SetClipboardText(UStringView text)
{
    // Loaded once, so the null test and the call use the same pointer.
    if (ITextClipboardHook* hook = InstalledClipboardHook.load()) {
        hook->SetText(text);
        return;
    }
    TKeptClipboardText& kept = KeptClipboardText();
    const std::lock_guard guard(kept.Lock);
    kept.Text.assign(text);
}

UString GetClipboardText()
{
    if (ITextClipboardHook* hook = InstalledClipboardHook.load())
        return hook->GetText();
    TKeptClipboardText& kept = KeptClipboardText();
    const std::lock_guard guard(kept.Lock);
    return kept.Text;
}

}  // namespace Platform::Ui
