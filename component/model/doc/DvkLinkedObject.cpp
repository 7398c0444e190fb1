/*
 * Unlinks a range object from its owner run before the run is told.
 */
#include "component/model/doc/DvkLinkedObject.h"

void TDvkLinkedObject::DetachFromOwnerRun() {
    if (TDvkLinkedObjectOwner* run = fOwnerRun) {
        fOwnerRun = nullptr;
        run->DetachLinkedObject(*this);
    }
}
