#pragma once

#include "UPPaintCmd.h"

#include <cstdint>

namespace Qvd_ns {

// Flags of a data node.
constexpr std::uint32_t upnLinked = 0x1;
constexpr std::uint32_t upnCurrentDrawing = 0x2;
constexpr std::uint32_t upnHostSelected = 0x4;

/// What the painter hands its host for a selectable command: a copy of the command, the
/// stored command it mirrors while linked and the host's own data. The host attaches and
/// frees Data; the node never owns it, so copies share it.
class TQxmUPDataNode
{
public:
    /// A linked command adds upnLinked to the flags.
    TQxmUPDataNode(std::int32_t index,
                   std::uint32_t flags,
                   const TPaintCmd& cmd,
                   TPaintCmd* linkedCmd = nullptr)
        : Cmd(cmd)
        , LinkedCmd(linkedCmd)
        , Index(index)
        , Flags(linkedCmd != nullptr ? flags | upnLinked : flags)
    {}
    TQxmUPDataNode(const TQxmUPDataNode& other) = default;
    TQxmUPDataNode& operator=(const TQxmUPDataNode& other) = default;

    bool IsLinked() const { return (Flags & upnLinked) != 0; }

    /// A copy without pen, brush or image.
    TPaintCmd Cmd;
    /// Not owned; valid only while upnLinked is set.
    TPaintCmd* LinkedCmd = nullptr;
    /// The host's; null until the host sets it.
    void* Data = nullptr;
    /// The node's position in the painter's queue.
    std::int32_t Index = 0;
    std::uint32_t Flags = 0;
};

}  // namespace Qvd_ns
