// Decimal digits appended to a text.
#include "encoding/decimal.h"

namespace encoding {

void append_decimal(std::string& out, std::uint64_t value) {
    char digits[MAX_DECIMAL_DIGITS];
    out.append(digits, write_decimal(value, digits));
}

}  // namespace encoding
