#pragma once

// A key of the test's own with colour, label and logic lists ("Color<i>", "Label<i>",
// "Logic<i>"; the logics of the colours first, then those of the labels), selected in a data
// controller that records every action; the colours on offer come from a table in place of a
// project's palettes.

#include "../AudioFrmFixture.h"

#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Components/QXMQVControls/Editors/QXMEditKeyColors.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVLogic/TestSupport/RecordingDataController.h>

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace Testing {

/// A project object that is a key with colours, labels and one logic per entry.
class TListKey : public Qvd_ns::TQVObject, public Qvd_ns::IKey, public Qvd_ns::ILogicIDProviding
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TListKey")

    explicit TListKey(Bo_ns::IBlockObject* parent);

    /// Gives the key that many colours and labels (each with its logic); call once.
    void MakeLists(std::int32_t colours, std::int32_t labels);
    /// Gives the key the property "Label" with the text; call once.
    void AddLabel(Platform::UStringView text);
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"ListKey"; }

    bool IsFunctionClass(Platform::UStringView) const override { return false; }
    std::uint32_t GetNumber() const override { return GetID(); }
    std::uint32_t GetKeyType() const override { return KeyType; }
    Platform::UString GetKeyLabelText() const override { return u"Key"; }
    Platform::UString GetXMLClassName() const override { return u"KeyFunction.Test"; }
    Qvd_ns::IKeyCarrier* GetKeyCarrier() override { return nullptr; }
    bool AssignFrom(const Bo_ns::IQXMEditObject&) override { return false; }
    bool CanAssignFunction(std::uint16_t) override { return false; }
    std::int32_t GetColorCount() override { return Colours; }
    bool GetLogicID(std::int32_t index, Qvd_ns::TLogicID& logic) override;
    Platform::UString GetListPropertyName(std::uint16_t list, std::int32_t index) override;
    std::int32_t GetLogicProviderCount(bool) override { return Lamp ? 1 : 0; }
    Qvd_ns::ILogicProviderID* GetLogicProvider(std::int32_t index, bool) override
    {
        return index == 0 ? Lamp : nullptr;
    }

    /// The logic the key offers for its lamp; none unless a test sets one.
    Qvd_ns::ILogicProviderID* Lamp = nullptr;

    /// The logic value of entry index (colours first).
    std::vector<std::uint32_t> Logics;
    std::uint32_t KeyType = 0;
    std::int32_t Colours = 0;
    std::int32_t Labels = 0;
};

/// The key colours editor with the test's colours, scale and lamp sources.
class TTableKeyColors : public Qxm_ctrls::TQXMEdit_KeyColors
{
public:
    using TQXMEdit_KeyColors::TQXMEdit_KeyColors;

    Qxm_ctrls::TColorChoices Choices;
    double Scale = 1.0;
    std::vector<Qxm_ctrls::TLampSource> Lamps;
    /// Asks the key and its device, as the editor does outside the tests.
    bool ProjectLamps = false;

protected:
    Qxm_ctrls::TColorChoices ReadColorChoices(Qvd_ns::IQVObject&) override { return Choices; }
    std::vector<Qxm_ctrls::TLampSource> ReadLampSources(Qvd_ns::IKey& key) override
    {
        return ProjectLamps ? TQXMEdit_KeyColors::ReadLampSources(key) : Lamps;
    }
    double ReadDisplayScale() override { return Scale; }
};

/// Colour codes 1 to count, each with a plain swatch of its own hue, all in the palette and
/// supported; with noColour also colour 0 supported.
Qxm_ctrls::TColorChoices KeyOffering(std::uint32_t count, bool noColour);

class KeyColorsFixture : public AudioFrmFixture
{
protected:
    KeyColorsFixture();
    ~KeyColorsFixture() override;

    /// A definition of the options text on the editor, made active and updated.
    void Activate(Qxm_ctrls::TQXMEditorBase& editor, Platform::UStringView options);
    TTableKeyColors& MakeEditor(std::int32_t mode,
                                Platform::UStringView data,
                                const Qxm_ctrls::TColorChoices& choices,
                                Platform::UStringView options,
                                double scale = 1.0);
    /// The column captions of the editor's grid.
    std::vector<std::string> Captions();
    /// A controller's drag object carrying the edit objects.
    std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject>
    Drag(std::initializer_list<Bo_ns::IQXMEditObject*> objects, QObject* control = nullptr);
    /// Sizes the host around the editor and shows it.
    void ShowEditor();

    Bo_ns::TBOVector<TListKey> Keys{&Device, 9, u"Keys", 0};
    TListKey* Key = nullptr;
    TRecordingDataController Controller;
    Qxm_ctrls::TQXMEditorContainer Container{0, &Host, nullptr, &App.Provider};
    Qxm_ctrls::TQXMEditorGUIFrame GUIFrame{&Container, u"KeyColorsTest"};
    QWidget EditorHost;
    std::unique_ptr<Bo_ns::TQXMPropertyManager> Definition;
    std::unique_ptr<TTableKeyColors> Editor;
};

}  // namespace Testing
