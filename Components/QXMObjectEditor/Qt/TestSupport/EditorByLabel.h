#pragma once

#include <Platform/Text/UString.h>

namespace Qxm_ctrls {
class TQXMEditorBase;
}

namespace Testing {

/// The first editor of the tree, depth first from the editor itself, whose label is the text;
/// null when none has it.
Qxm_ctrls::TQXMEditorBase* FindEditorByLabel(Qxm_ctrls::TQXMEditorBase* editor,
                                             Platform::UStringView label);

}  // namespace Testing
