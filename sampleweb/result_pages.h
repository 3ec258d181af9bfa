#pragma once
// Result pages of the sample sites: the search answer and the category page, each in
// its site's row format, as UTF-8 text (the server re-encodes the GBK sites' pages).
#include <string>
#include <string_view>
#include <vector>

#include "sampleweb/catalogue.h"
#include "sampleweb/site_forms.h"

namespace sampleweb {

// heading: a short UTF-8 caption for the page body (the word or the category).
std::string ResultPage(const SiteForm& site, std::string_view heading,
                       const std::vector<const CatalogueItem*>& items);

// The charset meta tag the page's head carries.
std::string_view CharsetMeta(Charset charset);

std::string HtmlEscape(std::string_view text);

}  // namespace sampleweb
