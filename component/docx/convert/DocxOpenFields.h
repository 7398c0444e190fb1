// The complex fields open at the reading position of a .docx flow, innermost last.
//
// Between a field's begin and its separator everything belongs to its instruction and is hidden; the
// reader asks for every run whether an open field of the run's paragraph is still in that part, so the
// fields in their instruction are kept as a count per paragraph, changed as fields open, separate and
// close, never found by walking the fields. A field's instruction comes in pieces: they are gathered
// here and given to the field once (when it separates or ends, or when its flow is done), as the field
// reads the whole text each time it is given one.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "component/common/UString.h"

class TDvkCharRunLinked;
class TDvkCharRuns;

class TDocxOpenFields {
public:
    bool Empty() const { return FFields.empty(); }
    // A field begins with AStart (its field object holds the instruction it starts with), a run of the
    // run list ARuns (a paragraph's; it outlives the field).
    void Open(TDvkCharRunLinked* AStart, const TDvkCharRuns* ARuns);
    // A piece of the innermost field's instruction; a piece equal to the whole instruction so far adds
    // nothing (a form field's preset instruction comes again in the file). Nothing when no field is open.
    void AppendInstruction(const UString& APiece);
    // The innermost field's result begins (again, for a second separator): its start run; none when no
    // field is open.
    TDvkCharRunLinked* Separate();
    // The innermost field ends: its start run; none when no field is open.
    TDvkCharRunLinked* Close();
    // Some field begun in ARuns is still in its instruction.
    bool InInstruction(const TDvkCharRuns* ARuns) const;
    // The flow is done: the fields still open get their instructions.
    void GiveInstructions();

private:
    struct TField {
        TDvkCharRunLinked* FStart = nullptr;
        const TDvkCharRuns* FRuns = nullptr;
        bool FSeparated = false;
        bool FPieces = false; // FInstruction has pieces the field has not been given
        UString FInstruction;
    };
    void LeaveInstruction(const TField& AField);
    static void GiveInstruction(TField& AField);

    std::vector<TField> FFields;
    // Run lists with fields still in their instruction, and how many (never 0).
    std::unordered_map<const TDvkCharRuns*, int32_t> FInInstruction;
};
