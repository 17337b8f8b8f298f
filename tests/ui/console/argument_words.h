#pragma once
// Command lines for the option tests, written as lists of literals.

#include <initializer_list>
#include <vector>

#include "core/text.h"

namespace kevra::ui::console {

inline std::vector<Text> words(std::initializer_list<const char*> list)
{
    return {list.begin(), list.end()};
}

}  // namespace kevra::ui::console
