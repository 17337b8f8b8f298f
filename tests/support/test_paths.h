#pragma once
// Paths built the way the platform writes them, for tests of every layer.

#include "core/path.h"
#include "core/text.h"

namespace kevra::testing {

// The platform's separator as a text.
inline Text separator()
{
    return Text(kPathSeparator);
}

// folder, the separator and name.
inline Text join(const Text& folder, const Text& name)
{
    return concat_text(folder, separator(), name);
}

}  // namespace kevra::testing
