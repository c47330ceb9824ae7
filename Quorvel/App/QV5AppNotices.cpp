#include "QV5App.h"

#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <QXMQVData/Manager/QV5AppMessages.h>

#include <initializer_list>

namespace Quorvel_ns {

// --- Fitting-relevant actions ---

namespace {

/// The actions that change the fitting, by controller type.
struct TFittingActions
{
    std::uint32_t TypeID;
    std::initializer_list<std::uint32_t> Actions;
};

constexpr std::uint32_t ActionSetProperty = 58;
constexpr char16_t FaderProperty[] = u"PFader";

const TFittingActions FittingActions[] = {
    {0x01120027, {1, 5, 7, 4, 58}},
    {0x01120031, {1, 7, 5, 4}},
    {0x0112001c, {1, 7, 5, 4}},
    {0x0112002d, {1, 7, 5, 4}},
    {0x0112004b, {100, 101, 102}},
    {0x0112004c, {100, 101}},
    {0x0112002e, {1, 7, 5, 4}},
    {0x0112004f, {58, 7, 106, 107, 108, 110, 109, 111, 112, 152, 113}},
    {0x01120021, {105}},
    {0x01120065, {100, 101, 102, 103, 104, 105, 7}},
    {0x0112005c, {7, 106, 107, 108, 110, 109, 111, 112}},
    {0x01120057, {109}},
};

}  // namespace

void TQV5App::FillFittingKeys()
{
    FFittingKeys.clear();
    // Only the low 16 bits of a type id count: the key keeps 32 bits.
    for (const TFittingActions& entry : FittingActions) {
        for (const std::uint32_t action : entry.Actions)
            FFittingKeys.insert(static_cast<std::uint32_t>(entry.TypeID << 16) | action);
    }
}

bool TQV5App::IsDSPUpdateFittingAction(std::uint32_t key, Platform::UStringView propertyName)
{
    if (FFittingKeys.count(key) == 0)
        return false;
    return (key & 0xFFFF) != ActionSetProperty || propertyName == FaderProperty;
}

void TQV5App::OnFittingProgress(const void* sender, std::int32_t code, std::int32_t value)
{
    if (!IsHandledMessage(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED))
        return;
    struct
    {
        const void* Sender;
        std::int32_t Code;
        std::int32_t Value;
    } values{sender, code, value};
    (void)DispatchMsg(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED, 0,
                      reinterpret_cast<Platform::LPARAM>(&values));
}

void TQV5App::OnItemRegisterChange(Bo_ns::IItemRegister* itemRegister,
                                   Bo_ns::IItemIDProvider* provider,
                                   std::int32_t event)
{
    if ((FMessageEnabled[0] & 1u) == 0
        || !IsHandledMessage(Qxm_ctrls::QXM_WM_QV5APP_ITEM_REGISTER_CHANGED))
        return;
    struct
    {
        Bo_ns::IItemRegister* Register;
        Bo_ns::IItemIDProvider* Provider;
        std::int32_t Event;
    } values{itemRegister, provider, event};
    (void)DispatchMsg(Qxm_ctrls::QXM_WM_QV5APP_ITEM_REGISTER_CHANGED, 0,
                      reinterpret_cast<Platform::LPARAM>(&values));
}

void TQV5App::OnKeyFunctionsChanged(void* app, std::int32_t code)
{
    auto* self = static_cast<TQV5App*>(app);
    if (!self->IsHandledMessage(Qvd_ns::QXM_WM_QV5APP_KEYFUNCTIONS_CHANGED))
        return;
    (void)self->DispatchMsg(Qvd_ns::QXM_WM_QV5APP_KEYFUNCTIONS_CHANGED,
                            static_cast<Platform::WPARAM>(code), 0);
}

}  // namespace Quorvel_ns
