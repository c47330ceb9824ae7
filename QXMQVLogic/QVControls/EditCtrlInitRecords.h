#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/EditCtrlBaseInit.h>

#include <cstdint>
#include <utility>

namespace Qvlogic_ns {

class IQXMAudioLink;
class IQXMAudioPicker;
class IQXMLogicPicker;
class IQXMUnitPainter;

/// The init record of the unit controllers: the painter they edit in, when there is one.
struct TQXMEditCtrlInitIOUnitBase : Bo_ns::TQXMEditCtrlBaseInit
{
    TQXMEditCtrlInitIOUnitBase(Platform::Ui::TControlHandle control, IQXMUnitPainter* view)
        : TQXMEditCtrlBaseInit(control)
        , View(view)
    {}

    /// Not owned; may be null.
    IQXMUnitPainter* View = nullptr;
};

/// The I/O unit browser's record: the browse mode and the kinds of units it lists.
struct TQXMEditCtrlInitIOUnitBrowse : TQXMEditCtrlInitIOUnitBase
{
    TQXMEditCtrlInitIOUnitBrowse(Platform::Ui::TControlHandle control,
                                 IQXMUnitPainter* view,
                                 std::int32_t browseMode,
                                 std::int32_t unitKindFilter)
        : TQXMEditCtrlInitIOUnitBase(control, view)
        , UnitKindFilter(unitKindFilter)
        , BrowseMode(browseMode)
    {}

    std::int32_t UnitKindFilter = 0;
    std::int32_t BrowseMode = 0;
};

/// The unit controller's record: the painter's paint modes and the item kinds the user may
/// select. Built, it sets the painter up for editing.
struct TQXMEditCtrlInitIOUnit : TQXMEditCtrlInitIOUnitBase
{
    // The selectable kinds.
    static constexpr std::int32_t SelectUnits = 1;
    static constexpr std::int32_t SelectKeys = 2;
    static constexpr std::int32_t SelectDisplays = 4;
    static constexpr std::int32_t SelectEncoders = 8;
    /// The modes every unit editor offers besides its own.
    static constexpr std::int32_t OfferedPainterModes = 0x830;
    /// The paint commands of the program's own marks, and their colours.
    static constexpr std::uint32_t MarkCommandFlag = 0x1000000;
    static constexpr std::uint32_t MarkBrushColor = 0xFF99CC66;
    static constexpr std::uint32_t MarkPenColor = 0xFF999966;

    TQXMEditCtrlInitIOUnit(Platform::Ui::TControlHandle control,
                           IQXMUnitPainter* view,
                           std::int32_t selectableKinds);

    std::int32_t PainterModes = 1;
    std::int32_t SelectableKinds = 0;
};

/// The record of a list controller that takes its values from one picker: the list's control,
/// the audio-source picker that fills it and the link control the picker hands its source to,
/// with the link's Qt-free face for the controllers that show and take its id.
struct TQXMEditCtrlInitTypeSingleSource : Bo_ns::TQXMEditCtrlBaseInit
{
    TQXMEditCtrlInitTypeSingleSource(Platform::Ui::TControlHandle control,
                                     IQXMAudioPicker* sourcePicker,
                                     Platform::Ui::TControlHandle sourceLink = {},
                                     IQXMAudioLink* audioLink = nullptr)
        : TQXMEditCtrlBaseInit(control)
        , SourcePicker(sourcePicker)
        , SourceLink(sourceLink)
        , AudioLink(audioLink)
    {}

    /// Not owned; may be null.
    IQXMAudioPicker* SourcePicker = nullptr;
    /// The frame's link control that shows the element's source; may be empty.
    Platform::Ui::TControlHandle SourceLink;
    /// The same link as an audio link; not owned, may be null.
    IQXMAudioLink* AudioLink = nullptr;
};

/// The record of a list controller whose values come from the logic-source picker: the list's
/// control, the picker, a further control of the frame and the list's caption.
struct TQXMEditCtrlInitTypeSingleLogic : Bo_ns::TQXMEditCtrlBaseInit
{
    TQXMEditCtrlInitTypeSingleLogic(Platform::Ui::TControlHandle control,
                                    IQXMLogicPicker* sourcePicker,
                                    Platform::Ui::TControlHandle object = {},
                                    Platform::UString caption = {})
        : TQXMEditCtrlBaseInit(control)
        , SourcePicker(sourcePicker)
        , Object(object)
        , Caption(std::move(caption))
    {}

    /// Not owned; may be null.
    IQXMLogicPicker* SourcePicker = nullptr;
    Platform::Ui::TControlHandle Object;
    Platform::UString Caption;
};

/// The hardware-parts tree's record: its control and the database keyword whose terms are
/// the top level of the tree ("UnitTreeRoot" in the console frame).
struct TCtrlHWPartsTreeInit : Bo_ns::TQXMEditCtrlBaseInit
{
    TCtrlHWPartsTreeInit(Platform::Ui::TControlHandle control, Platform::UString rootKeyword)
        : TQXMEditCtrlBaseInit(control)
        , RootKeyword(std::move(rootKeyword))
    {}

    Platform::UString RootKeyword;
};

/// The record of the talkback grid: the grid, the logic and the audio-source pickers, and the
/// frame's link controls that show a member's source and its blocking logic.
struct TQXMEditCtrlInitTypeSingleLogicSingleAudio : Bo_ns::TQXMEditCtrlBaseInit
{
    TQXMEditCtrlInitTypeSingleLogicSingleAudio(Platform::Ui::TControlHandle control,
                                               IQXMLogicPicker* logicPicker,
                                               IQXMAudioPicker* audioPicker,
                                               Platform::Ui::TControlHandle audioLink = {},
                                               Platform::Ui::TControlHandle logicLink = {})
        : TQXMEditCtrlBaseInit(control)
        , LogicPicker(logicPicker)
        , AudioPicker(audioPicker)
        , AudioLink(audioLink)
        , LogicLink(logicLink)
    {}

    /// Not owned; may be null.
    IQXMLogicPicker* LogicPicker = nullptr;
    /// Not owned; may be null.
    IQXMAudioPicker* AudioPicker = nullptr;
    Platform::Ui::TControlHandle AudioLink;
    Platform::Ui::TControlHandle LogicLink;
};

/// The record of the virtual mixer list: the audio-source picker for the mixers' talk
/// sources and the frame's two link controls that take the picked first and second source.
struct TQXMEditCtrlInitVM : Bo_ns::TQXMEditCtrlBaseInit
{
    TQXMEditCtrlInitVM(Platform::Ui::TControlHandle control,
                       IQXMAudioPicker* sourcePicker,
                       Platform::Ui::TControlHandle talkSource1 = {},
                       Platform::Ui::TControlHandle talkSource2 = {})
        : TQXMEditCtrlBaseInit(control)
        , SourcePicker(sourcePicker)
        , TalkSource1(talkSource1)
        , TalkSource2(talkSource2)
    {}

    /// Not owned; may be null.
    IQXMAudioPicker* SourcePicker = nullptr;
    Platform::Ui::TControlHandle TalkSource1;
    Platform::Ui::TControlHandle TalkSource2;
};

}  // namespace Qvlogic_ns
