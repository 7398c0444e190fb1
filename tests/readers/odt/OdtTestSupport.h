// Small OpenDocument texts made in the tests: content.xml around a body and automatic styles, packed
// with the zip test builder, loaded through the reader into a document root.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/common/Exceptions.h"
#include "component/readers/odt/DvkReadODT.h"
#include "tests/docx/convert/ConvertTestUtil.h"
#include "tests/docx/xml/ZipTestBuilder.h"
#include "tests/fixtures/ErrorMessage.h"

namespace odt_test {

// Builds in-memory OpenDocument text packages and loads them for the reader tests. Content wraps a
// body and optional automatic styles in a content.xml that declares the office, style, text,
// table, fo and xlink namespaces. Package zips that content with a mimetype entry and a bare
// styles.xml. LoadOdt runs TDvkReadODT over the zip bytes into a fresh TLoaded, and LoadBody
// chains all three steps. P wraps inner markup in a paragraph naming the style P1, which takes
// effect only when the styles passed define P1. Manifest builds a manifest.xml, but Package does
// not add one.
inline std::string Content(const std::string& ABody, const std::string& AStyles = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.3\">"
           "<office:automatic-styles>" +
           AStyles + "</office:automatic-styles><office:body><office:text>" + ABody +
           "</office:text></office:body></office:document-content>";
}

// META-INF/manifest.xml with the package's own entry and AEntries.
inline std::string Manifest(const std::string& AEntries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
           "<manifest:file-entry manifest:full-path=\"/\" "
           "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>" +
           AEntries + "</manifest:manifest>";
}

inline std::string Package(const std::string& AContent) {
    // The zip entries are added in this order, with mimetype first.
    return ziptest::Build({{"mimetype", "application/vnd.oasis.opendocument.text", 0},
                           {"content.xml", AContent},
                           {"styles.xml", "<office:document-styles/>"}});
}

inline std::unique_ptr<qs_test::TLoaded> LoadOdt(const std::string& APackage) {
    // The document lives inside the returned TLoaded, so the reader writes directly into the
    // object the test later inspects. The stream and the reader are local and end with this call.
    auto loaded = std::make_unique<qs_test::TLoaded>();
    TXpgMemoryStream stream(APackage);
    TDvkReadODT reader(&loaded->Doc);
    // Nothing here catches what the reader throws, so load errors reach the calling test.
    reader.LoadFromStream(stream);
    return loaded;
}

inline std::unique_ptr<qs_test::TLoaded> LoadBody(const std::string& ABody, const std::string& AStyles = "") {
    return LoadOdt(Package(Content(ABody, AStyles)));
}

using qs_test::MessageOf;

// Every paragraph names P1. Tests that pass no styles therefore get paragraphs whose style name
// matches nothing.
inline std::string P(const std::string& AInner) {
    return "<text:p text:style-name=\"P1\">" + AInner + "</text:p>";
}

} // namespace odt_test
