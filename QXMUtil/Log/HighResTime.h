#pragma once

#include <cstdint>

namespace Qxmutil_ns {

/// Holds the system timer at its finest period while the program runs. The program main
/// calls Init first and Done last; calls nest, and only the outermost pair begins and ends
/// the period. Main thread only.
class THighResTime
{
public:
    static void Init();
    static void Done();
    /// The period begun, in milliseconds; 0 outside Init/Done.
    static std::uint32_t Period();
};

}  // namespace Qxmutil_ns
