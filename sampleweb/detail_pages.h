#pragma once
// Detail pages of the sample sites: cover, facts and play lists of one item in the
// site's template (SiteForm::detail), as UTF-8 text (the server re-encodes GBK sites).
#include <string>
#include <string_view>

#include "sampleweb/catalogue.h"
#include "sampleweb/site_forms.h"

namespace sampleweb {

// The one item whose page on 速度牛 (site 5) gives its cover below the site's root.
inline constexpr int kUploadCoverItem = 9;

// Where an item's cover picture is served: root + "/covers/<id>.jpg", or for the upload
// item on site 5 the site's root + "/upload/vod/...".
std::string CoverAddress(const SiteForm& site, const CatalogueItem& item, const std::string& root);

// A path below a site's root where the upload covers lie ("/upload/vod/....jpg").
bool IsUploadCoverPath(std::string_view path);

std::string DetailPage(const SiteForm& site, const CatalogueItem& item, const std::string& root);

}  // namespace sampleweb
