#pragma once

namespace Bo_ns {
class ttyp;
}

namespace Qvd_ns {

/// Builds the property types that the property tables of several project classes share;
/// later calls do nothing until DeinitQVSharedTypes.
void InitQVSharedTypes();
/// Destroys them; nothing when they are not built.
void DeinitQVSharedTypes();

// The shared types; null while they are not built.
/// The label of a project object: 16 characters the devices can show, options 0x24.
const Bo_ns::ttyp* GetObjectLabelType();
/// The label of a project object, or while the shared types are not built (a class used
/// alone) a plain string of the label's length.
const Bo_ns::ttyp& GetObjectLabelTypeOrPlain();
/// A short text: 16 characters the devices can show, no options.
const Bo_ns::ttyp* GetShortTextType();
/// A device name: "Device" by default, 16 host-name characters, options 0x2c.
const Bo_ns::ttyp* GetDeviceNameType();
/// A password.
const Bo_ns::ttyp* GetPasswordType();

}  // namespace Qvd_ns
