/*
 * Keeps a locked map from message id to text and, apart from it, shows a message and returns the
 * answer. Showing uses neither the map nor the lock, so a caller finds the text first and passes
 * it in.
 */
#include "MessageTable.h"

#include <Platform/Loop/EventLoop.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMUtil/Log/InfoCS.h>
#include <QXMUtil/Messages/AutoAnswerPresenter.h>

namespace Qxminfo_ns {

using Platform::UString;
using Platform::UStringView;

std::vector<TQXMMessageTable::TDuplicate> TQXMMessageTable::Register(const TQXMMessageEntry* table,
                                                                     int count)
{
    std::vector<TDuplicate> duplicates;
    const TQXMInfoCS lock(FLock, "MessagesCS");
    for (int i = 0; i < count; ++i) {
        const TQXMMessageEntry& entry = table[i];
        const char16_t* text = entry.Text ? entry.Text : u"";
        const auto found = FTexts.find(entry.Id);
        // Compares the characters, not the pointers, so the same text registered from another
        // address is no duplicate. The old text has to be recorded before the assignment below
        // replaces it.
        if (found != FTexts.end() && UStringView(found->second) != UStringView(text))
            duplicates.push_back({entry.Id, found->second, text});
        FTexts[entry.Id] = text;
    }
    return duplicates;
}

const char16_t* TQXMMessageTable::Find(std::uint32_t id) const
{
    const TQXMInfoCS lock(FLock, "MessagesCS");
    const auto found = FTexts.find(id);
    return found == FTexts.end() ? nullptr : found->second;
}

void TQXMMessageTable::Clear()
{
    const TQXMInfoCS lock(FLock, "MessagesCS");
    FTexts.clear();
}

std::optional<std::int32_t>
TQXMMessageTable::Present(std::uint32_t id, UStringView text, UStringView letters)
{
    Platform::Ui::TMsgRequest request{static_cast<std::int32_t>(id >> 29), UString(text), id,
                                      UString(letters)};
    std::int32_t result = 0;
    try {
        TAutoAnswerPresenter automatic;
        Platform::Ui::IMessagePresenter* presenter = Platform::Ui::GetMessagePresenter();
        if (!presenter)
            presenter = &automatic;
        // The lambda works on locals by reference, so it must have finished before this function
        // returns. An exception becomes nullopt, which keeps a failure apart from the answer 0.
        Platform::MainThread::Synchronize([&] { result = presenter->Execute(request); });
    } catch (...) {
        return std::nullopt;
    }
    return result;
}

}  // namespace Qxminfo_ns
