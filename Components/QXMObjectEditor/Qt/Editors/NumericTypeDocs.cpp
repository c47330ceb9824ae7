#include "NumericTypeDocs.h"

#include "ClassDocInfo.h"

namespace Qxm_ctrls {

std::span<const TQXMClassDocInfo> NumericEditorDocTypes()
{
    static const TQXMClassDocInfo types[] = {
        {ClassDocItemIDName, ClassDocItemIDText},
        {u"byte", u"Property vom typ [BYTE] (@ref StaticTypes)"},
        {u"char", u"Property vom typ [CHAR] (@ref StaticTypes)"},
        {u"word", u"Property vom typ [WORD] (@ref StaticTypes)"},
        {u"short", u"Property vom typ [SHORT] (@ref StaticTypes)"},
        {u"uint", u"Property vom typ [UINT] (@ref StaticTypes)"},
        {u"int", u"Property vom typ [INT] (@ref StaticTypes)"},
    };
    return types;
}

}  // namespace Qxm_ctrls
