/*
 * Links a child vector of project objects to its project and undo manager, and takes over values
 * from another vector. The project is found by climbing the parents and the undo manager is asked
 * from the project, so a vector with no project object above it has neither. A paste first saves
 * the undo state and then assigns element by element.
 */
#include "QVObjectVec.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

TQVObjectVec::TQVObjectVec(const TQXMClassID* elementClassID,
                           IBlockObject* parent,
                           std::uint32_t id,
                           const char16_t* elemName,
                           std::uint8_t options)
    : TBaseObjectVector<IQVObject>(elementClassID, parent, id, elemName, options)
    , FEditObject(this)
{
    SetClassID(&ClassID_TQVObjectVec, TQXMVarParam());
}

TQVObjectVec::TQVObjectVec(IBlockObject* parent, TQXMClassInfo* classInfo)
    : TBaseObjectVector<IQVObject>(parent, classInfo)
    , FEditObject(this)
{}

TQVObjectVec::~TQVObjectVec() = default;

void TQVObjectVec::GetObjectList(TObjectsList* list) const
{
    if (!list)
        return;
    for (std::uint32_t index = 0; index < Size(); ++index)
        AddToObjectsList(list, index);
}

IQVProject* TQVObjectVec::GetProject() const
{
    // The first project object met settles the answer, even when its own project is null; the
    // climb does not go on past it.
    for (IBlockObject* node = GetParent(); node; node = node->GetParent()) {
        if (const auto* object = dynamic_cast<const TQVObject*>(node))
            return object->GetProject();
    }
    return nullptr;
}

IUndoManager* TQVObjectVec::GetUndoManager()
{
    IQVProject* project = GetProject();
    return project ? project->GetUndoManager() : nullptr;
}

void TQVObjectVec::AssignEditObject(const IQXMEditObject& source)
{
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Paste", u"", u"");
    const auto* vector = dynamic_cast<const IBOBaseVector*>(&source);
    if (!vector)
        return;
    for (std::uint32_t index = 0; index < vector->Size(); ++index) {
        auto* element = dynamic_cast<IQVObject*>(vector->GetByIndex(index));
        if (!element)
            continue;
        // With ids 1, 2, 5 in the source and 1, 5, 7 here, 1 and 5 are assigned, 2 is skipped and
        // 7 keeps its values.
        auto* target = dynamic_cast<IQVObject*>(GetByID(element->AsBO()->GetID()));
        if (target)
            target->AsEditObject()->AssignEditObject(*element->AsEditObject());
    }
}

}  // namespace Qvd_ns
