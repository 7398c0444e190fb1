// Helpers of the drawing binding tests: read a fragment into one object of a drawing class, with the
// prefixes stripped (as inside w:drawing) or kept, and collect the reports.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "component/docx/xml/binding/XpgReader.h"
#include "component/drawing/wp/WordDrawing.h"
#include "tests/docx/xml/binding/BindingTestDoc.h"

namespace drawingtest {

using xpgtest::TTestDoc;

// Takes the document element as an object of class T.
template <class T> class TRootOf : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<T> FItem;
    TXPGBase* HandleElement(TXPGReader&) override {
        if (!FItem) FItem = xpg::Make<T>(FOwner);
        return xpg::MarkRead(this, FItem.get());
    }
    const xpg::TClass& Table() const override {
        static constexpr xpg::TClass table{};
        return table;
    }
};

enum TPrefixes { kStripped, kKept };

// A fragment read into one object of class T, with every report it gave.
template <class T> struct TLoaded {
    TTestDoc Doc;
    TRootOf<T> Root{&Doc};
    T& Item() const { return *Root.FItem; }
    T* operator->() const { return Root.FItem.get(); }
    bool Reported(std::string_view AText) const { return Doc.Reported(AText); }
};

inline constexpr std::string_view kDrawingNs =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

template <class T> std::unique_ptr<TLoaded<T>> Load(std::string_view AXml, TPrefixes APrefixes = kStripped) {
    auto loaded = std::make_unique<TLoaded<T>>();
    TXPGReader reader(loaded->Doc, &loaded->Root);
    reader.SetIncludeNamespace(APrefixes == kKept);
    reader.LoadFromBytes(std::string(AXml));
    EXPECT_NE(loaded->Root.FItem, nullptr) << AXml;
    return loaded;
}

// "<w:drawing ns>AContent</w:drawing>" read as inside a run.
inline std::unique_ptr<TLoaded<wp::TCT_WordDrawing>> LoadDrawing(std::string_view AContent) {
    return Load<wp::TCT_WordDrawing>("<w:drawing " + std::string(kDrawingNs) + ">" + std::string(AContent) +
                                     "</w:drawing>");
}

// A picture of a word processor inside an inline drawing: AGraphicInner goes inside pic:pic after its
// non-visual part.
inline std::string InlinePicture(std::string_view APicInner, std::string_view AInlineAttrs = "") {
    return "<wp:inline" + std::string(AInlineAttrs) +
           "><wp:extent cx=\"5486400\" cy=\"3200400\"/><wp:docPr id=\"1\" name=\"Picture 1\"/>"
           "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
           "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"0\" name=\"Picture 1\"/><pic:cNvPicPr/></pic:nvPicPr>" +
           std::string(APicInner) + "</pic:pic></a:graphicData></a:graphic></wp:inline>";
}

} // namespace drawingtest
