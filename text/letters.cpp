#include "text/letters.h"

namespace brevane::text {

letters letters_of(std::uint64_t k) {
    char reversed[16];
    int n = 0;
    for (std::uint64_t v = k + 1; v > 0; v = (v - 1) / 26) {
        reversed[n++] = static_cast<char>('A' + (v - 1) % 26);
    }
    letters name{};
    for (int i = 0; i < n; i++) name.text[i] = reversed[n - 1 - i];
    name.text[n] = '\0';
    return name;
}

}  // namespace brevane::text
