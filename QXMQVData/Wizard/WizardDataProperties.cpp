// The wizard data's property table.

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Wizard/WizardData.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::int32_t AudioValueKind = 2;
constexpr unsigned int TalkSourceRange = 255;

TQXMVarParam Code(WizardModuleCode code)
{
    return TQXMVarParam(TQXMPropertyData(static_cast<unsigned char>(code)));
}

}  // namespace

void TWizardData::DeclareProperties()
{
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    IQXMPropertyManager* source = nullptr;
    auto* context = static_cast<TQVObject*>(this);
    const auto named = [context, source](const char16_t* name) {
        return ttyp(name, context, source);
    };
    IQVProject* project = GetProject();
    const void* audioValues =
        project ? static_cast<const void*>(project->GetRegisteredValues(AudioValueKind)) : nullptr;
    const auto talkType = [context, audioValues](const char16_t* label) {
        return ttyp(u"QV5_AUDIOID", context,
                    TQXMVarParam(TQXMPropertyData(audioValues), TQXMPropertyData(label),
                                 TQXMPropertyData(TalkSourceRange)));
    };
    const ttyp colorType = named(u"QV5_COLOR");
    const ttyp viewType = named(u"QV5_TFT_VIEW");
    const ttyp controlType = named(u"QV5_TFT_CONTROL");
    const ttyp faderCountType = named(u"QV_WIZ_FADER_COUNT");
    const ttyp faderType = named(u"QV_WIZ_FADER_PARTTYPE");
    const ttyp consoleType = named(u"QV_WIZ_ZJ_CONSOLE_TYPE");
    const ttyp allPartsType = named(u"QV_WIZ_ALL_PARTTYPES");
    const ttyp coreType = named(u"QV_WIZ_DSP_CONTROLLER_TYPE");
    const ttyp multiIO1 = named(u"QV_WIZ_MULTIIO_1_PARTTYPE");
    const ttyp multiIO2 = named(u"QV_WIZ_MULTIIO_2_PARTTYPE");
    const ttyp multiIO3 = named(u"QV_WIZ_MULTIIO_3_PARTTYPE");
    const ttyp multiIO4 = named(u"QV_WIZ_MULTIIO_4_PARTTYPE");
    const ttyp colorCodeType = named(u"QV5_COLORCODE");
    const ttyp scaleType = named(u"QV5_PPM_SCALE_TYPE");
    const ttyp limitType = named(u"QV5_PPM_SCALE_LIMIT");
    const ttyp cuModeType = named(u"QV_WIZ_ZAZ_CUMODE");
    const ttyp talk1 = talkType(u"Talk Source 1");
    const ttyp talk2 = talkType(u"Talk Source 2");
    const ttyp* deviceName = GetDeviceNameType();
    const ttyp& nameType = deviceName ? *deviceName : ttypString127();

    const tpres& plain = tpresDefault();
    const tpres& audioText = QVPresentationOrDefault(TQVPresentation::PresAudioID);
    const tacc& rw = taccReadWrite();
    const auto changing = [self](TPropertyChangeCallback hook) {
        return tacc(hook, self, nullptr, 0);
    };
    const auto changed = [self](TPropertyChangeCallback hook) {
        return tacc(nullptr, 0, hook, self);
    };
    const auto accessor = [self](taccfct::TFunction read, taccfct::TFunction write,
                                 const TQXMVarParam& params) {
        return tacc(read, self, params, write, self, params);
    };
    const auto module = [&](WizardModuleCode code) {
        return accessor(&ReadModule, &WriteModule, Code(code));
    };
    const auto available = [&](WizardModuleCode code) {
        return accessor(&ReadAvailable, nullptr, Code(code));
    };
    const auto label = [&](WizardModuleCode code) {
        return accessor(&ReadLabel, nullptr, Code(code));
    };
    const auto deviceValue = [&](const char16_t* name, bool dspFrame) {
        return accessor(&ReadDeviceValue, &WriteDeviceValue,
                        TQXMVarParam(TQXMPropertyData(name), TQXMPropertyData(dspFrame)));
    };
    const auto list = [&](unsigned char index) {
        return accessor(&ReadSelectionList, &WriteSelectionList,
                        TQXMVarParam(TQXMPropertyData(index)));
    };
    const tacc splitAccess = changed(&OnSplitModeChanged);
    const tacc textAccess = changed(&OnTXTextChanged);
    const tacc faderCountAccess = changing(&OnFaderCountChanging);
    const tacc faderTypeAccess = changed(&OnFaderTypeChanged);
    const tacc consoleAccess = changed(&OnConsoleTypeChanged);
    const tacc coreAccess = changing(&OnCoreTypeChanging);
    const tacc multiIOAccess = changing(&OnMultiIOTypeChanging);
    const tacc meterAccess = changed(&OnMeterChanged);
    const tacc talkAccess = changed(&OnTalkbackChanged);
    const tacc list1 = list(0);
    const tacc list2 = list(1);
    const tacc nameAccess = deviceValue(u"Name", false);
    const tacc syncAccess = deviceValue(u"Sync44kHz", true);
    const tacc sendLogicAccess = deviceValue(u"SendLogicControl", false);
    const tacc pgmAccess = accessor(&ReadPGMMode, &WritePGMMode, TQXMVarParam());
    const tacc cueSplitAccess = accessor(&ReadCueSplit, &WriteCueSplit, TQXMVarParam());
    const tacc cuModeAccess = accessor(&ReadCUMode, &WriteCUMode, TQXMVarParam());
    const tacc madi = module(WizardModuleCode::MADI);
    const tacc giga = module(WizardModuleCode::Gigabit);
    const tacc dante = module(WizardModuleCode::Dante);
    const tacc usb = module(WizardModuleCode::USB16);
    const tacc aes67 = module(WizardModuleCode::AES67);
    const tacc pcView = module(WizardModuleCode::PCTFTView);
    const tacc ember = module(WizardModuleCode::Ember);
    const tacc available1 = available(WizardModuleCode::MultiIO1);
    const tacc available2 = available(WizardModuleCode::MultiIO2);
    const tacc available3 = available(WizardModuleCode::MultiIO3);
    const tacc available4 = available(WizardModuleCode::TFTPortMultiIO);
    const tacc label1 = label(WizardModuleCode::MultiIO1);
    const tacc label2 = label(WizardModuleCode::MultiIO2);
    const tacc label3 = label(WizardModuleCode::MultiIO3);
    const tacc label4 = label(WizardModuleCode::TFTPortMultiIO);
    const tstor none = tstorNone();
    const tstor held = tstorProperty();

    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tacc& Access;
        const tpres& Presentation;
    };
    const TRow rows[] = {
        {u"FaderFrameSplitMode", ttypUInt32(), tstor(&FModeBits, 0, 8), splitAccess, plain},
        {u"FaderFrameFlatMode", ttypUInt32(), tstor(&FModeBits, 8, 2), splitAccess, plain},
        {u"TX_IsAddedToSL1", ttypBool(), none, list1, plain},
        {u"TX_IsAddedToSL2", ttypBool(), none, list2, plain},
        {u"WizMode", ttypUInt8(), tstor(&FWizMode, 0, 8), rw, plain},
        {u"TX_TFTOnAirText", GetObjectLabelTypeOrPlain(), held, textAccess, plain},
        {u"TX_TFTOffAirText", GetObjectLabelTypeOrPlain(), held, textAccess, plain},
        {u"TX_TFTOnAirColor", colorType, held, rw, plain},
        {u"TX_TFTOffAirColor", colorType, held, rw, plain},
        {u"TFT_DefaultMainView", viewType, held, rw, plain},
        {u"TFT_DefaultStateControl", controlType, held, rw, plain},
        {u"TFT_DefaultPPMControl", controlType, held, rw, plain},
        {u"DeviceName", nameType, none, nameAccess, plain},
        {u"FaderCount", faderCountType, held, faderCountAccess, plain},
        {u"FaderType", faderType, held, faderTypeAccess, plain},
        {u"ConsoleType", consoleType, held, consoleAccess, plain},
        {u"TFTModuleType", allPartsType, held, rw, plain},
        {u"DSPControllerType", coreType, held, coreAccess, plain},
        {u"SetDSPType_UseDefaultMode", ttypUInt8(), held, rw, plain},
        {u"UseMADIModule", ttypBool(), none, madi, plain},
        {u"UseGIGAModule", ttypBool(), none, giga, plain},
        {u"UseDanteModule", ttypBool(), none, dante, plain},
        {u"UseUSB16ChModule", ttypBool(), none, usb, plain},
        {u"UseAES67Module", ttypBool(), none, aes67, plain},
        {u"UsePCTTFViewSW", ttypBool(), none, pcView, plain},
        {u"EnableEmber", ttypBool(), none, ember, plain},
        {u"PCTftViewON_AutoMoveIOMode", ttypUInt32(), tstor(&FOptionBits, 0, 1), rw, plain},
        {u"MultiIOModule_1_Type", multiIO1, held, multiIOAccess, plain},
        {u"MultiIOModule_2_Type", multiIO2, held, multiIOAccess, plain},
        {u"MultiIOModule_3_Type", multiIO3, held, multiIOAccess, plain},
        {u"MultiIOModule_4_Type", multiIO4, held, multiIOAccess, plain},
        {u"TFTPort_MultiIOMod_Type", multiIO4, held, multiIOAccess, plain},
        {u"MultiIOModule_1_available", ttypBool(), none, available1, plain},
        {u"MultiIOModule_2_available", ttypBool(), none, available2, plain},
        {u"MultiIOModule_3_available", ttypBool(), none, available3, plain},
        {u"MultiIOModule_4_available", ttypBool(), none, available4, plain},
        {u"MultiIOModule_1_Label", ttypString127(), none, label1, plain},
        {u"MultiIOModule_2_Label", ttypString127(), none, label2, plain},
        {u"MultiIOModule_3_Label", ttypString127(), none, label3, plain},
        {u"MultiIOModule_4_Label", ttypString127(), none, label4, plain},
        {u"Sync44kHz", ttypUInt8(), none, syncAccess, plain},
        {u"PGMMode", ttypUInt8(), none, pgmAccess, plain},
        {u"PPM_ScaleColor", colorCodeType, held, meterAccess, plain},
        {u"PPM_Scale", scaleType, held, meterAccess, plain},
        {u"PPM_ZeroOffset", limitType, held, meterAccess, plain},
        {u"PPM_TopRange", limitType, held, meterAccess, plain},
        {u"SendLogicControl", ttypBool(), none, sendLogicAccess, plain},
        {u"CUESPLIT_POT_VALUE", ttypInt32(), none, cueSplitAccess, plain},
        {u"TalkSource1", talk1, held, talkAccess, audioText},
        {u"TalkSource2", talk2, held, talkAccess, audioText},
        {u"TalkAttenuation", ttypUInt8(), held, talkAccess, plain},
        {u"VAZERAVIRE_CUMODE", cuModeType, none, cuModeAccess, plain},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (the object used alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

}  // namespace Qvd_ns
