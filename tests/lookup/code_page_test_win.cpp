/*
 * On the Windows build the code page tests expect Windows' own conversions.
 */
#include "code_page_test.h"

namespace kevra {

Converter this_builds_converter()
{
    return Converter::Windows;
}

}  // namespace kevra
