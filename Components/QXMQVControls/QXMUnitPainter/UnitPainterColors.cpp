#include "UPSettingsLock.h"
#include "UnitPainter.h"

#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>

namespace Qvd_ns {

// Colours and formatters.

void TQXMUnitPainter::SetCmdFlagBrushColor(std::uint32_t flag, std::uint32_t color)
{
    const TSettingsLock lock(*this, true);
    FCmdFormatters.SetFlagBrushColor(flag, color);
}

void TQXMUnitPainter::SetCmdFlagPenColor(std::uint32_t flag, std::uint32_t color)
{
    const TSettingsLock lock(*this, true);
    FCmdFormatters.SetFlagPenColor(flag, color);
}

std::int32_t TQXMUnitPainter::SetFormatter(std::uint32_t penColor, std::uint32_t brushColor)
{
    const TSettingsLock lock(*this, true);
    return FCmdFormatters.AddFormatter(penColor, brushColor);
}

void TQXMUnitPainter::SetPCmdFmtrSelectors(const TUPFormatterISs& selectors)
{
    {
        const TSettingsLock lock(*this, true);
        FFormatterSelectors = selectors;
        FMainListContext.ContextFlags |= pcxFmtrSelectorsChanged;
        Owe(oweRepaint);
    }
    FirePendingEvents();
}

void TQXMUnitPainter::ResetPCmdFmtrSelectors()
{
    {
        const TSettingsLock lock(*this, true);
        if (FFormatterSelectors.empty())
            return;
        FFormatterSelectors.clear();
        FMainListContext.ContextFlags |= pcxFmtrSelectorsChanged;
        Owe(oweRepaint);
    }
    FirePendingEvents();
}

void TQXMUnitPainter::ApplyPCmdFmtrSelectors()
{
    // The paint pass calls it on the render thread: no settings scope, the bare lock.
    const Qxmutil_ns::TBAutoLock lock(&FLock, true);
    FMainStorage.ApplyFormatterSelectors(FFormatterSelectors);
    FMainListContext.ContextFlags &= ~pcxFmtrSelectorsChanged;
}

// Blinking.

void TQXMUnitPainter::SetBlinkIdents(const std::vector<TUnitItemIdent>& idents)
{
    {
        const TSettingsLock lock(*this, true);
        std::vector<TUnitItemIdent> sorted = idents;
        std::sort(
            sorted.begin(), sorted.end(),
            [](const TUnitItemIdent& a, const TUnitItemIdent& b) { return a.Word() < b.Word(); });
        const bool same = std::equal(
            sorted.begin(), sorted.end(), FBlinkIdents.begin(), FBlinkIdents.end(),
            [](const TUnitItemIdent& a, const TUnitItemIdent& b) { return a.Word() == b.Word(); });
        if (same)
            return;
        FBlinkIdents.swap(sorted);
    }
    StartBlinkTimer();
}

void TQXMUnitPainter::StartBlinkTimer()
{
    const TSettingsLock lock(*this, true);
    if (FBlinkIdents.empty())
        return;
    FMainListContext.ContextFlags |= pcxBlinkChanged;
    if (!FBlinkTimer) {
        FBlinkTimer = std::make_unique<Platform::TLoopTimer>();
        FBlinkTimer->SetEnabled(false);
        FBlinkTimer->SetInterval(BlinkIntervalMs);
        FBlinkTimer->OnTimer = [this] { OnTimerBlink(); };
    }
    FBlinkTimer->SetEnabled(true);
}

void TQXMUnitPainter::OnTimerBlink()
{
    {
        const TSettingsLock lock(*this, true);
        TPaintCmdPtrs& blinking = FMainStorage.GetBlinkGroup().Cmds;
        bool held = !blinking.empty();
        if ((FMainListContext.ContextFlags & pcxBlinkChanged) != 0) {
            for (TPaintCmd* cmd : blinking)
                cmd->SetBlinkOn(false);
            blinking.clear();
            for (const TUnitItemIdent& ident : FBlinkIdents) {
                TPaintCmdsGroup* group = FMainStorage.FindElemGroup(ident.Word());
                if (!group)
                    continue;
                for (TPaintCmd* cmd : group->Cmds) {
                    cmd->SetBlinkOn(true);
                    blinking.push_back(cmd);
                }
            }
            FMainListContext.ContextFlags &= ~pcxBlinkChanged;
        } else {
            for (TPaintCmd* cmd : blinking)
                cmd->ToggleBlink();
        }
        held = held || !blinking.empty();
        if (held)
            Owe(oweRepaint);
    }
    FirePendingEvents();
}

void TQXMUnitPainter::ResetBlink()
{
    {
        const TSettingsLock lock(*this, true);
        if (FBlinkIdents.empty())
            return;
        FBlinkIdents.clear();
        FMainListContext.ContextFlags |= pcxBlinkChanged;
        if (FBlinkTimer)
            FBlinkTimer->SetEnabled(false);
    }
    // The last tick takes the blink state off the commands that blinked.
    OnTimerBlink();
}

}  // namespace Qvd_ns
