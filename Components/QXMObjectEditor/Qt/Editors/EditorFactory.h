#pragma once

#include <Platform/Base/Guid.h>
#include <Platform/Text/UString.h>

#include <cstddef>
#include <map>
#include <span>

class QWidget;

namespace Qxm_ctrls {

class TQXMEditControllerBase;
class TQXMEditorBase;
class TQXMEditorGUIFrame;
struct TQXMClassDocInfo;

/// Creates an editor of one class on the parent control, bound to the data source's property.
using TCreateEditorFunc = TQXMEditorBase* (*)(TQXMEditorGUIFrame* frame,
                                              QWidget* parent,
                                              TQXMEditControllerBase* dataSource,
                                              Platform::UStringView propertyName);
/// The documentation of the definition attributes an editor class understands.
using TClassDocFunc = const TQXMClassDocInfo* (*)();

/// How the factory makes the editors of one class.
struct TFactoryInfo
{
    TCreateEditorFunc CreateFunc = nullptr;
    TClassDocFunc DocFunc = nullptr;
    Platform::UString TypeName;
};

/// Orders class ids by their 16 bytes as they lie in memory. A null id is ordered neither
/// before nor after anything, so the registry keeps null ids out of its maps.
struct TGUIDComp
{
    bool operator()(const Platform::TGUID* a, const Platform::TGUID* b) const;
};

/// Entries by class id; the keys point to class ids of static storage.
using TEditorFactoryMap = std::map<const Platform::TGUID*, TFactoryInfo, TGUIDComp>;
/// Class ids by upper-cased alias.
using TEditorGUIDStringMap = std::map<Platform::UString, const Platform::TGUID*>;

/// The entry of every editor whose class is not registered: type "ED_NULL", no functions.
const TFactoryInfo& DefaultFactoryInfo();

/// Enters the class; false when its id is known already (the first entry stays) or null.
bool RegisterEditorType(const Platform::TGUID* classID, const TFactoryInfo& info);
/// Enters the upper-cased alias for the class id; 0 when the alias is known already (the first
/// stays), else 1.
int RegisterEditorAlias(Platform::UStringView alias, const Platform::TGUID* classID);
/// The class's entry, or the default entry for an id that is not registered.
const TFactoryInfo* FindEditorFactoryInfo(const Platform::TGUID* classID);
/// A new editor of the class the alias names, in any case; null for a name that is no alias,
/// an alias whose class is not registered, or a create function that fails. Type names are no
/// aliases.
TQXMEditorBase* CreateEditorByName(Platform::UStringView name,
                                   TQXMEditorGUIFrame* frame,
                                   QWidget* parent,
                                   TQXMEditControllerBase* dataSource,
                                   Platform::UStringView propertyName);

/// One of the generic editors: its names, its class id and its class's two functions, null
/// while the class is not built, which keeps it out of the registry.
struct TGenericEditorRow
{
    const char16_t* TypeName;
    const char16_t* Alias;
    Platform::TGUID ClassID;
    TCreateEditorFunc CreateFunc;
    TClassDocFunc DocFunc;
};

/// The generic editors in registration order.
std::span<const TGenericEditorRow> GenericEditorRows();
/// Registers each generic editor that has a create function, its type and then its alias;
/// answers the number of types registered.
std::size_t RegisterGenericEditors();

}  // namespace Qxm_ctrls
