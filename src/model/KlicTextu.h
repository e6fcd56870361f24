#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <utility>

namespace kal {

// A text as the key of a large table, with its hash made once. The table then compares two texts only when their
// hashes agree, instead of reading each text it meets on the way: with tens of thousands of invoice numbers those
// reads miss the cache. `Text` is QString, or QStringView for a table that lives no longer than the texts.
template <typename Text> struct Tklic_textu {
    Text text;
    std::size_t hash;

    explicit Tklic_textu(Text t) : text(std::move(t)), hash(qHash(QStringView(text))) {}

    friend bool operator==(const Tklic_textu& a, const Tklic_textu& b) {
        return a.hash == b.hash && QStringView(a.text) == QStringView(b.text);
    }
    friend std::size_t qHash(const Tklic_textu& k, std::size_t seed = 0) noexcept { return k.hash ^ seed; }
};

} // namespace kal
