/*
 * Builds a snapshot slot whose two bit sets exist only as properties added at construction, and
 * streams them with a label that is kept empty. DoIOObject hands the whole property list to the
 * filter, so a row added to the table is streamed without further code.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Mixers/MixerSnapshot.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// A property the constructor adds; Type is a name that is resolved only then, so it may turn out
// to be unknown.
struct TSnapshotProperty
{
    const char16_t* Name;
    const char16_t* Type;
};

// Both sets are held by the property list itself: the snapshot has no fields of its own.
constexpr TSnapshotProperty SnapshotProperties[] = {
    {u"AuthGroup", u"QV5_AUTHBITS"},
    {u"LoadableTo", u"QV5_MIXERBITS"},
};

}  // namespace

TMixerSnapshot::TMixerSnapshot(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TMixerSnapshot, TQXMVarParam());
    IQXMPropertyManager* source = nullptr;
    for (const TSnapshotProperty& property : SnapshotProperties) {
        const ttyp type(property.Type, this, source);
        // Without the project's value types (a class used alone) the property is left out.
        if (type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(property.Name, type, tstorProperty(), taccReadWrite(),
                                     tpresDefault());
        (void)AddProperty(info, FixedGroupName);
    }
}

TMixerSnapshot::~TMixerSnapshot() = default;

std::unique_ptr<IQXMClass> TMixerSnapshot::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TMixerSnapshot>(parent);
}

void TMixerSnapshot::ClearLabel()
{
    (void)GetLabelValue()->SetText(u"");
}

void TMixerSnapshot::DoIOObject(TBlockFilter*& filter)
{
    // Cleared before the walk so that a filter that writes stores an empty label, whatever was set
    // earlier.
    ClearLabel();
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
        (void)filter->DoIOPropertyList(*this);
    }
    // Cleared again because a filter that reads may have filled the label from stored data. The
    // inner block has ended the values scope by now.
    ClearLabel();
}

}  // namespace Qvd_ns
