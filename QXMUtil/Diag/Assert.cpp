/*
 * Turns a failed check into a readable text, records it and then reacts as the kind demands. The
 * text goes to the debugger output and the application-info report before the kind is looked at,
 * so it is on record even when a caller swallows the exception that may follow. Depending on kind,
 * thread and debugger, the call breaks, throws, shows a message or simply returns.
 */
#include "Assert.h"

#include <Platform/Base/Exception.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMUtil/Diag/DbgHelp.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qxmutil_ns {

using Platform::UString;

namespace {

constexpr std::uint32_t AssertionMessageId = 0x20000000;

// A null pointer gives an empty text, so callers may leave out the file, function or condition.
UString Widened(const char* text)
{
    return text ? Platform::Utf8ToUString(text) : UString();
}

UString AssertionText(const char* sourceFile,
                      const char* functionName,
                      std::int32_t line,
                      const char* conditionText,
                      Platform::UStringView message)
{
    UString text = u"\n\nAssertion failed:\n";
    if (!message.empty())
        text += Platform::Format(u"\nMessage: %s\n\n", message);
    text += Platform::Format(u"File: %s\n", Widened(sourceFile));
    text += Platform::Format(u"Function: %s\n", Widened(functionName));
    text += Platform::Format(u"Line: %d\n", line);
    text += Platform::Format(u"Condition: %s\n\n", Widened(conditionText));
    return text;
}

void ShowAssertion(const UString& text)
{
    if (Qxminfo_ns::InfoFormatterReady.load()) {
        Qxminfo_ns::InfoFormatter->ShowMessageText(AssertionMessageId, text, u"O");
        // With neither the trace log nor a presenter nothing is shown; the text is then found only
        // where AssertionFailed recorded it.
        return;
    }
    // Without the trace log the plain presenter shows it, when there is one.
    if (Platform::Ui::IMessagePresenter* presenter = Platform::Ui::GetMessagePresenter())
        presenter->Execute(Platform::Ui::TMsgRequest{1, text, AssertionMessageId, u"O"});
}

}  // namespace

void AssertionFailed(const char* sourceFile,
                     const char* functionName,
                     std::int32_t line,
                     const char* conditionText,
                     Platform::UStringView message,
                     std::uint8_t kind)
{
    UString text = AssertionText(sourceFile, functionName, line, conditionText, message);
    Platform::OutputDebugString(text);
    Qxminfo_ns::TQXMInfoFormatter::WriteApplicationInfo(text);
    if (kind == AssertBreakOrRaise) {
        if (Platform::IsDebuggerPresent()) {
            Platform::DebugBreak();
            // When the debugger resumes, the caller carries on behind the failed check; without a
            // debugger it gets the exception instead.
            return;
        }
        throw Platform::Exception(text);
    }
    if (kind != AssertShowWithStack)
        return;
    // The stack is added after the recording, so it appears in the shown message or the exception
    // but not in the report file.
    UString stack;
    QXMDebug_GetStackDump(stack, 0, true);
    text += Platform::Format(u"Stack: \n\n%s\n", stack);
    if (!Platform::IsMainThread())
        throw Platform::Exception(text);
    ShowAssertion(text);
}

}  // namespace Qxmutil_ns
