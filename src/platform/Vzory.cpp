#include "Vzory.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <QString>

#include <stdexcept>

namespace kal {

struct TVzory::Vzor {
    explicit Vzor(const char16_t* vzor) {
        int chyba = 0;
        PCRE2_SIZE pozice = 0;
        kod = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(vzor), PCRE2_ZERO_TERMINATED, PCRE2_UTF | PCRE2_DOLLAR_ENDONLY,
                            &chyba, &pozice, nullptr);
        if (kod == nullptr)
            throw std::logic_error("invalid validation pattern");
    }
    ~Vzor() { pcre2_code_free(kod); }
    Vzor(const Vzor&) = delete;
    Vzor& operator=(const Vzor&) = delete;

    bool odpovida(QStringView text) const {
        pcre2_match_data* data = pcre2_match_data_create_from_pattern(kod, nullptr);
        if (data == nullptr)
            return false;
        // An empty view may have no storage; PCRE2 still wants a valid pointer.
        static const char16_t prazdny[1] = {0};
        const auto* zacatek = text.isEmpty() ? prazdny : text.utf16();
        const int rc = pcre2_match(kod, reinterpret_cast<PCRE2_SPTR>(zacatek), static_cast<PCRE2_SIZE>(text.size()), 0,
                                   PCRE2_NOTEMPTY, data, nullptr);
        pcre2_match_data_free(data);
        return rc >= 0;
    }

    pcre2_code* kod = nullptr;
};

// A label after the at sign's first may be 2 to 63 characters, the length DNS allows: endings such as .online or
// .agency are ordinary addresses.
TVzory::TVzory()
    : m_dic(std::make_unique<Vzor>(u"^[a-zA-Z]{2}\\d{8,10}$")),
      m_email(std::make_unique<Vzor>(u"^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9-]+(\\.[a-zA-Z0-9-]{2,63})+$")),
      m_ic(std::make_unique<Vzor>(u"^([0-9] ?){8}$")) {}

TVzory::~TVzory() = default;

bool TVzory::DIC(QStringView text) const {
    return m_dic->odpovida(text);
}
bool TVzory::email(QStringView text) const {
    return m_email->odpovida(text);
}
bool TVzory::IC(QStringView text) const {
    return m_ic->odpovida(text);
}

const TVzory& vzory() {
    static const TVzory instance;
    return instance;
}

} // namespace kal
