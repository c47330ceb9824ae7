#pragma once

namespace Bo_ns {

class IItemIDConverter;
class TObjectIDFilter;
struct TObjectIDSchema;

/// Makes the item IDs' start-up objects at the first call; later calls count their users.
void InitItemIDs();
/// Destroys them with the last user's call.
void DeinitItemIDs();
/// The number of users; 0 while the objects do not exist.
int ItemIDUsers();

// The start-up objects; null while they do not exist.
/// The byte, word and 32-bit converters that schema declarations use.
const IItemIDConverter* ByteConverter();
const IItemIDConverter* WordConverter();
const IItemIDConverter* UIntConverter();
/// "!!!INVALID ID SCHEMA !!!": number 0, 0 to 0xFF, default and none id 0, "(None)".
const TObjectIDSchema* InvalidIDSchema();
const TObjectIDFilter* NoFilter();
const TObjectIDFilter* FilterNoDefault();

}  // namespace Bo_ns
