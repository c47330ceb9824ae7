/*
 * Registers the remove and clipboard actions on a list controller and answers two questions about
 * its clipboard: whether it holds a cut from the controller's own context, and whether its content
 * has a given class. Both checks only read, and both return false without a clipboard.
 */
#include "ListEditActions.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Base/Guid.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/EditClipboardIntf.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

void AddRemoveAndClipboardActions(TQXMEditControllerBase& controller,
                                  const char16_t* nameInfix,
                                  bool separated)
{
    using Platform::Ui::scCtrl;
    // The infix stands between the fixed start and the action's part: LINK_ gives ECA_LINK_DEL,
    // and the empty default gives ECA_DEL.
    const UString prefix = UString(u"ECA_") + nameInfix;
    (void)controller.AddAction(ecaDelete, prefix + u"DEL", u"Remove", nullptr, 0, u"");
    if (separated)
        (void)controller.AddAction(0, prefix + u"DUMMMY", u"-", nullptr, 0, u"");
    (void)controller.AddAction(ecaCut, prefix + u"CUT", u"Cut", nullptr, scCtrl | 'X', u"");
    (void)controller.AddAction(ecaCopy, prefix + u"COPY", u"Copy", nullptr, scCtrl | 'C', u"");
    (void)controller.AddAction(ecaPaste, prefix + u"PASTE", u"Paste", nullptr, scCtrl | 'V', u"");
}

bool HoldsOwnCut(const TQXMEditControllerBase& controller)
{
    Bo_ns::IQXMEditClipboard* clipboard = controller.GetClipboard();
    Bo_ns::IBlockObject* context = controller.GetContext();
    // The context is tested for null first, so a clipboard without a source context does not match
    // a controller without a context.
    return clipboard && clipboard->GetMode() == ecaCut && context
           && clipboard->GetSourceContext() == context;
}

bool ClipboardHoldsClass(const TQXMEditControllerBase& controller, const Platform::TGUID& classID)
{
    Bo_ns::IQXMEditClipboard* clipboard = controller.GetClipboard();
    if (!clipboard || clipboard->GetCount() == 0)
        return false;
    const Platform::TGUID* held = clipboard->GetClassID();
    return held && *held == classID;
}

}  // namespace Qvlogic_ns
