#include "EditorContainer.h"

#include "EditorHostFrame.h"

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrameXML.h>
#include <Platform/Text/Format.h>

#include <QEvent>
#include <QObject>
#include <QScopedValueRollback>
#include <QWidget>

#include <cstdint>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// Where the platform hooks the host's window procedure: every size change of the host asks
/// for a new layout, and an own host keeps filling its parent control.
class TContainerHostHook : public QObject
{
public:
    TContainerHostHook(TQXMEditorContainer& container, QWidget* host)
        : FContainer(container)
        , FHost(host)
    {
        FHost->installEventFilter(this);
    }
    ~TContainerHostHook() override
    {
        SetFilledParent(nullptr);
        FHost->removeEventFilter(this);
    }
    TContainerHostHook(const TContainerHostHook&) = delete;
    TContainerHostHook& operator=(const TContainerHostHook&) = delete;

    /// The control the host fills, as a control aligned to its parent's client area does.
    void SetFilledParent(QWidget* parent)
    {
        if (FParent)
            FParent->removeEventFilter(this);
        FParent = parent;
        if (FParent) {
            FParent->installEventFilter(this);
            FHost->setGeometry(FParent->rect());
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            if (watched == FHost)
                FContainer.RequestLayout(nullptr);
            else if (watched == FParent)
                FHost->setGeometry(FParent->rect());
        }
        // The host handles every message itself as well, the size changes included.
        return false;
    }

private:
    TQXMEditorContainer& FContainer;
    QWidget* FHost;
    QWidget* FParent = nullptr;
};

}  // namespace

TQXMEditorContainer::TQXMEditorContainer(std::uint32_t infoControllerType,
                                         QWidget* parentControl,
                                         IQXMEditorContainerProvider* provider,
                                         TCreateHostEvent onCreateHost)
    : FInfoControllerType(infoControllerType)
    , FProvider(provider)
    , OnCreateHost(std::move(onCreateHost))
{
    (void)SetParentControl(parentControl);
    CreateHostControl();
}

TQXMEditorContainer::~TQXMEditorContainer()
{
    // The editors' panels lie on the host: the frames and the message editor go first.
    if (FMessageEditor)
        FMessageEditor->SetParentControl(nullptr);
    FGenericFrame = nullptr;
    FInfoFrame = nullptr;
    FFrames.clear();
    FMessageEditor.reset();
    FreeHostControl();
}

bool TQXMEditorContainer::SetParentControl(QWidget* control)
{
    if (control == FParentControl)
        return false;
    FParentControl = control;
    if (FHost) {
        const bool shown = !FHost->isHidden();
        FHost->setParent(FParentControl);
        FHost->setVisible(shown);
        if (FOwnsHost && FOldHostWindowProc)
            static_cast<TContainerHostHook*>(FOldHostWindowProc.get())
                ->SetFilledParent(FParentControl);
    }
    if (FParentControl)
        FParentControl->setEnabled(true);
    FName.clear();
    return true;
}

bool TQXMEditorContainer::SetParentContainer(TQXMEditorContainer* container)
{
    if (container == FParentContainer)
        return false;
    FParentContainer = container;
    return true;
}

TQXMEditorBase* TQXMEditorContainer::GetMessageEditor()
{
    if (!FMessageEditor) {
        TQXMEditorBase* editor =
            CreateEditorByName(u"StringRO", nullptr, FHost, FInfoController, u"");
        if (editor) {
            // Frames put it into their trees, whose groups must not destroy it.
            editor->SetExternallyOwned(true);
            FMessageEditor.reset(editor);
        }
    }
    return FMessageEditor.get();
}

const UString& TQXMEditorContainer::GetName()
{
    if (FName.empty()) {
        const auto identity = reinterpret_cast<std::uintptr_t>(this);
        FName = FParentControl ? Platform::Format(
                    u"EDC_%s(0x%08x)", FParentControl->objectName().toStdU16String(), identity)
                               : Platform::Format(u"EDC(0x%08x)", identity);
    }
    return FName;
}

void TQXMEditorContainer::RequestLayout(TQXMEditorContainer* origin)
{
    if (origin == this || FInLayout)
        return;
    const QScopedValueRollback<bool> guard(FInLayout, true);
    if (FParentContainer && FParentContainer != origin) {
        FParentContainer->RequestLayout(origin);
        return;
    }
    TQXMEditorGUIFrame* frame = FindFrame(FCurrentKey);
    if (frame && frame->IsActivated())
        frame->UpdateBounds();
}

void TQXMEditorContainer::CreateHostControl()
{
    if (OnCreateHost) {
        FOwnsHost = false;
        OnCreateHost(*this, FHost);
    }
    if (!FHost) {
        FOwnsHost = true;
        // The parent only shows the host; the container destroys it.
        FHost = new TQXMEditorHostFrame(FParentControl);
        const UString parentName =
            FParentControl ? FParentControl->objectName().toStdU16String() : UString(u"NOPARENT");
        FHost->setObjectName(QString::fromStdU16String(u"Frame_EDC_" + parentName));
    }
    auto hook = std::make_unique<TContainerHostHook>(*this, FHost);
    if (FOwnsHost)
        hook->SetFilledParent(FParentControl);
    FOldHostWindowProc = std::move(hook);
}

void TQXMEditorContainer::FreeHostControl()
{
    FOldHostWindowProc.reset();
    if (FOwnsHost)
        delete FHost;
    FHost = nullptr;
    FOwnsHost = true;
}

TQXMEditorGUIFrame* TQXMEditorContainer::FindFrame(std::uint32_t key) const
{
    const auto frame = FFrames.find(key);
    return frame == FFrames.end() ? nullptr : frame->second.get();
}

}  // namespace Qxm_ctrls
