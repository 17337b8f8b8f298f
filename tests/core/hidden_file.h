#pragma once
// Hidden files as each platform knows them.

#include "core/text.h"

namespace kevra::testing {

// Makes the file at path hidden. Its name must begin with ".", which is what hides a
// file on Linux; Windows also sets the hidden attribute.
void mark_hidden(const Text& path);

}  // namespace kevra::testing
