#include "EditorFactory.h"

#include <Platform/Text/CaseMapping.h>

#include <cstring>

namespace Qxm_ctrls {

namespace {

static_assert(sizeof(Platform::TGUID) == 16, "class ids compare as 16 bytes");

// Both live to the end of the program: editors keep pointers to their entries.
TEditorFactoryMap& FactoryMap()
{
    static TEditorFactoryMap map;
    return map;
}

TEditorGUIDStringMap& AliasMap()
{
    static TEditorGUIDStringMap map;
    return map;
}

}  // namespace

bool TGUIDComp::operator()(const Platform::TGUID* a, const Platform::TGUID* b) const
{
    if (a == nullptr || b == nullptr)
        return false;
    unsigned char first[16];
    unsigned char second[16];
    std::memcpy(first, a, sizeof first);
    std::memcpy(second, b, sizeof second);
    return std::memcmp(first, second, sizeof first) < 0;
}

const TFactoryInfo& DefaultFactoryInfo()
{
    static const TFactoryInfo info{nullptr, nullptr, u"ED_NULL"};
    return info;
}

bool RegisterEditorType(const Platform::TGUID* classID, const TFactoryInfo& info)
{
    // A null key would count as equal to every id and shadow a real entry.
    if (classID == nullptr)
        return false;
    return FactoryMap().emplace(classID, info).second;
}

int RegisterEditorAlias(Platform::UStringView alias, const Platform::TGUID* classID)
{
    return AliasMap().emplace(Platform::UpperCase(alias), classID).second ? 1 : 0;
}

const TFactoryInfo* FindEditorFactoryInfo(const Platform::TGUID* classID)
{
    if (classID == nullptr)
        return &DefaultFactoryInfo();
    const TEditorFactoryMap& map = FactoryMap();
    const auto found = map.find(classID);
    return found == map.end() ? &DefaultFactoryInfo() : &found->second;
}

TQXMEditorBase* CreateEditorByName(Platform::UStringView name,
                                   TQXMEditorGUIFrame* frame,
                                   QWidget* parent,
                                   TQXMEditControllerBase* dataSource,
                                   Platform::UStringView propertyName)
{
    const TEditorGUIDStringMap& aliases = AliasMap();
    const auto alias = aliases.find(Platform::UpperCase(name));
    if (alias == aliases.end())
        return nullptr;
    const TFactoryInfo* info = FindEditorFactoryInfo(alias->second);
    if (info->CreateFunc == nullptr)
        return nullptr;
    // The frame falls back to a read-only editor that names the type; a definition that makes
    // one editor fail must not take the whole frame down.
    try {
        return info->CreateFunc(frame, parent, dataSource, propertyName);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace Qxm_ctrls
