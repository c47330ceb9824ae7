/*
 * Answers text queries in place of the presenter it found, which its destructor puts back; nested
 * instances must therefore unwind in reverse order.
 */
#include "ScriptedInputQuery.h"

namespace Testing {

TScriptedInputQuery::TScriptedInputQuery()
    : FPrevious(Platform::Ui::GetInputQueryPresenter())
{
    Platform::Ui::SetInputQueryPresenter(this);
}

TScriptedInputQuery::~TScriptedInputQuery()
{
    Platform::Ui::SetInputQueryPresenter(FPrevious);
}

bool TScriptedInputQuery::Execute(const Platform::UString& caption,
                                  const Platform::UString& prompt,
                                  Platform::UString& text)
{
    // Keeps the initial text, which the answer replaces below.
    FQueries.push_back({caption, prompt, text});
    if (!FAnswer)
        return false;
    // The answer is not used up and serves later queries too.
    text = *FAnswer;
    return true;
}

}  // namespace Testing
