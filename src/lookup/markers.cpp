#include "lookup/markers.h"

namespace kevra {

Text text_between(const Text& text, const Text& start, const Text& end)
{
    const int32_t s = find_text(text, start);
    if (s <= 0 || find_text(text, end) <= 0) {
        return {};
    }
    const Text tail = text_mid(text, s + text_length(start), text_length(text));
    const int32_t e = find_text(tail, end);
    return text_mid(tail, 1, e - 1);
}

void collect_between(const Text& text, const Text& start, const Text& end, TextArray& list)
{
    list.clear();
    const int32_t start_length = text_length(start);
    int32_t p = find_text(text, start, 1, true);
    while (p > 0) {
        // The end is looked for from the start marker's second byte, so an end marker
        // that overlaps the start marker gives an empty piece.
        const int32_t q = find_text(text, end, p + 1, true);
        if (q <= 0) {
            return;
        }
        list.append(text_mid(text, p + start_length, q - p - start_length));
        p = find_text(text, start, q + 1, true);
    }
}

}  // namespace kevra
