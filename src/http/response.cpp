#include "http/response.h"

#include "http/redirect.h"

namespace kevra::http {

Text Response::header(std::string_view name) const
{
    return header_value(header_block, name);
}

}  // namespace kevra::http
