/*
 * Sets up a project whose extra data holds an id clipboard, a view on that clipboard, and two
 * kinds of objects that offer ids for drops. One object offers logic providers through its
 * properties, the other audio ids through the signal-providing interface. Tests fill the clipboard
 * lists directly with the Add methods or pass objects to the view through DragOf. The class types
 * are registered before the extra data is built and unregistered after it is gone.
 */
#include "ClipboardFixture.h"

#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>

namespace Testing {

// Counts calls, not rows; the rows themselves come from the base class.
void TCountingClipboard::FillElementList(Bo_ns::TObjectsList* list,
                                         Bo_ns::TListObject* parent,
                                         std::int32_t level)
{
    ++Fills;
    TEditControllerClipboardQVData::FillElementList(list, parent, level);
}

TLogicProviding::TLogicProviding(Bo_ns::IBlockObject* parent,
                                 std::uint16_t address,
                                 const std::vector<std::uint16_t>& offsets)
    : Qvd_ns::TQVObject(parent, 0, false, 0)
    , Address(address)
{
    SetGroupIndex(u"Main", 1);
    const Bo_ns::ttyp_u providerType(&Qvd_ns::ClassID_TLogicProviderID, Bo_ns::TQXMVarParam());
    for (std::size_t index = 0; index < offsets.size(); ++index) {
        Providers.push_back(std::make_unique<Qvd_ns::TLogicProviderID>(
            this, Qvd_ns::TLogicProviderID::KindGlobalLogic, Address, offsets[index]));
        // The name follows the index: offset 0 in the list gives LogicA, the third gives LogicC.
        const Platform::UString name = u"Logic" + Platform::UString(1, u'A' + index);
        Bo_ns::TQXMPropertyInfoTypesEx info(
            name, providerType,
            Bo_ns::tstor(static_cast<Bo_ns::IQXMClass*>(Providers.back().get())),
            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, u"Main");
    }
}

TLogicProviding::~TLogicProviding()
{
    // The properties must go first, because they point into Providers, which is destroyed after
    // this body.
    RemoveGroupProperties(u"Main");
}

TSignalsObject::TSignalsObject(Bo_ns::IBlockObject* parent)
    : Qvd_ns::TQVObject(parent, 0, false, 0)
{}

TSignalsObject::~TSignalsObject() = default;

// FIDs and FRanges grow together, so one index means the same range in both. The address is cut
// from the word: 0x02000005 as an input gives 2 from the top byte and 5 from the low 15 bits.
void TSignalsObject::AddRange(std::uint32_t value, bool output)
{
    const std::uint32_t word = output ? value | Qvd_ns::TAudioID::OutputBit : value;
    FIDs.push_back(std::make_unique<Qvd_ns::TAudioID>(word, Qvd_ns::TAudioID::DefaultFlags));
    FRanges.push_back(std::make_unique<TTestAudioRange>(
        this, TTestAudioRange::Addr(word >> 24, word & 0x7FFF, output, 0),
        TTestAudioRange::Info(1, 3)));
    FRanges.back()->FirstID = FIDs.back().get();
}

// The index within the range is ignored: each range has one id. A range past the end gives null.
Qvd_ns::IAudioID* TSignalsObject::GetAudioID(std::uint32_t range, std::uint32_t /*index*/)
{
    return range < FIDs.size() ? FIDs[range].get() : nullptr;
}

Qvd_ns::IAudioIDProvider* TSignalsObject::GetProvider(std::uint32_t index)
{
    return index < FRanges.size() ? FRanges[index].get() : nullptr;
}

std::uint32_t TSignalsObject::GetProviderCount()
{
    return static_cast<std::uint32_t>(FRanges.size());
}

bool TSignalsObject::IsOutputProvider(std::uint32_t index)
{
    return index < FRanges.size() && FRanges[index]->IsOutput();
}

ClipboardFixture::TClasses::TClasses()
{
    Qvd_ns::RegisterQVTypes();
}

ClipboardFixture::TClasses::~TClasses()
{
    Qvd_ns::UnregisterQVTypes();
}

ClipboardFixture::ClipboardFixture()
    : Extra(std::make_unique<Qvd_ns::TExtraData>(&Project, 20))
{
    Project.ExtraData = Extra.get();
}

// Project belongs to the base fixture and outlives Extra, so its raw pointer is cleared before the
// extra data is deleted.
ClipboardFixture::~ClipboardFixture()
{
    Project.ExtraData = nullptr;
    Extra.reset();
}

std::unique_ptr<TCountingClipboard> ClipboardFixture::MakeClipboard()
{
    auto view = std::make_unique<TCountingClipboard>(nullptr, nullptr);
    view->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    view->UpdateContext(nullptr);
    return view;
}

// The list creates its own element, which is appended and then given the value, so ValuesOf
// returns values in the order they were added.
void ClipboardFixture::AddLogic(std::uint32_t value)
{
    Qvd_ns::TLogicIDs& ids = Clip().GetLogicIDs();
    (void)ids.Insert(Bo_ns::END, ids.NewElement())->SetValue(value);
}

void ClipboardFixture::AddAudio(std::uint32_t value)
{
    Qvd_ns::TAudioIDs& ids = Clip().GetAudioIDs();
    (void)ids.Insert(Bo_ns::END, ids.NewElement())->SetValue(value);
}

void ClipboardFixture::AddPot(std::uint32_t value)
{
    Qvd_ns::TPotIDs& ids = Clip().GetPotIDs();
    (void)ids.Insert(Bo_ns::END, ids.NewElement())->SetValue(value);
}

// Sources are added in the given order; an empty list gives a drag object without sources.
Qxm_ctrls::TQXMEditCtrlDragObject*
ClipboardFixture::DragOf(TCountingClipboard& view,
                         const std::vector<Bo_ns::IQXMEditObject*>& objects)
{
    Qxm_ctrls::TQXMEditCtrlDragObject* drag = view.CreateActionParams(
        Qxm_ctrls::ecaViewDrag, Platform::Ui::TControlHandle(), false, false);
    EXPECT_NE(drag, nullptr);
    for (Bo_ns::IQXMEditObject* object : objects)
        drag->AddSrcObject(object, false);
    return drag;
}

}  // namespace Testing
