/*
 * Turns the body's DOM into paragraphs and tables by walking it depth first. Block elements go to
 * ReadBlock, which adds a paragraph or a table to the target list and recurses into block holders.
 * Each paragraph's inline subtree goes through ReadInline and ReadInlineChild into one
 * TOdtRunWriter, with an inherited style and link carried down by value. Each block's subtree is
 * emptied by Forget right after it is converted. Heading styles are made once per outline level
 * and cached in FHeadingStyles.
 */
#include "component/readers/odt/OdtBodyReader.h"

#include <algorithm>
#include <utility>

#include "component/docx/xml/XpgConvert.h"
#include "component/docx/xml/XpgSimpleDOM.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"
#include "component/readers/HeadingStyles.h"
#include "component/readers/odt/DvkODT.h"
#include "component/readers/odt/OdtElements.h"
#include "component/readers/odt/OdtRunWriter.h"

namespace {

// More spaces than this only push text sideways; the cap keeps a small file from asking for gigabytes.
constexpr int32_t kMaxSpaces = 100;

UString SpacesOf(const TXpgDOMNode& ASpaces) {
    // An absent or unreadable text:c counts as 1. The clamp turns "0" or a negative count into one
    // space and "500" into 100.
    const int32_t count = XpgStrToIntDef(ASpaces.FAttributes.FindValue(u"text:c"), 1);
    return UString(static_cast<size_t>(std::clamp(count, 1, kMaxSpaces)), u' ');
}

// What the reader has converted is no longer needed: its text and children go at once.
void Forget(TXpgDOMNode& ANode) {
    // Swapping with fresh empty objects hands the old storage to temporaries that are destroyed at
    // the end of each statement.
    decltype(ANode.FChilds)().swap(ANode.FChilds);
    UString().swap(ANode.FContent);
    ANode.FAttributes.Clear();
}

} // namespace

void TOdtBodyReader::ReadBlocks(TXpgDOMNode& AContainer, TDvkLogParas& AParas) {
    // Forget runs only after ReadBlock, so it frees what the converted child held. The container's
    // own storage is left for its caller.
    for (const auto& child : AContainer.FChilds) {
        ReadBlock(*child, AParas);
        Forget(*child);
    }
}

void TOdtBodyReader::ReadBlock(TXpgDOMNode& AElement, TDvkLogParas& AParas) {
    // Only block kinds produce output here. Trailing text and inline elements that sit between
    // blocks are dropped.
    switch (OdtElementOf(AElement.FQName)) {
    case TOdtElement::Paragraph:
        ReadParagraph(AElement, *AParas.AddBare());
        return;
    case TOdtElement::Heading: {
        // The paragraph properties carrying the heading style are added before the runs are
        // written.
        TDvkLogPara& para = *AParas.AddBare();
        para.AddPAPX()->SetStyle(HeadingStyle(AElement));
        ReadParagraph(AElement, para);
        return;
    }
    case TOdtElement::Table:
        ReadRows(AElement, *AParas.AddTable());
        return;
    // Lists, sections and indexes are flattened into the same list, keeping their order.
    case TOdtElement::Blocks:
        ReadBlocks(AElement, AParas);
        return;
    case TOdtElement::Other:
    case TOdtElement::TrailingText:
    case TOdtElement::RowGroup:
    case TOdtElement::Row:
    case TOdtElement::Cell:
    case TOdtElement::Spaces:
    case TOdtElement::Tab:
    case TOdtElement::LineBreak:
    case TOdtElement::Link:
    case TOdtElement::OutOfBody:
        return;
    }
}

// Rows inside row groups go, in order, into the same table. Any other child of the table is
// ignored.
void TOdtBodyReader::ReadRows(TXpgDOMNode& AElement, TDvkTable& ATable) {
    for (const auto& child : AElement.FChilds) {
        const TOdtElement kind = OdtElementOf(child->FQName);
        if (kind == TOdtElement::Row) ReadCells(*child, *ATable.Add());
        if (kind == TOdtElement::RowGroup) ReadRows(*child, ATable);
    }
}

void TOdtBodyReader::ReadCells(TXpgDOMNode& ARow, TDvkTableRow& ARowItem) {
    for (const auto& child : ARow.FChilds) {
        // Covered cells map to Cell as well, so each one still gets a cell of its own.
        if (OdtElementOf(child->FQName) != TOdtElement::Cell) continue;
        TDvkLogParas& paras = ARowItem.Add()->Paras();
        ReadBlocks(*child, paras);
        // A cell without content still gets a paragraph, as every other reader gives it.
        if (paras.Count() == 0) TOdtRunWriter(*paras.AddBare()).Finish();
    }
}

void TOdtBodyReader::ReadParagraph(TXpgDOMNode& AElement, TDvkLogPara& APara) {
    TOdtRunWriter writer(APara);
    // The paragraph's own style starts the context, since nothing is inherited above it, and there
    // is no link yet.
    ReadInline(AElement, {TextStyleOf(AElement, nullptr), nullptr}, writer);
    writer.Finish();
}

void TOdtBodyReader::ReadInline(TXpgDOMNode& AElement, TInline AContext, TOdtRunWriter& AWriter) {
    // The text right after the start tag comes first, then each child in document order. The text
    // is moved, not copied.
    AWriter.Text(std::move(AElement.FContent), AContext.Style, AContext.Link);
    for (const auto& child : AElement.FChilds)
        ReadInlineChild(*child, AContext, AWriter);
}

// AContext is a copy, so a style or link set here reaches only this child's subtree. Trailing text
// returns before any style lookup: its marker has no style name, so it takes the enclosing
// context. An out-of-body element returns at once, which skips its whole subtree.
void TOdtBodyReader::ReadInlineChild(TXpgDOMNode& AChild, TInline AContext, TOdtRunWriter& AWriter) {
    switch (OdtElementOf(AChild.FQName)) {
    case TOdtElement::TrailingText:
        AWriter.Text(std::move(AChild.FContent), AContext.Style, AContext.Link);
        return;
    case TOdtElement::OutOfBody:
        return;
    case TOdtElement::Spaces:
        AWriter.Text(SpacesOf(AChild), AContext.Style, AContext.Link);
        break;
    case TOdtElement::Tab:
        AWriter.Tab();
        break;
    case TOdtElement::LineBreak:
        AWriter.LineBreak();
        break;
    case TOdtElement::Link:
        // A link that names nothing leaves its text as it is.
        if (TDvkHyperlink* link = LinkOf(AChild)) AContext.Link = link;
        break;
    case TOdtElement::Other: // spans, fields, meta and the like: their text counts
    case TOdtElement::Paragraph:
    case TOdtElement::Heading:
    case TOdtElement::Table:
    case TOdtElement::RowGroup:
    case TOdtElement::Row:
    case TOdtElement::Cell:
    case TOdtElement::Blocks:
        break;
    }
    // Whatever else an element holds is text of this paragraph too.
    AContext.Style = TextStyleOf(AChild, AContext.Style);
    ReadInline(AChild, AContext, AWriter);
}

const TDvkAutoTextStyle* TOdtBodyReader::TextStyleOf(const TXpgDOMNode& AElement,
                                                     const TDvkAutoTextStyle* AInherited) const {
    const TXpgDOMAttribute* name = AElement.FAttributes.Find(u"text:style-name");
    // A missing attribute or an unknown name falls back to AInherited.
    const TDvkAutoTextStyle* style = name ? FODT.FindTextStyle(name->FValue) : nullptr;
    return style ? style : AInherited;
}

TDvkHyperlink* TOdtBodyReader::LinkOf(const TXpgDOMNode& ALink) {
    const UString address = ALink.FAttributes.FindValue(u"xlink:href");
    // For "#intro", the bookmark named "intro" is used. Any other non-empty address becomes a URL
    // link.
    if (address.empty()) return nullptr;
    if (address[0] == u'#') return FDoc.Hyperlinks()->AddUniqueBookmark(address.substr(1));
    return FDoc.Hyperlinks()->Add(address, TDvkHyperlinkType::ahtURL);
}

TDvkParaStyle* TOdtBodyReader::HeadingStyle(const TXpgDOMNode& AHeading) {
    // An absent level counts as 1. "0" becomes 1 and "15" becomes 10, so the index stays within
    // the array of kMaxOutlineLevel + 1 entries.
    const int32_t level = std::clamp(XpgStrToIntDef(AHeading.FAttributes.FindValue(u"text:outline-level"), 1),
                                     1, kMaxOutlineLevel);
    TDvkParaStyle*& style = FHeadingStyles[static_cast<size_t>(level)];
    // The style is created on first use for each level. Later headings of that level reuse the
    // cached pointer.
    if (!style) style = HeadingParaStyle(*FDoc.Styles(), level);
    return style;
}
