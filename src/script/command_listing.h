// The reference of the command language as a Markdown text, made from the
// command table and the keyword table themselves so that the documentation
// cannot drift from what the check pass accepts.
#pragma once

#include <string>

namespace kirimine {

std::string commandListing();

}  // namespace kirimine
