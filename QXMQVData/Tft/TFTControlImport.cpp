/*
 * Takes a control over from imported data in two passes, chosen by the phase of the decision
 * register. Outside the import phase ImportFrom records that the source's ranges get fresh
 * addresses and leaves this control alone. In the import phase it copies the source, makes the
 * ranges unique and reports the resulting key or encoder. Both passes name a range by its exported
 * address, which is how their entries meet.
 */
#include "TFTControl.h"

#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

namespace Qvd_ns {

namespace {

// A button's logic range and an up/down element's encoder range are imported under fresh
// addresses.
constexpr std::int32_t RefTypeButtonLogic = ITFTImportExportControl::RefTypeLogic;
constexpr std::int32_t RefTypeEncoder = ITFTImportExportControl::RefTypeEncoder;
constexpr std::int32_t ActionImportFresh = ITFTImportExportControl::ActionImport;

}  // namespace

void TTFTControl::ImportFrom(ITFTControl& source, ITFTImportExportControl& decisions)
{
    auto* from = dynamic_cast<TTFTControl*>(&source);
    // A source of another class is passed over without an entry in the register.
    if (!from)
        return;
    if (decisions.GetPhase() != ITFTImportExportControl::PhaseImport) {
        const std::uint32_t type = from->GetElemType();
        // The result is null in this pass because the copy, and with it the new key, does not
        // exist yet.
        if (ILogicProviderID* range = from->FindLogicProvider(); range && type == TypeButton) {
            (void)decisions.SetElem(RefTypeButtonLogic, range->GetLogicAddr(), ActionImportFresh);
            (void)decisions.SetResult(RefTypeButtonLogic, range->GetLogicAddr(), ActionImportFresh,
                                      nullptr);
        }
        if (IPotProviderID* range = from->FindPotProvider(); range && type == TypeUpDown) {
            (void)decisions.SetElem(RefTypeEncoder, range->GetEncoderAddr(), ActionImportFresh);
            (void)decisions.SetResult(RefTypeEncoder, range->GetEncoderAddr(), ActionImportFresh,
                                      nullptr);
        }
        return;
    }
    // The register knows the ranges by their exported addresses, which the copy may not
    // keep: a logic range read into a device that uses its address is placed anew.
    const ILogicProviderID* exportedLogic = from->FindLogicProvider();
    const IPotProviderID* exportedEncoder = from->FindPotProvider();
    const std::uint16_t oldLogic = exportedLogic ? exportedLogic->GetLogicAddr() : 0;
    const std::uint16_t oldEncoder = exportedEncoder ? exportedEncoder->GetEncoderAddr() : 0;
    (void)CopyFrom(*from, nullptr);
    const std::uint32_t type = GetElemType();
    if (ILogicProviderID* range = FindLogicProvider(); range && type == TypeButton) {
        (void)range->Deduplicate();
        // The key is fetched after Deduplicate, since the range may have moved to another address,
        // and it is reported under the old one.
        auto* key = dynamic_cast<IQVObject*>(GetKey());
        (void)decisions.SetResult(RefTypeButtonLogic, oldLogic, ActionImportFresh, key);
    }
    if (IPotProviderID* range = FindPotProvider(); range && type == TypeUpDown) {
        const std::uint16_t old = oldEncoder;
        (void)range->Deduplicate();
        // The encoder too is looked up after Deduplicate; if there is none, null is reported.
        IEncoder* encoder = range->FindEncoder();
        (void)decisions.SetResult(RefTypeEncoder, old, ActionImportFresh,
                                  encoder ? encoder->AsQVO() : nullptr);
    }
    // Comes last, when both ranges have settled on their addresses.
    LocalizeIDs();
}

}  // namespace Qvd_ns
