/*
 * Hashes the UTF-8 bytes of a text with OpenSSL's one-call digest and returns them as lowercase
 * hex, or an empty text when the digest fails.
 */
#include "Otisk.h"

#include <openssl/evp.h>

#include <QByteArray>

namespace kal {

QString SHA512(const QString& text) {
    const QByteArray data = text.toUtf8();
    unsigned char otisk[EVP_MAX_MD_SIZE];
    unsigned int delka = 0;
    if (EVP_Digest(data.constData(), static_cast<std::size_t>(data.size()), otisk, &delka, EVP_sha512(), nullptr) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(otisk), delka).toHex());
}

} // namespace kal
