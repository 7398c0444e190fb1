/*
 * Implements the error reports shared by the package binding objects and the reader's dispatch:
 * each start tag pushes the current object and moves to the object its HandleElement answers, and
 * each end tag pops back to the pushed object and calls its AfterTag.
 */
#include "component/docx/package/OpcBindingBase.h"

#include <string>

#include "component/common/Exceptions.h"

namespace opcxml {

void RaiseTooMany() {
    throw Exception("OPC: more than " + std::to_string(kMaxListItems) + " entries in a package part");
}

void TXPGBase::ReportUnknownElement(TXpgReadXML& AReader) {
    fOwner->Errors().Error(xemUnknownElement, AReader.QName(), 0);
}

void TXPGBase::ReportUnknownAttribute(TXpgXMLAttributeList& AAttributes, int AIndex) {
    fOwner->Errors().Error(xemUnknownAttribute, AAttributes.GetAttributes(AIndex), 0);
}

TXPGReader::TXPGReader(TXpgPErrors& AErrors, TXPGBase& ARoot) : fErrors(AErrors), fCurrent(&ARoot) {
    // The error list is told to refuse duplicates before any tag is read.
    fErrors.SetNoDuplicates(true);
}

void TXPGReader::BeginTag() {
    fStack.push_back(fCurrent);
    TXPGBase* next = fCurrent->HandleElement(*this);
    if (!next) next = fCurrent; // never happens with these classes; absorbing is the safe answer
    if (next != fCurrent) next->SetAssigneds(xaRead);
    fCurrent = next;
    // Also an absorbing object receives the absorbed element's attributes.
    fCurrent->AssignAttributes(AttrList());
}

void TXPGReader::EndTag() {
    // An end tag with no start tag pushed for it leaves the current object unchanged.
    if (fStack.empty()) return;
    fCurrent = fStack.back();
    fStack.pop_back();
    fCurrent->AfterTag();
}

} // namespace opcxml
