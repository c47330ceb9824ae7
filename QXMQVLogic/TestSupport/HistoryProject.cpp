/*
 * Builds a project root that carries one large text property and the label "Show", and transfers
 * both through a block filter. The constructor registers "UserNote", which DoIOObject later looks
 * up by the same name, so the two spellings must stay equal.
 */
#include "HistoryProject.h"

#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>

namespace Testing {

namespace {

// As long as a real project's note may be.
const Bo_ns::ttyp& HistoryNoteTextType()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid for each project made later.
    static Bo_ns::ttyp_u type(
        &Bo_ns::ClassID_TBVarString2,
        Bo_ns::TQXMVarParam(
            Bo_ns::TQXMPropertyData(u""),
            Bo_ns::TQXMPropertyData(static_cast<unsigned int>(THistoryProject::NoteMaxLength)),
            Bo_ns::TQXMPropertyData(static_cast<unsigned int>(Bo_ns::vsoBigSize))));
    return type;
}

}  // namespace

THistoryProject::THistoryProject()
{
    SetGroupIndex(u"Main", 1);
    Bo_ns::TQXMPropertyInfoTypesEx info(u"UserNote", HistoryNoteTextType(), Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    (void)AddProperty(info, u"Main");
    (void)SetLabel(u"Show");
}

THistoryProject::~THistoryProject() = default;

void THistoryProject::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    // Named so that it lives until the function returns; an unnamed temporary would be gone before
    // the two transfers below.
    const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
    (void)filter->DoIO(u"Label", *dynamic_cast<Bo_ns::TBVarString2*>(GetLabelValue()), nullptr);
    if (Bo_ns::IQXMProperty* note = FindProperty(u"UserNote", false))
        (void)filter->DoIOProperty(*note);
}

}  // namespace Testing
