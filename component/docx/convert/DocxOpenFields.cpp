/*
 * Keeps a stack of the open complex fields, innermost last, and for each run list a count of its
 * fields still in their instruction. Open pushes a field and counts it. Separate and Close lower
 * that count the first time a field leaves its instruction, guarded by FSeparated, and hand
 * gathered pieces to the field object through GiveInstruction, which does nothing unless pieces
 * arrived since the last hand-over.
 */
#include "component/docx/convert/DocxOpenFields.h"

#include "component/model/doc/DvkComplexField.h"
#include "component/model/flow/DvkCharRun.h"

void TDocxOpenFields::Open(TDvkCharRunLinked* AStart, const TDvkCharRuns* ARuns) {
    TField field;
    field.FStart = AStart;
    field.FRuns = ARuns;
    if (const TDvkComplexField* object = AStart->AsComplex()) field.FInstruction = object->InstrText();
    FFields.push_back(std::move(field));
    ++FInInstruction[ARuns];
}

void TDocxOpenFields::AppendInstruction(const UString& APiece) {
    if (FFields.empty()) return;
    TField& field = FFields.back();
    if (field.FInstruction == APiece) return;
    field.FInstruction += APiece;
    field.FPieces = true;
}

TDvkCharRunLinked* TDocxOpenFields::Separate() {
    if (FFields.empty()) return nullptr;
    TField& field = FFields.back();
    // A second separator must not lower the count again, or a field already out of its instruction
    // would uncount another one of the same run list.
    if (!field.FSeparated) LeaveInstruction(field);
    field.FSeparated = true;
    GiveInstruction(field);
    return field.FStart;
}

TDvkCharRunLinked* TDocxOpenFields::Close() {
    if (FFields.empty()) return nullptr;
    TField field = std::move(FFields.back());
    FFields.pop_back();
    if (!field.FSeparated) LeaveInstruction(field);
    GiveInstruction(field);
    return field.FStart;
}

bool TDocxOpenFields::InInstruction(const TDvkCharRuns* ARuns) const {
    return FInInstruction.count(ARuns) != 0;
}

void TDocxOpenFields::GiveInstructions() {
    for (TField& field : FFields)
        GiveInstruction(field);
}

void TDocxOpenFields::LeaveInstruction(const TField& AField) {
    const auto found = FInInstruction.find(AField.FRuns);
    // Erasing at zero keeps every stored count above 0, so InInstruction can test presence alone.
    if (found != FInInstruction.end() && --found->second == 0) FInInstruction.erase(found);
}

void TDocxOpenFields::GiveInstruction(TField& AField) {
    if (!AField.FPieces) return;
    AField.FPieces = false;
    if (TDvkComplexField* object = AField.FStart->AsComplex()) object->SetInstrText(AField.FInstruction);
}
