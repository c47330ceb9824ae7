#include "EditButton.h"

#include "ClassDocInfo.h"
#include "EditorLayoutConstants.h"
#include "ValueEditorPattern.h"

#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QObject>
#include <QPushButton>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t ButtonMessageOption[] = u"MSGID";
constexpr char16_t ButtonWParamOption[] = u"WPARAM";
constexpr char16_t ButtonLParamOption[] = u"LPARAM";
constexpr std::uint32_t ButtonRefusedLogFlags = 0x2003;

/// The ids whose parameters the receiver reads as pointers: a number from a definition must
/// never reach it as one.
bool CarriesPointer(Platform::UINT message)
{
    return message >= Platform::WM_USER + 1 && message <= Platform::WM_USER + 3;
}

}  // namespace

TQXMEdit_Button::TQXMEdit_Button(TQXMEditorGUIFrame* frame,
                                 QWidget* parent,
                                 TQXMEditControllerBase* dataSource,
                                 UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_Button::~TQXMEdit_Button()
{
    // The button outlives this part of the editor until the base destroys the panel.
    QObject::disconnect(FClickConnection);
}

TQXMEditorBase* TQXMEdit_Button::CreateEditor(TQXMEditorGUIFrame* frame,
                                              QWidget* parent,
                                              TQXMEditControllerBase* dataSource,
                                              UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_Button>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_Button::GetClassDocInfo()
{
    static const TQXMClassDocInfo dataTypes[] = {{ClassDocItemIDName, ClassDocItemIDText}};
    static const TQXMClassDocInfo options[] = {
        {u"MSGID", u"Sendet die angegebene MessageID an die allgemeine Botschaftsverarbeitung der "
                   u"Anwendung."}};
    static const TQXMClassDocInfo* const record = MakeValueEditorDocInfo(
        u"Button",
        u"Entspricht einem Button-Control um die mit \"data\" angegebenen ItemID zu editieren.",
        dataTypes, options);
    return record;
}

void TQXMEdit_Button::DoBeginUpdate()
{
    if (FButton)
        return;
    const double scale = ReadScreenScale();
    // Owned by the panel, which the base destroys.
    FButton = new QPushButton(QString::fromStdU16String(FLabelText), GetChildHost());
    FButton->setGeometry(FButton->x(), ButtonTop, ScaleMeasure(ButtonWidth, scale),
                         ScaleMeasure(ButtonHeight, scale));
    FClickConnection =
        QObject::connect(FButton, &QPushButton::clicked, [this](bool) { ButtonClick(); });
}

void TQXMEdit_Button::DoUpdate()
{}

void TQXMEdit_Button::DoClear()
{}

bool TQXMEdit_Button::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

void TQXMEdit_Button::InitOptions()
{
    TQXMEditorBase::InitOptions();
    (void)GetOptions()->DeclareUnsigned(ButtonWParamOption);
    (void)GetOptions()->DeclareUnsigned(ButtonLParamOption);
}

bool TQXMEdit_Button::CalcSize()
{
    if (!FButton)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FButton, 0, 0);
}

void TQXMEdit_Button::ButtonClick()
{
    const Qxminfo_ns::TQXMFI scope(u"TQXMEdit_Button::ButtonClick");
    if (!FDataSource)
        return;
    TControlOptions* options = GetOptions();
    const Platform::UINT message = options->ReadUnsigned(ButtonMessageOption);
    const Platform::WPARAM wParam = options->ReadUnsigned(ButtonWParamOption);
    const auto lParam = static_cast<Platform::LPARAM>(options->ReadUnsigned(ButtonLParamOption));
    if (CarriesPointer(message)) {
        Qxminfo_ns::LogMessage(ButtonRefusedLogFlags,
                               u"TQXMEdit_Button::ButtonClick - message %d carries a pointer "
                               u"and is not sent from a definition!",
                               static_cast<std::int32_t>(message));
        return;
    }
    (void)Platform::SendMessage(FDataSource->GetWindowHandle(), message, wParam, lParam);
}

}  // namespace Qxm_ctrls
