#include "BlockMsg.h"

#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOVector.h>

namespace Bo_ns {

const TQXMClassID ClassID_TBlockMsg{
    0xE44B3784, 0x321E, 0x4405, {0x99, 0x0B, 0xC2, 0x9D, 0xA2, 0xD6, 0x5C, 0x20}};

TBlockMsg::TBlockMsg(IBlockObject* parent)
    : IQXMClass(&ClassID_TBlockMsg)
    , TBlockObject(parent, 0, false, 0)
{}

TBlockMsg::~TBlockMsg() = default;

void TBlockMsg::DoIOObject(TBlockFilter*& filter)
{
    // Stored widened to 32 bits; reading keeps the low 16 bits.
    int state = IOState;
    (void)filter->DoIO(u"IOState", state);
    IOState = static_cast<std::int16_t>(state);
    (void)filter->DoIO(u"Text", Text, nullptr);
    (void)filter->DoIO(u"Context", Context, nullptr);
}

Platform::UString TBlockMsg::GetText() const
{
    return Platform::Format(u"%s %d (%s)", Context.GetText(), static_cast<int>(IOState),
                            Text.GetText());
}

Platform::UStringView FilterResultText(TFilterResult code)
{
    switch (ResultCode(code)) {
    case 0:
        return u"Ok";
    case 2:
        return u"End of block reached.";
    case 3:
        return u"End of list reached";
    case 99:
        return u"General warning.";
    case 100:
        return u"Block too short or name of value not found.";
    case 101:
        return u"Block too long, not all data read.";
    case 102:
        return u"Value has not the expected type.";
    case 103:
        return u"Data validation reports at least one incorrect item!";
    case 999:
        return u"General Error.";
    case 1000:
        return u"Software version is lower than needed for this file.";
    case 1001:
        return u"File version is lower than needed for this software.";
    case 1002:
        return u"Element to be read overlaps end of block.";
    case 1005:
        return u"XML section contains no text for the value.";
    case 1006:
        return u"Wrong file ID.";
    case 1007:
        return u"CRC check failed.";
    case 1008:
        return u"File shorter than block size.";
    case 1009:
        return u"Internal hardware database is not compatible with the file";
    case 1010:
        return u"Internal hardware database misses description for project data!";
    case 1011:
        return u"A block object instance is required!";
    case 1012:
        return u"XML section holds a text the value cannot stand for.";
    case 1013:
        return u"List holds more elements than there are numbers for them.";
    default:
        return u"(No error text.)";
    }
}

TBlockMsg* AddBlockMsg(TBlockMsgVector& messages, TFilterResult code, Platform::UStringView context)
{
    auto* message = static_cast<TBlockMsg*>(messages.Insert(END));
    message->IOState = static_cast<std::int16_t>(code);
    message->Text.SetText(FilterResultText(code));
    message->Context.SetText(context);
    return message;
}

TBlockMsg* GetWorstBlockMsg(TBlockMsgVector& messages)
{
    if (messages.Size() == 0)
        return AddBlockMsg(messages, frOk, u"");
    TBlockMsg* worst = nullptr;
    for (std::uint32_t i = 0; i < messages.Size(); ++i) {
        TBlockMsg* message = messages[i];
        // The states are signed: a negative one ranks below Ok, never above a real error.
        if (message && (!worst || message->IOState > worst->IOState))
            worst = message;
    }
    return worst;
}

}  // namespace Bo_ns
