#pragma once

#include <Platform/Ui/InputQuery.h>

#include <optional>
#include <vector>

namespace Testing {

/// Installed for its life: answers each text query with the scripted text, or cancels
/// without one, and records the queries.
class TScriptedInputQuery : public Platform::Ui::IInputQueryPresenter
{
public:
    struct TQuery
    {
        Platform::UString Caption;
        Platform::UString Prompt;
        Platform::UString Text;
    };

    TScriptedInputQuery();
    ~TScriptedInputQuery() override;
    TScriptedInputQuery(const TScriptedInputQuery&) = delete;
    TScriptedInputQuery& operator=(const TScriptedInputQuery&) = delete;

    /// The text the next queries confirm; none: they cancel.
    void Answer(std::optional<Platform::UString> text) { FAnswer = std::move(text); }
    bool Execute(const Platform::UString& caption,
                 const Platform::UString& prompt,
                 Platform::UString& text) override;

    const std::vector<TQuery>& Queries() const { return FQueries; }

private:
    Platform::Ui::IInputQueryPresenter* FPrevious;
    std::optional<Platform::UString> FAnswer;
    std::vector<TQuery> FQueries;
};

}  // namespace Testing
