#pragma once

// What the messages view asks of the rows it lists: the result info a row holds and the
// run-time properties the view adds to results.

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
class IQXMEditObject;
class IQXMResultInfo;
class TBOBaseVector;
class TListObject;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns::MessageResults {

/// The archive flag: 1 = ticked for "Move to Archive".
constexpr char16_t ArchiveFlag[] = u"MSGS_MV2ACRHIV";
/// The two numbers of a fitting message.
constexpr char16_t FitResultValue[] = u"MSGS_HWFIT_RESULT_VALUE";
constexpr char16_t FitResultCode[] = u"MSGS_HWFIT_RESULT_CODE";

/// The result info behind an element; null for any other element.
Bo_ns::IQXMResultInfo* ResultOf(Bo_ns::IQXMEditObject* object);
/// The result info an entry holds; null when it holds none or a block object that is gone.
Bo_ns::IQXMResultInfo* ResultOfEntry(const Bo_ns::TListObject& entry);
/// Adds the property (one of the three names) from its description kept for the program's
/// life, unless the result has it.
void EnsureProperty(Bo_ns::IQXMResultInfo& result, const char16_t* name);
bool HasArchiveFlag(Bo_ns::IQXMResultInfo& result);
/// Whether the result carries the flag and it is not 0.
bool IsTicked(Bo_ns::IQXMResultInfo& result);
std::uint32_t ReadNumber(Bo_ns::IQXMResultInfo& result, const char16_t* name);
/// The object the result speaks of, its reference resolved when it was not; null without.
Bo_ns::IBlockObject* ReferencedObject(Bo_ns::IQXMResultInfo& result);
/// The project's result list; null without one.
Bo_ns::TBOBaseVector* ResultListOf(Qvd_ns::IQVProject* project);

}  // namespace Qvlogic_ns::MessageResults
