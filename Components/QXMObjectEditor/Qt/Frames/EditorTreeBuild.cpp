// The editor trees of the frames, built from the GUI definitions of the hardware database: one
// class's frame for an XML frame, the definitions every class has in common for the generic one.

#include "EditorGUIFrame.h"
#include "EditorGUIFrameXML.h"

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorGroup.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMData/Properties/XMLDefinitionProviderIntf.h>

#include <algorithm>
#include <set>
#include <vector>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t TreeBuildRootLabel[] = u"Property Root Group";

/// The definition an entry of a frame's listing holds; null for one without property set.
Bo_ns::IQXMPropertyManager* TreeBuildDefinitionOf(const Bo_ns::TListObject& entry)
{
    return dynamic_cast<Bo_ns::IQXMPropertyManager*>(entry.GetObject<Bo_ns::IQXMClass>());
}

UString TreeBuildText(Bo_ns::IQXMPropertyManager& definition, UStringView name)
{
    return definition.GetPropertyText(name, nullptr, u"");
}

std::uint32_t TreeBuildNumber(Bo_ns::IQXMPropertyManager& definition, UStringView name)
{
    return definition.GetPropValue<unsigned int>(name, false);
}

/// "GroupBox" and "Panel" in any case make groups; every other control names an editor.
bool TreeBuildIsGroup(UStringView control)
{
    const UString upper = Platform::UpperCase(control);
    return upper == u"GROUPBOX" || upper == u"PANEL";
}

Bo_ns::IQXMXMLDefinitionProvider* TreeBuildDefinitions(TQXMEditorGUIFrame& frame)
{
    TQXMEditorContainer* container = frame.GetContainer();
    IQXMEditorContainerProvider* provider = container ? container->GetProvider() : nullptr;
    return provider ? provider->GetXMLDefinitionProvider() : nullptr;
}

}  // namespace

TQXMEdit_EDGroup* TQXMEditorGUIFrame::CreateGroupEditor(TQXMEditorGUIFrame* frame,
                                                        TQXMEditorBase* parent,
                                                        TQXMEDGroupKind kind,
                                                        Bo_ns::IQXMPropertyManager* definition,
                                                        std::int32_t tag,
                                                        QWidget* host,
                                                        UStringView label)
{
    auto* group = new TQXMEdit_EDGroup(frame, host, frame ? frame->GetDataSource() : nullptr, kind);
    if (parent)
        parent->AddChild(group);
    group->SetTag(tag);
    group->SetLabelText(label);
    group->SetDefinition(definition);
    return group;
}

TQXMEditorBase* TQXMEditorGUIFrame::CreateEditorForDefinition(TQXMEditorGUIFrame* frame,
                                                              std::uint32_t edHash,
                                                              QWidget* host,
                                                              bool reuse)
{
    if (!frame)
        return nullptr;
    const auto info =
        std::find_if(frame->FEditorInfos.begin(), frame->FEditorInfos.end(),
                     [edHash](const TEdISInfo& entry) { return entry.EDHash == edHash; });
    if (info == frame->FEditorInfos.end())
        return nullptr;
    std::deque<std::unique_ptr<TQXMEditorBase>>* pool = nullptr;
    if (reuse) {
        pool = &frame->FEditorPools[edHash];
        for (const std::unique_ptr<TQXMEditorBase>& pooled : *pool) {
            if (!pooled->IsActive())
                return pooled.get();
        }
    }
    UString label;
    UString control;
    UString property;
    if (info->Definition) {
        label = TreeBuildText(*info->Definition, u"Label");
        control = TreeBuildText(*info->Definition, u"Control");
        property = TreeBuildText(*info->Definition, u"Property");
    }
    QWidget* parent = host ? host : frame->GetHost();
    TQXMEditorBase* editor =
        CreateEditorByName(control, frame, parent, frame->GetDataSource(), property);
    if (!editor) {
        // A definition names an editor this program does not have: show what is missing.
        editor = CreateEditorByName(u"StringRO", frame, parent, nullptr, property);
        label = Platform::Format(u"EditorType-\"%s\" NOT found  for Type-\"%s\" property-\"%s\"",
                                 control, info->SourceClass, property);
    }
    if (!editor)
        return nullptr;
    editor->SetLabelText(label);
    editor->SetExternallyOwned(reuse);
    if (pool)
        pool->emplace_back(editor);
    return editor;
}

void TQXMEditorGUIFrame::BuildClassEditors(TQXMEditorGUIFrame* frame,
                                           TQXMEditorBase* parent,
                                           UStringView className,
                                           UStringView frameName,
                                           TEditorGroupMap& groups,
                                           TEditorHashMap* intersection,
                                           TEditorCreatedMap* created)
{
    Bo_ns::IQXMXMLDefinitionProvider* definitions = frame ? TreeBuildDefinitions(*frame) : nullptr;
    if (!definitions || !parent)
        return;
    Bo_ns::TObjectsList list(u"_ED_GuiDefs", nullptr);
    (void)definitions->ListXMLClassFrameControls(className, frameName, list);
    if (list.Empty())
        return;
    TEditorGroupMap local;
    TEditorHashMap::iterator current =
        intersection ? intersection->end() : TEditorHashMap::iterator();
    for (const Bo_ns::TListObject& entry : list) {
        Bo_ns::IQXMPropertyManager* definition = TreeBuildDefinitionOf(entry);
        if (!definition)
            continue;
        const UString control = TreeBuildText(*definition, u"Control");
        const UString label = TreeBuildText(*definition, u"Label");
        const auto parentID = static_cast<std::int32_t>(TreeBuildNumber(*definition, u"Parent"));
        const bool isGroup = TreeBuildIsGroup(control);

        TQXMEditorBase* parentEditor = parent;
        if (const auto known = local.find(parentID);
            known != local.end() && known->second < frame->FGroups.size())
            parentEditor = frame->FGroups[known->second];

        const std::uint32_t edHash = TreeBuildNumber(*definition, u"EDHash");
        const std::uint32_t childID = TreeBuildNumber(*definition, u"ChildID");
        Bo_ns::IQXMPropertyManager* parentDefinition = parentEditor->GetDefinition();
        const std::uint32_t parentHash =
            parentDefinition ? TreeBuildNumber(*parentDefinition, u"EDHash") : 0u;
        const std::uint32_t placement =
            Platform::Crc32Utf16Le(Platform::Format(u"%u_%u_%u", edHash, parentHash, childID));
        QWidget* host = parentEditor->GetChildHost();
        const std::int32_t tag = parentEditor->GetTag();

        bool create = true;
        if (intersection && !isGroup) {
            current = intersection->find(edHash);
            create = current != intersection->end();
        }
        if (create && created)
            create = created->find(placement) == created->end();

        if (isGroup) {
            if (create) {
                const TQXMEDGroupKind kind = Platform::UpperCase(control) == u"GROUPBOX"
                                                 ? TQXMEDGroupKind::gkGroupBox
                                                 : TQXMEDGroupKind::gkPanel;
                TQXMEdit_EDGroup* group =
                    CreateGroupEditor(frame, parentEditor, kind, definition, tag, host, label);
                const auto index = static_cast<std::size_t>(group->GetGroupIndex());
                groups[entry.GetID()] = index;
                local[entry.GetID()] = index;
            } else if (created) {
                // The group an earlier class made at this place takes this class's editors.
                if (const auto madeBy = created->find(placement); madeBy != created->end()) {
                    if (const auto group = groups.find(madeBy->second); group != groups.end())
                        local[entry.GetID()] = group->second;
                }
            }
        } else if (create) {
            frame->FEditorInfos.push_back(
                TEdISInfo{definition, 0, static_cast<std::uint32_t>(frame->FEditorPools.size()),
                          edHash, UString(className)});
            if (TQXMEditorBase* editor = CreateEditorForDefinition(frame, edHash, host, false)) {
                parentEditor->AddChild(editor);
                editor->SetTag(tag);
                editor->SetDefinition(definition);
            }
        }
        if (create && created)
            (*created)[placement] = entry.GetID();
        if (intersection && current != intersection->end()) {
            intersection->erase(current);
            current = intersection->end();
        }
    }
    if (created)
        return;
    // One class's frame shows no group that holds nothing.
    const std::vector<TQXMEditorBase*> snapshot(frame->FGroups.begin(), frame->FGroups.end());
    for (TQXMEditorBase* group : snapshot) {
        // A group inside one removed before has left the list with it.
        const bool listed =
            std::find(frame->FGroups.begin(), frame->FGroups.end(), group) != frame->FGroups.end();
        if (!listed || group->HasContent())
            continue;
        // Destroyed by its owner, it leaves the frame's list itself.
        if (TQXMEditorBase* owner = group->GetParentEditor())
            (void)owner->RemoveChild(group);
    }
}

void TQXMEditorGUIFrame::CreateRoot()
{
    // Panels have no docking here: the message editor's panel is placed like any other.
    FRootED = CreateGroupEditor(this, nullptr, TQXMEDGroupKind::gkRoot, nullptr, -1, GetHost(),
                                TreeBuildRootLabel);
    if (TQXMEditorBase* message = FContainer ? FContainer->GetMessageEditor() : nullptr)
        FRootED->AddChild(message);
}

bool TQXMEditorGUIFrame::Build()
{
    TQXMEditControllerBase* source = GetDataSource();
    Bo_ns::TObjectsList* selection = source ? source->GetSelectedList() : nullptr;
    if (!selection || source->GetSelectedCount() == 0) {
        FDefSignature = 0;
        FEditorInfos.clear();
        return true;
    }
    std::set<UString> classNames;
    for (Bo_ns::TListObject& entry : *selection) {
        Bo_ns::IQXMEditObject* editObject = entry.GetEditObject();
        auto* defined =
            editObject
                ? dynamic_cast<Bo_ns::IQXMXMLDefined*>(editObject)
                : dynamic_cast<Bo_ns::IQXMXMLDefined*>(source->GetElementOfListObject(&entry));
        if (defined)
            classNames.insert(defined->GetClassName(false));
    }
    Bo_ns::IQXMXMLDefinitionProvider* definitions = TreeBuildDefinitions(*this);
    TEditorHashMap common;
    for (const UString& className : classNames) {
        Bo_ns::TObjectsList list(u"_FRM_GuiDefs", nullptr);
        if (definitions)
            (void)definitions->ListXMLClassFrameControls(className, FFrameName, list);
        for (const Bo_ns::TListObject& entry : list) {
            Bo_ns::IQXMPropertyManager* definition = TreeBuildDefinitionOf(entry);
            if (!definition || TreeBuildIsGroup(TreeBuildText(*definition, u"Control")))
                continue;
            const std::uint32_t edHash = TreeBuildNumber(*definition, u"EDHash");
            TEdISInfo& info = common[edHash];
            info.Definition = definition;
            ++info.Count;
            if (info.Order == 0) {
                info.Order = static_cast<std::uint32_t>(common.size());
                info.EDHash = edHash;
                info.SourceClass = className;
            }
        }
    }
    UString hashes;
    for (auto entry = common.begin(); entry != common.end();) {
        if (entry->second.Count != classNames.size()) {
            entry = common.erase(entry);
            continue;
        }
        hashes += Platform::Format(u"_%u_", entry->first);
        ++entry;
    }
    const std::uint32_t signature = hashes.empty() ? 0u : Platform::Crc32Utf16Le(hashes);
    if (signature == FDefSignature)
        return true;
    FDefSignature = signature;
    FEditorInfos.clear();
    DestroyRoot();
    CreateRoot();
    TEditorGroupMap groups;
    TEditorCreatedMap created;
    for (const UString& className : classNames)
        BuildClassEditors(this, FRootED, className, FFrameName, groups, &common, &created);
    if (FDefSignature == 0)
        FEditorInfos.clear();
    return true;
}

bool TQXMEditorGUIFrameXML::Build()
{
    FEditorInfos.clear();
    DestroyRoot();
    CreateRoot();
    TEditorGroupMap groups;
    BuildClassEditors(this, FRootED, FClassName, FFrameName, groups, nullptr, nullptr);
    return true;
}

}  // namespace Qxm_ctrls
