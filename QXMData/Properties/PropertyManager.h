#pragma once

namespace Bo_ns {

/// The named, typed properties of one object; class functions read the attributes of an XML
/// property definition through it.
class TQXMPropertyManager;

}  // namespace Bo_ns
