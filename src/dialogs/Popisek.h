#pragma once

namespace kal {

// The caption of a form row that shows one value of an enumeration, for constant tables of such rows.
template <typename E> struct Tpopisek {
    E hodnota;
    const char16_t* text;
};

} // namespace kal
