#pragma once

#include <QStringView>

#include <memory>

namespace kal {

// The three validation patterns (VAT number, e-mail address, company number). Compiled once; matching never
// accepts an empty match, and "$" does not let a trailing line break through. The compiled patterns are only
// read, so one instance serves every thread.
class TVzory final {
public:
    TVzory();
    ~TVzory();
    TVzory(const TVzory&) = delete;
    TVzory& operator=(const TVzory&) = delete;

    bool DIC(QStringView text) const;
    bool email(QStringView text) const;
    bool IC(QStringView text) const;

private:
    struct Vzor;
    std::unique_ptr<Vzor> m_dic;
    std::unique_ptr<Vzor> m_email;
    std::unique_ptr<Vzor> m_ic;
};

// The process's patterns, compiled on first use (the program's start-up calls it once).
const TVzory& vzory();

} // namespace kal
