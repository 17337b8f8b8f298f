#include "core/path.h"

namespace kevra {

bool ends_with_separator(const Text& path)
{
    return !path.empty() && path.view().back() == kPathSeparator;
}

}  // namespace kevra
