#!/usr/bin/env python3
"""Writes the sample manuscript that Quillstat installs from its home page.

Run once from this folder: python3 make_sample_docx.py
The result, sample_document.docx, is committed and compiled into the program
as the resource "sample_file". Only the standard library is used.
"""
import zipfile
from xml.sax.saxutils import escape

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"

MANUSCRIPT = [
    ("Title", "The Lighthouse Keeper's Ledger"),
    (None, "A short manuscript written to show how Quillstat follows the length of a document."),
    ("Heading1", "Introduction"),
    (None, "Every evening the keeper wrote three lines in the ledger: the weather, the ships "
           "that passed and one thing he had learned. The ledger grew thicker each winter."),
    (None, "Nobody had asked him to keep it. He said that counting the days made them "
           "easier to carry."),
    ("Heading1", "Chapter"),
    (None, "In the spring a young clerk arrived from the harbour office with a lamp that "
           "needed no oil and a list of questions about the old one."),
    (None, "The keeper answered each question slowly, turning the pages of the ledger until "
           "he found the night that matched. The clerk stopped writing after the first hour "
           "and simply listened."),
    (None, "By the end of the week the new lamp was burning on the tower, and the old one "
           "stood polished on the kitchen shelf beside the ledger."),
    ("Heading1", "Conclusion"),
    (None, "The clerk took a copy of the ledger back to the harbour. It is still read aloud "
           "on the first evening of every winter."),
]


def paragraph(style, text):
    ppr = f'<w:pPr><w:pStyle w:val="{style}"/></w:pPr>' if style else ""
    return f'<w:p>{ppr}<w:r><w:t xml:space="preserve">{escape(text)}</w:t></w:r></w:p>'


def document_xml():
    body = "".join(paragraph(style, text) for style, text in MANUSCRIPT)
    sect = ('<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>'
            '<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" '
            'w:header="708" w:footer="708" w:gutter="0"/></w:sectPr>')
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            f'<w:document xmlns:w="{W}" xmlns:r="{R}"><w:body>{body}{sect}</w:body></w:document>')


def styles_xml():
    def style(style_id, name, extra="", default=False):
        flag = ' w:default="1"' if default else ""
        return (f'<w:style w:type="paragraph"{flag} w:styleId="{style_id}">'
                f'<w:name w:val="{name}"/>{extra}</w:style>')

    heading = ('<w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/>'
               '<w:pPr><w:keepNext/><w:spacing w:before="240" w:after="120"/><w:outlineLvl w:val="0"/></w:pPr>'
               '<w:rPr><w:b/><w:sz w:val="32"/></w:rPr>')
    title = ('<w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/>'
             '<w:rPr><w:sz w:val="48"/></w:rPr>')
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            f'<w:styles xmlns:w="{W}">'
            '<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val="22"/></w:rPr></w:rPrDefault>'
            '<w:pPrDefault><w:pPr><w:spacing w:after="160"/></w:pPr></w:pPrDefault></w:docDefaults>'
            + style("Normal", "Normal", "<w:qFormat/>", default=True)
            + style("Heading1", "heading 1", heading)
            + style("Title", "Title", title)
            + '</w:styles>')


CONTENT_TYPES = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
    '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/>'
    '<Override PartName="/word/document.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
    '<Override PartName="/word/styles.xml" '
    'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>'
    '</Types>')

PACKAGE_RELS = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="rId1" '
    'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
    'Target="word/document.xml"/></Relationships>')

DOCUMENT_RELS = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="rId1" '
    'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" '
    'Target="styles.xml"/></Relationships>')


def main():
    parts = [
        ("[Content_Types].xml", CONTENT_TYPES),
        ("_rels/.rels", PACKAGE_RELS),
        ("word/document.xml", document_xml()),
        ("word/_rels/document.xml.rels", DOCUMENT_RELS),
        ("word/styles.xml", styles_xml()),
    ]
    with zipfile.ZipFile("sample_document.docx", "w", zipfile.ZIP_DEFLATED) as archive:
        for name, text in parts:
            # A fixed date keeps the committed file identical between runs.
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, text.encode("utf-8"))


if __name__ == "__main__":
    main()
