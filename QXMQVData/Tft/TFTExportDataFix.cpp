// The repair of the references that point at elements of imported TFT views.

#include "TFTExportData.h"

#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/FileDBManager.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FontList.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <vector>

namespace Qvd_ns {

using Bo_ns::IBlockObject;
using Platform::UString;

namespace {

// Repairs the references inside newly imported TFT views, which after the import still carry the
// ids their targets had in the exported configuration. For each schema in the table it walks the
// values registered with the project, and collects the owner of each reference with all its
// parents. An exported view whose result in the import control is a project view found in that
// chain marks the reference as one to repair. The control is then asked what became of the old id,
// and the answer retargets the reference, clears it or leaves it alone. The import passes must
// have filled the control beforehand, and the exported views must still be there, since their ids
// are the keys of the lookup.
constexpr std::uint32_t FixLogFlags = 0x2005;

using TControl = ITFTImportExportControl;

// The schemas whose references the repair walks, with the kind of element they name.
struct TFixSchema
{
    // Compared as a whole with the names of the listed id schemes; a row whose name matches none
    // of them repairs nothing.
    const char16_t* Name;
    // Passed to the control together with the old id, so it must be the kind under which the
    // importers recorded such elements.
    std::int32_t Kind;
};

// A further kind of reference is repaired by adding a row here; a matching branch in
// exportedElement is needed only for its label in the log.
constexpr TFixSchema FixSchemas[] = {
    {u"TFT View", TControl::RefTypeView},
    {u"FileItem", TControl::RefTypeFile},
    {u"Color Palette", TControl::RefTypeColorPalette},
    {u"Color Code", TControl::RefTypeColor},
    {u"Font Type", TControl::RefTypeFont},
};

// The labels are built only for lines that are written: the repair walks every reference.
bool FixTracing()
{
    return Qxminfo_ns::LogLevelAtLeast(5);
}

// Yields an empty text while tracing is off. A null object takes the same way as one that is no
// TQVObject, because the cast gives null for both.
UString LabelOfBlock(const IBlockObject* object)
{
    if (!FixTracing())
        return {};
    if (const auto* project = dynamic_cast<const TQVObject*>(object))
        return project->GetLabel();
    return u"(noTBO";
}

UString LabelOfObject(IQVObject* object)
{
    if (!FixTracing())
        return {};
    return object ? LabelOfBlock(object->AsBO()) : UString(u"(none)");
}

// Accepts a missing container, so callers can pass on whatever a part of the export returned.
IBlockObject* ElementByID(Bo_ns::IBOBaseVector* elements, std::uint32_t id)
{
    return elements ? elements->GetByID(id) : nullptr;
}

// Whether the object is the view or lies inside it.
bool LiesInside(const std::vector<const IBlockObject*>& chain, const IBlockObject* view)
{
    // Compares addresses, not ids: during the import an exported view and a project view may carry
    // the same id.
    return std::find(chain.begin(), chain.end(), view) != chain.end();
}

}  // namespace

// Needs a project with an item register and an exported scheme; without one of them it returns and
// changes no reference.
void TTFTExportData::FixReferences(ITFTImportExportControl& control)
{
    IQVProject* project = GetProject();
    Bo_ns::TItemRegister* items = project ? project->AsIR() : nullptr;
    ITFTScheme* scheme = GetScheme();
    if (!items || !scheme)
        return;
    // What an exported element of the kind was, for the lines.
    const auto exportedElement = [this, scheme](std::int32_t kind, std::uint32_t id) {
        // Stays null for colours, which have no branch here, and for ids the export doesn't hold;
        // the cast below passes the null on and the label reads "(none)".
        IBlockObject* found = nullptr;
        if (kind == TControl::RefTypeView) {
            found = ElementByID(&scheme->GetViews(), id);
        } else if (kind == TControl::RefTypeColorPalette) {
            IColorPalettes* palettes = GetPalettes();
            found = ElementByID(palettes ? palettes->AsBOBaseVector() : nullptr, id);
        } else if (kind == TControl::RefTypeFont) {
            found = ElementByID(FFonts.get(), id);
        } else if (kind == TControl::RefTypeFile) {
            IQVFileManager* files = GetFiles();
            Filedb::IQXMFileDBManager* database = files ? files->GetFileDBManager() : nullptr;
            if (database)
                found = ElementByID(&database->GetFiles(), id);
        }
        return dynamic_cast<IQVObject*>(found);
    };
    // These are the exported views, not the device's; each serves only to ask the control which
    // project view came out of it.
    TQVObjectVec& views = scheme->GetViews();
    // Declared outside the loops so that its storage is reused from one reference to the next.
    std::vector<const IBlockObject*> chain;
    for (const TFixSchema& fix : FixSchemas) {
        Qxminfo_ns::LogMessage(FixLogFlags,
                               u"TFTImport::FixReferences Processing ItemIDs of Type %s",
                               UString(fix.Name));
        // The schemes are searched by name, and the loop goes on after a match, so every scheme of
        // that name is handled.
        for (const Bo_ns::TObjectIDSchema* schema : ListIDSchemes()) {
            if (!schema || UString(schema->Name) != fix.Name)
                continue;
            Bo_ns::TValueRegister* values = items->GetRegisteredValues(schema);
            if (!values)
                continue;
            Bo_ns::ForEachStillRegistered(*values, [&](Bo_ns::IRegisteredValue& value) {
                auto* reference = dynamic_cast<Bo_ns::IItemIDRefBase*>(&value);
                if (!reference)
                    return true;
                // The chain starts with the owner itself and ends at the topmost parent. A
                // reference without owner gets an empty chain, matches no view and keeps its id.
                const IBlockObject* owner = value.GetOwnerObject();
                chain.clear();
                for (const IBlockObject* at = owner; at; at = at->GetParent())
                    chain.push_back(at);
                for (std::uint32_t index = 0; index < views.Size(); ++index) {
                    const IBlockObject* view = views.GetByIndex(index);
                    if (!view)
                        continue;
                    std::int32_t viewAction = 0;
                    IQVObject* newView = nullptr;
                    // The exported view's id is the key. A view without a result is logged and
                    // passed over, and the other views are still tried for the same reference.
                    if (!control.GetResult(TControl::RefTypeView, view->GetID(), viewAction,
                                           newView)) {
                        Qxminfo_ns::LogMessage(
                            FixLogFlags,
                            u"TFTImport::FixReferences No result for View %d in Obj %s",
                            view->GetID(), LabelOfBlock(owner));
                        continue;
                    }
                    // Kept views count as well as imported ones, so references inside a kept view
                    // are repaired too.
                    const bool taken =
                        viewAction == TControl::ActionImport || viewAction == TControl::ActionKeep;
                    // The test is made against the project's view, so a reference that lies only
                    // inside the exported copy isn't touched.
                    if (!newView || !taken || !LiesInside(chain, newView->AsBO()))
                        continue;
                    // Read before any SetID below, because the control knows elements by their
                    // exported id and the log lines name it.
                    const std::uint32_t old = reference->GetID();
                    const UString viewLabel = LabelOfObject(newView);
                    Qxminfo_ns::LogMessage(FixLogFlags,
                                           u"TFTImport::FixReferences ItemID %s:%u In Obj %s",
                                           UString(TTFTImportExportControl::RefTypeText(fix.Kind)),
                                           old, LabelOfBlock(owner));
                    std::int32_t action = 0;
                    IQVObject* made = nullptr;
                    // The default id stands for no reference, the same value that clearing writes
                    // below, so it's never looked up. Without a result for any other id the
                    // reference stays as it is.
                    if (old == schema->DefaultID
                        || !control.GetResult(fix.Kind, old, action, made)) {
                        Qxminfo_ns::LogMessage(
                            FixLogFlags, u"TFTImport::FixReferences ItemID in View %s : No result",
                            viewLabel);
                        continue;
                    }
                    const bool retarget =
                        action == TControl::ActionImport || action == TControl::ActionMerge;
                    // If exported file 7 now stands in the project as 12, a reference holding 7 is
                    // set to 12. Without a resulting object there is no id to take, and the
                    // reference ends in the untouched branch.
                    if (retarget && made) {
                        const std::uint32_t id = made->AsBO()->GetID();
                        (void)reference->SetID(id, true);
                        Qxminfo_ns::LogMessage(
                            FixLogFlags,
                            u"TFTImport::FixReferences ItemID in View %s referred to %s(%d), "
                            u"fixed to %s(%d)",
                            viewLabel, LabelOfObject(exportedElement(fix.Kind, old)), old,
                            LabelOfObject(made), id);
                    } else if (action == TControl::ActionNone) {
                        (void)reference->SetID(schema->DefaultID, true);
                        Qxminfo_ns::LogMessage(
                            FixLogFlags,
                            u"TFTImport::FixReferences ItemID in View %s referred to (%d), "
                            u"cleared (referred view was not imported)",
                            viewLabel, old);
                    } else {
                        // Kept, or merged into nothing this project holds.
                        Qxminfo_ns::LogMessage(
                            FixLogFlags,
                            u"TFTImport::FixReferences ItemID in View %s referred to (%d), "
                            u"untouched",
                            viewLabel, old);
                    }
                }
                return true;
            });
        }
    }
}

}  // namespace Qvd_ns
