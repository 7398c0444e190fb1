// Common base of the range objects that a chain of linked runs marks (bookmarks, comments,
// permissions, complex fields). The first run of the chain owns the object.
#pragma once

class TDvkLinkedObject;

// Implemented by the linked run that owns a range object, so a table can take the object away
// from its run before freeing it.
class TDvkLinkedObjectOwner {
public:
    // Forget the object without freeing it: the caller frees it next.
    virtual void DetachLinkedObject(TDvkLinkedObject& obj) = 0;

protected:
    ~TDvkLinkedObjectOwner() = default;
};

class TDvkLinkedObject {
public:
    TDvkLinkedObject() = default;
    TDvkLinkedObject(const TDvkLinkedObject&) = delete;
    TDvkLinkedObject& operator=(const TDvkLinkedObject&) = delete;
    virtual ~TDvkLinkedObject() = default;

    // Back-pointer to the run that owns this object; the run keeps it valid while it owns it
    // and clears or moves it when it frees or hands over the object.
    TDvkLinkedObjectOwner* OwnerRun() const { return fOwnerRun; }
    void SetOwnerRun(TDvkLinkedObjectOwner* run) { fOwnerRun = run; }

    // Takes the object away from its owning run (if any); afterwards the caller owns it.
    void DetachFromOwnerRun();

private:
    TDvkLinkedObjectOwner* fOwnerRun = nullptr;
};
