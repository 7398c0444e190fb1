#pragma once

#include <QByteArray>

// Ed25519 signatures of the update control file (libsodium).

inline constexpr int kUpdatePublicKeyBytes = 32;
inline constexpr int kUpdateSignatureBytes = 64;

// The public key built into the program (raw bytes); empty when the build carries none.
QByteArray builtInUpdateKey();

// Whether aSignature is a valid detached signature of aMessage by the holder of aPublicKey. Keys and
// signatures of the wrong length never verify.
bool verifyUpdateSignature(const QByteArray& aMessage, const QByteArray& aSignature,
                           const QByteArray& aPublicKey);
