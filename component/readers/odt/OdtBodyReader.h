// Converts the body of an OpenDocument text (office:text) into a paragraph list, in document order.
//
//   text:p                       a plain paragraph
//   text:h                       a paragraph of style "heading N" (ID HeadingN), N its text:outline-level
//                                (1 when absent, at most 10); the style is added to the document's style
//                                sheet when first used, so headings split the document into parts
//   table:table                  a table: its rows (also those inside header rows and row groups), their
//                                cells, and in each cell its own paragraphs and tables, nested ones too
//   lists, sections, indexes     their paragraphs and tables, in order
//
// Inside a paragraph every piece of text is read as written and in order: the text around and inside
// spans, links (hyperlink runs), fields and bookmarks; text:s gives its text:c spaces, text:tab a tab,
// text:line-break a line break. An automatic text style on an element gives its runs their font name,
// colour and size. Notes, annotations, frames, text boxes and shapes are not body text and are left out.
#pragma once

#include <array>
#include <cstdint>

class TDvkAutoTextStyle;
class TDvkHyperlink;
class TDvkLogDocEditor;
class TDvkLogPara;
class TDvkLogParas;
class TDvkODT;
class TDvkParaStyle;
class TDvkTable;
class TDvkTableRow;
class TOdtRunWriter;
class TXpgDOMNode;

class TOdtBodyReader {
public:
    static constexpr int32_t kMaxOutlineLevel = 10;

    // ADoc and AODT outlive the reader.
    TOdtBodyReader(TDvkLogDocEditor& ADoc, const TDvkODT& AODT) : FDoc(ADoc), FODT(AODT) {}

    // Appends the paragraphs and tables held by AContainer (office:text, a cell, a list item, ...).
    // Each child's subtree is freed once it is read: the tree and the document never hold the whole
    // text together.
    void ReadBlocks(TXpgDOMNode& AContainer, TDvkLogParas& AParas);

private:
    // What an inline element passes to its content.
    struct TInline {
        const TDvkAutoTextStyle* Style = nullptr;
        TDvkHyperlink* Link = nullptr;
    };

    void ReadParagraph(TXpgDOMNode& AElement, TDvkLogPara& APara);
    void ReadBlock(TXpgDOMNode& AElement, TDvkLogParas& AParas);
    void ReadRows(TXpgDOMNode& AElement, TDvkTable& ATable);
    void ReadCells(TXpgDOMNode& ARow, TDvkTableRow& ARowItem);
    // The elements' texts are taken over by the writer: the tree is forgotten once read.
    void ReadInline(TXpgDOMNode& AElement, TInline AContext, TOdtRunWriter& AWriter);
    void ReadInlineChild(TXpgDOMNode& AChild, TInline AContext, TOdtRunWriter& AWriter);
    const TDvkAutoTextStyle* TextStyleOf(const TXpgDOMNode& AElement,
                                         const TDvkAutoTextStyle* AInherited) const;
    TDvkHyperlink* LinkOf(const TXpgDOMNode& ALink);
    TDvkParaStyle* HeadingStyle(const TXpgDOMNode& AHeading);

    TDvkLogDocEditor& FDoc;
    const TDvkODT& FODT;
    std::array<TDvkParaStyle*, kMaxOutlineLevel + 1> FHeadingStyles{}; // by level; owned by the style sheet
};
