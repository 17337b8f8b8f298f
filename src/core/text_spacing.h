#pragma once
// Names as people wrote them, with the stray spacing of tag editors taken out.

#include "core/text.h"

namespace kevra {

// t without leading and trailing white space, every run of white space inside it one
// ASCII space. White space is the ASCII space, the full-width space 0xA1 0xA1 and every
// control byte (tabs, line breaks and the rest, none of which belongs in a name). A
// lead byte left without its second byte at the end is dropped, as trim_both does, and
// so is one followed by a control byte, so that the result holds no control byte.
Text collapse_white_space(const Text& t);

}  // namespace kevra
