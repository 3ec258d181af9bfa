/*
 * Holds what the detail area shows for the selected row. Select resets the state and returns the
 * request for a worker, whose reports then arrive through ShowLoadingPicture, ShowCover and
 * DetailLoaded. SearchStarted and CopyCover answer the user's later actions from that state.
 */
#include "search/detail_model.h"

#include "extract/gbk_literal.h"
#include "search/detail_rules.h"

namespace search {

DetailRequest DetailModel::Select(const Text& site, const Text& address,
                                  const DetailSettings& settings, RowOrigin origin) {
    hintVisible_ = true;
    hintText_ = "单击复制图片地址"_gbk;
    cover_ = CoverContent::Empty;
    coverPicture_.clear();
    episodes_ = {};
    lines_.clear();
    coverAddress_.clear();
    apiCopyText_.clear();
    site_ = site;
    address_ = address;
    origin_ = origin;
    return {site, address, settings, origin};
}

void DetailModel::ShowLoadingPicture() { cover_ = CoverContent::Loading; }

// Empty bytes stand for an unreadable cover and give the Empty state, so Picture implies that
// coverPicture_ holds data.
void DetailModel::ShowCover(const Bytes& picture) {
    coverPicture_ = picture;
    cover_ = picture.empty() ? CoverContent::Empty : CoverContent::Picture;
}

void DetailModel::DetailLoaded(const Text& page, const DetailResult& result) {
    // A site in no group is never fetched: the previous page stays, as nothing is copied
    // for such a site anyway.
    if (result.knownSite) {
        page_ = page;
        // origin_ comes from the latest Select, which must therefore precede this report; a site's
        // row gets "" here because CopyCover works from page_ instead.
        apiCopyText_ = origin_ == RowOrigin::ApiSource ? result.copyText.value_or(Text()) : Text();
    }
    coverAddress_ = result.coverAddress.value_or(Text());
    episodes_ = result.episodes;
    lines_ = result.lines;
    enabled_ = EnabledButtons(episodes_);
}

void DetailModel::SearchStarted() {
    cover_ = CoverContent::Advert;
    coverPicture_.clear();
    hintText_.clear();
    lines_.clear();
}

// The hint changes even when the rules yield nothing to copy.
std::optional<Text> DetailModel::CopyCover() {
    hintText_ = "图片地址已复制"_gbk;
    if (origin_ == RowOrigin::ApiSource) return apiCopyText_;
    return CoverCopyText(site_, page_);
}

}  // namespace search
