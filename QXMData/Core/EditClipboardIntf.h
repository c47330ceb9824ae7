#pragma once

#include <Platform/Base/Guid.h>
#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qxm_ctrls {
class IQXMEditController;
}

namespace Bo_ns {

class IBlockObject;
class IQXMEditObject;
class TObjectsList;

/// The editor's edit clipboard: the elements a controller copied or cut, the kind and context
/// of the controller they came from, and a stamp of the last change by which its users notice
/// a change. Declared here, where both the project model and the edit-controller framework
/// reach it; the editor implements it.
class IQXMEditClipboard
{
public:
    virtual ~IQXMEditClipboard() = default;

    /// Empties the content and forgets the source; the mode stays.
    virtual void Clear() = 0;
    /// Adds the object for the action id (3 copy, 5 cut) of the source, which may be null;
    /// another mode, or another source type for the same mode, starts over.
    virtual void
    AddObject(Qxm_ctrls::IQXMEditController* source, std::int32_t mode, IQXMEditObject* object) = 0;
    /// The class id of the first element; all zero when there is none or it has no identity.
    virtual const Platform::TGUID* GetClassID() = 0;
    virtual std::uint32_t GetCount() = 0;
    virtual IBlockObject* GetSourceContext() = 0;
    /// The one element's text in double quotes, "(<n> Elements)" for more, else empty.
    virtual Platform::UString GetText() = 0;
    /// The list becomes a copy of the clipboard's elements.
    virtual void CopyObjects(TObjectsList& list) = 0;
    virtual TObjectsList& GetObjects() = 0;
    virtual std::int32_t GetMode() = 0;
    /// Completes a cut after its paste: removes the elements, except those of the skip list,
    /// from their source.
    virtual void FinishCut(TObjectsList& skipList) = 0;
    /// Records the current tick count as the time of the latest change and forgets the cached
    /// paste answers.
    virtual void Touch() = 0;
    virtual std::uint32_t GetStamp() = 0;
    /// Set while a controller runs its own paste action.
    virtual void SetPasteRunning(bool running) = 0;
    virtual bool IsPasteRunning() = 0;
    /// Caches whether the content can be pasted into the context; nothing for null.
    virtual void SetCanPaste(IBlockObject* context, bool canPaste) = 0;
    /// The cached answer for the context; false for null or when none is cached.
    virtual bool GetCanPaste(IBlockObject* context) = 0;
};

}  // namespace Bo_ns
