/*
 * Supplies the public key built into the program as raw bytes and checks detached Ed25519
 * signatures through libsodium. Wrong lengths are refused before libsodium is called.
 */
#include "Source/Core/Update/Core.Update.Signature.h"

#include "Source/Core/Update/Core.Update.Key.h"

#include <sodium.h>

QByteArray builtInUpdateKey() {
    const QByteArray key = QByteArray::fromHex(QByteArray(kUpdatePublicKeyHex));
    // fromHex skips characters that are not hexadecimal, so a malformed string gives the wrong
    // length and is returned as empty.
    return key.size() == kUpdatePublicKeyBytes ? key : QByteArray();
}

bool verifyUpdateSignature(const QByteArray& aMessage, const QByteArray& aSignature,
                           const QByteArray& aPublicKey) {
    // These asserts make the build fail if the constants drift from libsodium's sizes.
    static_assert(crypto_sign_PUBLICKEYBYTES == kUpdatePublicKeyBytes);
    static_assert(crypto_sign_BYTES == kUpdateSignatureBytes);
    if (aSignature.size() != kUpdateSignatureBytes || aPublicKey.size() != kUpdatePublicKeyBytes)
        return false;
    if (sodium_init() < 0) return false; // safe to call again; fails only when no randomness is available
    // libsodium returns 0 only for a valid signature.
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(aSignature.constData()),
                                       reinterpret_cast<const unsigned char*>(aMessage.constData()),
                                       static_cast<unsigned long long>(aMessage.size()),
                                       reinterpret_cast<const unsigned char*>(aPublicKey.constData())) == 0;
}
