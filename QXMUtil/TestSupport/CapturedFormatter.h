#pragma once

#include <Platform/Diag/DebugOutput.h>
#include <Platform/Text/UString.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

/// Makes the program's command line the test program path followed by the arguments, as the
/// formatter and the option parsers read it.
void SetTestCommandLine(std::initializer_list<Platform::UString> arguments);

/// The process-wide formatter made from a command line for one test, its lines captured from
/// the debugger output. The program path comes first; the arguments follow.
class TCapturedFormatter
{
public:
    explicit TCapturedFormatter(std::initializer_list<Platform::UString> arguments);
    ~TCapturedFormatter();
    TCapturedFormatter(const TCapturedFormatter&) = delete;
    TCapturedFormatter& operator=(const TCapturedFormatter&) = delete;

    void Clear() { FCapture.Clear(); }
    std::vector<Platform::UString> Lines() const { return FCapture.Lines(); }

    /// The whole lines that contain the text.
    std::vector<Platform::UString> LinesWith(Platform::UStringView part) const;

    /// The lines that contain the text, each from the text on (stamp and thread cut away).
    std::vector<std::string> TailsFrom(std::string_view text) const;

private:
    Platform::TDebugOutputCapture FCapture;
};
