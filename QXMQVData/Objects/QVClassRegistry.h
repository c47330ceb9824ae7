#pragma once

#include <QXMData/Class/QxmClassBroker.h>

#include <cstdint>
#include <functional>
#include <span>

namespace Bo_ns {
class IQXMClass;
}

namespace Qvd_ns {

class TAudioID;
class TLogicID;
class TPotID;

/// How a class's factory builds its object.
enum class TQVFactoryForm
{
    /// Under the parent with id 0 (the project root with id 2); the class id is stamped after.
    Parent,
    /// From the parent and the class info the reader asks for, which it keeps.
    ClassInfo
};

/// One class of the project model as the broker learns it.
struct TQVClassRow
{
    const Bo_ns::TQXMClassID* ClassID;
    const char* Name;
    TQVFactoryForm Form;
    Bo_ns::TQXMCreateFunction Create;
    /// The type-definition callback; null where the class has none yet.
    Bo_ns::TQXMClassFunction ClassFunction = nullptr;
};

/// The 123 classes in their registration order.
std::span<const TQVClassRow> QVClassTable();

/// Starts the id schemes and the value types, registers the classes of the table and makes
/// the program-wide default ids and the TFT texts. Later calls return at once until
/// UnregisterQVTypes. A registration the broker refuses is undone before its exception leaves.
void RegisterQVTypes();
/// Frees the TFT texts, destroys the default ids, empties the DSP function table and the
/// taggable-class set, unregisters every class of the table and empties the lists the filters
/// loaded; nothing unless registered. The value types stay with the class broker until it is
/// deleted, and the schemes and filters they point at with them.
void UnregisterQVTypes();
bool IsQVTypesRegistered();

/// The program-wide empty logic id of the flag word (1, 3, 7 or 9); the one of flag word 1
/// is what callers copy when they need an empty logic id. Null for other flag words and
/// while the classes are not registered.
TLogicID* GetDefaultLogicID(std::uint32_t flags);
/// The empty audio id (flag word 2); null while the classes are not registered.
TAudioID* GetDefaultAudioID();
/// The empty pot id; null while the classes are not registered.
TPotID* GetDefaultPotID();

/// Told of each default id just before it is destroyed; an empty function removes it.
void SetDefaultIDsDestroyHook(std::function<void(const Bo_ns::IQXMClass&)> hook);

}  // namespace Qvd_ns
