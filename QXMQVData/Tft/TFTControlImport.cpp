#include "TFTControl.h"

#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>

namespace Qvd_ns {

namespace {

// The kinds of the import register's entries for a button's logic range and an up/down
// element's encoder range, and the decision they get: imported under a fresh address.
constexpr std::int32_t RefTypeButtonLogic = 3;
constexpr std::int32_t RefTypeEncoder = 4;
constexpr std::int32_t ActionImportFresh = 2;

}  // namespace

void TTFTControl::ImportFrom(ITFTControl& source, ITFTImportExportControl& decisions)
{
    auto* from = dynamic_cast<TTFTControl*>(&source);
    if (!from)
        return;
    if (decisions.GetPhase() != ITFTImportExportControl::PhaseImport) {
        const std::uint32_t type = from->GetElemType();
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
    (void)CopyFrom(*from, nullptr);
    const std::uint32_t type = GetElemType();
    if (ILogicProviderID* range = FindLogicProvider(); range && type == TypeButton) {
        const std::uint16_t old = range->GetLogicAddr();
        (void)range->Deduplicate();
        auto* key = dynamic_cast<IQVObject*>(GetKey());
        (void)decisions.SetResult(RefTypeButtonLogic, old, ActionImportFresh, key);
    }
    if (IPotProviderID* range = FindPotProvider(); range && type == TypeUpDown) {
        const std::uint16_t old = range->GetEncoderAddr();
        (void)range->Deduplicate();
        IEncoder* encoder = range->FindEncoder();
        (void)decisions.SetResult(RefTypeEncoder, old, ActionImportFresh,
                                  encoder ? encoder->GetObject() : nullptr);
    }
    LocalizeIDs();
}

}  // namespace Qvd_ns
