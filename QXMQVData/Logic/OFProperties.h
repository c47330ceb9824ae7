#pragma once

// What the entries of output functions and super output functions share: their id-valued
// properties, registered in the project's id value sets, and the test of old data without
// a "Values" block.

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class TBlockFilter;
}

namespace Qvd_ns {

class TAudioID;
class TQVObject;

/// Adds a logic id property; the entry with child id 0 shows it as "Default".
void AddEntryLogicID(TQVObject& object, const char16_t* name, const char16_t* valueName);
/// Adds an audio id property without a preferred sub-channel.
void AddEntryAudioID(TQVObject& object, const char16_t* name, const char16_t* valueName);
/// Adds a pot id property.
void AddEntryPotID(TQVObject& object, const char16_t* name, const char16_t* valueName);
/// Adds a signed 8-bit level of its own, held by the property list.
void AddEntryLevel(TQVObject& object, const char16_t* name);
/// Adds a signed 8-bit level over the member.
void AddEntryLevel(TQVObject& object, const char16_t* name, std::int8_t& member);

/// Whether the filter writes, or reads data of at least the version. A stream without a
/// header (copies, undo records) holds current data.
bool HasValuesBlock(Bo_ns::TBlockFilter& filter, std::uint32_t version);

/// The id values of the names take the other object's values, each of its own kind. Logic
/// and pot ids are copied as they are: the own entry may refuse a logic source, and the
/// other entry's pot passed the same type's check.
void CopyEntryIDs(TQVObject& object,
                  TQVObject& other,
                  const char16_t* const* names,
                  std::uint32_t count);

/// The first steps of building the right-hand function of a stereo pair from the left one:
/// "TakeRFromL" in the undo record, then the left label with a last capital "L" made "R".
void TakeRightLabel(TQVObject& object, const TQVObject& left);
/// A stereo source on its first sub-channel moves to the second one.
void MoveToRightSubChannel(TAudioID* source);

}  // namespace Qvd_ns
