/*
 * On Windows a file name begins after a backslash, a slash or a drive's colon.
 */
#include "batch/name_marks.h"

namespace kevra {

bool is_name_mark(unsigned char byte)
{
    return byte == '\\' || byte == '/' || byte == ':';
}

}  // namespace kevra
