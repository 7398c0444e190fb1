// Mixed content for the simple DOM.
//
// The simple DOM keeps, for each element, only the text right after its start tag: text after an end tag
// or an empty-element tag is dropped. OpenDocument paragraphs mix text and inline elements freely
// ("a <text:span>b</text:span> c<text:s/>d"), so before the DOM is built every stretch of text that
// follows an end tag or an empty-element tag is wrapped in a marker element of its own. "#" cannot start
// an XML name, so no document holds such an element.
//
//   </text:span> c</text:p>  ->  </text:span><#text> c</#text></text:p>   the marker's content is " c"
//   <text:s/>d<text:tab/>    ->  <text:s/><#text>d</#text><text:tab/>     text:s keeps no content
//
// A marker's text goes on over comments, CDATA sections and processing instructions, as the scanner joins
// them into one text; tags and declarations end it. All of them are copied as they are; quoted
// attribute values may hold ">" and "/". Every read stays inside the input, whatever its bytes.
#pragma once

#include <string>
#include <string_view>

#include "component/common/LoadBudget.h"
#include "component/common/UString.h"
#include "component/docx/xml/XpgStream.h"

inline constexpr UStringView kOdtTrailingText = u"#text";

// The marked text, in a buffer the scanner takes over as it is; its size is spent from ABudget before
// it is allocated (TLoadLimitExceeded past the budget).
TXpgBuffer MarkTrailingText(std::string_view AXml, TLoadBudget& ABudget);
