/*
 * Reads w:pict, w:object, w:control and the VML text box, partly through attribute tables and
 * partly through hand-written dispatch. Each holder makes its VML reader at its first child, with
 * itself as the text-box holder. A v:textbox is turned aside before that reader sees it: the
 * picture builds a new box, the object reports and skips it. BeforeTag and AfterTag switch the
 * prefix mode in pairs on the reader kept in BeforeTag, so holders keep prefixes and a text box
 * drops them.
 */
#include "component/docx/wml/WmlPicture.h"

#include "component/docx/xml/binding/XpgReader.h"

using namespace xpg;

namespace {

// Child handler that returns the box itself, so the children of txbxContent are dispatched by the
// box's own table and become its blocks.
TXPGBase* Self(TXPGBase& ASelf, TXPGReader&) {
    return &ASelf;
}

} // namespace

const TClass& TCT_Control::Table() const {
    // Read while the object keeps prefixes, so the relationship id matches only as "r:id".
    static constexpr TAttr attrs[] = {Attr<&TCT_Control::FName>("name"),
                                      Attr<&TCT_Control::FShapeid>("shapeid"),
                                      Attr<&TCT_Control::FR_Id>("r:id")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

// ---- text box ----

const TClass& TCT_TextBox::Table() const {
    static constexpr TChild children[] = {Child("txbxContent", &Self)};
    static constexpr THandleFn groups[] = {PerChildItem<&TCT_TextBox::FBlockContents>()};
    static constexpr TAttr attrs[] = {Attr<&TCT_TextBox::FInset>("inset")};
    // EverySilent drops every attribute but inset without a report.
    static constexpr TClass table{
        .Children = children, .Groups = groups, .Attributes = attrs, .AttrMode = TAttrMode::EverySilent};
    return table;
}

// Entering the nesting before any content is read lets a box inside this box count towards the
// bound.
void TCT_TextBox::BeforeTag(TXPGReader& AReader) {
    FReader = &AReader;
    AReader.SetIncludeNamespace(false);
    FNesting.Enter(*FOwner);
}

// FReader stays null if BeforeTag never ran, and then the prefix mode is left as it is.
void TCT_TextBox::AfterTag() {
    FNesting.Leave(*FOwner);
    if (FReader) FReader->SetIncludeNamespace(true);
}

// ---- picture ----

TXPGBase* TCT_Picture::HandleElement(TXPGReader& AReader) {
    if (!FVMLReader) FVMLReader = Make<vml::TVMLReader>(FOwner, this);
    if (AReader.Name() == "v:textbox") return ReadOwnTextBox(AReader);
    TXPGBase* result = FVMLReader->HandleElement(AReader);
    // An element the VML reader declines is absorbed here, so the picture never answers none.
    return result ? result : this;
}

TXPGBase* TCT_Picture::ReadTextBox(TXPGReader& AReader, vml::TCT_ShapeStd&) {
    return ReadOwnTextBox(AReader);
}

TXPGBase* TCT_Picture::ReadOwnTextBox(TXPGReader& AReader) {
    // Replace frees the earlier box, so TextBox() gives only the last one.
    return FTextBox.Replace(AReader, FOwner, [&] { return NewTextBox(AReader); });
}

// A shape inside a group gets this box as its own; nothing is stored in FTextBox.
std::unique_ptr<TXPGBase> TCT_Picture::MakeTextBox(TXPGReader& AReader) {
    return NewTextBox(AReader);
}

std::unique_ptr<TCT_TextBox> TCT_Picture::NewTextBox(TXPGReader& AReader) {
    // WordprocessingML inside: the box's attributes and content are read without prefixes.
    AReader.SetIncludeNamespace(false);
    return Make<TCT_TextBox>(FOwner);
}

void TCT_Picture::BeforeTag(TXPGReader& AReader) {
    FXMLReader = &AReader;
    AReader.SetIncludeNamespace(true);
}

void TCT_Picture::AfterTag() {
    if (FXMLReader) FXMLReader->SetIncludeNamespace(false);
}

// ---- embedded object ----

TXPGBase* TCT_Object::HandleElement(TXPGReader& AReader) {
    if (!FVMLReader) FVMLReader = Make<vml::TVMLReader>(FOwner, this);
    const std::string_view name = AReader.Name();
    if (name == "v:textbox") return SkipTextBox(AReader);
    // Only the unprefixed "control" matches here; because prefixes are kept, "w:control" goes to
    // the VML reader.
    TXPGBase* result = name == "control" ? HandleOne<&TCT_Object::FControl>(*this, AReader)
                                         : FVMLReader->HandleElement(AReader);
    return MarkRead(this, result);
}

TXPGBase* TCT_Object::ReadTextBox(TXPGReader& AReader, vml::TCT_ShapeStd&) {
    return SkipTextBox(AReader);
}

// A grouped shape inside an object gets no text box.
std::unique_ptr<TXPGBase> TCT_Object::MakeTextBox(TXPGReader& AReader) {
    SkipTextBox(AReader);
    return nullptr;
}

// Skipped whole, so nothing inside it can replace the shape that holds it.
TXPGBase* TCT_Object::SkipTextBox(TXPGReader& AReader) {
    FOwner->ReportUnknownElement(AReader.Name());
    return nullptr;
}

const TClass& TCT_Object::Table() const {
    static constexpr TAttr attrs[] = {Attr<&TCT_Object::FDxaOrig>("dxaOrig"),
                                      Attr<&TCT_Object::FDyaOrig>("dyaOrig")};
    static constexpr TClass table{.Attributes = attrs};
    return table;
}

void TCT_Object::BeforeTag(TXPGReader& AReader) {
    FXMLReader = &AReader;
    AReader.SetIncludeNamespace(true);
}

void TCT_Object::AfterTag() {
    if (FXMLReader) FXMLReader->SetIncludeNamespace(false);
}
