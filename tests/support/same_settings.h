#pragma once
// Whether two Settings hold the same value in every field, for the tests that compare
// settings reached in two ways; Settings itself has no comparison, since the program
// never needs one.

#include "run/settings.h"

namespace kevra::testing {

inline bool same_settings(const Settings& a, const Settings& b)
{
    return a.source == b.source && a.lrclib_url == b.lrclib_url && a.sites.keyword_site == b.sites.keyword_site &&
           a.sites.form_site == b.sites.form_site && a.jobs == b.jobs && a.formats == b.formats &&
           a.subfolders == b.subfolders && a.skip_existing == b.skip_existing;
}

}  // namespace kevra::testing
