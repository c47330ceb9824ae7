#pragma once

// Property-editor containers that build the project's own editors from the class frames of the
// compiled-in database, over objects of a project whose palettes and item register are real:
// the colour editors offer the default palette's supported codes.

#include "../AudioFrmFixture.h"

#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/EditorByLabel.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/FakeControllerFactory.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/FakeEditorContainerProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/ProjectData/ColorPalette.h>
#include <QXMQVData/TestSupport/TestGlobalData.h>

#include <QWidget>

#include <memory>

namespace Hwinfo_ns {
class THWInfoDBImpl;
}

namespace Testing {

/// Project-wide data whose palettes are real ones.
class TPaletteGlobalData : public TTestGlobalData
{
public:
    explicit TPaletteGlobalData(Bo_ns::IBlockObject* parent);
    Qvd_ns::IColorPalettes* GetColorPalettes() override { return &Palettes; }

    Qvd_ns::TColorPalettes Palettes;
};

/// The compiled-in database for the frames, released once nothing reads its definitions.
struct TProductDatabaseScope
{
    TProductDatabaseScope();
    ~TProductDatabaseScope();
    TProductDatabaseScope(const TProductDatabaseScope&) = delete;
    TProductDatabaseScope& operator=(const TProductDatabaseScope&) = delete;

    Hwinfo_ns::THWInfoDBImpl* Database = nullptr;
};

class ProductContainerFixture : public AudioFrmFixture
{
protected:
    ProductContainerFixture();
    /// A test's destructor resets `Container` first: the container follows the test's
    /// controller, which goes before this fixture does.
    ~ProductContainerFixture() override;

    /// A container following the controller, with its first element alone selected; the
    /// test has set the element's values up by then.
    void ShowFirst(Qxm_ctrls::TQXMEditControllerBase& controller);

    /// The editor of the frame shown with the label; null when there is none.
    template <class TEditor>
    TEditor* Editor(Platform::UStringView label)
    {
        Qxm_ctrls::TQXMEditorGUIFrame* frame = Container ? Container->GetCurrentFrame() : nullptr;
        return dynamic_cast<TEditor*>(frame ? FindEditorByLabel(frame->GetRootED(), label)
                                            : nullptr);
    }

    TProductDatabaseScope Scope;
    Bo_ns::TItemRegister Register;
    std::unique_ptr<TPaletteGlobalData> Global;
    TCallLog Log;
    TFakeControllerFactory Factory{&Log};
    TFakeEditorContainerProvider Provider{&Factory, Scope.Database};
    QWidget Window;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> Container;
};

}  // namespace Testing
