#pragma once

#include <stdexcept>

namespace kal {

// Thrown when money arithmetic would leave the signed 64-bit range of ten-thousandths (about ±922 billion
// units) or a floating-point result cannot be stored as money (out of range, infinite or NaN). Such an amount
// cannot be right, so computations stop instead of wrapping; callers that compute from user input catch it
// and tell the user the amount is out of range.
class PreteceniCastky final : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

} // namespace kal
