#pragma once

namespace Qxminfo_ns {

/// Traces the scope as one call on the calling thread's stack: entry and leave lines with
/// the elapsed milliseconds (category 0x200, from level 5), and every other line of the
/// thread indented by its traced depth. With category 0x200 off it costs one bit test.
/// The name must live for the whole run: it is kept, not copied.
class TQXMFI
{
public:
    explicit TQXMFI(const char16_t* name);
    ~TQXMFI();
    TQXMFI(const TQXMFI&) = delete;
    TQXMFI& operator=(const TQXMFI&) = delete;
};

}  // namespace Qxminfo_ns
