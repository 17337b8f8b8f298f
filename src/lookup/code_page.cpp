// Placeholder: the code page conversions are being written.
#include "lookup/code_page.h"

namespace kevra {

Text encode_keyword(const Text& keyword) { return keyword; }
Text decode_page(const Text& page) { return page; }

}  // namespace kevra
