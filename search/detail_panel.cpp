/*
 * Keeps the detail area's state and guards it against late workers. Select stamps each request
 * with a new generation, and the worker's reports bring that number back. A report that is not
 * current returns false and changes nothing.
 */
#include "search/detail_panel.h"

#include "extract/gbk_literal.h"
#include "search/detail_rules.h"

namespace search {

DetailRequest DetailPanel::Select(const Text& site, const Text& address, const DetailSettings& settings) {
    hintVisible_ = true;
    hintText_ = "单击复制图片地址"_gbk;
    cover_ = CoverContent::Empty;
    coverPicture_.clear();
    episodes_ = {};
    site_ = site;
    address_ = address;
    // Taking the next generation is what makes reports of earlier selections stale, so each
    // selection needs its own number.
    return {generations_.Next(), site, address, settings};
}

bool DetailPanel::ShowLoadingPicture(std::uint64_t generation) {
    if (!IsCurrent(generation)) return false;
    cover_ = CoverContent::Loading;
    return true;
}

bool DetailPanel::ShowCover(std::uint64_t generation, const Bytes& picture) {
    if (!IsCurrent(generation)) return false;
    coverPicture_ = picture;
    cover_ = picture.empty() ? CoverContent::Empty : CoverContent::Picture;
    return true;
}

bool DetailPanel::DetailLoaded(std::uint64_t generation, const Text& page, const DetailResult& result) {
    // The check must come before any assignment, or an older row's page would mix with the newer
    // site_ that CopyCover pairs it with.
    if (!IsCurrent(generation)) return false;
    // A site in no group is never fetched: the previous page stays, as nothing is copied
    // for such a site anyway.
    if (result.knownSite) page_ = page;
    episodes_ = result.episodes;
    enabled_ = EnabledButtons(episodes_);
    return true;
}

void DetailPanel::SearchStarted() {
    cover_ = CoverContent::Advert;
    coverPicture_.clear();
    hintText_.clear();
}

std::optional<Text> DetailPanel::CopyCover() {
    hintText_ = "图片地址已复制"_gbk;
    return CoverCopyText(site_, page_);
}

}  // namespace search
