// The small binding engine of the package bookkeeping parts ("[Content_Types].xml" and the
// relationships parts). It is separate from the WordprocessingML binding so that the package is read
// on its own. Names are taken exactly as written, prefix included; a start tag goes to the current
// object, whose HandleElement answers the object for the new element (itself to absorb it), and that
// object then receives the element's attributes.
#pragma once

#include <memory>
#include <vector>

#include "component/docx/xml/XpgPErrors.h"
#include "component/docx/xml/XpgReadXML.h"

namespace opcxml {

class TXPGDocBase {
public:
    virtual ~TXPGDocBase() = default;
    TXpgPErrors& Errors() { return fErrors; }

protected:
    TXpgPErrors fErrors;
};

enum TXpgAssigned : uint8_t { xaElements = 1, xaAttributes = 2, xaContent = 4, xaRead = 8 };

class TXPGBase {
public:
    explicit TXPGBase(TXPGDocBase* AOwner) : fOwner(AOwner) {}
    virtual ~TXPGBase() = default;
    TXPGBase(const TXPGBase&) = delete;
    TXPGBase& operator=(const TXPGBase&) = delete;

    // The base absorbs every child silently.
    virtual TXPGBase* HandleElement(TXpgReadXML& /*AReader*/) { return this; }
    virtual void AssignAttributes(TXpgXMLAttributeList& /*AAttributes*/) {}
    virtual void AfterTag() {}

    bool Available() const { return (fAssigneds & xaRead) != 0; }
    bool Assigned() const { return fAssigneds != 0; }
    void SetAssigneds(uint8_t AValue) { fAssigneds = AValue; }

protected:
    void ReportUnknownElement(TXpgReadXML& AReader);
    void ReportUnknownAttribute(TXpgXMLAttributeList& AAttributes, int AIndex);
    TXPGDocBase* Owner() const { return fOwner; }

private:
    TXPGDocBase* fOwner; // the binding document, which outlives every element object it holds
    uint8_t fAssigneds = 0;
};

// A bookkeeping part never needs more; a hostile one must not fill the memory.
constexpr int kMaxListItems = 100000;
[[noreturn]] void RaiseTooMany();

// Owning list of element objects.
template <class T> class TXPGBaseObjectList {
public:
    explicit TXPGBaseObjectList(TXPGDocBase* AOwner) : fOwner(AOwner) {}
    // Raises when the list would pass kMaxListItems.
    T* Add() {
        if (Count() >= kMaxListItems) RaiseTooMany();
        fItems.push_back(std::make_unique<T>(fOwner));
        return fItems.back().get();
    }
    int Count() const { return static_cast<int>(fItems.size()); }
    T* GetItems(int AIndex) const { return fItems.at(static_cast<size_t>(AIndex)).get(); }

private:
    TXPGDocBase* fOwner; // the binding document that owns the list's holder
    std::vector<std::unique_ptr<T>> fItems;
};

// Dispatcher: keeps prefixes, no alternate-content handling.
class TXPGReader : public TXpgReadXML {
public:
    TXPGReader(TXpgPErrors& AErrors, TXPGBase& ARoot);

protected:
    void BeginTag() override;
    void EndTag() override;

private:
    TXpgPErrors& fErrors; // owned by the binding document that owns this reader
    TXPGBase* fCurrent;   // owned by the binding tree
    std::vector<TXPGBase*> fStack;
};

} // namespace opcxml
