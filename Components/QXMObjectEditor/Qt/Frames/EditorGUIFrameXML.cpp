#include "EditorGUIFrameXML.h"

#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Platform/Text/CaseMapping.h>

namespace Qxm_ctrls {

TQXMEditorGUIFrameXML::TQXMEditorGUIFrameXML(TQXMEditorContainer* container,
                                             Platform::UStringView className,
                                             Platform::UStringView frameName,
                                             TQXMEditControllerBase* dataSource)
    : TQXMEditorGUIFrame(container, frameName)
    , FClassName(Platform::UpperCase(className))
    , FDataSource(dataSource)
{}

bool TQXMEditorGUIFrameXML::SetKey(std::uint32_t key)
{
    if (key == FKey)
        return false;
    FKey = key;
    return true;
}

std::uint32_t TQXMEditorGUIFrameXML::GetKey()
{
    return FKey;
}

void TQXMEditorGUIFrameXML::OnActivatedChanged()
{}

bool TQXMEditorGUIFrameXML::SetFrameName(Platform::UStringView /*name*/)
{
    return false;
}

TQXMEditControllerBase* TQXMEditorGUIFrameXML::GetDataSource()
{
    return FDataSource ? FDataSource : TQXMEditorGUIFrame::GetDataSource();
}

}  // namespace Qxm_ctrls
