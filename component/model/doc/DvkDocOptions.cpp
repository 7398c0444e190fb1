/*
 * Holds document-wide options and properties with reset routines. TDvkDOP owns a default tab stop
 * and a protection record and creates both before Clear, which writes through them. Protection
 * changes go through Clear, so switching modes also drops stored hash and crypt settings.
 */
#include "component/model/doc/DvkDocOptions.h"

#include "component/model/core/DvkTabStops.h"

// --- protection ---------------------------------------------------------------------------------

void TDvkDOPProtection::Clear() {
    *this = TDvkDOPProtection();
}

// Clearing first resets enforcement and every hash and crypt field, leaving only the new editing
// mode.
void TDvkDOPProtection::Protect(TDvkDOPProtectionEditing AEditing) {
    Clear();
    FEditing = AEditing;
}

bool TDvkDOPProtection::FormEnabled() const {
    return FEditing == TDvkDOPProtectionEditing::adpeForms && FEnforcement;
}

void TDvkDOPProtection::SetFormEnabled(bool Value) {
    if (Value) {
        FEditing = TDvkDOPProtectionEditing::adpeForms;
        FEnforcement = true;
    } else if (FEditing == TDvkDOPProtectionEditing::adpeForms) {
        // Only forms protection is cleared; turning forms off leaves any other editing mode
        // intact.
        Clear();
    }
}

// --- TDvkDOP ------------------------------------------------------------------------------------

TDvkDOP::TDvkDOP()
    : FDefTab(std::make_unique<TDvkTabStop>()), FProtection(std::make_unique<TDvkDOPProtection>()) {
    Clear();
}

TDvkDOP::~TDvkDOP() = default;

// FIsPrinting, FHyperlinkMode, FScreenWidth, FWebHeight and FDefaultHdrsFtrs keep their values.
void TDvkDOP::Clear() {
    FColor = 0xFFFFFF;
    FTabWidth = 65.2;
    FDefTab->SetPosition(0);
    FDefTab->SetAlignment(TDvkTabStopAlignment::atsaLeft);
    FDefTab->SetLeader(TDvkTabStopLeader::atslNone);
    FProtection->Clear();
    FShowTableOutline = false;
    FInterpageSpace = 20.0;
    FWebLayout = false;
}

void TDvkDOP::SetTabWidth(double Value) {
    // Zero and negative widths are ignored, keeping the previous width.
    if (Value > 0) FTabWidth = Value;
}

// --- document properties ------------------------------------------------------------------------

void TDvkDocumentProperties::Clear() {
    // FAppVersion and FFilename are not cleared, and neither change callback is invoked.
    for (UString* s : {&FTitle, &FAuthor, &FLastModifiedBy, &FRevision, &FTemplate, &FCompany, &FComment,
                       &FTags, &FSubject, &FCategories, &FStatus, &FHyperlinkBase, &FApplication})
        s->clear();
    FLastPrinted = 0;
    // One DvkNow call gives created and modified the same instant.
    FCreated = FLastModified = DvkNow();
}
