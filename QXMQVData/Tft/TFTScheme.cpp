/*
 * Builds, stores and imports a list of TFT views together with the weekday names. AddView and
 * DeleteView save the list to the undo manager, if there is one, before they change it; imported
 * views are made by AddView too and so get their ids in the same way. ImportViews follows the
 * decisions in the import control: it looks up each exported view by its id, acts on the entry and
 * records the outcome under that same id. In the analysis phase it makes no view and only lets the
 * exported controls register their elements.
 */
#include "TFTScheme.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>
#include <QXMQVData/Tft/TFTView.h>

#include <optional>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t ViewFlags = 128;
// Upper bound for the ids AddView hands out itself; it keeps them within the 8 bits that
// DeleteView accepts.
constexpr std::uint32_t HighestViewID = 254;

// One weekday property of the scheme: the name it is registered under and the default text handed
// to its value type.
struct TWeekdayRow
{
    const char16_t* Name;
    const char16_t* Default;
};

const TWeekdayRow WeekdayRows[] = {
    {u"sun", u"Sun"}, {u"mon", u"Mon"}, {u"tue", u"Tue"}, {u"wed", u"Wed"},
    {u"thu", u"Thu"}, {u"fri", u"Fri"}, {u"sat", u"Sat"},
};

// What an imported view takes over of the exported one besides label, references and
// controls.
constexpr const char16_t* ImportedViewValues[] = {u"viewtype", u"Designtype", u"BGImage"};

}  // namespace

TTFTScheme::TTFTScheme(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FViews(&ClassID_TTFTView, this, ViewsID, u"TFTVIEW", ViewFlags)
    , FWeekdays(this, WeekdaysID)
{
    SetClassID(&ClassID_TTFTScheme, TQXMVarParam());
    AddFixedProperties();
}

TTFTScheme::~TTFTScheme() = default;

std::unique_ptr<IQXMClass> TTFTScheme::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TTFTScheme>(parent);
}

void TTFTScheme::AddFixedProperties()
{
    // The value types are looked up in the context of the parent, not of the scheme. The cast
    // gives null for a scheme without a parent or with one of another class.
    auto* context = dynamic_cast<IQXMClass*>(GetParent());
    for (const TWeekdayRow& row : WeekdayRows) {
        const ttyp type(u"QV5_STRING3", context, TQXMVarParam(TQXMPropertyData(row.Default)));
        // Without the project's value types (a scheme used alone) there are no names.
        if (type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, type, tstorProperty(), taccReadWrite(),
                                     tpresDefault());
        (void)AddProperty(info, FixedGroupName);
    }
}

void TTFTScheme::DoIOObject(TBlockFilter*& filter)
{
    // Needed twice: it chooses the count to stream and later decides whether the weekday block has
    // to be looked for. When reading, the count that arrives is not used any further.
    const bool writing = filter->GetIOState() == ioWrite;
    // The count is for readers of the file; the views say how many there are.
    auto viewCount = static_cast<std::uint8_t>(writing ? FViews.Size() : 0);
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIO(u"ViewCount", viewCount);
    }
    // A values-only pass ends here and touches neither the views nor the weekday names.
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* views = &FViews;
    (void)filter->DoIONamedBO(u"&Views", views, 0);
    // Older files end after the views.
    if (writing || filter->PeekBlockID() == WeekdaysID) {
        // The writing test comes first, so the filter is asked for the next block id only while
        // reading.
        IBlockObject* weekdays = &FWeekdays;
        (void)filter->DoIONamedBO(u"&QVWeekdays", weekdays, 0);
    }
}

bool TTFTScheme::CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to)
{
    UpgradeTree(from, to);
    return true;
}

ITFTView* TTFTScheme::AddView()
{
    // Saved before the insert, so the saved state is the list without the new view. Without an
    // undo manager the view is added all the same.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(&FViews, u"Add TFT View", u"", u"");
    IBlockObject* element = FViews.Insert(END);
    auto* view = dynamic_cast<ITFTView*>(element);
    if (!view) {
        // An element of another class would stay behind as a view of no kind.
        if (element)
            FViews.DeleteElem(element);
        return nullptr;
    }
    // View ids and block ids are one: the view draws its id from the list.
    if (element->GetID() == 0) {
        // Only a view whose block id is still 0 after the insert gets one here; an id it already
        // has is kept.
        if (auto* made = dynamic_cast<TTFTView*>(view))
            made->AssignNewViewID();
        // The id is read again because the step above is skipped for other view classes and may
        // leave 0. The list then supplies a free id between 1 and 254.
        if (element->GetID() == 0)
            (void)element->SetID(FViews.GetHighestUniqueID(1, HighestViewID), sidQuiet);
    }
    return view;
}

void TTFTScheme::DeleteView(std::uint8_t id)
{
    IBlockObject* view = FViews.GetByID(id);
    // Tested before the undo save, so an unknown id leaves no edit entry behind.
    if (!view)
        return;
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(&FViews, u"Delete TFT View", u"", u"");
    FViews.DeleteElem(view);
}

std::uint32_t TTFTScheme::CountViewsOfType(std::uint32_t type)
{
    std::uint32_t count = 0;
    // The list is counted afresh on each call; an element that is not a TQVObject is passed over.
    for (std::uint32_t index = 0; index < FViews.Size(); ++index)
        if (auto* view = dynamic_cast<TQVObject*>(FViews.GetByIndex(index));
            view && view->GetItemIDValue(u"viewtype") == type)
            ++count;
    return count;
}

bool TTFTScheme::ImportViews(ITFTScheme& exported, ITFTImportExportControl& control)
{
    // Ids are moved and copied throughout; the register is checked once at the end.
    std::optional<TNoIDCheckScope> noChecks;
    // The optional lets the scope start only when there is a project and still last until the
    // function returns; a scope declared inside the if would end at once.
    if (IQVProject* project = GetProject())
        noChecks.emplace(*project);
    if (IQVObject* names = exported.GetWeekdays())
        static_cast<IBlockObject&>(FWeekdays).CopyFrom(names->AsBO(), nullptr);
    TQVObjectVec& views = exported.GetViews();
    for (std::uint32_t index = 0; index < views.Size(); ++index) {
        auto* view = dynamic_cast<TTFTView*>(views.GetByIndex(index));
        if (!view)
            continue;
        // The exported id stays the key of the register although the copy draws its own id: if
        // exported view 3 becomes view 7 here, entry 3 points to view 7.
        const std::uint32_t id = view->GetID();
        std::int32_t action = ITFTImportExportControl::ActionNone;
        // Views without an entry are skipped. Entries with a decision other than Import or Keep
        // match neither branch below and stay as they are.
        if (!control.GetElem(ITFTImportExportControl::RefTypeView, id, action))
            continue;
        if (action == ITFTImportExportControl::ActionImport) {
            // Stays null in the analysis phase, so the result is recorded as Import without an
            // object; the import pass then replaces it with the view made.
            IQVObject* made = nullptr;
            if (control.GetPhase() != ITFTImportExportControl::PhaseAnalyse) {
                made = ImportView(*view, control);
            } else {
                // There is no copy to import into yet, so each control is its own source and
                // target.
                TQVObjectVec& controls = view->GetControls();
                for (std::uint32_t at = 0; at < controls.Size(); ++at)
                    if (auto* element = dynamic_cast<ITFTControl*>(controls.GetByIndex(at)))
                        element->ImportFrom(*element, control);
            }
            (void)control.SetResult(ITFTImportExportControl::RefTypeView, id,
                                    ITFTImportExportControl::ActionImport, made);
        } else if (action == ITFTImportExportControl::ActionKeep) {
            // Looked up in this scheme by the exported id. If no view here has that id, Keep is
            // recorded with a null object.
            auto* kept = dynamic_cast<IQVObject*>(FViews.GetByID(id));
            (void)control.SetResult(ITFTImportExportControl::RefTypeView, id,
                                    ITFTImportExportControl::ActionKeep, kept);
        }
    }
    return true;
}

IQVObject* TTFTScheme::ImportView(TTFTView& source, ITFTImportExportControl& control)
{
    // AddView has already saved the undo state and given the view its id when it returns.
    auto* view = dynamic_cast<TTFTView*>(AddView());
    if (!view)
        return nullptr;
    for (const char16_t* name : ImportedViewValues) {
        // A value the source cannot supply is left as the new view has it.
        TQXMPropertyData value;
        if (source.GetPropertyValue(name, value))
            (void)view->SetPropertyValue(name, value);
    }
    (void)view->GetLabelValue()->SetText(source.GetLabelValue()->GetAsText());
    if (IBlockObject* refs = view->GetFlexKeyPosButtonRefs())
        if (IBlockObject* from = source.GetFlexKeyPosButtonRefs())
            refs->CopyFrom(from, nullptr);
    TQVObjectVec& controls = source.GetControls();
    for (std::uint32_t index = 0; index < controls.Size(); ++index) {
        auto* element = dynamic_cast<ITFTControl*>(controls.GetByIndex(index));
        if (!element)
            continue;
        // Index -1 appends, which keeps the order of the exported controls. Kind and rectangle are
        // set before ImportFrom runs; a control that cannot be added is left out and the rest go
        // on.
        if (ITFTControl* added = view->AddControl(element->GetElemType(), element->GetRect(0), -1))
            added->ImportFrom(*element, control);
    }
    return view;
}

}  // namespace Qvd_ns
