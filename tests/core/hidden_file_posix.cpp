#include "core/hidden_file.h"

namespace kevra::testing {

void mark_hidden(const Text&)
{
    // The leading "." of the name already hides it.
}

}  // namespace kevra::testing
