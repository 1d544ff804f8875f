#pragma once

#include <string_view>
#include <vector>

namespace ndis {

// Every English text of the string table and of the dialog templates that the catalogue
// translates, in table and template order, each once: the catalogue's template is made from
// it, and a test holds every language to it.
std::vector<std::string_view> TranslatableTexts();

} // namespace ndis
