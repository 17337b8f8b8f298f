/*
 * Builds the bad-element message from the container's names and numbers, and routes exhausted
 * memory to the platform's fatal handler.
 */
#include "core/fatal.h"

#include <new>

#include "core/text.h"

namespace kevra {

void fatal_bad_element(std::string_view kind, std::string_view unit, int32_t number, int32_t size)
{
    fatal_error(concat_text("程序错误：访问了", kind, "的第 ", number_to_text(number), " 个", unit, "，而它只有 ",
                            number_to_text(size), " 个", unit, "。"));
}

void install_fatal_handlers()
{
    std::set_new_handler(fatal_out_of_memory);
}

}  // namespace kevra
