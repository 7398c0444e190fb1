// What the reader takes from META-INF/manifest.xml: whether a password encrypts content.xml.
//
//   <manifest:manifest>                                        the document element (any prefix)
//     <manifest:file-entry manifest:full-path="content.xml">   the first entry of content.xml decides
//       <manifest:encryption-data ...>                         present: content.xml is encrypted
//
// The manifest is scanned in one pass, with no tree: it takes its own bytes and nothing beside, spent
// from the load's budget when the package reads it. It is a side part: one that cannot be read (a
// damaged member, a method the zip reader does not know, a bad CRC) or parsed fails no load, and what
// was scanned before the damage stands; content.xml then speaks for itself. A refusal for the budget
// is never taken for damage: the load stops.
#pragma once

class TPkgZipArchiveIntf;

// AZip's budget (when it has one) pays for the manifest's bytes.
bool OdtContentIsEncrypted(TPkgZipArchiveIntf& AZip);
