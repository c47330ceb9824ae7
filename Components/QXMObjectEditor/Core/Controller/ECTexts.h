#pragma once

namespace Qxm_ctrls {

// Texts of the controllers, as users and trace readers see them.
constexpr char16_t ECTextSelectElement[] = u"Please select an element.";
constexpr char16_t ECTextNoPropertySupport[] = u"%s has no property support!";
constexpr char16_t ECTextNoSuchProperty[] = u"%s does not provide property(%s)!";
constexpr char16_t ECTextNoElement[] = u"<NO Element>";
constexpr char16_t ECTextContextReference[] = u"EC Context Reference";
/// The owner part of the trace name of a controller without container.
constexpr char16_t ECTextNoOwner[] = u"<NO ECC-Owner>";
/// The element text of a controller that shows none of its own.
constexpr char16_t ECTextNotImplemented[] = u"(not implemented)";
/// The source file the controller's exception scopes name.
constexpr char ECExceptionSource[] = "Components\\Controls\\QXMObjectEditor\\EditController";

}  // namespace Qxm_ctrls
