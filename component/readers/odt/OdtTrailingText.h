// Mixed content for the simple DOM.
//
// The simple DOM keeps, for each element, only the text right after its start tag: text after an end tag
// is dropped, and text after an empty-element tag becomes that element's own content. OpenDocument
// paragraphs mix text and inline elements freely ("a <text:span>b</text:span> c<text:s/>d"), so before
// the DOM is built every stretch of text that follows an end tag or an empty-element tag gets a marker
// element of its own in front of it. "#" cannot start an XML name, so no document holds such an element.
//
//   </text:span> c      ->  </text:span><#text/> c        the marker's content is " c"
//   <text:s/>d          ->  <text:s/><#text/>d            text:s keeps no content
//
// Comments, CDATA sections, processing instructions and declarations are copied as they are; quoted
// attribute values may hold ">" and "/". Every read stays inside the input, whatever its bytes.
#pragma once

#include <string>
#include <string_view>

#include "component/common/UString.h"
#include "component/docx/xml/XpgStream.h"

inline constexpr UStringView kOdtTrailingText = u"#text";

// The marked text, in a buffer the scanner takes over as it is.
TXpgBuffer MarkTrailingText(std::string_view AXml);
