#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVersionNumber>
#include <optional>

// The update control file, a small text format of our own:
//
//   # comment lines and blank lines are ignored
//   version 1.2.0
//   file quillstat 1843200 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08
//
// "version" occurs once and is a release version (parseReleaseVersion); each "file" line names a plain file
// name (no folders, each name once), its size in bytes and the SHA-256 of its content in hexadecimal. Files
// are fetched from the control file's own folder. Beside it, "quillstat_update.inf.sig" holds the 64-byte
// Ed25519 signature of the control file's exact bytes.
struct TUpdateFile {
    QString name;
    qint64 size = 0;
    QByteArray sha256; // lower-case hexadecimal
};

struct TUpdateInfo {
    QVersionNumber version;
    QList<TUpdateFile> files;
    QUrl source; // where the control file was found: its files lie beside it
};

// The largest control file that is read, in bytes.
inline constexpr qint64 kMaxControlFile = 64 * 1024;
// The most files an update may hold.
inline constexpr int kMaxUpdateFiles = 64;
// The largest file an update may hold, in bytes.
inline constexpr qint64 kMaxUpdateFile = 512LL * 1024 * 1024;

// A plain file name: no folders, no hidden or parent names, nothing a shell or file system reads specially.
bool isPlainUpdateFileName(const QString& name);

// A SHA-256 in lower-case hexadecimal, and nothing else.
bool isSha256Hex(const QString& text);

// A release version: exactly three dot-separated decimal numbers without leading zeros ("1.2.0"), and
// nothing else, not even a final newline; nothing for anything else, pre-releases ("1.2.0-rc1") and
// four-part versions included.
std::optional<QVersionNumber> parseReleaseVersion(const QString& text);

// Parses a control file; nothing, with the reason in *error ("the update control file is not valid (...)"),
// when it is not one.
std::optional<TUpdateInfo> parseUpdateControlFile(const QByteArray& text, QString* error);
